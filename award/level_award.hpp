#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace award {

// Awards are determined only where |CR - Level| is at most this.
inline constexpr std::int64_t maxRatingGap = 7;

constexpr bool isDetermined(std::int64_t level, std::int64_t challengeRating) {
    const std::int64_t gap = challengeRating - level;
    return gap >= -maxRatingGap && gap <= maxRatingGap;
}

// The award for one character of `level` against one opponent of
// `challengeRating`, scaled by divisor and multiplier; nullopt where the award
// table has no entry. Throws EZeroDivide / EInvalidOp (see scaleAward).
std::optional<std::int64_t> levelAward(std::int32_t level, std::int32_t challengeRating,
                                       std::int32_t divisor, std::int32_t multiplier);

// The result line for a level: with the award text, or "XP indeterminado".
std::string determinedLine(std::int64_t level, std::string_view awardText);
std::string undeterminedLine(std::int64_t level);

// The decimal separator of the scientific award form: one character (UTF-8),
// taken from the user's locale by the front end. A point until set.
void setDecimalSeparator(std::string_view separator);
const std::string& decimalSeparator();

// Appends the line for one level to the program's output box.
void AddLevelXP(std::int32_t Level, std::int32_t CR, std::int32_t Division, std::int32_t Mult);

} // namespace award
