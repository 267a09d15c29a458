/*
 * Checks the three lines that describe an encounter: its level, the party's level and the
 * difficulty drawn from their difference. Short list texts are split into levels and foes, then
 * passed to one of two routes. difficultyLines throws at the first unreadable text, while
 * liveDifficultyLines reports each problem inside the line it affects; for good texts both must
 * agree. The last test feeds successive results to a DifficultyAnnouncer, which remembers the
 * band, so the order of its calls matters.
 */
#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using award::DifficultyBand;
using award::DifficultyLines;
using award::DifficultyVerdict;

// Splits a list such as "4:1/2,3" into foes, where the part before the colon is the quantity and
// an item without a colon counts as one foe. The texts are not checked here, so a bad rating or
// quantity reaches the function under test.
std::vector<award::FoeTexts> foeTexts(const std::string& list) {
    std::vector<award::FoeTexts> foes;
    for (const std::string& item : award::splitList(list)) {
        foes.push_back(award::foeFromItem(item));
    }
    return foes;
}

// Takes the throwing route, so a bad text surfaces as EEncounterError from this call. The default
// comma matches the decimals in the expected lines.
DifficultyLines lines(const std::string& party, const std::string& foes,
                      const std::string& separator = ",") {
    return award::difficultyLines(award::splitList(party), foeTexts(foes),
                                  award::DecimalSeparator(separator));
}

} // namespace

namespace award {
// A failing row shows the lines, not their bytes.
void PrintTo(const DifficultyLines& lines, std::ostream* out) {
    *out << lines.encounterLevel << " / " << lines.partyLevel << " / " << lines.difficulty
         << " / verdict " << static_cast<int>(lines.verdict);
}
} // namespace award

