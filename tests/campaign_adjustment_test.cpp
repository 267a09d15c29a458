// Characters with a level adjustment: they join at a class level, every rule
// counts their NEP (the level their XP reaches), and every text shows both.

#include "campaign/book_view.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/commands.hpp"
#include "campaign/encounter_party.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_html.hpp"
#include "campaign/texts.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using campaign::Xp;

// Checks a character's level adjustment from the typed join request through to replay, texts,
// files, recap and HTML report. The effective level (NEP) is the class level plus the adjustment,
// and XP is measured against the NEP's threshold, 500 × NEP × (NEP − 1). The table tests feed rows
// either to decide, which turns a request into an entry or throws, or to replay, which turns a
// journal into a book. The later tests build a small journal around Ogro, usually with adjustment
// 2, and compare exact wording or exported text, so a change of phrase or field order breaks them.
const campaign::Stamp today{.date = "2026-12-17", .note = ""};

// Appends a join that carries an adjustment and hands back what add returns, so a caller can go on
// chaining entries.
JournalBuilder& joinAdjusted(JournalBuilder& journal, std::string name, Xp xp,
                             std::int64_t adjustment) {
    return journal.add(campaign::Join{.name = std::move(name), .xp = xp, .adjustment = adjustment});
}

// One join request and its outcome. The three optionals hold text as typed, and unset differs from
// empty: an unset adjustment counts as 0, while "" is refused as empty.
struct JoinCase {
    const char* name;
    std::optional<std::string> xp;
    std::optional<std::string> level;
    std::optional<std::string> adjustment;
    Xp joinedXp;                   // when accepted
    std::int64_t joinedAdjustment; // when accepted
    // Left empty in a row that must be accepted. When it is set, joinedXp and joinedAdjustment are
    // never compared, so those rows just put 0 there.
    std::string refusal;           // else
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name; without
// it a failure would show the struct's raw bytes.
void PrintTo(const JoinCase& row, std::ostream* out) {
    *out << row.name;
}

class Joins : public testing::TestWithParam<JoinCase> {};

TEST_P(Joins, AtClassLevelOneOrMore) {
    const JoinCase& c = GetParam();
    const campaign::JoinRequest request{
        .name = "Ogro", .xp = c.xp, .level = c.level, .adjustment = c.adjustment};
    // Both outcomes end in a check. A row that should be refused but joins fails the ASSERT_TRUE,
    // and a row that should join but throws fails because the error's message is compared with an
    // empty refusal.
    try {
        // The journal is empty, so no earlier name can clash and the request's numbers alone
        // decide the result.
        const campaign::Entry entry = campaign::decide({}, request, today);
        ASSERT_TRUE(c.refusal.empty()) << "joined";
        EXPECT_TRUE(entry.action ==
                    campaign::Action(campaign::Join{
                        .name = "Ogro", .xp = c.joinedXp, .adjustment = c.joinedAdjustment}));
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), c.refusal);
    }
}

