/*
 * Checks how a campaign Book turns into what is displayed: character rows and cells, the journal,
 * prefilled command forms, and the party an encounter is reckoned with. Each test builds its Book
 * in memory, passes it to the campaign functions and compares the returned values. Most tests
 * share the Book from threeEntries, whose retired character sits between two active ones, so a
 * function that forgets to filter or shifts an index gives a visibly wrong list. The last test
 * follows the whole path from Book to form to difficulty lines.
 */
#include "campaign/book_view.hpp"
#include "campaign/command_form.hpp"
#include "campaign/encounter_party.hpp"
#include "param_name.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using campaign::Book;
using campaign::CharacterColumn;
using campaign::CharacterRow;

struct CharacterCase {
    const char* name;
    campaign::Xp xp;
    bool active;
    CharacterRow row;
    std::string nameCell;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CharacterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CharacterCase& row, std::ostream* out) {
    *out << row.name;
}

class CharacterRows : public testing::TestWithParam<CharacterCase> {};

// The size is asserted, not just expected, because the following lines index rows[0]. The row
// comparison covers the stored values, while the cell comparisons cover the text made from them.
TEST_P(CharacterRows, LevelXpToNextAndProgress) {
    const CharacterCase& c = GetParam();
    const Book book{.characters = {{.name = "Ana", .xp = c.xp, .active = c.active}}, .history = {}};
    const std::vector<CharacterRow> rows = campaign::characterRows(book);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0], c.row);
    EXPECT_EQ(campaign::characterCell(rows[0], CharacterColumn::name), c.nameCell);
    EXPECT_EQ(campaign::characterCell(rows[0], CharacterColumn::toNextLevel),
              std::to_string(c.row.toNextLevel));
}

// Level n starts at 1000·n(n-1)/2 XP, and progress is in thousandths of the current level, rounded
// down. With 4500 XP, level 3 runs from 3000 to 6000, so 1500 remain and progress is 500. With
// 5999 XP, 2999/3000 gives 999, never 1000 before the level is reached. Retirement changes the
// name cell but leaves the name in the row plain.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, CharacterRows,
    testing::Values(
        CharacterCase{"New", 0, true, {"Ana", 1, 0, 0, 1000, 0, true}, "Ana"},
        CharacterCase{"JustShort", 999, true, {"Ana", 1, 0, 999, 1, 999, true}, "Ana"},
        CharacterCase{"AtTwo", 1000, true, {"Ana", 2, 0, 1000, 2000, 0, true}, "Ana"},
        CharacterCase{"HalfThree", 4500, true, {"Ana", 3, 0, 4500, 1500, 500, true}, "Ana"},
        CharacterCase{"LastBeforeFour", 5999, true, {"Ana", 3, 0, 5999, 1, 999, true}, "Ana"},
        CharacterCase{"Twenty", 190000, true, {"Ana", 20, 0, 190000, 20000, 0, true}, "Ana"},
        CharacterCase{"Retired",
                      1500,
                      false,
                      {"Ana", 2, 0, 1500, 1500, 250, false},
                      "Ana (retirado da campanha)"}),
    ParamName());

// An entry that still stands, with no recorded changes. The fixed date reappears in the journal
// cell text expected below.
campaign::EntryEffect effect(std::int64_t number, campaign::Action action) {
    return {.entry = {.number = number, .date = "2026-12-17", .note = {}, .action = action},
            .undone = false,
            .changes = {}};
}

// The characters are set directly, not derived from the history, so a test that alters one must
// keep the two consistent itself if it relies on both. Bia's inactive flag matches entry 3.
Book threeEntries() {
    Book book;
    book.characters = {{.name = "Ana", .xp = 0, .active = true},
                       {.name = "Bia", .xp = 0, .active = false},
                       {.name = "Caio", .xp = 0, .active = true}};
    // Stored oldest first, the reverse of the order in which the journal shows them.
    book.history = {effect(1, campaign::Join{"Ana", 0}), effect(2, campaign::Join{"Bia", 0}),
                    effect(3, campaign::Retire{"Bia"})};
    return book;
}

// Rows count from 0 and entry numbers from 1, in opposite directions: with three entries, entry 1
// is in row 3 - 1 = 2. The lookup from number to row gives no value for a number the Book lacks,
// and for an empty Book.
TEST(Journal, NewestFirstAndRowsAreEntries) {
    const Book book = threeEntries();
    ASSERT_EQ(campaign::journalRowCount(book), 3U);
    EXPECT_EQ(campaign::journalEntry(book, 0).entry.number, 3);
    EXPECT_EQ(campaign::journalEntry(book, 2).entry.number, 1);
    EXPECT_EQ(
        campaign::journalCell(campaign::journalEntry(book, 0), campaign::JournalColumn::entry),
        "Entrada 3, 2026-12-17: retirada");
    EXPECT_EQ(campaign::journalEntryNumber(book, 0), 3);
    EXPECT_EQ(campaign::journalEntryNumber(book, 2), 1);
    EXPECT_EQ(campaign::journalRowOf(book, 1), 2U);
    EXPECT_EQ(campaign::journalRowOf(book, 4), std::nullopt);
    EXPECT_EQ(campaign::journalRowOf(Book{}, 1), std::nullopt);
}

