#pragma once

#include <cstdint>

namespace textbox {
class OutputBox;
} // namespace textbox

namespace award {

class DecimalSeparator;

// Appends the line for one level to `box`: its award with `separator` in the
// scientific form, or "XP indeterminado". On an arithmetic error nothing is
// appended and the error escapes.
void AddLevelXP(textbox::OutputBox& box, const DecimalSeparator& separator, std::int32_t Level,
                std::int32_t CR, std::int32_t Division, std::int32_t Mult);

} // namespace award
