#pragma once

#include <algorithm>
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

// An option as its command's table lists it: its name, the word for its value
// in the help, what it is, and whether it must be given; or a flag.
struct OptionView {
    std::string_view name;
    std::string_view valueName;
    std::string_view description;
    bool required = false;
    // Takes no value: given or not ("--previa").
    bool flag = false;
};

// One command of a group, as the group's help lists it.
struct CommandSummary {
    std::string_view name;
    std::string_view description;
};

// A command as its table describes it, whatever its texts are kept in: what
// its command line is read by, its --help made from and the shell completes.
struct CommandView {
    // The words after the program's name ("campanha personagem"); empty for
    // the listing.
    std::string_view name;
    std::string_view description;
    std::string_view footer;
    std::vector<OptionView> options;
    // The word for the one operand it takes ("ARQUIVO"); empty when none.
    std::string_view operand;
    // A group's commands: the first word that is not an option names one,
    // and the group's own options end there.
    std::vector<CommandSummary> commands;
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
    // The one operand it requires, if any, and the member it sets.
    std::string_view operand = {};
    std::string Texts::*operandText = nullptr;
    std::vector<CommandSummary> commands = {};

    CommandView view() const {
        CommandView view{name, description, footer, {}, operand, commands};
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
    std::optional<std::string> operand;
    // For a group: the index of the argument that names its command.
    std::optional<std::size_t> commandWord;

    bool given(std::size_t row) const {
        return std::any_of(values.begin(), values.end(),
                           [row](const auto& value) { return value.first == row; });
    }
};

// Reads the arguments after the program's (and the command's) name in order,
// as getopt does: the first wrong one is the one named, and "--help" before it
// still wins. The argument after a value option is its value whatever it looks
// like; "--lo=" gives an empty one. Throws UsageError, in Portuguese.
CommandLine readCommandLine(std::span<char* const> args, const CommandView& command);

// What is missing from a command line: the first required option not given,
// else the operand.
std::optional<std::string> missingArgument(const CommandView& command, const CommandLine& line);

// Sets each option's text in `texts`, a later value replacing an earlier one,
// and the operand's. Throws UsageError naming what is missing.
template <class Texts>
void fill(const Command<Texts>& command, const CommandLine& line, Texts& texts) {
    for (const auto& [row, value] : line.values) {
        texts.*(command.options[row].text) = value;
    }
    if (line.operand && command.operandText != nullptr) {
        texts.*(command.operandText) = *line.operand;
    }
    if (const std::optional<std::string> missing = missingArgument(command.view(), line)) {
        throw UsageError(*missing);
    }
}

} // namespace cli
