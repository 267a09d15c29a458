#pragma once

#include <string>
#include <string_view>

namespace cli {

// What the program echoes of its arguments reaches a terminal: C0 and C1
// control characters, DEL and bytes that are not UTF-8 become C escapes
// (\n, \t, ... or \ooo per byte), a backslash becomes "\\", and every other
// character stays as given. So an argument holding an escape sequence cannot
// drive the user's terminal, and a stray byte cannot break the UTF-8 message
// around it, while the argument can still be read back exactly.
std::string escapedForTerminal(std::string_view text);

// An argument as GNU tools quote it in a message: 'TEXT', escaped as above,
// with a quote inside it escaped too.
std::string quoted(std::string_view text);

} // namespace cli
