#pragma once

#include <string>
#include <string_view>

namespace award {

// The decimal separator of the scientific award form ("7.2E15"): one
// character, UTF-8 encoded. Each front end reads it from its user's locale and
// hands it to every listing it makes.
class DecimalSeparator {
public:
    DecimalSeparator() = default;
    // Keeps the first character of the locale's decimal symbol; a point when
    // the locale gives none.
    explicit DecimalSeparator(std::string_view localeDecimalPoint);

    const std::string& text() const noexcept { return text_; }

    friend bool operator==(const DecimalSeparator&, const DecimalSeparator&) = default;

private:
    std::string text_ = ".";
};

} // namespace award
