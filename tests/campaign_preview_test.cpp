// What a recording would do before it is confirmed, what an undo changed, and
// what the front ends announce and mark once an entry is recorded.

#include "campaign/book_view.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/preview.hpp"
#include "campaign/texts.hpp"
#include "campaign_journal.hpp"
#include "param_name.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using campaign::Book;
using campaign::Request;

// Ana at level 2, Bia at 1, Cida raised from 9900 to 11100 (level 4 to 5).
Book party() {
    // Four entries, so whatever is previewed on this book is entry 5. The award is the last one
    // and reaches Cida alone, which makes its undo change a single character.
    JournalBuilder journal;
    journal.join("Ana", 2700).join("Bia").join("Cida", 9900).story({"Cida"}, 1200);
    return campaign::replay(journal.entries());
}

// A day after the date the journal's entries carry, so an expected heading shows that the date
// came from the stamp and not from the book.
const campaign::Stamp stamp{.date = "2026-12-18", .note = {}};

struct PreviewCase {
    const char* name;
    // Holds any one of the request types; preview and decideOn both take it as it is, so the same
    // request can go to each.
    Request request;
    std::vector<std::string> lines; // a refusal is its one line
};

class Previews : public testing::TestWithParam<PreviewCase> {};

TEST_P(Previews, SayWhatRecordingWouldAndRecordNothing) {
    const Book book = party();
    // A full copy to compare with afterwards: preview must leave the book equal, not just equally
    // long.
    const Book before = book;
    const campaign::Preview preview = campaign::preview(book, GetParam().request, stamp);
    EXPECT_EQ(preview.lines, GetParam().lines);
    EXPECT_EQ(book, before);
    if (preview.refused()) {
        // On a refusal the reason is in refusal and is also the only line, so a front end can show
        // lines in either case.
        EXPECT_EQ(preview.refusal, GetParam().lines.front());
        // Preview and recording must agree: what the preview refuses, decideOn throws for the same
        // book, request and stamp.
        EXPECT_THROW(campaign::decideOn(book, GetParam().request, stamp), campaign::CampaignError);
    } else {
        // The very entry and effect recording it gives.
        EXPECT_EQ(*preview.effect, campaign::decideOn(book, GetParam().request, stamp).effect);
    }
}

