/*
 * Writes a text as a quoted JSON string, one byte at a time, straight onto the end of the caller's
 * string.
 */
#include "award/json_text.hpp"

namespace award {

void appendJsonString(std::string& json, std::string_view text) {
    json += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json.append(1, '\\').append(1, c);
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr std::string_view hex = "0123456789abcdef";
            json.append("\\u00")
                .append(1, hex[static_cast<unsigned char>(c) >> 4U])
                .append(1, hex[static_cast<unsigned char>(c) & 0xFU]);
        } else {
            json += c;
        }
    }
    json += '"';
}

} // namespace award
