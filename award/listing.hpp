#pragma once

#include <string>

namespace textbox {
class OutputBox;
} // namespace textbox

namespace award {

class DecimalSeparator;

// The five field texts, exactly as typed.
struct FieldTexts {
    std::string lowestLevel = "1";
    std::string highestLevel = "1";
    std::string challengeRating = "1";
    std::string divisor = "1";
    std::string multiplier = "1";
};

// The listing command behind the "GERAR!" button: clears `box`, converts the
// texts in field order, lists the levels from max(lowest, 3) to
// max(lowest, 3, highest) into `box`, awards in the scientific form written
// with `separator`. The first error escapes; lines appended before it stay.
void listAwards(const FieldTexts& fields, textbox::OutputBox& box,
                const DecimalSeparator& separator);

} // namespace award