// Levels start at 1000, 3000, 6000 and 10000 XP for levels 2 to 5. Ana's 2700 + 5000 would be
// 7700; one level at a time stops her at 5999, so 1701 are withheld. Cida's level loss puts her
// midway through level 4, between 6000 and 10000: 11100 - 3100 = 8000. Duda at level 3 with
// adjustment 2 starts where level 5 does, and with adjustment 1 even level 1 needs 1000, so 999 is
// refused. The last three cases are faults in what was filled in.
INSTANTIATE_TEST_SUITE_P(
    Commands, Previews,
    testing::Values(
        PreviewCase{"StoryLevelUp",
                    campaign::StoryRequest{.xp = "5000", .names = std::vector<std::string>{"Ana"}},
                    {"Entrada 5, 2026-12-18: prêmio",
                     "  Ana: +5000 XP, 1701 XP retidos (um nível por vez); total 5999 XP, sobe "
                     "para o nível 3"}},
        PreviewCase{"Cost",
                    campaign::CostRequest{.name = "Cida", .xp = "100"},
                    {"Entrada 5, 2026-12-18: custo de XP",
                     "  Cida: gasta 100 XP; total 11000 XP, nível 5"}},
        PreviewCase{"LevelLoss",
                    campaign::LevelLossRequest{.name = "Cida"},
                    {"Entrada 5, 2026-12-18: perda de nível",
                     "  Cida: -3100 XP; total 8000 XP, desce para o nível 4"}},
        PreviewCase{"Join",
                    campaign::JoinRequest{
                        .name = "Duda", .xp = std::nullopt, .level = "3", .adjustment = {}},
                    {"Entrada 5, 2026-12-18: novo personagem",
                     "  Duda: entra na campanha com 3000 XP, nível 3"}},
        PreviewCase{"JoinWithAdjustment",
                    campaign::JoinRequest{
                        .name = "Duda", .xp = std::nullopt, .level = "3", .adjustment = "2"},
                    {"Entrada 5, 2026-12-18: novo personagem",
                     "  Duda: entra na campanha com 10000 XP, nível 3 (NEP 5)"}},
        PreviewCase{"JoinBelowClassLevelOne",
                    campaign::JoinRequest{
                        .name = "Duda", .xp = "999", .level = std::nullopt, .adjustment = "1"},
                    {"'Duda' entra com pelo menos 1000 XP: com ajuste de nível 1, é o mínimo do "
                     "nível 1 (NEP 2)"}},
        PreviewCase{
            "Retire",
            campaign::RetireRequest{.name = "Bia"},
            {"Entrada 5, 2026-12-18: retirada", "  Bia: deixa a campanha com 0 XP, nível 1"}},
        PreviewCase{"Undo",
                    campaign::UndoRequest{.entry = "4"},
                    {"Entrada 5, 2026-12-18: desfazer a entrada 4",
                     "  Cida: 11100 → 9900 XP, desce para o nível 4"}},
        PreviewCase{"UndoJoin",
                    campaign::UndoRequest{.entry = "2"},
                    {"Entrada 5, 2026-12-18: desfazer a entrada 2",
                     "  Bia: sai da campanha como se nunca tivesse entrado (tinha 0 XP, nível 1)"}},
        PreviewCase{"EmptyXp",
                    campaign::StoryRequest{.xp = "", .names = std::nullopt},
                    {"XP: está vazio; digite um número inteiro entre 0 e 9007199254740991"}},
        PreviewCase{"NoneChosen",
                    campaign::StoryRequest{.xp = "10", .names = std::vector<std::string>{}},
                    {"O prêmio não alcança nenhum personagem: nenhum foi escolhido; escolha ao "
                     "menos um em Para"}},
        PreviewCase{
            "UndoPastTheEnd", campaign::UndoRequest{.entry = "9"}, {"Entrada: não há entrada 9"}}),
    ParamName());

TEST(Previews, EncounterNamesTheAbsent) {
    const campaign::Preview preview =
        campaign::preview(party(),
                          campaign::EncounterRequest{.foes = campaign::foesFromList("2:1"),
                                                     .absent = {"Bia"},
                                                     .allies = std::nullopt,
                                                     .divisor = std::nullopt,
                                                     .multiplier = std::nullopt},
                          stamp);
    // An assertion that stops the test, because the lines below dereference effect, which only an
    // accepted request has.
    ASSERT_FALSE(preview.refused()) << preview.refusal;
    EXPECT_EQ(preview.effect->absent, (std::vector<std::string>{"Bia"}));
    // Three in the party less Bia leaves two present. With no divisor given, the XP is divided by
    // that number.
    EXPECT_EQ(preview.lines.front(), "Entrada 5, 2026-12-18: encontro (oponentes 2:1; 2 presentes "
                                     "(ausente: Bia); dividido por 2)");
}

TEST(Previews, AnUndoneRetirementBringsTheCharacterBack) {
    JournalBuilder journal;
    journal.join("Bia", 1000).retire("Bia");
    // Undoing entry 2 cancels the retirement only: the joining stands, so Bia returns with the
    // 1000 XP she left with, which is where level 2 starts.
    EXPECT_EQ(campaign::preview(campaign::replay(journal.entries()),
                                campaign::UndoRequest{.entry = "2"}, stamp)
                  .lines,
              (std::vector<std::string>{"Entrada 3, 2026-12-18: desfazer a entrada 2",
                                        "  Bia: volta à campanha com 1000 XP, nível 2"}));
}

