// The rules of the book, as tables: level thresholds, the one-level rule,
// encounters, costs, drains, undo chains and the journals the replay refuses.

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/levels.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using campaign::Xp;

// Checks the level arithmetic first, then the rules that replay applies when it turns a journal
// into a book. Rows build a journal with JournalBuilder; the accepted ones compare each
// character's final total and what the one-level rule withheld, and the refused ones compare the
// number and message of the entry that breaks. An undo is itself an entry, and replay recomputes
// the later entries as if the undone one had not happened, so it can change their results or make
// them impossible. The last two tests cover entry numbering and the details kept in the history.
TEST(Levels, ThresholdsAroundEveryLevelUpTo21AndPast) {
    // Written out by hand so that the table and the formula checked below cannot both be wrong in
    // the same way.
    const std::vector<Xp> firstThresholds{0, 1000, 3000, 6000, 10000, 15000};
    for (std::int64_t level = 1; level <= 21; ++level) {
        const Xp threshold = campaign::xpForLevel(level);
        EXPECT_EQ(threshold, 500 * level * (level - 1)) << level;
        EXPECT_EQ(campaign::levelForXp(threshold), level) << level;
        EXPECT_EQ(campaign::levelForXp(threshold + 1), level) << level;
        if (level > 1) {
            // Pins the boundary from below: 2999 is still level 2 while 3000 is level 3. Level 1
            // is left out because its threshold is 0 and there is no XP beneath it.
            EXPECT_EQ(campaign::levelForXp(threshold - 1), level - 1) << level;
        }
        if (level <= 6) {
            EXPECT_EQ(threshold, firstThresholds[static_cast<std::size_t>(level - 1)]);
        }
    }
    EXPECT_EQ(campaign::xpForLevel(20), 190000);
    EXPECT_EQ(campaign::xpForLevel(21), 210000);
    // The highest level is the one that the largest XP reaches, so the two limits have to move
    // together. The next check makes sure that level starts at its own threshold and not before.
    EXPECT_EQ(campaign::levelForXp(campaign::maxXp), campaign::maxLevel);
    EXPECT_EQ(campaign::levelForXp(campaign::xpForLevel(campaign::maxLevel) - 1),
              campaign::maxLevel - 1);
    // 2700 is level 2, and level 3 starts at 3000, so 300 are missing.
    EXPECT_EQ(campaign::xpToNextLevel(2700), 300);
    EXPECT_EQ(campaign::xpToNextLevel(0), 1000);
}

// The part of a character that the rows compare. The defaulted equality lets EXPECT_EQ compare
// whole vectors, and PrintTo makes a mismatch readable.
struct Total {
    std::string name;
    Xp xp;
    // Active unless a row says otherwise, so only the row with a retired character has to give a
    // third value.
    bool active = true;
    friend bool operator==(const Total&, const Total&) = default;
};

void PrintTo(const Total& total, std::ostream* out) {
    *out << total.name << "=" << total.xp << (total.active ? "" : " (retirado)");
}

struct RuleCase {
    const char* name;
    std::vector<campaign::Entry> journal;
    std::vector<Total> totals;
    Xp lastWithheld = 0; // of the last entry's first change
};

void PrintTo(const RuleCase& row, std::ostream* out) {
    *out << row.name;
}

class Rules : public testing::TestWithParam<RuleCase> {};

TEST_P(Rules, ReplayGivesTheTotals) {
    const campaign::Book book = campaign::replay(GetParam().journal);
    std::vector<Total> totals;
    for (const campaign::Character& character : book.characters) {
        totals.push_back({character.name, character.xp, character.active});
    }
    EXPECT_EQ(totals, GetParam().totals);
    const auto& last = book.history.back().changes;
    // An entry may leave its change list empty, and front() on an empty vector is undefined, so
    // that case counts as 0 withheld.
    EXPECT_EQ(last.empty() ? 0 : last.front().withheld, GetParam().lastWithheld);
}

const award::FoeRow cr2x2{.quantity = 2, .challengeRating = 2};
const award::FoeRow cr3{.quantity = 1, .challengeRating = 3};
const award::FoeRow cr1x2{.quantity = 2, .challengeRating = 1};

