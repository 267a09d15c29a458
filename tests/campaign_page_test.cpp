// The page's campaign glue, natively: what the browser stores comes back as
// the same journal, a refusal or a broken store changes nothing, and the
// rows the list is laid out by have the lines the core words.

#include "campaign/campaign_error.hpp"
#include "campaign/commands.hpp"
#include "campaign/texts.hpp"
#include "web/campaign_page.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A filled form as the page's script sends it.
std::string joinForm(const std::string& name, const std::string& level = "") {
    // The values are pasted into the JSON as they are, so a name or level with a quote or a
    // backslash would break the form. The adjustment field is left out here, and decide accepts
    // the form without it. An empty level with an empty xp makes a beginner with 0 XP.
    return R"({"command":"join","fields":[{"key":"name","text":")" + name +
           R"("},{"key":"xp","text":""},{"key":"level","text":")" + level + R"("}]})";
}

// names and ticks are pieces of JSON arrays that go by position: R"("Ana","Bruno")" with
// "true,false" gives the award to Ana alone. The names carry their own quotes, and the ticks are
// bare booleans.
std::string storyForm(const std::string& xp, const std::string& names, const std::string& ticks) {
    return R"({"command":"storyAward","fields":[{"key":"xp","text":")" + xp +
           R"("},{"key":"recipients","options":[)" + names + R"(],"checked":[)" + ticks +
           R"(]},{"key":"note","text":""}]})";
}

// The entry travels as text, like a typed field, and counts from 1 as the journal does.
std::string undoForm(const std::string& entry) {
    return R"({"command":"undo","fields":[{"key":"entry","text":")" + entry +
           R"("},{"key":"note","text":""}]})";
}

// The entries an answer holds, as the page hands them back once stored:
// their numbers comma-separated, their texts one a line.
struct Stored {
    // For instance "3,4", with no spaces: the form addEntries takes.
    std::string numbers;
    // Each text is itself JSON, already unescaped. The nth line belongs to the nth number, so both
    // strings must grow together.
    std::string texts;
};

// Pulls "number" and "text" out of the answer of decide/undo/importJson:
// the answer's own format, read back the way the page's script reads it.
Stored storedFrom(const std::string& answer) {
    // This is a scan, not a JSON parser: it relies on each object opening with its number, a comma
    // following that number, and the text coming later in the same object.
    Stored stored;
    std::size_t at = 0;
    while ((at = answer.find(R"({"number":)", at)) != std::string::npos) {
        // Steps over the 10 characters of {"number": so that at stands on the first digit.
        at += 10;
        const std::size_t comma = answer.find(',', at);
        stored.numbers += (stored.numbers.empty() ? "" : ",") + answer.substr(at, comma - at);
        // The 8 is the length of "text":" with its quotes, which leaves text on the first
        // character of the value.
        const std::size_t text = answer.find(R"("text":")", comma) + 8;
        std::string unescaped;
        // The entry's own quotes are escaped inside the string, so the first bare quote is the end
        // of the value. Dropping the backslash and taking the next character unseen turns \" into
        // a plain quote without ending the loop.
        for (std::size_t i = text; answer[i] != '"'; ++i) {
            if (answer[i] == '\\') {
                ++i;
            }
            unescaped += answer[i];
        }
        stored.texts += (stored.texts.empty() ? "" : "\n") + unescaped;
        // Searching on from inside the value is harmless: a nested key would read {\"number\":
        // there, with backslashes, and does not match the pattern.
        at = text;
    }
    return stored;
}

// decide only answers; an entry is in the page once addEntries has taken it. Every test that needs
// the entry kept must come through here or call addEntries itself.
void record(web::CampaignPage& page, const std::string& answer) {
    const Stored stored = storedFrom(answer);
    page.addEntries(stored.numbers, stored.texts);
}

// Entries 1 and 2: Ana at 0 XP and Bruno at 3000, where level 3 starts. Each answer is recorded
// before the next decide, since the next entry's number follows from those held. The next entry is
// therefore 3.
web::CampaignPage party() {
    web::CampaignPage page;
    record(page, page.decide(joinForm("Ana"), "2026-12-17"));
    record(page, page.decide(joinForm("Bruno", "3"), "2026-12-17"));
    return page;
}

