/*
 * Builds the three lines shown before a fight and decides when a change in them is worth
 * announcing. Level texts and foe rows are read into numbers, each side becomes a line with an
 * optional value, and the difference of the two rounded values picks the band. The strict entry
 * point lets a bad text throw, while the live one puts the reason in the line of the side it
 * belongs to. Both end in the same line-building helpers, so readable tables give equal results
 * either way. Only the announcer keeps state between calls.
 */
#include "award/difficulty.hpp"

#include "award/decimal_separator.hpp"
#include "award/encounter_input.hpp"
#include "award/encounter_level.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/rating_gap.hpp"
#include "textbox/level_line_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <span>

namespace award {
namespace {

constexpr std::string_view encounterLevelCaption = "Nível do encontro: ";
constexpr std::string_view partyLevelCaption = "Nível do grupo: ";
constexpr std::string_view difficultyCaption = "Dificuldade: ";

// Why the difficulty names no band.
constexpr std::string_view withoutLevelsText = "não calculada (sem os dois níveis acima)";
constexpr std::string_view noExperienceText =
    "nenhum oponente dá XP (todos estão a mais de 7 níveis de cada personagem)";

// A fraction's worth is counted against a rating-1 foe, as the award counts it.
constexpr std::int32_t fractionRating = 1;

// "6 (6,2)", "1 (1/2)" or "-3 (-3,0)".
std::string levelText(const LevelValue& value, const DecimalSeparator& separator) {
    std::string text = std::to_string(value.rounded) + " (";
    if (value.fraction) {
        text += std::to_string(value.fraction->numerator) + "/" +
                std::to_string(value.fraction->denominator);
    } else {
        // The sign is written apart from the digits because integer division would lose it: -3
        // tenths has a whole part of 0, yet must read "-0,3".
        const std::int64_t magnitude = std::abs(value.tenths);
        if (value.tenths < 0) {
            text += '-';
        }
        text += std::to_string(magnitude / 10) + separator.text() + std::to_string(magnitude % 10);
    }
    return text + ")";
}

std::string notComputedText(std::string_view why) {
    return std::string("não calculado (").append(why).append(")");
}

// The limits in the message come from the same constants that bound the calculation, so the text
// follows them if they change.
std::string beyondRangeText(std::string_view item, std::string_view what, std::int32_t value) {
    return notComputedText(std::string(item) + " tem " + std::string(what) + " " +
                           std::to_string(value) + "; só se calcula de " +
                           std::to_string(lowestWeighedLevel) + " a " +
                           std::to_string(highestWeighedLevel));
}

// "+1", "0", "-2".
std::string differenceText(std::int64_t difference) {
    // Only a positive difference needs a sign added; std::to_string writes the minus itself and
    // zero stays bare.
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

// Whether some character earns XP for some foe: the award's own gap rule,
// with a level counted as at least 3 and a fraction as a rating-1 foe.
bool anyExperience(std::span<const std::int32_t> levels, std::span<const FoeRow> foes) {
    // Held in 64 bits, like the rating below, so subtracting the gap from a very low rating cannot
    // overflow.
    std::vector<std::int64_t> counted(levels.size());
    std::transform(levels.begin(), levels.end(), counted.begin(),
                   [](std::int32_t level) { return std::max(level, textbox::firstListedLevel); });
    // Sorting the levels once lets each foe be settled by a binary search instead of a comparison
    // with each character, which matters when both tables hold thousands of rows.
    std::sort(counted.begin(), counted.end());
    return std::any_of(foes.begin(), foes.end(), [&](const FoeRow& row) {
        const std::int64_t rating = row.denominator == 1 ? row.challengeRating : fractionRating;
        // Finds the lowest level not too far below the foe. If even that one lies too far above
        // the rating, the levels after it lie at least as far, so one check answers for the whole
        // party. With a gap of 7, a foe of rating 12 looks for the first level of 5 or more.
        const auto nearest =
            std::lower_bound(counted.begin(), counted.end(), rating - maxRatingGap);
        return nearest != counted.end() && isDetermined(*nearest, rating);
    });
}

// The value is present only when the level was computed; otherwise the text carries the reason.
// Later steps test the value and never parse the text.
struct LevelLine {
    std::string text;
    std::optional<LevelValue> value;
};

LevelLine encounterLevelLine(std::span<const FoeRow> foes, const DecimalSeparator& separator) {
    // The range is checked before the calculation, and the first row outside it names the line.
    // Fractions skip the check because their worth is in the numerator and denominator, not in the
    // whole rating.
    for (std::size_t i = 0; i < foes.size(); ++i) {
        if (foes[i].denominator == 1 && !isWeighed(foes[i].challengeRating)) {
            return {beyondRangeText(foeName(i), "Nível de Desafio", foes[i].challengeRating), {}};
        }
    }
    const LevelValue value = encounterLevel(foes);
    return {levelText(value, separator), value};
}

LevelLine partyLevelLine(std::span<const std::int32_t> levels, const DecimalSeparator& separator) {
    // As with the foes, the first level outside the range replaces the figure with its reason, and
    // partyLevel is not called.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (!isWeighed(levels[i])) {
            return {beyondRangeText(characterName(i), "nível", levels[i]), {}};
        }
    }
    const LevelValue value = partyLevel(levels);
    return {levelText(value, separator), value};
}

DifficultyVerdict verdictOf(DifficultyBand band) {
    switch (band) {
    case DifficultyBand::easy:
        return DifficultyVerdict::easy;
    case DifficultyBand::challenging:
        return DifficultyVerdict::challenging;
    case DifficultyBand::veryHard:
        return DifficultyVerdict::veryHard;
    case DifficultyBand::overwhelming:
        break;
    }
    // The last band is returned after the switch, so each path through the function yields a
    // verdict.
    return DifficultyVerdict::overwhelming;
}

DifficultyLines linesOf(const LevelLine& encounter, const LevelLine& party, bool experience) {
    DifficultyLines lines{.encounterLevel = std::string(encounterLevelCaption) + encounter.text,
                          .partyLevel = std::string(partyLevelCaption) + party.text,
                          .difficulty = std::string(difficultyCaption),
                          .verdict = DifficultyVerdict::notComputed};
    // Lack of experience is tested first and wins over a missing level. A foe of rating 150
    // against a level 5 party has no computed encounter level, but the useful answer is that
    // nobody earns XP.
    if (!experience) {
        lines.difficulty += noExperienceText;
        lines.verdict = DifficultyVerdict::noExperience;
    } else if (!encounter.value || !party.value) {
        lines.difficulty += withoutLevelsText;
    } else {
        // Uses the rounded values, the same ones the two lines show first, so a reader can check
        // the sum: 6 against 5 gives "+1".
        const std::int64_t difference = encounter.value->rounded - party.value->rounded;
        const DifficultyBand band = difficultyBand(difference);
        lines.difficulty.append(bandName(band)).append(" (" + differenceText(difference) + ")");
        lines.verdict = verdictOf(band);
    }
    return lines;
}

DifficultyLines linesFor(std::span<const std::int32_t> levels, std::span<const FoeRow> rows,
                         const DecimalSeparator& separator) {
    return linesOf(encounterLevelLine(rows, separator), partyLevelLine(levels, separator),
                   anyExperience(levels, rows));
}

// Runs `read`; on a bad text, its message as the line's reason.
template <class Value>
std::optional<Value> readOrExplain(const std::function<Value()>& read, std::string& why) {
    // Only errors about the entered texts become a line; any other exception passes through to the
    // caller.
    try {
        return read();
    } catch (const EEncounterError& error) {
        why = notComputedText(error.message());
        return std::nullopt;
    }
}

} // namespace