// A typed level is a class level, so the XP comes from level plus adjustment: level 3 with
// adjustment 2 is NEP 5 and joins at 500 × 5 × 4 = 10000, while level 3 alone joins at 3000. With
// nothing but an adjustment, class level 1 is taken: 2 gives NEP 3 and 3000 XP, 20 gives NEP 21
// and 210000. The adjustment also lowers the highest level that can be typed, so 4244337 with
// adjustment 1 is refused and 4244336 is named as the bound.
INSTANTIATE_TEST_SUITE_P(
    Adjustment, Joins,
    testing::Values(
        JoinCase{"NoneGiven", {}, {}, {}, 0, 0, ""},
        JoinCase{"DefaultIsClassLevelOne", {}, {}, "2", 3000, 2, ""},
        JoinCase{"LevelIsClassLevel", {}, "3", "2", 10000, 2, ""},
        JoinCase{"LevelWithoutAdjustment", {}, "3", {}, 3000, 0, ""},
        JoinCase{"LeastXp", "3000", {}, "2", 3000, 2, ""},
        JoinCase{"LargestAdjustment", {}, {}, "20", 210000, 20, ""},
        JoinCase{"XpBelowClassLevelOne",
                 "2999",
                 {},
                 "2",
                 0,
                 0,
                 "'Ogro' entra com pelo menos 3000 XP: com ajuste de nível 2, é o mínimo do "
                 "nível 1 (NEP 3)"},
        JoinCase{"ZeroXpWithAdjustment",
                 "0",
                 {},
                 "1",
                 0,
                 0,
                 "'Ogro' entra com pelo menos 1000 XP: com ajuste de nível 1, é o mínimo do "
                 "nível 1 (NEP 2)"},
        JoinCase{"AdjustmentPastTwenty",
                 {},
                 {},
                 "21",
                 0,
                 0,
                 "Ajuste de nível: '21' não é um número inteiro entre 0 e 20"},
        JoinCase{"NegativeAdjustment",
                 {},
                 {},
                 "-1",
                 0,
                 0,
                 "Ajuste de nível: '-1' não é um número inteiro entre 0 e 20"},
        JoinCase{"EmptyAdjustment",
                 {},
                 {},
                 "",
                 0,
                 0,
                 "Ajuste de nível: está vazio; digite um número inteiro entre 0 e 20"},
        JoinCase{"LevelPastTheLast",
                 {},
                 "4244337",
                 "1",
                 0,
                 0,
                 "Nível: com ajuste de nível 1, o nível vai até 4244336"}),
    ParamName{});

// A journal to replay and the XP expected for each character, in the order the book holds them. A
// JournalBuilder converts to the entry vector, which is why rows can pass a chain of calls
// directly.
struct RuleCase {
    const char* name;
    std::vector<campaign::Entry> journal;
    std::vector<Xp> totals;
    // Stays 0 in rows where the one-level rule holds nothing back, so they can leave it out.
    Xp lastWithheld = 0; // of the last entry's first change
};

void PrintTo(const RuleCase& row, std::ostream* out) {
    *out << row.name;
}

class NepRules : public testing::TestWithParam<RuleCase> {};

TEST_P(NepRules, WorkOnTheNep) {
    const campaign::Book book = campaign::replay(GetParam().journal);
    std::vector<Xp> totals;
    for (const campaign::Character& character : book.characters) {
        totals.push_back(character.xp);
    }
    EXPECT_EQ(totals, GetParam().totals);
    // Reads the first change with no check for an empty list, so a row's last entry must change at
    // least one character.
    EXPECT_EQ(book.history.back().changes.front().withheld, GetParam().lastWithheld);
}

const award::FoeRow cr5{.quantity = 1, .challengeRating = 5};

// A journal whose entry 1 is Ogro joining with adjustment 2. It is returned by value, so each test
// extends its own journal and its next entry is number 2.
JournalBuilder ogre(Xp xp) {
    JournalBuilder journal;
    joinAdjusted(journal, "Ogro", xp, 2);
    return journal;
}

// In the capped row Ogro has 10000 + 20000 = 30000 XP on paper but stops at 20999, so 30000 −
// 20999 = 9001 is withheld. The cost row spends 500 from 10500 and lands exactly on NEP 5's
// threshold of 10000, which is allowed. The drain row goes from 6000 to the midpoint of 3000 and
// 6000, which is 4500.
INSTANTIATE_TEST_SUITE_P(
    Adjustment, NepRules,
    testing::Values(
        // NEP 5 (class level 3) earns what level 5 earns, not level 3.
        RuleCase{"EncounterAtTheNep",
                 ogre(10000).join("Eva", 10000).fight({cr5}, {"Ogro", "Eva"}, 1),
                 {11500, 11500}},
        // NEP 5 rises to NEP 6 at most: 1 XP short of NEP 7's 21000.
        RuleCase{"OneLevelAtATimeOnTheNep", ogre(10000).story({"Ogro"}, 20000), {20999}, 9001},
        RuleCase{"CostDownToTheNepThreshold", ogre(10500).cost("Ogro", 500), {10000}},
        // Class level 2 (NEP 4) drops to the middle of NEP 3: class level 1.
        RuleCase{"DrainToClassLevelOne", ogre(6000).loss("Ogro"), {4500}}),
    ParamName{});

