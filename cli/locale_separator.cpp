#include "cli/locale_separator.hpp"

#include <clocale>
#include <cstddef>
#include <iconv.h>
#include <langinfo.h>
#include <optional>
#include <string>

namespace cli {

namespace {

// The character set a locale's texts are written in, empty when the locale
// cannot be loaded.
std::string charsetOf(const char* localeName) {
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, localeName, locale_t{});
    if (locale == locale_t{}) {
        return {};
    }
    std::string charset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return charset;
}

std::optional<std::string> toUtf8(std::string text, const std::string& charset) {
    if (charset == "UTF-8") {
        return text;
    }
    iconv_t converter = ::iconv_open("UTF-8", charset.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // No character takes more than four bytes in UTF-8 or less than one in any charset.
    std::string converted(4 * text.size(), '\0');
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool done =
        ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!done) {
        return std::nullopt;
    }
    converted.resize(converted.size() - outLeft);
    return converted;
}

} // namespace

std::string localeDecimalSeparator() {
    const char* numericLocale = std::setlocale(LC_NUMERIC, "");
    std::string point = std::localeconv()->decimal_point;
    if (numericLocale == nullptr) {
        return point;
    }
    // The numeric category's own character set, which LC_CTYPE need not share.
    return toUtf8(point, charsetOf(numericLocale)).value_or(".");
}

} // namespace cli