DifficultyBand difficultyBand(std::int64_t difference) {
    if (difference < 0) {
        return DifficultyBand::easy;
    }
    if (difference == 0) {
        return DifficultyBand::challenging;
    }
    return difference <= 4 ? DifficultyBand::veryHard : DifficultyBand::overwhelming;
}

std::string_view bandName(DifficultyBand band) {
    switch (band) {
    case DifficultyBand::easy:
        return "Fácil";
    case DifficultyBand::challenging:
        return "Desafiador";
    case DifficultyBand::veryHard:
        return "Muito difícil";
    case DifficultyBand::overwhelming:
        break;
    }
    return "Avassalador";
}

DifficultyLines difficultyLines(const std::vector<std::string>& party,
                                const std::vector<FoeTexts>& foes,
                                const DecimalSeparator& separator) {
    // Read in a statement of its own because C++ leaves the order of argument evaluation open:
    // with both reads inside the call, a bad foe could be reported before a bad level.
    const std::vector<std::int32_t> levels = readLevels(party);
    return linesFor(levels, readFoes(foes), separator);
}

DifficultyLines liveDifficultyLines(const std::vector<std::string>& party,
                                    const std::vector<FoeTexts>& foes,
                                    const DecimalSeparator& separator) {
    LevelLine partyLine;
    LevelLine encounterLine;
    // Both sides are read even when the first fails, so two bad texts each show their reason at
    // the same time.
    const std::optional<std::vector<std::int32_t>> levels =
        readOrExplain<std::vector<std::int32_t>>([&] { return readLevels(party); }, partyLine.text);
    const std::optional<std::vector<FoeRow>> rows =
        readOrExplain<std::vector<FoeRow>>([&] { return readFoes(foes); }, encounterLine.text);
    if (levels && rows) {
        return linesFor(*levels, *rows, separator);
    }
    // Reached when at least one side is unreadable. The other side, if readable, still gets its
    // computed line; the bad one keeps the reason already stored.
    if (levels) {
        partyLine = partyLevelLine(*levels, separator);
    }
    if (rows) {
        encounterLine = encounterLevelLine(*rows, separator);
    }
    // Experience cannot be judged without both sides, so true is passed to avoid claiming there is
    // none. The missing value then leads to the text about missing levels, and the verdict is
    // replaced to mark the unreadable entry.
    DifficultyLines lines = linesOf(encounterLine, partyLine, true);
    lines.verdict = DifficultyVerdict::unreadable;
    return lines;
}

std::optional<std::string> DifficultyAnnouncer::announcement(const DifficultyLines& lines) {
    // Returns before the stored verdict is touched, so going from easy to unreadable and back to
    // easy says nothing.
    if (lines.verdict == DifficultyVerdict::unreadable) {
        return std::nullopt;
    }
    // Must be worked out before the assignment below. An empty optional also compares as different
    // from any verdict, so the change test alone would announce the starting state.
    const bool first = !lastVerdict_;
    const bool changed = lastVerdict_ != lines.verdict;
    lastVerdict_ = lines.verdict;
    if (first || !changed) {
        return std::nullopt;
    }
    return lines.difficulty;
}

} // namespace award
