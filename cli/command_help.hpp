#pragma once

#include "cli/command_line.hpp"

#include <string>
#include <string_view>

namespace cli {

// A command's --help, made from its table.
std::string commandHelp(std::string_view programName, const CommandView& command);

} // namespace cli
