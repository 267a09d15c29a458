#include "award/errors.hpp"

namespace award {

EConvertError::EConvertError(std::string_view fieldText)
    // Plain concatenation: the user's text must never act as a format string.
    : Exception("'" + std::string(fieldText) + "' is not a valid integer value") {}

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Compared as an unsigned byte, so the last byte of a UTF-8 accented letter
    // (always >= 0x80) counts as greater, as accented letters do.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace award