TEST(CampaignPage, RecordsThroughTheCoreAndAnnouncesWithheldXp) {
    web::CampaignPage page = party();
    // Ana alone is ticked. From 0 XP the award may lift her one level only, so she stops 1 XP
    // short of level 3, which starts at 3000: 5000 - 2001 = 2999.
    const std::string answer =
        page.decide(storyForm("5000", R"("Ana","Bruno")", "true,false"), "2026-12-17");
    EXPECT_NE(answer.find(R"("number":3)"), std::string::npos) << answer;
    EXPECT_NE(answer.find("2001 XP retidos"), std::string::npos) << answer;
    EXPECT_EQ(page.entryCount(), 2) << "decide keeps nothing itself";
    record(page, answer);
    // The party row reads level 2, 2999 XP in total and 1 XP missing for the next level, so the
    // withheld part is gone from the total too.
    EXPECT_NE(page.viewJson().find(R"(["Ana","2","2999","1")"), std::string::npos)
        << page.viewJson();
}

TEST(CampaignPage, PassesOverHeldEntriesAndRefusesGaps) {
    web::CampaignPage page = party();
    // Decided once and added twice below, so number and text are identical both times.
    const Stored third = storedFrom(page.decide(joinForm("Carla"), "2026-12-17"));
    // The same entry from a refresh and from a command that crossed it.
    page.addEntries(third.numbers, third.texts);
    // Entry 3 is held by now, so this call must neither append it again nor throw.
    page.addEntries(third.numbers, third.texts);
    EXPECT_EQ(page.entryCount(), 3);
    // Entry 5 with no entry 4 before it: nothing is appended.
    EXPECT_THROW(page.addEntries("5", third.texts), campaign::CampaignError);
    // Here the number is the right next one and the text is what fails, while the call before had
    // a readable text under a wrong number. Either fault alone must refuse the entry.
    EXPECT_THROW(page.addEntries("4", "{not json"), campaign::CampaignError);
    EXPECT_EQ(page.entryCount(), 3);
    // A good entry read before a broken one is taken back with it.
    const Stored fourth = storedFrom(page.decide(joinForm("Davi"), "2026-12-17"));
    // Two entries in one call: 4 is readable and in order, 5 is not JSON. The call is all or
    // nothing, so entry 4 may not stay behind.
    EXPECT_THROW(page.addEntries(fourth.numbers + ",5", fourth.texts + "\n{not json"),
                 campaign::CampaignError);
    EXPECT_EQ(page.entryCount(), 3);
    // The count alone would not show a character left in the replayed book, so the view is
    // searched as well.
    EXPECT_EQ(page.viewJson().find("Davi"), std::string::npos);
}

// The rows' lineCounts must agree with what journalRowsJson really delivers; otherwise a list laid
// out by the counts would place its rows wrongly.
TEST(CampaignPage, LineCountsAreTheLinesOfTheRows) {
    web::CampaignPage page = party();
    record(page, page.decide(storyForm("10", R"("Ana","Bruno")", "true,true"), "2026-12-17"));
    record(page, page.decide(undoForm("3"), "2026-12-18"));
    const std::vector<std::int64_t> counts = page.lineCounts();
    // Two joinings, the award and its undo. An undone entry keeps its row, so the undo adds a row
    // and takes none away.
    ASSERT_EQ(counts.size(), 4U);
    for (std::size_t row = 0; row < counts.size(); ++row) {
        // Asks for one row at a time: the range is half open, from row up to but not including row
        // + 1. Row 0 is the newest entry.
        const std::string rows = page.journalRowsJson(static_cast<std::int64_t>(row),
                                                      static_cast<std::int64_t>(row) + 1);
        std::size_t lines = 0;
        // The 9 is the length of "lines":[ and puts at just behind the bracket, so looking back at
        // rows[at - 1] is in range from the first step.
        for (std::size_t at = rows.find(R"("lines":[)") + 9; rows[at] != ']'; ++at) {
            // A quote opens a string when it follows the bracket or a comma; a closing quote
            // follows the line's last character and is not counted.
            if (rows[at] == '"' && (rows[at - 1] == '[' || rows[at - 1] == ',')) {
                ++lines;
            }
        }
        EXPECT_EQ(static_cast<std::int64_t>(lines), counts[row]) << rows;
    }
}

