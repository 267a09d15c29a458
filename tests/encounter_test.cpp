/*
 * Drives award::listEncounter from input texts to the lines it leaves in a textbox::OutputBox, and
 * checks splitList and foeFromItem, which build those texts. The cases fix the path of a call: the
 * box is emptied, then party, foes, divisor and multiplier are validated in that order, then one
 * line per character is written. A bad entry therefore leaves the box empty, while an award too
 * large for 64 bits surfaces during the listing and keeps the lines before it. Both arrive as
 * award::EEncounterError, which carries a message and the entry concerned.
 */
#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "box_lines.hpp"
#include "param_name.hpp"
#include "textbox/output_box.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Foe rows written as the command line takes them ("2:4,6,4:1/2").
award::EncounterTexts encounter(const std::string& party, const std::string& foes,
                                std::string divisor = "", std::string multiplier = "1") {
    // An empty divisor stands for the number of characters, so most cases leave it out. The
    // multiplier has no such meaning when empty, which is why its default is a written 1.
    award::EncounterTexts texts{.party = award::splitList(party),
                                .foes = {},
                                .divisor = std::move(divisor),
                                .multiplier = std::move(multiplier)};
    // An empty foes text splits into no items and leaves the list empty, which NoFoes and hugeSum
    // depend on.
    for (const std::string& item : award::splitList(foes)) {
        texts.foes.push_back(award::foeFromItem(item));
    }
    return texts;
}

struct LinesCase {
    const char* name;
    award::EncounterTexts texts;
    Lines lines;
};

class EncounterLines : public testing::TestWithParam<LinesCase> {};

TEST_P(EncounterLines, OneLinePerCharacter) {
    textbox::OutputBox box;
    // Without this line the comparison below could not tell a call that clears the box from one
    // that only appends to it.
    box.append("left over");
    award::listEncounter(GetParam().texts, box, award::DecimalSeparator());
    EXPECT_EQ(linesOf(box), GetParam().lines);
}

// MixedParty at level 5: two foes of rating 4 give 5·200 each and the one of rating 6 gives 5·450,
// together 4250; a quarter is 1062.5, shown as 1062. A foe more than 7 away from the character's
// level gives no XP and is counted as undetermined, so in SomeUndetermined level 12 loses the foe
// of rating 4 and gets 3600 / 2, while level 3 loses the one of rating 12 and gets 1350 / 2.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, EncounterLines,
    testing::Values(
        LinesCase{"MixedParty",
                  encounter("5,5,6,4", "2:4,1:6"),
                  {"Personagem 1 (nível 5): 1062 XP", "Personagem 2 (nível 5): 1062 XP",
                   "Personagem 3 (nível 6): 900 XP", "Personagem 4 (nível 4): 1200 XP"}},
        LinesCase{"FourHalves",
                  encounter("3,3,3,3", "4:1/2"),
                  {"Personagem 1 (nível 3): 150 XP", "Personagem 2 (nível 3): 150 XP",
                   "Personagem 3 (nível 3): 150 XP", "Personagem 4 (nível 3): 150 XP"}},
        LinesCase{"SomeUndetermined",
                  encounter("12,3", "1:4,1:12"),
                  {"Personagem 1 (nível 12): 1800 XP + XP indeterminado (1 oponente)",
                   "Personagem 2 (nível 3): 675 XP + XP indeterminado (1 oponente)"}},
        LinesCase{"LevelOne", encounter("1", "1:1"), {"Personagem 1 (nível 1): 300 XP"}},
        LinesCase{"LevelFourRule",
                  encounter("4,4", "1:9"),
                  {"Personagem 1 (nível 4): 3200 XP", "Personagem 2 (nível 4): 3200 XP"}},
        LinesCase{"Third", encounter("7", "1:1/3"), {"Personagem 1 (nível 7): 87 XP"}},
        LinesCase{"RulesExampleRoundsDown",
                  encounter("3,4,4,5", "2:2,3"),
                  {"Personagem 1 (nível 3): 525 XP", "Personagem 2 (nível 4): 500 XP",
                   "Personagem 3 (nível 4): 500 XP", "Personagem 4 (nível 5): 437 XP"}},
        LinesCase{"ThirdsRoundDown",
                  encounter("3,4,4", "2:1,3"),
                  {"Personagem 1 (nível 3): 500 XP", "Personagem 2 (nível 4): 466 XP",
                   "Personagem 3 (nível 4): 466 XP"}},
        LinesCase{"NoneDetermined",
                  encounter("20,20,20", "3:1"),
                  {"Personagem 1 (nível 20): XP indeterminado (3 oponentes)",
                   "Personagem 2 (nível 20): XP indeterminado (3 oponentes)",
                   "Personagem 3 (nível 20): XP indeterminado (3 oponentes)"}}),
    ParamName{});

