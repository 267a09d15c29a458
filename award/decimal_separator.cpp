#include "award/decimal_separator.hpp"

namespace award {

DecimalSeparator::DecimalSeparator(std::string_view localeDecimalPoint) {
    if (localeDecimalPoint.empty()) {
        return;
    }
    // One character: the lead byte and its UTF-8 continuation bytes.
    std::size_t length = 1;
    while (length < localeDecimalPoint.size() &&
           (static_cast<unsigned char>(localeDecimalPoint[length]) & 0xC0) == 0x80) {
        ++length;
    }
    text_ = localeDecimalPoint.substr(0, length);
}

} // namespace award
