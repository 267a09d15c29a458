#pragma once

#include <string>

namespace award {

// The five field texts, exactly as typed.
struct FieldTexts {
    std::string lowestLevel = "1";
    std::string highestLevel = "1";
    std::string challengeRating = "1";
    std::string divisor = "1";
    std::string multiplier = "1";
};

// The listing command behind the "GERAR!" button: clears the output box,
// converts the texts in field order, lists the levels from max(lowest, 3) to
// max(lowest, 3, highest). The first error escapes; lines appended before it
// stay in the box.
void listAwards(const FieldTexts& fields);

} // namespace award