// A foe of rating 1 is worth 7·37.5 = 262.5 at level 7 and is rounded to 263 before any fraction
// applies: ThreeHalvesGoDown is 3·263/2 = 394.5, so 394, where 262.5 would lead to 393. The last
// rounding goes towards minus infinity, not zero, so -131.5 becomes -132. LargestNegative is
// 2^31·300/75·(-2^30) = -2^63, the lowest signed 64-bit value, and must still be listed.
INSTANTIATE_TEST_SUITE_P(
    Corners, EncounterLines,
    testing::Values(
        LinesCase{"LowRatingFlatUpToSix",
                  encounter("6,7", "1", "1"),
                  {"Personagem 1 (nível 6): 300 XP", "Personagem 2 (nível 7): 263 XP"}},
        LinesCase{"LevelFourRuleOddOnly",
                  encounter("4", "5,6", "1"),
                  {"Personagem 1 (nível 4): 4000 XP"}},
        LinesCase{
            "FractionsRoundOnce", encounter("7", "3:1/3"), {"Personagem 1 (nível 7): 263 XP"}},
        LinesCase{"FractionsOfOneRow",
                  encounter("8", "1/2,1/4,1/8,1/10,2/4,9/10"),
                  {"Personagem 1 (nível 8): 475 XP"}},
        LinesCase{"FractionNeedsRatingOne",
                  encounter("9", "2:1/2"),
                  {"Personagem 1 (nível 9): XP indeterminado (2 oponentes)"}},
        LinesCase{"FractionTexts",
                  {.party = {"3"},
                   .foes = {{.challengeRating = "  1/2"},
                            {.challengeRating = "01/02"},
                            {.challengeRating = "$2"}},
                   .divisor = "",
                   .multiplier = "1"},
                  {"Personagem 1 (nível 3): 900 XP"}},
        LinesCase{"HalfGoesDown", encounter("7", "1/2"), {"Personagem 1 (nível 7): 131 XP"}},
        LinesCase{"ThreeHalvesGoDown", encounter("7", "3:1/2"), {"Personagem 1 (nível 7): 394 XP"}},
        LinesCase{"NegativeHalfGoesDown",
                  encounter("7", "1/2", "1", "-1"),
                  {"Personagem 1 (nível 7): -132 XP"}},
        LinesCase{"NegativeThirdGoesDown",
                  encounter("7", "1/3", "1", "-1"),
                  {"Personagem 1 (nível 7): -88 XP"}},
        LinesCase{"TieOverDivisor", encounter("3", "3", "8"), {"Personagem 1 (nível 3): 112 XP"}},
        LinesCase{"AlliesShare", encounter("3", "1", "3"), {"Personagem 1 (nível 3): 100 XP"}},
        LinesCase{"ZeroMultiplier", encounter("3", "1", "", "0"), {"Personagem 1 (nível 3): 0 XP"}},
        LinesCase{"UndeterminedCountsQuantities",
                  encounter("12", "2:4,3:20,12"),
                  {"Personagem 1 (nível 12): 3600 XP + XP indeterminado (5 oponentes)"}},
        LinesCase{"OneUndeterminedOnly",
                  encounter("1", "20"),
                  {"Personagem 1 (nível 1): XP indeterminado (1 oponente)"}},
        LinesCase{"LevelAsEntered",
                  encounter("$10,-5, 2", "16"),
                  {"Personagem 1 (nível 16): 1600 XP",
                   "Personagem 2 (nível -5): XP indeterminado (1 oponente)",
                   "Personagem 3 (nível 2): XP indeterminado (1 oponente)"}},
        LinesCase{"HexQuantity", encounter("3", "$A:1", "1"), {"Personagem 1 (nível 3): 3000 XP"}},
        LinesCase{"Scientific",
                  encounter("1000000000", "1000000007", "1", "2000"),
                  {"Personagem 1 (nível 1000000000): 7.2E15 XP"}},
        LinesCase{"LargestNegative",
                  encounter("3", "1073741824:1,1073741824:1", "75", "-1073741824"),
                  {"Personagem 1 (nível 3): -9.22337203685478E18 XP"}}),
    ParamName{});