// An award stops one XP short of the second level up. Ana at 2700 plus 5000 would have 7700, but
// from level 2 she may not reach level 4 at 6000, so she keeps 5999 and 1701 is withheld; from
// 1000, an award of 4999 fits exactly and 5000 loses 1. Encounter shares depend on each one's
// level before the entry and round down. In the undo chains, undo(3) cancels the undo recorded as
// entry 3, so the award of entry 2 counts again and may then be undone a second time.
INSTANTIATE_TEST_SUITE_P(
    Book, Rules,
    testing::Values(
        RuleCase{"JoinAtAnyXp",
                 JournalBuilder().join("Ana", 2700).join("Bia"),
                 {{"Ana", 2700}, {"Bia", 0}}},
        RuleCase{"OneLevelAtATime",
                 JournalBuilder().join("Ana", 2700).story({"Ana"}, 5000),
                 {{"Ana", 5999}},
                 1701},
        RuleCase{"ExactlyToNextLevel",
                 JournalBuilder().join("Ana", 2700).story({"Ana"}, 300),
                 {{"Ana", 3000}}},
        RuleCase{"OneShortOfTwoLevels",
                 JournalBuilder().join("Ana", 1000).story({"Ana"}, 4999),
                 {{"Ana", 5999}}},
        RuleCase{"JustTwoLevels",
                 JournalBuilder().join("Ana", 1000).story({"Ana"}, 5000),
                 {{"Ana", 5999}},
                 1},
        RuleCase{"RulesWorkedEncounter",
                 JournalBuilder()
                     .join("A", 3000)
                     .join("B", 6000)
                     .join("C", 6000)
                     .join("D", 10000)
                     .fight({cr2x2, cr3}, {"A", "B", "C", "D"}, 4),
                 {{"A", 3525}, {"B", 6500}, {"C", 6500}, {"D", 10437}}},
        RuleCase{"EncounterRoundsDown",
                 JournalBuilder().join("A", 3000).join("B", 6000).join("C", 6000).fight(
                     {cr1x2, cr3}, {"A", "B", "C"}, 3),
                 {{"A", 3500}, {"B", 6466}, {"C", 6466}}},
        RuleCase{"EncounterAtLevelBeforeTheEntry",
                 JournalBuilder().join("A", 2999).fight({cr3}, {"A"}, 1),
                 {{"A", 3899}}},
        RuleCase{"FoesTooFarGiveNothing",
                 JournalBuilder().join("A", 190000).fight({cr1x2}, {"A"}, 1),
                 {{"A", 190000}}},
        RuleCase{
            "MultiplierZero", JournalBuilder().join("A").fight({cr3}, {"A"}, 1, 0), {{"A", 0}}},
        RuleCase{
            "CostDownToThreshold", JournalBuilder().join("A", 3500).cost("A", 500), {{"A", 3000}}},
        RuleCase{"DrainToMidpointOfLevelBelow",
                 JournalBuilder().join("A", 6500).loss("A"),
                 {{"A", 4500}}},
        RuleCase{"DrainFromLevelTwo", JournalBuilder().join("A", 1000).loss("A"), {{"A", 500}}},
        RuleCase{"Retired",
                 JournalBuilder().join("A").join("B").retire("A"),
                 {{"A", 0, false}, {"B", 0}}},
        RuleCase{
            "UndoneAwardIsGone", JournalBuilder().join("A").story({"A"}, 700).undo(2), {{"A", 0}}},
        RuleCase{"UndoOfUndoRestores",
                 JournalBuilder().join("A").story({"A"}, 700).undo(2).undo(3),
                 {{"A", 700}}},
        RuleCase{"ThirdUndoInChain",
                 JournalBuilder().join("A").story({"A"}, 700).undo(2).undo(3).undo(4),
                 {{"A", 0}}},
        RuleCase{"UndoAgainAfterRestore",
                 JournalBuilder().join("A").story({"A"}, 700).undo(2).undo(3).undo(2),
                 {{"A", 0}}},
        RuleCase{"CorrectionRecomputesLaterAwards",
                 // The 900 first lifted A to level 2; undone, the fight is at level 1.
                 JournalBuilder().join("A").story({"A"}, 1000).fight({cr3}, {"A"}, 1).undo(2),
                 {{"A", 900}}},
        RuleCase{
            "UndoneJoinFreesNothingElse", JournalBuilder().join("A").join("B").undo(1), {{"B", 0}}},
        RuleCase{"HugeTotals",
                 JournalBuilder().join("A", campaign::maxXp - 5).story({"A"}, 5),
                 {{"A", campaign::maxXp}}}),
    ParamName{});

