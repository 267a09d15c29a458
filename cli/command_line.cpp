/*
 * Reads raw arguments against a command's table and reports what is missing. Values are stored
 * with their row index, in the order given, and fill() later copies them into the command's texts.
 * Missing arguments are checked separately, after reading, so --help works without the required
 * options.
 */
#include "cli/command_line.hpp"

#include "cli/terminal_quoting.hpp"

#include <algorithm>

namespace cli {

namespace {

// A word that is not an option: a group's command, which ends the group's
// own arguments (returns true), or the command's one operand.
bool takeOperand(const CommandView& command, std::size_t index, std::string_view arg,
                 CommandLine& line) {
    // The index is relative to the arguments passed in. Reading stops here, which leaves later
    // options to the command's own table.
    if (!command.commands.empty()) {
        line.commandWord = index;
        return true;
    }
    if (command.operand.empty() || line.operand) {
        throw UsageError("operando extra " + quoted(arg));
    }
    line.operand = std::string(arg);
    return false;
}

// The value of the option at args[i], after '=' or as the next argument
// (then `i` moves past it); a flag's is empty.
std::string optionValue(const OptionView& option, std::span<char* const> args, std::size_t& i) {
    const std::string_view arg = args[i];
    const std::string_view name = arg.substr(0, arg.find('='));
    if (option.flag) {
        if (name.size() < arg.size()) {
            throw UsageError("a opção " + quoted(name) + " não permite um argumento");
        }
        return {};
    }
    // A shorter name means there was an '='. Only the first one splits, so `--nota=a=b` gives
    // "a=b", and `--nota=` gives an empty value.
    if (name.size() < arg.size()) {
        return std::string(arg.substr(name.size() + 1));
    }
    // Taken without looking at it: `--nota --previa` stores "--previa" as the note.
    if (i + 1 < args.size()) {
        return args[++i];
    }
    throw UsageError("a opção " + quoted(arg) + " requer um argumento");
}

} // namespace

CommandLine readCommandLine(std::span<char* const> args, const CommandView& command) {
    CommandLine line;
    bool operandsOnly = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!operandsOnly && arg == "--") {
            operandsOnly = true;
            continue;
        }
        // A lone "-" counts as an operand, and after "--" so does everything else, even words that
        // start with a dash.
        if (operandsOnly || arg == "-" || !arg.starts_with('-')) {
            if (takeOperand(command, i, arg, line)) {
                return line;
            }
            continue;
        }
        if (arg == shortHelpOption || arg == helpOption) {
            line.request = Request::help;
            return line;
        }
        if (arg == versionOption) {
            line.request = Request::version;
            return line;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        // The exact spellings returned above, so a match here carries an '=', as in `--help=x`.
        if (name == helpOption || name == versionOption) {
            throw UsageError("a opção " + quoted(name) + " não permite um argumento");
        }
        const auto row =
            std::find_if(command.options.begin(), command.options.end(),
                         [name](const OptionView& option) { return option.name == name; });
        if (row == command.options.end()) {
            throw UsageError("opção não reconhecida " + quoted(arg));
        }
        // A row number stays meaningful after the view is gone, unlike a pointer. optionValue()
        // may advance i, so the loop does not read a separate value again as an option.
        line.values.emplace_back(static_cast<std::size_t>(row - command.options.begin()),
                                 optionValue(*row, args, i));
    }
    return line;
}

// Checks presence, not content: `--xp=` satisfies a required option. Only the first gap is
// reported, options before the operand.
std::optional<std::string> missingArgument(const CommandView& command, const CommandLine& line) {
    for (std::size_t row = 0; row < command.options.size(); ++row) {
        if (command.options[row].required && !line.given(row)) {
            return "falta a opção " + quoted(command.options[row].name);
        }
    }
    if (!command.operand.empty() && !line.operand) {
        return "falta o operando " + std::string(command.operand);
    }
    return std::nullopt;
}

} // namespace cli
