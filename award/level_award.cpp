#include "award/level_award.hpp"

#include "award/award_text.hpp"
#include "award/output_box.hpp"
#include "award/scaling.hpp"

#include <array>
#include <cmath>

namespace award {
namespace {

// XP per character level by CR - Level, from -7 to +7. The steps are not one
// ratio (75, 56.25, 37.5, 25 going down), so the table is held as values.
constexpr std::array<double, 2 * maxRatingGap + 1> awardFactors{
    25, 37.5, 56.25, 75, 100, 150, 200, 300, 450, 600, 900, 1200, 1800, 2400, 3600};

constexpr std::int32_t lowRating = 1;
constexpr std::int32_t lowRatingLevelLimit = 7;
constexpr double lowRatingAward = 300;
constexpr std::int32_t levelFourRuleLevel = 4;
constexpr double levelFourRuleDivisor = 1.125;

// At level 4 the odd challenge ratings 5 to 11 give less than the table.
constexpr bool levelFourRuleApplies(std::int32_t level, std::int32_t challengeRating) {
    return level == levelFourRuleLevel && (challengeRating == 5 || challengeRating == 7 ||
                                           challengeRating == 9 || challengeRating == 11);
}

std::string currentSeparator = ".";

} // namespace

std::optional<std::int64_t> levelAward(std::int32_t level, std::int32_t challengeRating,
                                       std::int32_t divisor, std::int32_t multiplier) {
    const std::int64_t gap = std::int64_t{challengeRating} - level;
    if (!isDetermined(level, challengeRating)) {
        return std::nullopt;
    }
    double award = lowRatingAward;
    if (challengeRating != lowRating || level >= lowRatingLevelLimit) {
        double factor = awardFactors[static_cast<std::size_t>(gap + maxRatingGap)];
        if (levelFourRuleApplies(level, challengeRating)) {
            factor /= levelFourRuleDivisor; // exact: 400, 800, 1600, 3200
        }
        // Exact: |level| < 2^31 and every factor has at most 16 significant
        // bits. Halves go up, unlike the ties-to-even of the final rounding.
        award = std::floor(level * factor + 0.5);
    }
    return scaleAward(static_cast<std::int64_t>(award), divisor, multiplier);
}

std::string determinedLine(std::int64_t level, std::string_view awardText) {
    std::string line = level == 3 ? "Níveis 1-3: " : "Nível " + std::to_string(level) + ": ";
    return line.append(awardText).append(" XP");
}

std::string undeterminedLine(std::int64_t level) {
    return level == 3 ? "Níveis 1-3: XP indeterminado"
                      : "Nível " + std::to_string(level) + ": XP indeterminado";
}

void setDecimalSeparator(std::string_view separator) {
    if (separator.empty()) {
        currentSeparator = ".";
        return;
    }
    // One character: the lead byte and its UTF-8 continuation bytes.
    std::size_t length = 1;
    while (length < separator.size() &&
           (static_cast<unsigned char>(separator[length]) & 0xC0) == 0x80) {
        ++length;
    }
    currentSeparator = separator.substr(0, length);
}

const std::string& decimalSeparator() {
    return currentSeparator;
}

void AddLevelXP(std::int32_t Level, std::int32_t CR, std::int32_t Division, std::int32_t Mult) {
    const std::optional<std::int64_t> award = levelAward(Level, CR, Division, Mult);
    if (award) {
        outputBox().append(determinedLine(Level, awardText(*award, currentSeparator)));
    } else {
        outputBox().appendUndetermined(Level, Level);
    }
}

} // namespace award
