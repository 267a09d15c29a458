#include "award/listing.hpp"

#include "award/field_text.hpp"
#include "award/level_award.hpp"
#include "award/output_box.hpp"

#include <algorithm>
#include <cstdint>

namespace award {

void listAwards(const FieldTexts& fields) {
    OutputBox& box = outputBox();
    box.clear();

    // Converted strictly in field order: the first bad text is the one reported.
    const std::int32_t lowest = fieldTextToInt(fields.lowestLevel);
    const std::int32_t highest = fieldTextToInt(fields.highestLevel);
    const std::int32_t rating = fieldTextToInt(fields.challengeRating);
    const std::int32_t divisor = fieldTextToInt(fields.divisor);
    const std::int32_t multiplier = fieldTextToInt(fields.multiplier);

    // Levels 1 and 2 share level 3's award and its line. The first level is
    // always listed, even when the highest is below it.
    const std::int32_t first = std::max(lowest, 3);
    const std::int32_t last = std::max(first, highest);

    // Level by level in ascending order, as AddLevelXP would be called for
    // each; stretches of levels more than 7 away from the rating only ever
    // give "XP indeterminado" and cannot fail, so they go in as one run.
    std::int64_t level = first;
    while (level <= last) {
        if (isDetermined(level, rating)) {
            AddLevelXP(static_cast<std::int32_t>(level), rating, divisor, multiplier);
            ++level;
            continue;
        }
        const std::int64_t runEnd = level < rating - maxRatingGap
                                        ? std::min<std::int64_t>(last, rating - maxRatingGap - 1)
                                        : last;
        box.appendUndetermined(level, runEnd);
        level = runEnd + 1;
    }
}

} // namespace award