// Replay has to enforce the class level 1 floor by itself, since a journal built by hand has not
// passed through decide. Each inner catch checks the message and rethrows, so EXPECT_THROW still
// sees the exception; without the rethrow the assertion would report that nothing was thrown.
TEST(NepRules, ReplayRefusesWhatNoCommandRecords) {
    JournalBuilder belowClassLevelOne;
    joinAdjusted(belowClassLevelOne, "Ogro", 2999, 2);
    EXPECT_THROW(
        {
            try {
                campaign::replay(belowClassLevelOne.entries());
            } catch (const campaign::EntryError& error) {
                EXPECT_EQ(error.message(), "Entrada 1: 'Ogro' entra com pelo menos 3000 XP: com "
                                           "ajuste de nível 2, é o mínimo do nível 1 (NEP 3)");
                throw;
            }
        },
        campaign::EntryError);
    EXPECT_THROW(
        {
            try {
                // 5999 XP is one short of NEP 4 at 6000, the highest total that is still class
                // level 1 with adjustment 2. The NEP is 3, yet no level can be lost, because the
                // floor is the class level.
                campaign::replay(ogre(5999).loss("Ogro").entries());
            } catch (const campaign::EntryError& error) {
                EXPECT_EQ(error.message(),
                          "Entrada 2: 'Ogro' está no nível 1 (NEP 3) e não pode perder nível");
                throw;
            }
        },
        campaign::EntryError);
}

// A request that must be refused when decided after ogre(3500), with the exact message. It has no
// "Entrada N:" prefix, since decide reports on a request and not on a recorded entry.
struct RefusalCase {
    const char* name;
    campaign::Request request;
    std::string message;
};

