#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cli {

// The options every command takes besides its own.
inline constexpr std::string_view helpOption = "--help";
inline constexpr std::string_view shortHelpOption = "-h";
inline constexpr std::string_view versionOption = "--version";

// An option that takes a value, as its command's table lists it: its name, the
// word for its value in the help, what it is, and whether it must be given.
struct OptionView {
    std::string_view name;
    std::string_view valueName;
    std::string_view description;
    bool required = false;
};

// A command as its table describes it, whatever its texts are kept in: what
// its command line is read by, its --help made from and the shell completes.
struct CommandView {
    std::string_view name; // the word after the program's name; empty for the listing
    std::string_view description;
    std::string_view footer;
    std::vector<OptionView> options;
};

// One value option of a command and the member of `Texts` it sets.
template <class Texts> struct ValueOption {
    OptionView option;
    std::string Texts::*text;
};

// A command's table: the one place its options are named.
template <class Texts> struct Command {
    std::string_view name;
    std::string description;
    std::string_view footer;
    std::vector<ValueOption<Texts>> options;

    CommandView view() const {
        CommandView view{name, description, footer, {}};
        for (const ValueOption<Texts>& row : options) {
            view.options.push_back(row.option);
        }
        return view;
    }
};

// What is wrong with the command line, worded as GNU tools word it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Request { run, help, version };

struct CommandLine {
    Request request = Request::run;
    // The value options given, as (row of the command's table, value) in
    // command-line order.
    std::vector<std::pair<std::size_t, std::string>> values;
};

// Reads the arguments after the program's (and the command's) name in order,
// as getopt does: the first wrong one is the one named, and "--help" before it
// still wins. The argument after a value option is its value whatever it looks
// like; "--lo=" gives an empty one. Throws UsageError, in Portuguese.
CommandLine readCommandLine(std::span<char* const> args, const CommandView& command);

// Sets each option's text in `texts`, a later value replacing an earlier one.
// Returns the first required option not given.
template <class Texts>
std::optional<std::string_view> fill(const Command<Texts>& command, const CommandLine& line,
                                     Texts& texts) {
    std::vector<bool> given(command.options.size());
    for (const auto& [row, value] : line.values) {
        texts.*(command.options[row].text) = value;
        given[row] = true;
    }
    for (std::size_t row = 0; row < command.options.size(); ++row) {
        if (command.options[row].option.required && !given[row]) {
            return command.options[row].option.name;
        }
    }
    return std::nullopt;
}

} // namespace cli