// A journal that must not replay, the number of the entry expected to be named, and the full
// message, which repeats that number in its prefix.
struct RefusalCase {
    const char* name;
    std::vector<campaign::Entry> journal;
    std::int64_t brokenEntry;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, NameTheFirstEntryThatBreaks) {
    try {
        campaign::replay(GetParam().journal);
        FAIL() << "replayed";
    } catch (const campaign::EntryError& error) {
        // The number is checked apart from the text because the entry at fault need not be the
        // last one: a later undo can break an entry recorded before it.
        EXPECT_EQ(error.entryNumber(), GetParam().brokenEntry);
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// In the row where a retire comes back, entry 5 undoes the undo of entry 3, so the retire counts
// again and the fight in entry 4 is the one named. Likewise, undoing the 500 XP award leaves A at
// 1000, the bottom of level 2, so the cost of 400 in entry 3 has 0 XP to spend. In the chain
// ending with undo(4), entry 3 is back in force, which makes entry 5 a second undo of entry 2. An
// undo may only point to an entry before itself.
INSTANTIATE_TEST_SUITE_P(
    Book, Refusals,
    testing::Values(
        RefusalCase{"CostBelowLevel", JournalBuilder().join("A", 3500).cost("A", 501), 2,
                    "Entrada 2: o custo de 501 XP levaria 'A' abaixo do seu nível; pode gastar "
                    "até 500 XP"},
        RefusalCase{"DrainAtLevelOne", JournalBuilder().join("A", 999).loss("A"), 2,
                    "Entrada 2: 'A' está no nível 1 e não pode perder nível"},
        RefusalCase{"SameNameTwice", JournalBuilder().join("A").join("A"), 2,
                    "Entrada 2: já há um personagem chamado 'A'"},
        RefusalCase{"UnknownName", JournalBuilder().join("A").story({"B"}, 1), 2,
                    "Entrada 2: não há personagem chamado 'B'"},
        RefusalCase{"RetiredInFight", JournalBuilder().join("A").retire("A").fight({cr3}, {"A"}, 1),
                    3, "Entrada 3: 'A' foi retirado da campanha"},
        RefusalCase{"UndoneUndoOfRetireBreaksLaterFight",
                    JournalBuilder().join("A").retire("A").undo(2).fight({cr3}, {"A"}, 1).undo(3),
                    4, "Entrada 4: 'A' foi retirado da campanha"},
        RefusalCase{"UndoneAwardBreaksLaterCost",
                    JournalBuilder().join("A", 1000).story({"A"}, 500).cost("A", 400).undo(2), 3,
                    "Entrada 3: o custo de 400 XP levaria 'A' abaixo do seu nível; pode gastar "
                    "até 0 XP"},
        RefusalCase{"UndoAnUndoneEntry", JournalBuilder().join("A").story({"A"}, 7).undo(2).undo(2),
                    4, "Entrada 4: a entrada 2 já está desfeita"},
        RefusalCase{"RestoredUndoMakesLaterUndoTwice",
                    JournalBuilder().join("A").story({"A"}, 7).undo(2).undo(3).undo(2).undo(4), 5,
                    "Entrada 5: a entrada 2 já está desfeita"},
        RefusalCase{"UndoOfLaterEntry", JournalBuilder().join("A").undo(2), 2,
                    "Entrada 2: Entrada a desfazer: 2 não está entre 1 e 1"},
        RefusalCase{"TotalPastLimit", JournalBuilder().join("A", campaign::maxXp).story({"A"}, 1),
                    2, "Entrada 2: o total de 'A' passaria de 9007199254740991 XP"},
        RefusalCase{"AwardPastLimit", JournalBuilder().join("A").story({"A"}, campaign::maxXp + 1),
                    2, "Entrada 2: XP: 9007199254740992 não está entre 0 e 9007199254740991"},
        RefusalCase{"NameListTwice", JournalBuilder().join("A").story({"A", "A"}, 1), 2,
                    "Entrada 2: Personagens: 'A' aparece mais de uma vez"},
        RefusalCase{"DivisorZero", JournalBuilder().join("A").fight({cr3}, {"A"}, 0), 2,
                    "Entrada 2: Dividir por: 0 não está entre 1 e 2147483647"}),
    ParamName{});

TEST(Replay, NumbersMustRunFromOne) {
    std::vector<campaign::Entry> journal = JournalBuilder().join("A").join("B");
    // The second entry was number 2; calling it 3 leaves a gap, and replay must refuse that even
    // though both joins are valid.
    journal[1].number = 3;
    EXPECT_THROW(campaign::replay(journal), campaign::EntryError);
}

TEST(Replay, HistoryTellsWhatEachEntryGave) {
    const campaign::Book book = campaign::replay(
        JournalBuilder().join("A", 2700).story({"A"}, 5000).undo(2).undo(3).entries());
    ASSERT_EQ(book.history.size(), 4U);
    // Entry 4 undid entry 3, so the history marks the undo itself as undone and entry 2 is in
    // force again.
    EXPECT_TRUE(book.history[2].undone);
    const campaign::Change& change = book.history[1].changes.at(0);
    EXPECT_EQ(change.levelBefore, 2);
    // The gain is recorded in full, before the cap: 2700 + 5000 − 1701 = 5999. A reader of the
    // history needs both gained and withheld to arrive at the total.
    EXPECT_EQ(change.gained, 5000);
    EXPECT_EQ(change.withheld, 1701);
    EXPECT_EQ(change.total, 5999);
    EXPECT_EQ(change.levelAfter, 3);
}

} // namespace
