#include "award/level_award.hpp"

#include "award/rating_gap.hpp"
#include "award/scaling.hpp"

#include <array>
#include <cmath>

namespace award {
namespace {

// XP per character level by CR - Level, from -7 to +7. The steps are not one
// ratio (75, 56.25, 37.5, 25 going down), so the table is held as values.
constexpr std::array<double, 2 * maxRatingGap + 1> awardFactors{
    25, 37.5, 56.25, 75, 100, 150, 200, 300, 450, 600, 900, 1200, 1800, 2400, 3600};

constexpr std::int32_t lowChallengeRating = 1;
constexpr std::int32_t lowChallengeRatingLevelLimit = 7;
constexpr std::int64_t lowChallengeRatingAward = 300;
constexpr std::int32_t levelFourRuleLevel = 4;
constexpr double levelFourRuleDivisor = 1.125;

// At level 4 the odd challenge ratings 5 to 11 give less than the table.
constexpr bool levelFourRuleApplies(std::int32_t level, std::int32_t challengeRating) {
    return level == levelFourRuleLevel && (challengeRating == 5 || challengeRating == 7 ||
                                           challengeRating == 9 || challengeRating == 11);
}

} // namespace

std::optional<std::int64_t> rawAward(RatedLevel rated) {
    const std::int32_t level = rated.level;
    const std::int32_t challengeRating = rated.challengeRating;
    if (!isDetermined(level, challengeRating)) {
        return std::nullopt;
    }
    if (challengeRating == lowChallengeRating && level < lowChallengeRatingLevelLimit) {
        return lowChallengeRatingAward;
    }
    const std::int64_t gap = std::int64_t{challengeRating} - level;
    double factor = awardFactors[static_cast<std::size_t>(gap + maxRatingGap)];
    if (levelFourRuleApplies(level, challengeRating)) {
        factor /= levelFourRuleDivisor; // exact: 400, 800, 1600, 3200
    }
    // Exact: |level| < 2^31 and every factor has at most 16 significant
    // bits. Halves go up, unlike the ties-to-even of the final rounding.
    return static_cast<std::int64_t>(std::floor(level * factor + 0.5));
}

std::optional<std::int64_t> levelAward(const AwardInputs& inputs) {
    const std::optional<std::int64_t> award =
        rawAward({.level = inputs.level, .challengeRating = inputs.challengeRating});
    if (!award) {
        return std::nullopt;
    }
    return scaleAward(*award, inputs.divisor, inputs.multiplier);
}

} // namespace award
