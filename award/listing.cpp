#include "award/listing.hpp"

#include "award/add_level_xp.hpp"
#include "award/field_text.hpp"
#include "award/rating_gap.hpp"
#include "textbox/level_line_text.hpp"
#include "textbox/output_box.hpp"

#include <algorithm>
#include <cstdint>

namespace award {

void listAwards(const FieldTexts& fields, textbox::OutputBox& box,
                const DecimalSeparator& separator) {
    box.clear();

    // Converted strictly in field order: the first bad text is the one reported.
    const std::int32_t lowestLevel = fieldTextToInt(fields.lowestLevel);
    const std::int32_t highestLevel = fieldTextToInt(fields.highestLevel);
    const std::int32_t challengeRating = fieldTextToInt(fields.challengeRating);
    const std::int32_t divisor = fieldTextToInt(fields.divisor);
    const std::int32_t multiplier = fieldTextToInt(fields.multiplier);

    // Levels 1 and 2 share level 3's award and its line. The first level is
    // always listed, even when the highest is below it.
    const std::int32_t firstLevel = std::max(lowestLevel, textbox::firstListedLevel);
    const std::int32_t lastLevel = std::max(firstLevel, highestLevel);

    // Level by level in ascending order, as AddLevelXP would be called for
    // each; stretches of levels more than 7 away from the rating only ever
    // give "XP indeterminado" and cannot fail, so they go in as one run.
    std::int64_t level = firstLevel;
    while (level <= lastLevel) {
        if (isDetermined(level, challengeRating)) {
            AddLevelXP(box, separator, static_cast<std::int32_t>(level), challengeRating, divisor,
                       multiplier);
            ++level;
            continue;
        }
        const std::int64_t runEnd =
            level < challengeRating - maxRatingGap
                ? std::min<std::int64_t>(lastLevel, challengeRating - maxRatingGap - 1)
                : lastLevel;
        box.appendUndetermined(level, runEnd);
        level = runEnd + 1;
    }
}

} // namespace award
