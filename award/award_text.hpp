#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace award {

// Formats an award the way the general 15-digit number format writes it:
// plain digits below 10^15, scientific form ("7.2E15") from there on.
// The separator shows only in the scientific form.
std::string awardText(std::int64_t award, std::string_view decimalSeparator);

} // namespace award
