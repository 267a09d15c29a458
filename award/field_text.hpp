#pragma once

#include <cstdint>
#include <string_view>

namespace award {

// Converts a field's whole text, as typed, to a signed 32-bit integer:
// leading spaces, then either an optionally signed decimal number or a
// hexadecimal one ("$", "x", "X", "0x" or "0X" prefix, 32 bits taken as two's
// complement), and nothing after the digits. Throws EConvertError otherwise.
std::int32_t fieldTextToInt(std::string_view text);

} // namespace award