void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class NepRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(NepRefusals, AtTheClassLevelOneFloor) {
    // Ogro: NEP 3 (class level 1), 500 XP past its threshold.
    try {
        campaign::decide(ogre(3500).entries(), GetParam().request, today);
        FAIL() << "decided";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The cost of 501 would leave 2999 XP, one below NEP 3's threshold of 3000, so the message names
// 500 as the most that can be spent.
INSTANTIATE_TEST_SUITE_P(
    Adjustment, NepRefusals,
    testing::Values(RefusalCase{"Drain", campaign::LevelLossRequest{.name = "Ogro"},
                                "'Ogro' está no nível 1 (NEP 3) e não pode perder nível"},
                    RefusalCase{"CostPastTheNepThreshold",
                                campaign::CostRequest{.name = "Ogro", .xp = "501"},
                                "o custo de 501 XP levaria 'Ogro' abaixo do seu nível; pode gastar "
                                "até 500 XP"}),
    ParamName{});

TEST(NepTexts, ShowTheClassLevelAndTheNep) {
    JournalBuilder journal = ogre(10000);
    // The award takes Ogro to 15000, exactly NEP 6's threshold and so class level 4; NEP 7 starts
    // at 21000, hence the 6000 XP still missing. Eva has no adjustment and serves as the contrast:
    // her texts and her table cell show a bare level.
    journal.story({"Ogro"}, 5000).join("Eva");
    const campaign::Book book = campaign::replay(journal.entries());
    EXPECT_EQ(
        campaign::texts::entryLines(book.history[0]),
        (std::vector<std::string>{"Entrada 1, 2026-12-17: novo personagem",
                                  "  Ogro: entra na campanha com 10000 XP, nível 3 (NEP 5)"}));
    // Element 0 is the entry's heading, so the character's own line is at index 1.
    EXPECT_EQ(campaign::texts::entryLines(book.history[1]).at(1),
              "  Ogro: +5000 XP; total 15000 XP, sobe para o nível 4 (NEP 6)");
    EXPECT_EQ(campaign::texts::characterLine(book.characters[0]),
              "Ogro: nível 4 (NEP 6), 15000 XP, faltam 6000 XP para o nível 5 (NEP 7)");
    EXPECT_EQ(campaign::texts::characterLine(book.characters[1]),
              "Eva: nível 1, 0 XP, faltam 1000 XP para o nível 2");
    const std::vector<campaign::CharacterRow> rows = campaign::characterRows(book);
    EXPECT_EQ(campaign::characterCell(rows[0], campaign::CharacterColumn::level), "4 (NEP 6)");
    EXPECT_EQ(campaign::characterCell(rows[1], campaign::CharacterColumn::level), "1");
}

// An undo and the announcement of a level reached word the level as the history does.
TEST(NepTexts, UndoAndAnnouncementShowTheNep) {
    JournalBuilder raised = ogre(10000);
    raised.story({"Ogro"}, 5000);
    EXPECT_EQ(
        campaign::texts::announcementLines(campaign::replay(raised.entries()).history[1]).front(),
        "Ogro sobe para o nível 4 (NEP 6).");
    // Added only after the announcement was read from the two-entry journal. The undo is entry 3,
    // and replaying without the award brings Ogro back from 15000 to 10000.
    raised.add(campaign::Undo{.target = 2});
    const campaign::Book book = campaign::replay(raised.entries());
    EXPECT_EQ(campaign::texts::entryLines(book.history[2]).at(1),
              "  Ogro: 15000 → 10000 XP, desce para o nível 3 (NEP 5)");

    // Undoing the join itself leaves no character with a level to show, so the text has to say
    // what Ogro had: 3000 XP, which is NEP 3 and class level 1.
    JournalBuilder joined = ogre(3000);
    joined.add(campaign::Undo{.target = 1});
    EXPECT_EQ(campaign::texts::entryLines(campaign::replay(joined.entries()).history[1]).at(1),
              "  Ogro: sai da campanha como se nunca tivesse entrado (tinha 3000 XP, nível 1 "
              "(NEP 3))");
}

// The encounter counts the party at its NEPs, the retired left out.
TEST(NepParty, ActiveCharactersAtTheirNep) {
    // Ogro's 10000 XP counts as NEP 5, not class level 3, and Eva's 1000 as level 2. Ivo has XP
    // enough for level 3 but is retired, so he must not appear.
    JournalBuilder journal = ogre(10000);
    journal.join("Eva", 1000).join("Ivo", 3000).retire("Ivo");
    EXPECT_EQ(campaign::encounterParty(campaign::replay(journal.entries())),
              (std::vector<campaign::PartyMember>{{.name = "Ogro", .level = "5"},
                                                  {.name = "Eva", .level = "2"}}));
}

TEST(NepFiles, ExportImportsWithTheAdjustment) {
    JournalBuilder journal = ogre(10000);
    journal.join("Eva").story({"Ogro", "Eva"}, 700);
    const std::string exported = campaign::exportJson(journal.entries());
    // The character record carries the running total, 10700, with class level 3, since NEP 5 lasts
    // until 15000. The entry checked next keeps the 10000 XP of the join.
    EXPECT_NE(exported.find(R"({"nome":"Ogro","xp":10700,"ajuste":2,"nivel":3,"ativo":true})"),
              std::string::npos)
        << exported;
    EXPECT_NE(exported.find(R"("tipo":"personagem","nome":"Ogro","xp":10000,"ajuste":2})"),
              std::string::npos)
        << exported;
    EXPECT_TRUE(campaign::importJson(exported) == journal.entries());

    // The spreadsheet's levels are class levels beside the adjustment.
    EXPECT_NE(campaign::exportCsv(journal.entries())
                  .find("3,2026-12-17,premio,,Ogro,2,3,700,0,10700,3,não\r\n"),
              std::string::npos);
}

// An export as version 1 wrote it: no adjustment anywhere.
std::string versionOneFile() {
    // Starts from a current export and edits it as text. If the exporter's wording changes, find
    // returns npos and replace throws std::out_of_range, so the helper cannot quietly hand back an
    // unedited file.
    std::string file =
        campaign::exportJson(JournalBuilder().join("Ana", 2700).join("Bia").entries());
    file.replace(file.find("\"versao\": 2"), 11, "\"versao\": 1");
    // The search resumes at the place of the last erase, where the following text has moved up,
    // and ends when no zero adjustment is left. The 11 is the length of the erased text.
    for (std::size_t at = 0; (at = file.find(",\"ajuste\":0", at)) != std::string::npos;) {
        file.erase(at, 11);
    }
    return file;
}

TEST(NepFiles, VersionOneImportsWithNoAdjustment) {
    const std::vector<campaign::Entry> imported = campaign::importJson(versionOneFile());
    EXPECT_TRUE(imported == JournalBuilder().join("Ana", 2700).join("Bia").entries());
}

TEST(NepFiles, AdjustmentOnlyInTheVersionThatHasIt) {
    std::string old = versionOneFile();
    // Ana's 2700 XP is level 2 and Bia's 0 is level 1, so this text matches Ana's record. It puts
    // an adjustment into a file that says version 1, which must be refused even though the value
    // is 0.
    old.replace(old.find("\"nivel\":2"), 9, "\"ajuste\":0,\"nivel\":2");
    EXPECT_THROW(campaign::importJson(old), campaign::CampaignError);

    std::string missing = campaign::exportJson(JournalBuilder().join("Ana", 2700).entries());
    // Searching up to "nivel" picks the character record and not the join entry, but only the 11
    // characters of the adjustment are erased, so the JSON stays well formed.
    missing.erase(missing.find(",\"ajuste\":0,\"nivel\""), 11);
    try {
        campaign::importJson(missing);
        FAIL() << "imported";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(), "Personagem 1: falta o campo \"ajuste\"");
    }
}

TEST(NepFiles, AdjustmentOutOfBoundsIsRefused) {
    std::string file = campaign::exportJson(ogre(10000).entries());
    // The closing brace in the search text picks the join entry, because in the character record
    // the adjustment is followed by a comma. The error must therefore name entry 1.
    file.replace(file.find("\"ajuste\":2}"), 11, "\"ajuste\":21}");
    try {
        campaign::importJson(file);
        FAIL() << "imported";
    } catch (const campaign::CampaignError& error) {
        EXPECT_EQ(error.message(),
                  "Entrada 1: o campo \"ajuste\" deveria ser um número inteiro de 0 a 20");
    }
}

} // namespace

