// One character, one name: a name is kept composed (NFC), and a character
// that draws nothing or turns the text around is refused wherever a name
// comes from — typed into a command, or read from a journal or an import.
// A note keeps any text, and shows it without turning the line around it.

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/commands.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string composedElan = "\u00C9lan";    // É as one character
const std::string decomposedElan = "E\u0301lan"; // E and a combining acute

struct NameCase {
    const char* name;
    std::string typed;
    std::string kept; // empty: refused with `message`
    std::string message = {};
};

class Names : public testing::TestWithParam<NameCase> {};

// The rule itself, then the same rule reached through a command and through
// a stored entry.
TEST_P(Names, KeptComposedOrRefused) {
    const NameCase& row = GetParam();
    const campaign::Stamp stamp{.date = "2026-12-17", .note = ""};
    const campaign::JoinRequest join{.name = row.typed, .xp = {}, .level = {}, .adjustment = {}};
    const std::vector<campaign::Entry> stored = JournalBuilder().join(row.typed);
    if (row.kept.empty()) {
        try {
            campaign::checkedName(row.typed);
            FAIL() << "accepted";
        } catch (const campaign::CampaignError& error) {
            EXPECT_EQ(error.message(), row.message);
        }
        EXPECT_THROW(campaign::decide({}, join, stamp), campaign::CampaignError);
        EXPECT_THROW(campaign::replay(stored), campaign::EntryError);
        return;
    }
    EXPECT_EQ(campaign::checkedName(row.typed), row.kept);
    const campaign::Entry entry = campaign::decide({}, join, stamp);
    EXPECT_EQ(std::get<campaign::Join>(entry.action).name, row.kept);
    if (row.typed == row.kept) {
        EXPECT_NO_THROW(campaign::replay(stored));
    } else {
        EXPECT_THROW(campaign::replay(stored), campaign::EntryError);
    }
}

const std::string invisible = "Nome: caracteres invisíveis ou de formatação (";
const std::string notAllowed = ") não são permitidos em um nome";

INSTANTIATE_TEST_SUITE_P(
    Unicode, Names,
    testing::Values(
        NameCase{"Composed", composedElan, composedElan},
        NameCase{"Decomposed", decomposedElan, composedElan},
        NameCase{"DecomposedWithSpaces", " " + decomposedElan + "\u3000", composedElan},
        NameCase{"Hangul", "\u1112\u1161\u11AB", "\uD55C"},
        NameCase{"ByteOrderMarkFirst", "\uFEFFx", "", invisible + "U+FEFF" + notAllowed},
        NameCase{"ZeroWidthSpaceAlone", "\u200B", "", invisible + "U+200B" + notAllowed},
        NameCase{"RightToLeftOverride", "Ana\u202Eadnil", "", invisible + "U+202E" + notAllowed},
        NameCase{"IsolateOpened", "\u2067Ana", "", invisible + "U+2067" + notAllowed},
        NameCase{"SoftHyphen", "Ca\u00ADio", "", invisible + "U+00AD" + notAllowed},
        NameCase{"HangulFiller", "\u3164", "", invisible + "U+3164" + notAllowed},
        NameCase{"JoinerBetweenLetters", "A\u200Db", "", invisible + "U+200D" + notAllowed},
        NameCase{"JoinerAtEnd", "Ana \U0001F9D9\u200D", "", invisible + "U+200D" + notAllowed},
        NameCase{"EmojiSequence", "Mago \U0001F9D9\U0001F3FD\u200D\u2642\uFE0F",
                 "Mago \U0001F9D9\U0001F3FD\u200D\u2642\uFE0F"},
        NameCase{"VariationSelector", "Lua \u263E\uFE0F", "Lua \u263E\uFE0F"},
        // A hundred characters once composed, though 200 typed.
        NameCase{"LengthCountedComposed",
                 [] {
                     std::string name;
                     for (int i = 0; i < 100; ++i) {
                         name += "e\u0301";
                     }
                     return name;
                 }(),
                 [] {
                     std::string name;
                     for (int i = 0; i < 100; ++i) {
                         name += "\u00E9";
                     }
                     return name;
                 }()}),
    ParamName{});

// Two ways of typing one name are one character.
TEST(Names, OneCharacterWhicheverWayTyped) {
    const campaign::Stamp stamp{.date = "2026-12-17", .note = ""};
    const std::vector<campaign::Entry> journal = JournalBuilder().join(composedElan, 300);
    try {
        campaign::decide(
            journal,
            campaign::JoinRequest{.name = decomposedElan, .xp = {}, .level = {}, .adjustment = {}},
            stamp);
        FAIL() << "a second Élan joined";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), "Nome: já houve um personagem chamado 'Élan' nesta campanha");
    }
    const campaign::Entry cost =
        campaign::decide(journal, campaign::CostRequest{.name = decomposedElan, .xp = "1"}, stamp);
    EXPECT_EQ(std::get<campaign::XpCost>(cost.action).name, composedElan);
}

// A stored name that is not as kept says which way it differs.
TEST(Names, StoredNameSaysHowItDiffers) {
    EXPECT_NO_THROW(campaign::checkKeptName(composedElan));
    try {
        campaign::checkKeptName(decomposedElan);
        FAIL() << "accepted";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(),
                  "Nome: '" + decomposedElan + "' não está na forma composta (NFC) do Unicode");
    }
    try {
        campaign::checkKeptName(" " + composedElan);
        FAIL() << "accepted";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), "Nome: ' " + composedElan + "' tem espaços em volta");
    }
}

// A note holds what the game master typed, an override too; its line puts it
// in an isolate, so what follows the note is not turned around.
TEST(Notes, KeepAnyTextAndShowItIsolated) {
    const std::string note = "loja \u202Eodnum";
    const campaign::Stamp stamp{.date = "2026-12-17", .note = note};
    const campaign::Entry entry = campaign::decide(
        {}, campaign::JoinRequest{.name = "Ana", .xp = {}, .level = {}, .adjustment = {}}, stamp);
    EXPECT_EQ(entry.note, note);
    const campaign::Book book = campaign::replay(std::vector{entry});
    EXPECT_EQ(campaign::texts::entryTitle(book.history.front()),
              "Entrada 1, 2026-12-17: novo personagem — \u2068" + note + "\u2069");
    EXPECT_EQ(campaign::isolatedText("Tesouro é"), "Tesouro é");
}

} // namespace
