/*
 * Turns one level's award into one appended line. The award and its text are worked out before the
 * box is touched, so an error thrown on the way leaves the box as it was; an empty award takes the
 * undetermined branch.
 */
#include "award/add_level_xp.hpp"

#include "award/award_text.hpp"
#include "award/decimal_separator.hpp"
#include "award/level_award.hpp"
#include "textbox/level_line_text.hpp"
#include "textbox/output_box.hpp"

#include <optional>

namespace award {

void AddLevelXP(textbox::OutputBox& box, const DecimalSeparator& separator, std::int32_t Level,
                std::int32_t CR, std::int32_t Division, std::int32_t Mult) {
    const std::optional<std::int64_t> award = levelAward(
        {.level = Level, .challengeRating = CR, .divisor = Division, .multiplier = Mult});
    if (award) {
        box.append(textbox::determinedLine(Level, awardText(*award, separator.text())));
    } else {
        box.appendUndetermined(Level, Level);
    }
}

} // namespace award
