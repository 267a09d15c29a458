// The window's preview on every change of a form, on a campaign of 10,000
// entries and 12 characters: a keystroke in the story award's XP, in the
// encounter's foes, and in the undo's entry (an undo's check replays the
// journal), each until the form has painted the new preview. One frame is
// 16 ms.
#include "campaign/book.hpp"
#include "campaign/command_form.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"
#include "ui/command_dialog.hpp"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int characters = 12;
constexpr int entries = 10000;

// Twelve characters join, then encounters, story awards, costs and undos in turn.
std::vector<campaign::Entry> twelveCharacters() {
    std::vector<campaign::Entry> journal;
    const auto add = [&](campaign::Action action) {
        journal.push_back({.number = static_cast<std::int64_t>(journal.size()) + 1,
                           .date = "2026-12-17",
                           .note = "sessão de sexta",
                           .action = std::move(action)});
    };
    std::vector<std::string> party;
    for (int i = 1; i <= characters; ++i) {
        party.push_back("Personagem " + std::to_string(i));
        add(campaign::Join{.name = party.back(), .xp = 0});
    }
    while (journal.size() < entries) {
        const std::size_t turn = journal.size() % 4;
        if (turn == 0) {
            add(campaign::EncounterAward{.foes = {{.quantity = 2, .challengeRating = 3}},
                                         .present = party,
                                         .allies = 0,
                                         .divisor = characters,
                                         .multiplier = 1});
        } else if (turn == 1) {
            add(campaign::StoryAward{.names = {party[journal.size() % characters]}, .xp = 150});
        } else if (turn == 2) {
            add(campaign::XpCost{.name = party[journal.size() % characters], .xp = 0});
        } else {
            add(campaign::Undo{.target = static_cast<std::int64_t>(journal.size()) - 1});
        }
    }
    return journal;
}

struct LongCampaign {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("campanha.sqlite"));

    LongCampaign() { storage::SqliteStore(path.toStdString()).importEntries(twelveCharacters()); }
};

// Types into `key`'s field of the form of `command`, one text after another
// in turn, each until the form is painted.
void typeInForm(benchmark::State& state, campaign::Command command, campaign::FieldKey key,
                const std::array<QString, 2>& texts) {
    const LongCampaign campaign;
    tallyforge::CampaignWindow window(campaign.path);
    window.show();
    // The undo opens on the journal's current entry, the newest.
    tallyforge::CommandDialog* form =
        command == campaign::Command::undo ? window.undoSelected() : window.openForm(command);
    auto* field = qobject_cast<QLineEdit*>(form->control(key));
    if (field == nullptr) {
        state.SkipWithError("no such field");
        return;
    }
    QCoreApplication::processEvents();
    std::size_t turn = 0;
    for (auto _ : state) {
        field->setText(texts.at(turn++ % texts.size()));
        form->repaint();
    }
    if (!form->findChild<QWidget*>(QStringLiteral("RecordButton"))->isEnabled()) {
        state.SkipWithError("the form is refused");
    }
}

void BM_FormPreviewStoryAwardOn10000(benchmark::State& state) {
    typeInForm(state, campaign::Command::storyAward, campaign::FieldKey::xp,
               {QStringLiteral("100"), QStringLiteral("1000")});
}
BENCHMARK(BM_FormPreviewStoryAwardOn10000)->Unit(benchmark::kMillisecond);

void BM_FormPreviewEncounterOn10000(benchmark::State& state) {
    typeInForm(state, campaign::Command::encounter, campaign::FieldKey::foes,
               {QStringLiteral("2:3, 1:5"), QStringLiteral("2:3, 1:6")});
}
BENCHMARK(BM_FormPreviewEncounterOn10000)->Unit(benchmark::kMillisecond);

// Encounters among the last entries, as an undo usually takes; and among
// the first, whose check replays the whole journal after them.
void BM_FormPreviewUndoRecentOn10000(benchmark::State& state) {
    typeInForm(state, campaign::Command::undo, campaign::FieldKey::entry,
               {QStringLiteral("9997"), QStringLiteral("9993")});
}
BENCHMARK(BM_FormPreviewUndoRecentOn10000)->Unit(benchmark::kMillisecond);

void BM_FormPreviewUndoOldOn10000(benchmark::State& state) {
    typeInForm(state, campaign::Command::undo, campaign::FieldKey::entry,
               {QStringLiteral("13"), QStringLiteral("17")});
}
BENCHMARK(BM_FormPreviewUndoOldOn10000)->Unit(benchmark::kMillisecond);

} // namespace
