#pragma once

#include <string_view>

// How tallyforge-cli writes and reports, for every command alike.
namespace cli {

inline constexpr int failureStatus = 1;
inline constexpr int usageErrorStatus = 2;

// Returns 0, or the errno of the failed write.
int writeAll(int fd, std::string_view data);

// A reader that went away (| head) wanted no more: not an error.
bool isWriteFailure(int error);

// "tallyforge-cli: TEXT" on standard error.
void reportError(std::string_view text);
void reportWriteError(std::string_view what, int error);

// Writes `text` to standard output; `what` names it in the message if that
// fails. Returns the exit status.
int writeText(std::string_view text, std::string_view what);

int writeVersion();

// `command` is the program with its subcommand, if any.
int reportUsageError(std::string_view message, std::string_view command);

} // namespace cli
