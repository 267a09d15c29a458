// Fuzz target: the difficulty lines from arbitrary texts. The input holds the
// party list and the foe list on two lines (the last taking the rest), read
// through the command line's own list splitting. The texts are refused exactly
// as the encounter refuses them; good texts give lines whose levels agree with
// a 60-digit logarithm wherever it can tell the rounding, whose band follows
// their difference, and whose "no XP" says what the encounter's own lines say;
// the live lines agree with the command's, and never throw.

#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "award/encounter_input.hpp"
#include "award/encounter_level.hpp"
#include "award/errors.hpp"
#include "fuzzing/expect.hpp"
#include "fuzzing/input_lines.hpp"
#include "textbox/output_box.hpp"

#include <algorithm>
#include <array>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using Precise = boost::multiprecision::cpp_bin_float_50;

constexpr std::size_t lineCount = 2;

// p(x) = 2^(x/2), or x·√2 below rating 1.
Precise weight(const award::FoeRow& row) {
    if (row.denominator != 1) {
        return Precise(row.numerator) / row.denominator * boost::multiprecision::sqrt(Precise(2));
    }
    return boost::multiprecision::pow(Precise(2), Precise(row.challengeRating) / 2);
}

// The rounding of scale·value a precise logarithm gives, when the value is
// clearly away from a half.
std::optional<std::int64_t> clearRounding(const Precise& value, int scale) {
    const Precise scaled = value * scale;
    const Precise rounded = boost::multiprecision::floor(scaled + Precise(0.5));
    if (boost::multiprecision::abs(scaled - rounded + Precise(0.5)) < Precise(1e-30) ||
        boost::multiprecision::abs(scaled - rounded - Precise(0.5)) < Precise(1e-30)) {
        return std::nullopt;
    }
    return rounded.convert_to<std::int64_t>();
}

std::string levelPart(std::int64_t rounded, const Precise& value) {
    std::string text = std::to_string(rounded) + " (";
    if (const std::optional<std::int64_t> tenths = clearRounding(value, 10)) {
        const std::int64_t magnitude = *tenths < 0 ? -*tenths : *tenths;
        text += (*tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
                std::to_string(magnitude % 10);
    }
    return text;
}

// Checks a level's line against a precise value: its rounding and, unless
// the value is a fraction below 1, its decimal.
std::optional<std::int64_t> checkLevelLine(const std::string& line, const std::string& caption,
                                           const Precise& value, bool fraction) {
    const std::optional<std::int64_t> rounded = clearRounding(value, 1);
    if (!rounded) {
        return std::nullopt;
    }
    const std::string expected = caption + levelPart(*rounded, value);
    fuzz::expect(line.starts_with(fraction ? caption + std::to_string(*rounded) + " (" : expected),
                 "a level rounds otherwise than a precise logarithm", line + " vs " + expected);
    return rounded;
}

struct PreciseLevels {
    std::optional<std::int64_t> encounter; // nullopt: not weighed, or too near a half
    std::optional<std::int64_t> party;
    bool weighed = true; // every rating and level within the weighed range
};

// Each level's line against a 60-digit logarithm of the same rows.
PreciseLevels checkLevels(const award::DifficultyLines& result,
                          const std::vector<std::int32_t>& levels,
                          const std::vector<award::FoeRow>& rows) {
    PreciseLevels found;
    const bool foesWeighed = std::all_of(rows.begin(), rows.end(), [](const award::FoeRow& row) {
        return row.denominator != 1 || award::isWeighed(row.challengeRating);
    });
    const bool partyWeighed = std::all_of(levels.begin(), levels.end(), award::isWeighed);
    found.weighed = foesWeighed && partyWeighed;
    if (foesWeighed) {
        const Precise sum = std::accumulate(rows.begin(), rows.end(), Precise(0),
                                            [](const Precise& total, const award::FoeRow& row) {
                                                return total + row.quantity * weight(row);
                                            });
        const Precise rootTwo = boost::multiprecision::sqrt(Precise(2));
        const bool fraction = sum < rootTwo;
        const Precise value = fraction ? sum / rootTwo : 2 * boost::multiprecision::log2(sum);
        found.encounter =
            checkLevelLine(result.encounterLevel, "Nível do encontro: ", value, fraction);
    }
    if (partyWeighed) {
        Precise sum = 0;
        for (const std::int32_t level : levels) {
            sum += boost::multiprecision::pow(Precise(2), Precise(level) / 2);
        }
        found.party = checkLevelLine(
            result.partyLevel, "Nível do grupo: ", 2 * boost::multiprecision::log2(sum / 4), false);
    }
    return found;
}

// No XP exactly where every line of the encounter says its XP is undetermined.
void checkNoExperience(const award::DifficultyLines& result, const textbox::OutputBox& box) {
    bool anyAward = false;
    for (std::int64_t i = 0; i < box.lineCount(); ++i) {
        anyAward = anyAward || box.line(i).find("): XP indeterminado") == std::string::npos;
    }
    fuzz::expect((result.verdict == award::DifficultyVerdict::noExperience) == !anyAward,
                 "no XP said otherwise than the encounter's lines say it", result.difficulty);
}

void checkBand(const award::DifficultyLines& result, const PreciseLevels& levels) {
    if (result.verdict == award::DifficultyVerdict::noExperience) {
        return;
    }
    fuzz::expect((result.verdict == award::DifficultyVerdict::notComputed) == !levels.weighed,
                 "a difficulty computed beyond the weighed levels, or not within them",
                 result.difficulty);
    if (!levels.encounter || !levels.party) {
        return;
    }
    const std::int64_t difference = *levels.encounter - *levels.party;
    const std::string expected =
        "Dificuldade: " + std::string(award::bandName(award::difficultyBand(difference))) + " (" +
        (difference > 0 ? "+" : "") + std::to_string(difference) + ")";
    fuzz::expect(result.difficulty == expected, "wrong band", result.difficulty);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::array<std::string, lineCount> lines =
        fuzz::inputLines<lineCount>({reinterpret_cast<const char*>(data), size}, {"3", "1"});
    const std::vector<std::string> party = award::splitList(lines[0]);
    const std::vector<std::string> items = award::splitList(lines[1]);
    std::vector<award::FoeTexts> foes(items.size());
    std::transform(items.begin(), items.end(), foes.begin(),
                   [](const std::string& item) { return award::foeFromItem(item); });
    const award::DecimalSeparator separator;

    // The encounter's own verdict on the same texts, and its lines.
    textbox::OutputBox box;
    std::optional<std::string> encounterError;
    try {
        award::listEncounter({.party = party, .foes = foes, .divisor = "", .multiplier = "1"}, box,
                             separator);
    } catch (const award::EEncounterError& failure) {
        encounterError = failure.message();
    }

    const award::DifficultyLines live = award::liveDifficultyLines(party, foes, separator);
    award::DifficultyLines result;
    try {
        result = award::difficultyLines(party, foes, separator);
    } catch (const award::EEncounterError& failure) {
        fuzz::expect(encounterError == failure.message(),
                     "refused otherwise than the encounter refuses it", failure.message());
        fuzz::expect(live.verdict == award::DifficultyVerdict::unreadable,
                     "live lines read a text the command refuses");
        return 0;
    }
    fuzz::expect(live == result, "live lines differ from the command's");
    const PreciseLevels levels =
        checkLevels(result, award::readLevels(party), award::readFoes(foes));
    // An award beyond 64 bits stops the encounter's lines; its XP is then unknown here.
    if (!encounterError) {
        checkNoExperience(result, box);
    }
    checkBand(result, levels);
    return 0;
}