TEST(Previews, AFilledFormAsTheWindowAndThePageHoldIt) {
    const Book book = party();
    // The form comes with the book's first character already chosen; that is why the result below
    // names Ana though no name is filled in.
    campaign::CommandForm form = campaign::commandForm(campaign::Command::cost, book, "2026-12-18");
    for (campaign::FormField& field : form.fields) {
        // Fields are found by key, so the test does not depend on where XP and the date stand in
        // the form.
        if (field.key == campaign::FieldKey::xp) {
            field.text = "50";
        }
        if (field.key == campaign::FieldKey::date) {
            // Replaces the date the form was opened with. It is earlier than the entries already
            // in the journal, and that is no ground for refusal.
            field.text = "2026-12-01";
        }
    }
    // This overload takes no stamp: the date comes out of the form, as does the request. Ana's
    // 2700 - 50 = 2650.
    EXPECT_EQ(campaign::preview(book, form).lines,
              (std::vector<std::string>{"Entrada 5, 2026-12-01: custo de XP",
                                        "  Ana: gasta 50 XP; total 2650 XP, nível 2"}));
    // The name is the first field of the cost form. The refusal then leads with that field's
    // caption, so the user knows which one to correct.
    form.fields.front().text = "Zé";
    EXPECT_EQ(campaign::preview(book, form).refusal, "Nome: não há personagem chamado 'Zé'");
}

// An undo states, in the journal, what it changes for each character in the
// book as it stands: and so does the undo of an undo, while the undo it
// cancels then does nothing.
TEST(UndoChanges, TheJournalSaysWhatEachUndoChanged) {
    // The builder numbers entries from 1 in call order: 3 is the shared award, 5 undoes it and 6
    // undoes that undo. Duda joins at 7 and retires at 8; 9 undoes the retirement and 10 the
    // joining. Inserting a call would shift the numbers that undo is given.
    JournalBuilder journal;
    journal.join("Ana")
        .join("Cida", 9900)
        .story({"Ana", "Cida"}, 1200)
        .story({"Ana"}, 100)
        .undo(3)
        .undo(5)
        .join("Duda", 2700)
        .retire("Duda")
        .undo(8)
        .undo(7);
    std::vector<std::string> lines;
    // The lines are taken after the whole replay, so each undo is worded by the book as it finally
    // stands, not as it stood when the undo was recorded.
    for (const campaign::EntryEffect& effect : campaign::replay(journal.entries()).history) {
        // Only the undos are compared; the other entries' lines would hide what the test is about.
        if (std::holds_alternative<campaign::Undo>(effect.entry.action)) {
            const std::vector<std::string> entry = campaign::texts::entryLines(effect);
            lines.insert(lines.end(), entry.begin(), entry.end());
        }
    }
    // Entry 5 is itself undone, so only its marked heading is left. Entry 6 brings the award back:
    // Ana has the 100 of entry 4 without it and 1300 with it, and Cida goes from 9900 to 11100.
    // Entry 10 takes Duda out altogether, which leaves entry 9 nothing to change.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Entrada 5, 2026-12-17: desfazer a entrada 3 [desfeita]",
                         "Entrada 6, 2026-12-17: desfazer a entrada 5",
                         "  Ana: 100 → 1300 XP, sobe para o nível 2",
                         "  Cida: 9900 → 11100 XP, sobe para o nível 5",
                         // Duda's joining is undone since: in the book as it
                         // stands, undoing her retirement changes nothing.
                         "Entrada 9, 2026-12-17: desfazer a entrada 8",
                         "Entrada 10, 2026-12-17: desfazer a entrada 7",
                         "  Duda: sai da campanha como se nunca tivesse entrado (tinha 2700 XP, "
                         "nível 2)",
                     }));
}

