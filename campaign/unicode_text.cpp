/*
 * Classifies single code points through utf8proc's property table or fixed ranges, and composes
 * whole strings through utf8proc's mapping; nothing is kept between calls, so they may come in any
 * order.
 */
#include "campaign/unicode_text.hpp"

#include <cstdlib>
#include <memory>
#include <new>
#include <utf8proc.h>

namespace campaign::unicode {

bool isInvisible(char32_t c) {
    const auto* property = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
    const auto category = static_cast<utf8proc_category_t>(property->category);
    if (category == UTF8PROC_CATEGORY_CF) {
        return true;
    }
    // U+FE0F is default-ignorable but of category Mn, so it gives false; U+3164, a letter, gives
    // true.
    return property->ignorable != 0 && category != UTF8PROC_CATEGORY_MN &&
           category != UTF8PROC_CATEGORY_ME;
}

bool isPictograph(char32_t c) {
    return utf8proc_get_property(static_cast<utf8proc_int32_t>(c))->boundclass ==
           UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC;
}

bool isEmojiExtender(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF);
}

bool isBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string composed(std::string_view text) {
    utf8proc_uint8_t* out = nullptr;
    // The size bounds the read, so `text` needs no terminator and a zero byte inside it does not
    // end it.
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &out,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // utf8proc allocates with malloc, hence free; owning the buffer here covers the throw and the
    // copy below.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(out, &std::free);
    if (length < 0) {
        // The text was checked as UTF-8 before: only memory can fail here.
        throw std::bad_alloc();
    }
    return {reinterpret_cast<const char*>(owned.get()), static_cast<std::size_t>(length)};
}

} // namespace campaign::unicode
