/*
 * Builds a bash completion script as one string from the command tables. A pass over the commands
 * first gathers the options that take a value, split by whether that value is a file, along with
 * the command names and their case arms; these are then written into a fixed function skeleton. A
 * command that has commands of its own gets an arm with a nested loop, and its members, whose
 * names hold a space, appear only inside that arm. In the script, the arms set `options` and
 * `files`, which the last lines turn into suggestions.
 */
#include "cli/bash_completion.hpp"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

// The options a command's word completes to: "--name=" for a value option,
// so that the value follows without a space.
std::string optionWords(const CommandView& command) {
    std::string words;
    for (const OptionView& option : command.options) {
        words.append(option.name).append(option.flag ? " " : "= ");
    }
    // Each option above leaves a space behind it, so the help option follows directly. The result
    // has no space at its end: whoever appends more words starts with one.
    return words.append(helpOption).append(" ").append(versionOption);
}

// A value or operand called ARQUIVO is a path: the shell offers files.
constexpr std::string_view fileWord = "ARQUIVO";

bool isMember(const CommandView& command) {
    return command.name.find(' ') != std::string_view::npos;
}

// The word a group's member is called by.
std::string_view memberWord(const CommandView& command) {
    // For "a b" this gives "b". Without a space, rfind gives npos, which plus 1 wraps to 0, and
    // the whole name is returned.
    return command.name.substr(command.name.rfind(' ') + 1);
}

// The case arm of a group: its own options and commands, or, once a word
// names one of its commands, that command's options.
std::string groupCase(const CommandView& group, std::span<const CommandView> commands) {
    std::string arm;
    arm.append("            ").append(group.name).append(")\n");
    arm.append("                options='").append(optionWords(group));
    for (const CommandSummary& summary : group.commands) {
        arm.append(" ").append(summary.name);
    }
    arm.append("'\n                local word\n");
    // Looks at the words from index 2 up to, but not including, the one being typed. With cword at
    // 4 these are words 2 and 3; with cword at 2 there are none, and the group's own options stay.
    arm.append("                for word in \"${words[@]:2:cword-2}\"; do\n");
    arm.append("                    case $word in\n");
    for (const CommandView& member : commands) {
        if (!isMember(member) || !member.name.starts_with(group.name)) {
            continue;
        }
        arm.append("                        ").append(memberWord(member));
        arm.append(") options='").append(optionWords(member)).append("'");
        if (member.operand == fileWord) {
            arm.append(" files=1");
        }
        // The first word that names a member decides: its options replace the group's, and the
        // break keeps a later operand spelled like another member from changing them.
        arm.append("; break ;;\n");
    }
    arm.append("                    esac\n                done\n                ;;\n");
    return arm;
}

} // namespace

std::string bashCompletion(std::string_view programName, std::span<const CommandView> commands) {
    std::vector<std::string_view> valueOptions;
    std::vector<std::string_view> fileOptions;
    std::string commandNames;
    std::string commandCases;
    for (const CommandView& command : commands) {
        for (const OptionView& option : command.options) {
            if (option.flag) {
                continue; // nothing follows it to complete
            }
            auto& list = option.valueName == fileWord ? fileOptions : valueOptions;
            // Several commands may share an option; it is listed once. One whose value is a file
            // in one command and not in another lands in both lists, and the file arm, written
            // first, wins.
            if (std::find(list.begin(), list.end(), option.name) == list.end()) {
                list.push_back(option.name);
            }
        }
        // Skipped only after their options were gathered above, since the `$prev` arms serve every
        // command. A member's name is offered by its group's arm instead.
        if (command.name.empty() || isMember(command)) {
            continue;
        }
        commandNames.append(" ").append(command.name);
        if (!command.commands.empty()) {
            commandCases.append(groupCase(command, commands));
        } else {
            commandCases.append("            ")
                .append(command.name)
                .append(") options='")
                .append(optionWords(command))
                .append("' ;;\n");
        }
    }
    const auto alternatives = [](const std::vector<std::string_view>& names) {
        std::string text;
        for (const std::string_view name : names) {
            text.append(text.empty() ? "" : " | ").append(name);
        }
        return text;
    };
    std::string function = "_";
    function.append(programName);
    // A program called "my-tool" gets the function "_my_tool"; the name passed to `complete` keeps
    // its hyphen.
    std::replace(function.begin(), function.end(), '-', '_');

    std::string script;
    script.append("# bash completion for ").append(programName).append("  -*- shell-script -*-\n");
    script.append("# Made from the program's option tables when it is built.\n\n");
    script.append(function).append("()\n{\n");
    script.append("    local cur prev words cword split files=\n");
    // With -s, "--name=value" is split at the "=": `prev` becomes the option, `cur` the value, and
    // `split` true.
    script.append("    _init_completion -s || return\n\n");
    script.append("    # A file's name is completed; every other value is a free text or list.\n");
    script.append("    case $prev in\n");
    if (!fileOptions.empty()) {
        script.append("        ").append(alternatives(fileOptions));
        script.append(")\n            _filedir\n            return\n            ;;\n");
    }
    script.append("        ").append(alternatives(valueOptions));
    script.append(")\n            return\n            ;;\n    esac\n");
    // A split word that no arm above caught gets no suggestions, rather than option names after
    // its "=".
    script.append("    $split && return\n\n");
    // The first command supplies the default options, so `commands` must not be empty. They stay
    // in force when word 1 matches no arm below.
    script.append("    local options='").append(optionWords(commands.front())).append("'\n");
    script.append("    if ((cword == 1)); then\n");
    script.append("        options+='").append(commandNames).append("'\n");
    script.append("    else\n        case ${words[1]-} in\n").append(commandCases);
    script.append("        esac\n    fi\n");
    script.append("    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n");
    // An option ending in "=" waits for its value, so bash must not add a space after it.
    script.append("    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace\n");
    script.append("    [[ $files && $cur != -* ]] && _filedir\n");
    script.append("} &&\n    complete -F ").append(function).append(" ").append(programName);
    script.append("\n\n# ex: filetype=sh\n");
    return script;
}

} // namespace cli