namespace {

struct BandCase {
    const char* name;
    std::int64_t difference;
    DifficultyBand band;
};

class Bands : public testing::TestWithParam<BandCase> {};

// The bands are tested on the bare difference, encounter level minus party level, apart from any
// text or level computation.
TEST_P(Bands, FollowTheDifference) {
    EXPECT_EQ(award::difficultyBand(GetParam().difference), GetParam().band);
}

// Below 0 is easy, exactly 0 is challenging, 1 to 4 is very hard, and 5 or more is overwhelming.
// The values on both sides of each limit are here, so moving a limit by one breaks a case.
INSTANTIATE_TEST_SUITE_P(Edges, Bands,
                         testing::Values(BandCase{"FarBelow", -40, DifficultyBand::easy},
                                         BandCase{"OneBelow", -1, DifficultyBand::easy},
                                         BandCase{"Even", 0, DifficultyBand::challenging},
                                         BandCase{"OneAbove", 1, DifficultyBand::veryHard},
                                         BandCase{"FourAbove", 4, DifficultyBand::veryHard},
                                         BandCase{"FiveAbove", 5, DifficultyBand::overwhelming},
                                         BandCase{"FarAbove", 99, DifficultyBand::overwhelming}),
                         ParamName{});

// The expected lines include the verdict, so a case fails if the text is right but the verdict
// behind it is not.
struct LinesCase {
    const char* name;
    const char* party;
    const char* foes;
    DifficultyLines lines;
};

class ThreeLines : public testing::TestWithParam<LinesCase> {};

TEST_P(ThreeLines, SayLevelsAndBand) {
    EXPECT_EQ(lines(GetParam().party, GetParam().foes), GetParam().lines);
}

// A foe of rating r weighs 2^(r/2), and the encounter level is twice the base-2 logarithm of the
// total; the party level is the same sum over its levels, minus 4. Six characters of level 6 give
// 6 + 5.17 - 4 = 7.17, shown as 7 (7,2). The difference uses the rounded levels: 4 - 7 = -3. A
// lone fractional foe shows its fraction in place of a decimal. In LowLevelsCountAsThree, rating
// 10 is 7 above level 3, so it still gives XP, although the party level stays 1.
INSTANTIATE_TEST_SUITE_P(
    Parties, ThreeLines,
    testing::Values(
        LinesCase{"IssueExample",
                  "5,5,5,5",
                  "4:1/2,2:1,3",
                  {"Nível do encontro: 6 (6,2)", "Nível do grupo: 5 (5,0)",
                   "Dificuldade: Muito difícil (+1)", DifficultyVerdict::veryHard}},
        LinesCase{"Even",
                  "4,4,4,4",
                  "2:2",
                  {"Nível do encontro: 4 (4,0)", "Nível do grupo: 4 (4,0)",
                   "Dificuldade: Desafiador (0)", DifficultyVerdict::challenging}},
        LinesCase{"Easy",
                  "6,6,6,6,6,6",
                  "4",
                  {"Nível do encontro: 4 (4,0)", "Nível do grupo: 7 (7,2)",
                   "Dificuldade: Fácil (-3)", DifficultyVerdict::easy}},
        LinesCase{"OverwhelmingAtFive",
                  "3,3,3,3",
                  "8",
                  {"Nível do encontro: 8 (8,0)", "Nível do grupo: 3 (3,0)",
                   "Dificuldade: Avassalador (+5)", DifficultyVerdict::overwhelming}},
        LinesCase{"VeryHardAtFour",
                  "3,3,3,3",
                  "7",
                  {"Nível do encontro: 7 (7,0)", "Nível do grupo: 3 (3,0)",
                   "Dificuldade: Muito difícil (+4)", DifficultyVerdict::veryHard}},
        LinesCase{"LoneCharacterNegativeLevel",
                  "1",
                  "1/3",
                  {"Nível do encontro: 0 (1/3)", "Nível do grupo: -3 (-3,0)",
                   "Dificuldade: Muito difícil (+3)", DifficultyVerdict::veryHard}},
        LinesCase{"HalfAlone",
                  "2,2,2,2",
                  "1/2",
                  {"Nível do encontro: 1 (1/2)", "Nível do grupo: 2 (2,0)",
                   "Dificuldade: Fácil (-1)", DifficultyVerdict::easy}},
        LinesCase{"NoExperience",
                  "20,20",
                  "3:1,2",
                  {"Nível do encontro: 5 (5,3)", "Nível do grupo: 18 (18,0)",
                   "Dificuldade: nenhum oponente dá XP (todos estão a mais de 7 níveis de cada "
                   "personagem)",
                   DifficultyVerdict::noExperience}},
        LinesCase{"LowLevelsCountAsThree",
                  "1,1,1,1",
                  "10",
                  {"Nível do encontro: 10 (10,0)", "Nível do grupo: 1 (1,0)",
                   "Dificuldade: Avassalador (+9)", DifficultyVerdict::overwhelming}},
        LinesCase{"RatingBeyondRange",
                  "5",
                  "3,101",
                  {"Nível do encontro: não calculado (Oponente 2 tem Nível de Desafio 101; só se "
                   "calcula de 1 a 100)",
                   "Nível do grupo: 1 (1,0)",
                   "Dificuldade: não calculada (sem os dois níveis acima)",
                   DifficultyVerdict::notComputed}},
        LinesCase{"LevelBelowRange",
                  "5,0",
                  "3",
                  {"Nível do encontro: 3 (3,0)",
                   "Nível do grupo: não calculado (Personagem 2 tem nível 0; só se calcula de 1 "
                   "a 100)",
                   "Dificuldade: não calculada (sem os dois níveis acima)",
                   DifficultyVerdict::notComputed}}),
    ParamName{});

// The separator changes the decimals of the levels; the commas that separate list items are
// unaffected.
TEST(DifficultyLinesSeparator, WritesTheGivenOne) {
    EXPECT_EQ(lines("5,5,5,5", "4:1/2,2:1,3", ".").encounterLevel, "Nível do encontro: 6 (6.2)");
}

// The item says which text is at fault, so a caller can point at it. Its index counts from 0,
// while the message counts from 1: index 1 goes with "Personagem 2".
struct ErrorCase {
    const char* name;
    const char* party;
    const char* foes;
    const char* message;
    award::EncounterItem item;
};

class BadTexts : public testing::TestWithParam<ErrorCase> {};

// Both the message and the item are compared, since either could be wrong alone. An exception of
// another type is not caught here and fails the test.
TEST_P(BadTexts, AreRefusedAsTheEncounterRefusesThem) {
    try {
        lines(GetParam().party, GetParam().foes);
        // Reached only if nothing was thrown; without it, accepting a bad text would pass
        // silently.
        FAIL() << "no error";
    } catch (const award::EEncounterError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
        EXPECT_EQ(error.item(), GetParam().item);
    }
}

using Kind = award::EncounterItem::Kind;
// Only the first problem is reported, and the party is read before the foes: in PartyBeforeFoes
// both texts are bad, yet the error names the level. A list holding just a space counts as having
// no foes. The fraction 1/11 is refused because its denominator exceeds 10.
INSTANTIATE_TEST_SUITE_P(
    FirstBadText, BadTexts,
    testing::Values(
        ErrorCase{"EmptyParty", "", "1", "Grupo: nenhum personagem", {Kind::party, 0}},
        ErrorCase{"BadLevel",
                  "5,x",
                  "1",
                  "Personagem 2: o nível 'x' não é um número inteiro válido",
                  {Kind::level, 1}},
        ErrorCase{"PartyBeforeFoes",
                  "x",
                  "1/11",
                  "Personagem 1: o nível 'x' não é um número "
                  "inteiro válido",
                  {Kind::level, 0}},
        ErrorCase{"BadFraction",
                  "5",
                  "1,1/11",
                  "Oponente 2: o Nível de Desafio '1/11' não é um número inteiro nem uma fração "
                  "p/q com 1\u00A0\u2264\u00A0p\u00A0<\u00A0q\u00A0\u2264\u00A010",
                  {Kind::challengeRating, 1}},
        ErrorCase{"ZeroQuantity",
                  "5",
                  "0:1",
                  "Oponente 1: a quantidade '0' não está entre 1 e "
                  "2147483647",
                  {Kind::quantity, 0}},
        ErrorCase{"NoFoes", "5", " ", "Oponentes: nenhum oponente", {Kind::foes, 0}}),
    ParamName{});

// The bad level spoils the party line but not the encounter line: two foes of rating 4 still give
// 6. The verdict is unreadable, distinct from the notComputed used for a readable number outside 1
// to 100.
TEST(LiveDifficultyLines, ShowEachBadTextInItsOwnLine) {
    const DifficultyLines live = award::liveDifficultyLines(
        award::splitList("5,x"), foeTexts("2:4"), award::DecimalSeparator(","));
    EXPECT_EQ(live, (DifficultyLines{
                        "Nível do encontro: 6 (6,0)",
                        "Nível do grupo: não calculado (Personagem 2: o nível 'x' não é um número "
                        "inteiro válido)",
                        "Dificuldade: não calculada (sem os dois níveis acima)",
                        DifficultyVerdict::unreadable}));
    // With both lists empty each line carries its own message, where the throwing route would stop
    // at the party.
    const DifficultyLines both = award::liveDifficultyLines({}, {}, award::DecimalSeparator(","));
    EXPECT_EQ(both.encounterLevel, "Nível do encontro: não calculado (Oponentes: nenhum oponente)");
    EXPECT_EQ(both.partyLevel, "Nível do grupo: não calculado (Grupo: nenhum personagem)");
}

// Guards against the two routes drifting apart: valid input must give equal lines and the same
// verdict whichever is called.
TEST(LiveDifficultyLines, MatchTheCommandWhenEveryTextIsGood) {
    EXPECT_EQ(award::liveDifficultyLines(award::splitList("5,5,5,5"), foeTexts("4:1/2,2:1,3"),
                                         award::DecimalSeparator(",")),
              lines("5,5,5,5", "4:1/2,2:1,3"));
}

// The announcer carries its state from one call to the next, so these expectations hold only in
// this order. The first call sets the starting band silently, and later calls return the
// difficulty line when the band differs from the remembered one.
TEST(DifficultyAnnouncer, TellsABandOnceWhenItChanges) {
    award::DifficultyAnnouncer announcer;
    const DifficultyLines hard = lines("5,5,5,5", "4:1/2,2:1,3");
    // A single foe of rating 7 against party level 5 gives +2, still very hard like the +1 before
    // it, so the changed figure alone is not announced.
    const DifficultyLines alsoHard = lines("5,5,5,5", "7");
    const DifficultyLines easy = lines("5,5,5,5", "1");
    const DifficultyLines unreadable =
        award::liveDifficultyLines({"x"}, foeTexts("1"), award::DecimalSeparator(","));
    EXPECT_EQ(announcer.announcement(hard), std::nullopt) << "the first lines are no news";
    EXPECT_EQ(announcer.announcement(alsoHard), std::nullopt) << "same band, other figures";
    EXPECT_EQ(announcer.announcement(easy), "Dificuldade: Fácil (-4)");
    // Unreadable lines return nothing and leave the remembered band at easy. If they replaced it,
    // the next call would announce easy a second time.
    EXPECT_EQ(announcer.announcement(unreadable), std::nullopt);
    EXPECT_EQ(announcer.announcement(easy), std::nullopt) << "a typo in between is not a change";
    EXPECT_EQ(announcer.announcement(hard), "Dificuldade: Muito difícil (+1)");
}

} // namespace