// The page's join form asks for the level adjustment and records what the
// command line's "personagem --ajuste" records, in the same words.
TEST(CampaignPage, JoinsWithALevelAdjustmentAsTheCommandLine) {
    web::CampaignPage page = party();
    EXPECT_NE(page.formJson("join", "2026-12-17")
                  .find(R"({"key":"adjustment","kind":"text","caption":"Ajuste de nível:")"),
              std::string::npos);
    // Written out because joinForm has no adjustment field.
    const std::string form = R"({"command":"join","fields":[{"key":"name","text":"Ogro"},)"
                             R"({"key":"xp","text":""},{"key":"level","text":"3"},)"
                             R"({"key":"adjustment","text":"2"}]})";
    const std::string answer = page.decide(form, "2026-12-17");
    record(page, answer);

    // The same request goes straight to the core, on an empty book. The page holds two entries
    // already, so the entry numbers differ, but the character's own line does not depend on them.
    const campaign::Step cli = campaign::decideOn(
        campaign::replay(std::vector<campaign::Entry>{}),
        campaign::JoinRequest{.name = "Ogro", .xp = {}, .level = "3", .adjustment = "2"},
        campaign::Stamp{.date = "2026-12-17", .note = ""});
    const std::vector<std::string> lines = campaign::texts::entryLines(cli.effect);
    // Class level 3 plus adjustment 2 counts as level 5, which starts at 10000 XP, not at the 3000
    // of a plain level 3.
    EXPECT_EQ(lines.at(1), "  Ogro: entra na campanha com 10000 XP, nível 3 (NEP 5)");
    EXPECT_NE(answer.find(lines.at(1)), std::string::npos) << answer;
    // The next step, level 6, starts at 15000 XP, hence the 5000 missing. The raw string needs its
    // x delimiter because the text holds )" after NEP 5, which would end a plain one.
    EXPECT_NE(page.viewJson().find(R"x(["Ogro","3 (NEP 5)","10000","5000"])x"), std::string::npos)
        << page.viewJson();
    EXPECT_NE(page.journalRowsJson(0, 1).find(lines.at(1)), std::string::npos);
}

TEST(CampaignPage, UndoTakesTheSelectedEntryWhereverItsRowMoved) {
    web::CampaignPage page = party();
    record(page, page.decide(storyForm("10", R"("Ana","Bruno")", "true,true"), "2026-12-17"));
    // The user selects the award, the newest row; another tab then records.
    const std::int64_t selected = page.entryOf(0);
    // Rows run from the newest entry down, entries from 1 up: with three entries, row 0 is entry
    // 3.
    ASSERT_EQ(selected, 3);
    // Carla becomes entry 4 and takes row 0, which pushes the award to row 1. A selection kept as
    // a row would now undo her joining.
    record(page, page.decide(joinForm("Carla"), "2026-12-17"));
    EXPECT_EQ(page.rowOf(selected), 1);
    const std::string form = page.undoFormJson(selected, "2026-12-18");
    EXPECT_NE(form.find(R"("key":"entry","kind":"text","caption":"Entrada:","text":"3")"),
              std::string::npos)
        << form;
    // With four entries the rows are 0 to 3 and the entries 1 to 4. The values just outside either
    // range give -1, and 0 is no entry.
    EXPECT_EQ(page.entryOf(-1), -1);
    EXPECT_EQ(page.entryOf(4), -1);
    EXPECT_EQ(page.rowOf(0), -1);
    EXPECT_EQ(page.rowOf(5), -1);
    // An entry the journal does not hold still opens the form, with the field left blank instead
    // of a number that cannot be undone.
    EXPECT_NE(page.undoFormJson(5, "2026-12-18").find(R"("caption":"Entrada:","text":"")"),
              std::string::npos);
}