// Bia is missing from both lists. A single-name field starts on the first active character, while
// the recipients of a story award start with every active character ticked. Asking a form for a
// field it doesn't have throws instead of returning an empty one.
TEST(Forms, NamesStartWithTheActiveCharacters) {
    const Book book = threeEntries();
    using campaign::Command;
    using campaign::FieldKey;
    const campaign::CommandForm cost = campaign::commandForm(Command::cost, book, "2026-12-17");
    const campaign::FormField& name = campaign::fieldOf(cost, FieldKey::name);
    EXPECT_EQ(name.options, (std::vector<std::string>{"Ana", "Caio"}));
    EXPECT_EQ(name.text, "Ana");
    const campaign::CommandForm award =
        campaign::commandForm(Command::storyAward, book, "2026-12-17");
    EXPECT_EQ(campaign::tickedOptions(campaign::fieldOf(award, FieldKey::recipients)),
              (std::vector<std::string>{"Ana", "Caio"}));
    const campaign::CommandForm join = campaign::commandForm(Command::join, book, "2026-12-17");
    // Left empty, the XP is left out: 0 unless a level is given.
    EXPECT_EQ(campaign::fieldOf(join, FieldKey::xp).text, "");
    EXPECT_EQ(campaign::fieldOf(join, FieldKey::xp).placeholder, "o mínimo do nível 1");
    EXPECT_EQ(campaign::fieldOf(join, FieldKey::level).text, "");
    EXPECT_THROW(campaign::fieldOf(join, FieldKey::foes), std::out_of_range);
}

// Foe rows become one text of quantity:rating items, so {"2", "4"} turns into 2:4. The levels
// typed in fight.party do not decide who is present: the ticks come from the Book's active
// characters. An empty divisor stays empty.
TEST(Forms, EncounterFromTheEncounterWindow) {
    const award::EncounterTexts fight{
        .party = {"3", "4"}, .foes = {{"2", "4"}, {"1", "1/2"}}, .divisor = "", .multiplier = "2"};
    const campaign::CommandForm form =
        campaign::encounterFormFrom(threeEntries(), fight, "2026-12-17");
    using campaign::FieldKey;
    EXPECT_EQ(campaign::fieldOf(form, FieldKey::foes).text, "2:4, 1:1/2");
    EXPECT_EQ(campaign::tickedOptions(campaign::fieldOf(form, FieldKey::present)),
              (std::vector<std::string>{"Ana", "Caio"}));
    EXPECT_EQ(campaign::fieldOf(form, FieldKey::allies).text, "");
    EXPECT_EQ(campaign::fieldOf(form, FieldKey::divisor).text, "");
    EXPECT_EQ(campaign::fieldOf(form, FieldKey::multiplier).text, "2");
    EXPECT_EQ(campaign::fieldOf(form, FieldKey::date).text, "2026-12-17");
}

// The encounter reckons with the characters the campaign would record: the
// retired one is left out, each at the level its XP reaches.
TEST(EncounterParty, ActiveCharactersAtTheirLevels) {
    Book book = threeEntries();
    // Index 2 is Caio. Giving him a level other than Ana's makes a swapped or repeated level show
    // up in the comparison.
    book.characters.at(2).xp = 3000; // level 3 from 3000 XP
    const std::vector<campaign::PartyMember> party = campaign::encounterParty(book);
    EXPECT_EQ(party, (std::vector<campaign::PartyMember>{{.name = "Ana", .level = "1"},
                                                         {.name = "Caio", .level = "3"}}));
    EXPECT_EQ(campaign::partyLevels(party), (std::vector<std::string>{"1", "3"}));
    EXPECT_TRUE(campaign::encounterParty(Book{}).empty());
}

// The campaign's encounter form reckons with the characters ticked present
// and its foe list as typed there.
TEST(EncounterParty, FormDifficultyTakesThePresentCharacters) {
    Book book = threeEntries();
    book.characters.at(2).xp = 3000;
    const award::EncounterTexts fight{
        .party = {}, .foes = {{"2", "3"}, {"1", "1/2"}}, .divisor = "", .multiplier = "1"};
    campaign::CommandForm form = campaign::encounterFormFrom(book, fight, "2026-12-17");
    const award::DecimalSeparator comma(",");
    // The expected lines come from the level texts directly, so this checks which characters and
    // foes are passed on, not the difficulty arithmetic.
    EXPECT_EQ(campaign::formDifficulty(book, form, comma),
              award::liveDifficultyLines({"1", "3"}, {{"2", "3"}, {"1", "1/2"}}, comma));
    // The ticks run parallel to the options, which hold only active characters, so index 0 is Ana
    // and index 1 is Caio, not Bia. Unticking Ana must leave level 3 alone in the reckoning.
    auto present = std::find_if(form.fields.begin(), form.fields.end(), [](const auto& field) {
        return field.key == campaign::FieldKey::present;
    });
    present->checked.at(0) = false; // Ana stays out of the fight
    EXPECT_EQ(campaign::formDifficulty(book, form, comma),
              award::liveDifficultyLines({"3"}, {{"2", "3"}, {"1", "1/2"}}, comma));
}

} // namespace