// A store replays only the entries after a kept standing: the undo's
// changes there are the whole replay's.
TEST(UndoChanges, TheTailSaysWhatTheWholeJournalSays) {
    JournalBuilder journal;
    journal.join("Ana").join("Bia", 1000).story({"Ana", "Bia"}, 900).story({"Ana"}, 300);
    // Entries 5 to 9. Entry 6 cancels Ana's 300, 7 cancels the shared 900, 8 is Bia's level loss,
    // and 9 undoes entry 6. A tail therefore has undos of awards, an undo of an undo, and a loss
    // whose size depends on the entries around it.
    journal.story({"Bia"}, 50).undo(4).undo(3).loss("Bia").undo(6);
    const std::vector<campaign::Entry>& entries = journal.entries();
    const Book whole = campaign::replay(entries);
    // The undos reach back to entry 3: the tail may start at 2 or 3.
    for (const std::size_t kept : {std::size_t{1}, std::size_t{2}}) {
        // The standing is made from the first kept entries alone, so it can know nothing of what
        // the tail later undoes.
        const campaign::Standing before = campaign::standingOf(
            campaign::replay(std::span<const campaign::Entry>(entries.data(), kept)));
        // Copied out of the journal because replayTail takes the vector by move, and entries is
        // read again for the next value of kept.
        std::vector<campaign::Entry> tail(entries.begin() + static_cast<std::ptrdiff_t>(kept),
                                          entries.end());
        const Book part = campaign::replayTail(before, std::move(tail));
        // Stops the test on a mismatch, since the loop below reads whole.history at i + kept.
        ASSERT_EQ(part.history.size() + kept, whole.history.size());
        for (std::size_t i = 0; i < part.history.size(); ++i) {
            // Whole effects are compared, not just totals. Position i of the tail is entry i +
            // kept + 1 of the journal: with kept = 2 the first one is entry 3.
            EXPECT_EQ(part.history[i], whole.history[i + kept]) << "entry " << i + kept + 1;
        }
    }
    // Undoing entry 6 restores the 300 of entry 4. The 900 of entry 3 stays cancelled by entry 7,
    // so Ana goes from 0 to 300 and not from 900 to 1200.
    EXPECT_EQ(campaign::texts::entryLines(whole.history.back()),
              (std::vector<std::string>{"Entrada 9, 2026-12-17: desfazer a entrada 6",
                                        "  Ana: 0 → 300 XP, nível 1"}));
}

// A selection is held as an entry number, which stays put while rows move. The row is the number
// of entries less the entry's number: entry 3 of 5 is on row 2.
struct SelectionCase {
    const char* name;
    std::size_t entries;                  // in the book now
    std::optional<std::int64_t> selected; // the entry picked, maybe when the book was shorter
    std::optional<std::size_t> row;       // where it is shown now
    std::optional<std::int64_t> undone;   // what "Desfazer" takes
};

class Selection : public testing::TestWithParam<SelectionCase> {};

TEST_P(Selection, IsAnEntryWhateverItsRow) {
    const SelectionCase& c = GetParam();
    JournalBuilder journal;
    for (std::size_t i = 0; i < c.entries; ++i) {
        // One joining is one entry, and the counter keeps the names apart, since a name already in
        // the party cannot join again.
        journal.join("P" + std::to_string(i));
    }
    const Book book = campaign::replay(journal.entries());
    // journalRowOf takes a plain number, so without a selection the optional must not be
    // dereferenced; no selection means no row.
    EXPECT_EQ(c.selected ? campaign::journalRowOf(book, *c.selected) : std::nullopt, c.row);
    // undoTargetOf takes the optional itself and answers for both cases: no selection, and one the
    // book does not hold.
    EXPECT_EQ(campaign::undoTargetOf(book, c.selected), c.undone);
    if (c.row) {
        // The way back from the row must give the entry that was selected. A case with a row
        // always has a selection, so the dereference holds.
        EXPECT_EQ(campaign::journalEntryNumber(book, *c.row), *c.selected);
    }
}

// The last three select numbers the book lacks: 3 where there are only two entries, 0 where
// numbering starts at 1, and 1 in an empty book. None of them may fall back to a neighbouring
// entry.
INSTANTIATE_TEST_SUITE_P(
    Journals, Selection,
    testing::Values(SelectionCase{"Newest", 3, 3, 0, 3}, SelectionCase{"Oldest", 3, 1, 2, 1},
                    // Picked as the newest of 3; two more were recorded since (another
                    // tab, the command line): the same entry, two rows down.
                    SelectionCase{"JournalGrew", 5, 3, 2, 3},
                    SelectionCase{"NoSelection", 3, std::nullopt, std::nullopt, std::nullopt},
                    // Another, shorter campaign was opened under the selection.
                    SelectionCase{"NotInThisBook", 2, 3, std::nullopt, std::nullopt},
                    SelectionCase{"Zero", 2, 0, std::nullopt, std::nullopt},
                    SelectionCase{"Empty", 0, 1, std::nullopt, std::nullopt}),
    ParamName());