TEST(CampaignPage, PreviewSaysWhatRecordingWouldDoAndKeepsNothing) {
    // The page is const, so previewJson has to work without touching the journal; it words the
    // entry as decide would, withheld XP included.
    const web::CampaignPage page = party();
    const std::string preview =
        page.previewJson(storyForm("5000", R"("Ana","Bruno")", "true,false"), "2026-12-17", ",");
    EXPECT_NE(preview.find("2001 XP retidos"), std::string::npos) << preview;
    EXPECT_NE(preview.find(R"("refused":false)"), std::string::npos) << preview;
    EXPECT_EQ(page.entryCount(), 2);
    // Bruno stands exactly at the start of level 3, so a cost of even 1 XP is refused. Unlike
    // decide, which throws, the preview hands the refusal back in its JSON, with the reason.
    const std::string refused = page.previewJson(
        R"({"command":"cost","fields":[{"key":"name","text":"Bruno"},{"key":"xp","text":"1"}]})",
        "2026-12-17", ",");
    EXPECT_NE(refused.find(R"("refused":true)"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Bruno"), std::string::npos) << refused;
}

TEST(CampaignPage, NamesCampaignsAndSaysWhichIsShown) {
    EXPECT_EQ(web::CampaignPage::campaignName("  Mesa de sexta "), "Mesa de sexta");
    EXPECT_THROW(web::CampaignPage::campaignName(" "), campaign::CampaignError);
    EXPECT_EQ(web::CampaignPage::defaultName(""), "Campanha 1");
    // The names held come one a line. The lowest free number is taken, not one more than the
    // count: 1 and 3 are in use, so 2 is next, and "Mesa" takes no number.
    EXPECT_EQ(web::CampaignPage::defaultName("Campanha 1\nMesa\nCampanha 3"), "Campanha 2");
    const web::CampaignPage page = party();
    EXPECT_EQ(page.summary("opened", "Mesa"), "Campanha aberta: Mesa, 2 entradas.");
    EXPECT_EQ(web::CampaignPage().summary("imported", "Mesa"),
              "Campanha importada: Mesa, 0 entradas.");
}

TEST(CampaignPage, EncounterFormTakesTheFightAndTheActiveCharacters) {
    const web::CampaignPage page = party();
    const std::string form = page.encounterFormJson(
        R"({"foes":[["2","3"],["1","1/2"]],"divisor":"","multiplier":"2"})", "2026-12-17");
    // Each pair is joined by a colon and the pairs by a comma, in their given order; the fraction
    // 1/2 stays text and is not worked out.
    EXPECT_NE(form.find(R"("text":"2:3, 1:1/2")"), std::string::npos) << form;
    // Every active character starts ticked; the user then clears the absent ones.
    EXPECT_NE(form.find(R"("options":["Ana","Bruno"],"checked":[true,true])"), std::string::npos)
        << form;
    EXPECT_NE(
        form.find(R"("key":"multiplier","kind":"text","caption":"Multiplicar por:","text":"2")"),
        std::string::npos)
        << form;
    // A foe has to be a pair of texts. One element is too few, and the bare 7 in the next check is
    // not even a list.
    EXPECT_THROW(page.encounterFormJson(R"({"foes":[["2"]],"divisor":"","multiplier":"1"})", "x"),
                 campaign::CampaignError);
    EXPECT_THROW(page.encounterFormJson(R"({"foes":[7],"divisor":"","multiplier":"1"})", "x"),
                 campaign::CampaignError);
}

struct RefusalCase {
    const char* name;
    std::string form;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& row, std::ostream* out) {
    *out << row.name;
}

class CampaignPageRefusal : public testing::TestWithParam<RefusalCase> {};

// Each form is tried on a fresh party of two entries, so one case cannot affect the next.
TEST_P(CampaignPageRefusal, RecordsNothing) {
    const web::CampaignPage page = party();
    EXPECT_THROW(page.decide(GetParam().form, "2026-12-17"), campaign::CampaignError);
    EXPECT_EQ(page.entryCount(), 2);
}

// The first three are well-formed forms the campaign's state or the ticks rule out: Ana is already
// in, Zoe never joined this party, and nobody is ticked. The last three fail as forms: broken
// JSON, an unknown command, an unknown field key. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, CampaignPageRefusal,
    testing::Values(RefusalCase{"sameName", joinForm("Ana")},
                    RefusalCase{"retiredElsewhere", storyForm("1", R"("Zoe")", "true")},
                    RefusalCase{"nobody", storyForm("1", R"("Ana")", "false")},
                    RefusalCase{"notJson", "{"},
                    RefusalCase{"unknownCommand", R"({"command":"x","fields":[]})"},
                    RefusalCase{"unknownField", R"({"command":"join","fields":[{"key":"y"}]})"}),
    [](const testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

TEST(CampaignPage, ImportsOnlyIntoAnEmptyCampaign) {
    const web::CampaignPage page = party();
    const std::string exported = page.exportAs("json");
    // A plain EXPECT_THROW would not let the message be compared. ADD_FAILURE lets the test go on
    // to the import into an empty page.
    try {
        page.importJson(exported);
        ADD_FAILURE() << "imported into a campaign with entries";
    } catch (const campaign::CampaignError& error) {
        // The core's words, as the SQLite store says them.
        EXPECT_EQ(error.message(), "A campanha já tem entradas: a importação só entra numa "
                                   "campanha vazia (um arquivo novo ou vazio)");
    }
    web::CampaignPage empty;
    // importJson answers in the format of decide, so the same scan and addEntries bring all the
    // entries in, in one call.
    record(empty, empty.importJson(exported));
    // Exporting again must give the same text to the byte, so nothing was lost or renumbered on
    // the way through the stored form.
    EXPECT_EQ(empty.exportAs("json"), exported);
    EXPECT_EQ(empty.exportAs("csv"), page.exportAs("csv"));
}

} // namespace
