#pragma once

#include "cli/command_line.hpp"

#include <span>
#include <string>
#include <string_view>

namespace cli {

// The bash completion script for the program's commands, the first of which
// (the one without a name) runs when no command is named.
std::string bashCompletion(std::string_view programName, std::span<const CommandView> commands);

} // namespace cli