TEST(Announcement, LevelChangesLeadAndThePartyTableMarksThem) {
    JournalBuilder journal;
    // The award lifts all three by a level: Ana to 3900 (level 3), Bia to 1200 (level 2) and Cida
    // to 11100 (level 5). Undoing it as entry 5 takes each one down again.
    journal.join("Ana", 2700).join("Bia").join("Cida", 9900).story({"Ana", "Bia", "Cida"}, 1200);
    journal.undo(4);
    const Book book = campaign::replay(journal.entries());
    // A level change comes first, one sentence for each character, then the confirmation, then the
    // entry's lines as the journal words them.
    EXPECT_EQ(campaign::announcementText(book, 5),
              "Ana desce para o nível 2. Bia desce para o nível 1. Cida desce para o nível 4.\n"
              "Registrada a entrada 5.\n"
              "Entrada 5, 2026-12-17: desfazer a entrada 4\n"
              "  Ana: 3900 → 2700 XP, desce para o nível 2\n"
              "  Bia: 1200 → 0 XP, desce para o nível 1\n"
              "  Cida: 11100 → 9900 XP, desce para o nível 4");
    // An older entry can be announced too. Ana's joining changes nobody's level, so no sentence
    // leads, and the text starts with the confirmation.
    EXPECT_EQ(campaign::announcementText(book, 1),
              "Registrada a entrada 1.\nEntrada 1, 2026-12-17: novo personagem\n"
              "  Ana: entra na campanha com 2700 XP, nível 2");
    // The book ends at entry 5; a number beyond it gives an empty text instead of an error.
    EXPECT_EQ(campaign::announcementText(book, 6), "");

    std::vector<campaign::LevelShift> shifts;
    for (const campaign::CharacterRow& row : campaign::characterRows(book)) {
        shifts.push_back(row.shift);
    }
    // The marks come from the newest entry, the undo, which moved all three down. Expecting a
    // vector of three also checks the number of rows.
    EXPECT_EQ(shifts, std::vector<campaign::LevelShift>(3, campaign::LevelShift::down));
    EXPECT_EQ(campaign::levelShiftMark(campaign::LevelShift::down), "▼");

    // The next entry clears the marks but for whom it moves.
    journal.story({"Bia"}, 1000);
    // The rows of the longer journal are collected afresh; without this the three old marks would
    // stay in front.
    shifts.clear();
    for (const campaign::CharacterRow& row :
         campaign::characterRows(campaign::replay(journal.entries()))) {
        shifts.push_back(row.shift);
    }
    // Bia goes from 0 to 1000 XP and so to level 2. Ana and Cida lose the mark the undo gave them,
    // since entry 6 does not touch them. The order is that of joining.
    EXPECT_EQ(shifts, (std::vector<campaign::LevelShift>{campaign::LevelShift::none,
                                                         campaign::LevelShift::up,
                                                         campaign::LevelShift::none}));
}

TEST(Forms, EveryRecordingTakesADateAndAnUndoHasItsForm) {
    const Book book = party();
    for (const campaign::Command command :
         {campaign::Command::join, campaign::Command::retire, campaign::Command::encounter,
          campaign::Command::storyAward, campaign::Command::cost, campaign::Command::levelLoss,
          campaign::Command::undo}) {
        const campaign::CommandForm form = campaign::commandForm(command, book, "2026-12-18");
        // The date given on opening the form is what the field starts with, for each of the seven
        // commands.
        EXPECT_EQ(campaign::fieldOf(form, campaign::FieldKey::date).text, "2026-12-18");
    }
    // The entry to undo is filled in from the number given, which is an entry and not a row.
    campaign::CommandForm undo = campaign::undoForm(book, 2, "2026-12-18");
    EXPECT_EQ(undo.title, "Desfazer entrada");
    // The date is the last field of the undo form; a field added behind it would make this line
    // change the wrong one.
    undo.fields.back().text = "2026-12-02";
    const campaign::FormCommand command = campaign::formCommand(undo);
    // std::get throws when the form was turned into another kind of request, so this also checks
    // the type.
    EXPECT_EQ(std::get<campaign::UndoRequest>(command.request).entry, "2");
    // The date typed over the proposed one ends up in the stamp, apart from the request.
    EXPECT_EQ(command.stamp.date, "2026-12-02");
}

} // namespace