namespace {

// The recap of a night and the players' report word levels as the history does.
TEST(NepTexts, RecapAndReportShowTheNep) {
    JournalBuilder journal = ogre(10000);
    journal.story({"Ogro"}, 5000);
    const campaign::Book book = campaign::replay(journal.entries());
    const campaign::Recap recap = campaign::recapOf(book, campaign::NightSelection{});
    // Stops the test before recap.characters[0] is read if the recap came back empty.
    ASSERT_EQ(recap.characters.size(), 1U);
    // Join and award fall in the same night, so one sentence joins both and gives the rise from
    // class level 3 to 4 with each NEP beside it.
    EXPECT_EQ(campaign::characterNightText(recap.characters[0]),
              "entra na campanha com 10000 XP; +5000 XP; sobe do nível 3 (NEP 5) para o 4 (NEP 6); "
              "total 15000 XP, faltam 6000 XP para o nível 5 (NEP 7)");
    const std::string html = campaign::reportHtml(book, campaign::ReportOptions{});
    EXPECT_NE(html.find("entra com 10000 XP, nível 3 (NEP 5)"), std::string::npos);
    EXPECT_NE(html.find("→ nível 4 (NEP 6)"), std::string::npos);
    EXPECT_NE(html.find("15000 (nível 4 (NEP 6))"), std::string::npos);
}

} // namespace
