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
        words.append(option.name).append("= ");
    }
    return words.append(helpOption).append(" ").append(versionOption);
}

} // namespace

std::string bashCompletion(std::string_view programName, std::span<const CommandView> commands) {
    std::vector<std::string_view> valueOptions;
    std::string commandNames;
    std::string commandCases;
    for (const CommandView& command : commands) {
        for (const OptionView& option : command.options) {
            if (std::find(valueOptions.begin(), valueOptions.end(), option.name) ==
                valueOptions.end()) {
                valueOptions.push_back(option.name);
            }
        }
        if (!command.name.empty()) {
            commandNames.append(" ").append(command.name);
            commandCases.append("            ")
                .append(command.name)
                .append(") options='")
                .append(optionWords(command))
                .append("' ;;\n");
        }
    }
    std::string takingValues;
    for (const std::string_view name : valueOptions) {
        takingValues.append(takingValues.empty() ? "" : " | ").append(name);
    }
    std::string function = "_";
    function.append(programName);
    std::replace(function.begin(), function.end(), '-', '_');

    std::string script;
    script.append("# bash completion for ").append(programName).append("  -*- shell-script -*-\n");
    script.append("# Made from the program's option tables when it is built.\n\n");
    script.append(function).append("()\n{\n");
    script.append("    local cur prev words cword split\n");
    script.append("    _init_completion -s || return\n\n");
    script.append("    # Every value is a free text or list: nothing to offer.\n");
    script.append("    case $prev in\n        ").append(takingValues);
    script.append(")\n            return\n            ;;\n    esac\n");
    script.append("    $split && return\n\n");
    script.append("    local options='").append(optionWords(commands.front())).append("'\n");
    script.append("    if ((cword == 1)); then\n");
    script.append("        options+='").append(commandNames).append("'\n");
    script.append("    else\n        case ${words[1]-} in\n").append(commandCases);
    script.append("        esac\n    fi\n");
    script.append("    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n");
    script.append("    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace\n");
    script.append("} &&\n    complete -F ").append(function).append(" ").append(programName);
    script.append("\n\n# ex: filetype=sh\n");
    return script;
}

} // namespace cli
