/*
 * Sends results to standard output and messages to standard error, and turns the outcome into an
 * exit status. Output goes straight to the file descriptor through writeAll(), which hands back
 * errno, so that isWriteFailure() can decide whether it matters.
 */
#include "cli/cli_output.hpp"

#include "award/product_texts.hpp"
#include "cli/command_line.hpp"
#include "cli/commands.hpp"
#include "storage/storage_error.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace cli {

int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t done = ::write(fd, data.data(), data.size());
        if (done < 0) {
            // Interrupted before any byte was taken, so the same data is tried again.
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // A write may accept only part: if 4 of 10 bytes went out, the loop continues with the
        // other 6.
        data.remove_prefix(static_cast<std::size_t>(done));
    }
    return 0;
}

bool isWriteFailure(int error) {
    return error != 0 && error != EPIPE;
}

void reportError(std::string_view text) {
    std::cerr << programName << ": " << text << '\n';
}

void reportWriteError(std::string_view what, int error) {
    reportError("não foi possível escrever " + std::string(what) + ": " +
                storage::systemErrorText(error));
}

int writeText(std::string_view text, std::string_view what) {
    // EPIPE is not a failure here, so it ends in status 0 without a message.
    if (const int error = writeAll(STDOUT_FILENO, text); isWriteFailure(error)) {
        reportWriteError(what, error);
        return failureStatus;
    }
    return 0;
}

int writeVersion() {
    return writeText(std::string(programName) + " " + std::string(award::version) + "\n",
                     "a versão");
}

int reportUsageError(std::string_view message, std::string_view command) {
    reportError(message);
    std::cerr << "Tente '" << command << " " << helpOption << "' para mais informações.\n";
    return usageErrorStatus;
}

} // namespace cli
