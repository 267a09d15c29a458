/*
 * Checks the rules an encounter form applies to its texts and rows: the longest text a field
 * takes, which row a removal hits, the level a new character starts with, and whether stored texts
 * may be restored. The functions under test take plain values and need no window. Both limits,
 * 10,000 units of text and 10,000 rows per list, are tested at the limit and one step past it.
 */
#include "award/encounter_form.hpp"
#include "param_name.hpp"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace form = award::encounter_form;

// Repeats whole byte sequences, so a character of several bytes stays intact; std::string(n, c)
// can repeat only a single byte.
std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Lengths count UTF-16 code units, as the window's QString and the page's
// JavaScript strings do, not bytes.
struct FieldCase {
    const char* name;
    std::string text;
    bool fits;
};

class FitsInField : public testing::TestWithParam<FieldCase> {};

TEST_P(FitsInField, CountsUtf16Units) {
    EXPECT_EQ(form::fitsInField(GetParam().text), GetParam().fits);
}

// Each character separates units from bytes: 10,000 é take 20,000 bytes but 10,000 units, so they
// fit. An emoji takes two units, so 5,000 reach the limit and 5,001 make 10,002.
INSTANTIATE_TEST_SUITE_P(
    Lengths, FitsInField,
    testing::Values(FieldCase{"empty", "", true},
                    FieldCase{"exactlyTheLimit", std::string(10'000, '9'), true},
                    FieldCase{"oneOver", std::string(10'001, '9'), false},
                    FieldCase{"twoByteLettersAtTheLimit", repeated("é", 10'000), true},
                    FieldCase{"twoByteLettersOver", repeated("é", 10'001), false},
                    FieldCase{"surrogatePairsAtTheLimit", repeated("😀", 5'000), true},
                    FieldCase{"surrogatePairsOver", repeated("😀", 5'001), false}),
    ParamName{});

// No value in current means no row is selected; no value in removed means there is nothing to
// remove.
struct RemoveCase {
    const char* name;
    std::size_t rows;
    std::optional<std::size_t> current;
    std::optional<std::size_t> removed;
};

class RowToRemove : public testing::TestWithParam<RemoveCase> {};

TEST_P(RowToRemove, CurrentElseLast) {
    EXPECT_EQ(form::rowToRemove(GetParam().rows, GetParam().current), GetParam().removed);
}

// A current row outside the list is treated like none: index 5 of 3 rows falls back to the last,
// index 2. An empty list yields nothing even when a current index is left over.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowToRemove,
    testing::Values(RemoveCase{"emptyList", 0, std::nullopt, std::nullopt},
                    RemoveCase{"emptyListWithStaleCurrent", 0, 0, std::nullopt},
                    RemoveCase{"noCurrentTakesTheLast", 3, std::nullopt, 2},
                    RemoveCase{"current", 3, 1, 1}, RemoveCase{"firstRow", 3, 0, 0},
                    RemoveCase{"currentPastTheEnd", 3, 5, 2}),
    ParamName{});

TEST(EncounterForm, NewCharacterStartsAtTheLastLevel) {
    EXPECT_EQ(form::newCharacterLevel({}), "1");
    EXPECT_EQ(form::newCharacterLevel({"5", "7"}), "7");
    EXPECT_EQ(form::newCharacterLevel({"5", ""}), ""); // as typed, even empty
}

// Short texts throughout, so the list sizes alone decide whether the result is restorable.
award::EncounterTexts storedWith(std::size_t levels, std::size_t foes) {
    award::EncounterTexts texts;
    texts.party.assign(levels, "3");
    texts.foes.assign(foes, {});
    return texts;
}

struct RestoreCase {
    const char* name;
    award::EncounterTexts stored;
    bool restorable;
};

class Restorable : public testing::TestWithParam<RestoreCase> {};

TEST_P(Restorable, SizesAndLengthsTheCoreTakes) {
    EXPECT_EQ(form::restorable(GetParam().stored), GetParam().restorable);
}

// The member pointer selects the one text made too long. Both lists hold a single row, so a
// refusal can come only from that length.
award::EncounterTexts withLongText(std::string award::EncounterTexts::*field) {
    award::EncounterTexts texts = storedWith(1, 1);
    texts.*field = std::string(10'001, '1');
    return texts;
}

// The rating lives inside a foe row, out of reach of a pointer to a member of EncounterTexts.
award::EncounterTexts withLongRating() {
    award::EncounterTexts texts = storedWith(1, 1);
    texts.foes[0].challengeRating = std::string(10'001, '1');
    return texts;
}

// Empty lists are restorable, although a difficulty can't be computed from them. Each refused case
// breaks a single limit, so dropping any one of these checks makes its case fail.
INSTANTIATE_TEST_SUITE_P(
    Stored, Restorable,
    testing::Values(
        RestoreCase{"empty", {}, true},
        RestoreCase{"largestLists", storedWith(10'000, 10'000), true},
        RestoreCase{"partyTooLarge", storedWith(10'001, 1), false},
        RestoreCase{"tooManyFoeRows", storedWith(1, 10'001), false},
        RestoreCase{"longDivisor", withLongText(&award::EncounterTexts::divisor), false},
        RestoreCase{"longMultiplier", withLongText(&award::EncounterTexts::multiplier), false},
        RestoreCase{"longRating", withLongRating(), false}),
    ParamName{});

} // namespace