// The separator comes in with the call: the same encounter gives 7.2E15 in the Scientific case,
// where it is default-constructed, and 7,2E15 here. The value is 1000000000·3600·2000.
TEST(EncounterSeparator, ScientificFormUsesTheGivenSeparator) {
    textbox::OutputBox box;
    award::listEncounter(encounter("1000000000", "1000000007", "1", "2000"), box,
                         award::DecimalSeparator(","));
    EXPECT_EQ(linesOf(box), Lines{"Personagem 1 (nível 1000000000): 7,2E15 XP"});
}

// The message is a std::string because some cases join it from parts, such as ratingForm or a run
// of repeated characters.
struct ErrorCase {
    const char* name;
    award::EncounterTexts texts;
    std::string message;
};

class EncounterErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(EncounterErrors, NamesTheFirstBadItemAndListsNothing) {
    textbox::OutputBox box;
    box.append("left over");
    try {
        award::listEncounter(GetParam().texts, box, award::DecimalSeparator());
        // FAIL returns from the test body, so when nothing is thrown the box check below is not
        // reached.
        FAIL() << "no error";
    } catch (const award::EEncounterError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // Two things are proved at once: the old line is gone although the call failed, and no line is
    // written before the whole input has been checked. In BadLevel the first character is valid
    // and still gets no line.
    EXPECT_EQ(box.lineCount(), 0);
}

// Sets the party without splitList, which suits very long lists and texts. The foe, divisor and
// multiplier stay valid, so the error can come only from the party.
award::EncounterTexts withParty(std::vector<std::string> party) {
    award::EncounterTexts texts = encounter("3", "1");
    texts.party = std::move(party);
    return texts;
}

// Rows reach listEncounter exactly as given. Through splitList the rating "1/2 " would lose its
// trailing space and be accepted, and SpaceAfterFraction would test nothing.
award::EncounterTexts withFoes(std::vector<award::FoeTexts> foes) {
    award::EncounterTexts texts = encounter("3", "1");
    texts.foes = std::move(foes);
    return texts;
}

// The formula's spaces do not break: a wrapped message keeps it on one line.
const std::string ratingForm =
    "não é um número inteiro nem uma fração p/q com 1\u00A0≤\u00A0p\u00A0<\u00A0q\u00A0≤\u00A010";

// The rating sits in the sole row, hence the fixed "Oponente 1". The quantity is left at its
// default, which has to be valid because a row's quantity is checked before its rating.
ErrorCase badRating(const char* name, const std::string& rating) {
    return {name, withFoes({{.challengeRating = rating}}),
            "Oponente 1: o Nível de Desafio '" + rating + "' " + ratingForm};
}

// PartyFirst, FoesBeforeDivisor and DivisorBeforeMultiplier hold several bad entries at once and
// so fix the order of the checks. Leading zeros do not hide a value: 1/00…011 is read as 1/11 and
// refused. Quoted text is cut to at most 40 bytes and never inside a character: 39 letters and a
// two-byte é would make 41, so that cut falls after the 39th letter. A divisor of one space is an
// error, unlike an empty one.
INSTANTIATE_TEST_SUITE_P(
    Texts, EncounterErrors,
    testing::Values(ErrorCase{"BadLevel", encounter("5,x", "1"),
                              "Personagem 2: o nível 'x' não é um número inteiro válido"},
                    ErrorCase{"EmptyLevel", encounter("5,,6", "1"),
                              "Personagem 2: o nível '' não é um número inteiro válido"},
                    ErrorCase{"EmptyParty", encounter(" ", "1"), "Grupo: nenhum personagem"},
                    ErrorCase{"PartyTooLarge", withParty(std::vector<std::string>(10001, "3")),
                              "Grupo: mais de 10000 personagens"},
                    ErrorCase{"NoFoes", encounter("3", ""), "Oponentes: nenhum oponente"},
                    ErrorCase{
                        "TooManyFoeRows",
                        withFoes(std::vector<award::FoeTexts>(10001, {.challengeRating = "1"})),
                        "Oponentes: mais de 10000 linhas de oponentes"},
                    ErrorCase{"BadQuantity", encounter("3", "1,x:1"),
                              "Oponente 2: a quantidade 'x' não é um número inteiro válido"},
                    ErrorCase{"ZeroQuantity", encounter("3", "0:1"),
                              "Oponente 1: a quantidade '0' não está entre 1 e 2147483647"},
                    ErrorCase{"NegativeHexQuantity", encounter("3", "$FFFFFFFF:1"),
                              "Oponente 1: a quantidade '$FFFFFFFF' não está entre 1 e 2147483647"},
                    ErrorCase{"QuantityBeforeRating", encounter("3", "x:y"),
                              "Oponente 1: a quantidade 'x' não é um número inteiro válido"},
                    badRating("DenominatorOverTen", "1/11"), badRating("ZeroNumerator", "0/2"),
                    badRating("WholeFraction", "2/2"), badRating("ImproperFraction", "3/2"),
                    badRating("NoDenominator", "1/"), badRating("NoNumerator", "/2"),
                    badRating("SignedFraction", "-1/2"), badRating("HexFraction", "$1/2"),
                    badRating("SpaceAfterFraction", "1/2 "), badRating("SpaceInFraction", "1 /2"),
                    badRating("TwoSlashes", "1/2/3"), badRating("Decimal", "0.5"),
                    badRating("EmptyRating", ""),
                    badRating("LongDenominator", "1/00000000000000000000011"),
                    ErrorCase{"ZeroDivisor", encounter("3", "1", "0"),
                              "Dividir por: '0' não é um número inteiro maior que zero"},
                    ErrorCase{"NegativeDivisor", encounter("3", "1", "-2"),
                              "Dividir por: '-2' não é um número inteiro maior que zero"},
                    ErrorCase{"SpaceDivisor", encounter("3", "1", " "),
                              "Dividir por: ' ' não é um número inteiro válido"},
                    ErrorCase{"EmptyMultiplier", encounter("3", "1", "1", ""),
                              "Multiplicar por: '' não é um número inteiro válido"},
                    ErrorCase{"PartyFirst", encounter("x", "y", "z", "w"),
                              "Personagem 1: o nível 'x' não é um número inteiro válido"},
                    ErrorCase{"FoesBeforeDivisor", encounter("3", "y", "z", "w"),
                              "Oponente 1: o Nível de Desafio 'y' " + ratingForm},
                    ErrorCase{"DivisorBeforeMultiplier", encounter("3", "1", "z", "w"),
                              "Dividir por: 'z' não é um número inteiro válido"},
                    ErrorCase{"LongTextCut", withParty({std::string(1 << 20, '7')}),
                              "Personagem 1: o nível '" + std::string(40, '7') +
                                  "…' não é um número inteiro válido"},
                    ErrorCase{"CutBeforeACharacter", withParty({std::string(39, 'a') + "éééé"}),
                              "Personagem 1: o nível '" + std::string(39, 'a') +
                                  "…' não é um número inteiro válido"}),
    ParamName{});

struct ItemCase {
    const char* name;
    award::EncounterTexts texts;
    award::EncounterItem item;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ItemCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const ItemCase& row, std::ostream* out) {
    *out << row.name;
}

class EncounterErrorItems : public testing::TestWithParam<ItemCase> {};

// Each front end takes the user to the entry the error names, so the error
// says which it is, not only in words.
TEST_P(EncounterErrorItems, CarryTheItemTheyName) {
    textbox::OutputBox box;
    try {
        award::listEncounter(GetParam().texts, box, award::DecimalSeparator());
        FAIL() << "no error";
    } catch (const award::EEncounterError& error) {
        EXPECT_EQ(error.item().kind, GetParam().item.kind);
        // Rows count from 0 while messages count from 1: the Overflow case expects row 1, and
        // JustOver, with the same input, expects "Personagem 2".
        EXPECT_EQ(error.item().row, GetParam().item.row);
    }
}

using Kind = award::EncounterItem::Kind;

// Entries that exist once, such as the party as a whole, the divisor and the multiplier, are given
// row 0. An overflow points at the level of the character whose award did not fit, although that
// level is valid in itself.
INSTANTIATE_TEST_SUITE_P(
    Items, EncounterErrorItems,
    testing::Values(ItemCase{"Level", encounter("5,5,x", "1"), {Kind::level, 2}},
                    ItemCase{"Party", encounter(" ", "1"), {Kind::party, 0}},
                    ItemCase{"Foes", encounter("3", ""), {Kind::foes, 0}},
                    ItemCase{"Quantity", encounter("3", "1,0:1"), {Kind::quantity, 1}},
                    ItemCase{"Rating", encounter("3", "1,1,2:1/11"), {Kind::challengeRating, 2}},
                    ItemCase{"Divisor", encounter("3", "1", "0"), {Kind::divisor, 0}},
                    ItemCase{"Multiplier", encounter("3", "1", "1", "x"), {Kind::multiplier, 0}},
                    ItemCase{"Overflow",
                             encounter("5,1000000000", "1000000007", "1", "2562048"),
                             {Kind::level, 1}}),
    ParamName{});

// The lines before are those of the characters ahead of the failing one, so the list is empty when
// the first character fails.
struct RangeCase {
    const char* name;
    award::EncounterTexts texts;
    Lines linesBefore;
    std::string message;
};

class EncounterRange : public testing::TestWithParam<RangeCase> {};

TEST_P(EncounterRange, NamesTheCharacterAndKeepsTheLinesBefore) {
    textbox::OutputBox box;
    try {
        award::listEncounter(GetParam().texts, box, award::DecimalSeparator());
        FAIL() << "no error";
    } catch (const award::EEncounterError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
    // An overflow depends on the level, so it is met character by character, after validation has
    // passed. Lines already written stay: in JustOver the level 5 character keeps its line though
    // the second one fails.
    EXPECT_EQ(linesOf(box), GetParam().linesBefore);
}

award::EncounterTexts hugeSum() {
    award::EncounterTexts texts = encounter("20,1000000000", "", "1", "-2147483648");
    // Filling up to maxFoeRows and no further lets validation pass, so the failure comes from the
    // amount: 10000·2147483647 foes at 3.6·10^12 XP, times -2^31, is about -1.7·10^35.
    texts.foes.assign(award::maxFoeRows,
                      {.quantity = "2147483647", .challengeRating = "1000000007"});
    return texts;
}

// JustOver: a rating 7 above the level gives 3600 per level, so 3.6·10^12 in all; times 2562048
// that is 9.2233728·10^18, just above 2^63 - 1, while 2562047 would still fit. TwoToThe63 is
// LargestNegative with the sign turned: +2^63 is one more than a signed 64-bit integer holds. In
// Past128Bits the first character's count of undetermined foes, 21474836470000, needs more than 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    Overflow, EncounterRange,
    testing::Values(RangeCase{"JustOver",
                              encounter("5,1000000000", "1000000007", "1", "2562048"),
                              {"Personagem 1 (nível 5): XP indeterminado (1 oponente)"},
                              "Personagem 2: o XP não cabe em um inteiro de 64 bits com sinal"},
                    RangeCase{"TwoToThe63",
                              encounter("3,3", "1073741824:1,1073741824:1", "75", "1073741824"),
                              {},
                              "Personagem 1: o XP não cabe em um inteiro de 64 bits com sinal"},
                    RangeCase{
                        "Past128Bits",
                        hugeSum(),
                        {"Personagem 1 (nível 20): XP indeterminado (21474836470000 oponentes)"},
                        "Personagem 2: o XP não cabe em um inteiro de 64 bits com sinal"}),
    ParamName{});

struct SplitCase {
    const char* name;
    const char* list;
    Lines items;
};

class SplitList : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitList, SplitsOnCommasAndDropsSurroundingSpaces) {
    EXPECT_EQ(award::splitList(GetParam().list), GetParam().items);
}

// A blank list has no items, but otherwise n commas give n + 1 items, empty ones included: ",5,,"
// gives four. Dropping the empty ones would shift the positions that error messages name, as in
// "5,,6", where the second character is reported. Spaces are trimmed; a tab is kept.
INSTANTIATE_TEST_SUITE_P(Lists, SplitList,
                         testing::Values(SplitCase{"Empty", "", {}},
                                         SplitCase{"SpacesOnly", "   ", {}},
                                         SplitCase{"One", "5", {"5"}},
                                         SplitCase{"Spaces", " 5 , 6,7 ", {"5", "6", "7"}},
                                         SplitCase{"EmptyItems", ",5,,", {"", "5", "", ""}},
                                         SplitCase{"TabsKept", "\t5", {"\t5"}}),
                         ParamName{});

TEST(FoeFromItem, QuantityBeforeTheFirstColon) {
    // Without a colon the whole item is the rating and the quantity is 1.
    const award::FoeTexts plain = award::foeFromItem("1/2");
    EXPECT_EQ(plain.quantity, "1");
    EXPECT_EQ(plain.challengeRating, "1/2");
    // Everything after the first colon goes to the rating, so a second colon is not refused at
    // this stage.
    const award::FoeTexts counted = award::foeFromItem("4:1:2");
    EXPECT_EQ(counted.quantity, "4");
    EXPECT_EQ(counted.challengeRating, "1:2");
    // A colon with nothing before it leaves the quantity empty instead of falling back to 1, so
    // the omission is still visible to whatever validates the row.
    EXPECT_EQ(award::foeFromItem(":5").quantity, "");
}

} // namespace
