// The campaign window with a campaign of 10,000 entries and 8 characters:
// how long opening the file takes until the window is painted, how long
// the view alone takes to show a book already replayed (which should fit in
// one frame of 16 ms after loading), and how long the window is busy each
// time another program records an entry, each time it asks whether one
// did, and each time it records one itself.
#include "campaign/book.hpp"
#include "campaign/command_form.hpp"
#include "storage/sqlite_store.hpp"
#include "ui/campaign_window.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int characters = 8;
constexpr int entries = 10000;

// Eight characters join, then story awards to all of them, with notes.
std::vector<campaign::Entry> longJournal() {
    std::vector<campaign::Entry> journal;
    std::vector<std::string> names;
    for (int i = 1; i <= characters; ++i) {
        names.push_back("Personagem " + std::to_string(i));
        journal.push_back({.number = i,
                           .date = "2026-12-17",
                           .note = {},
                           .action = campaign::Join{.name = names.back(), .xp = 0}});
    }
    for (int number = characters + 1; number <= entries; ++number) {
        journal.push_back({.number = number,
                           .date = "2026-12-17",
                           .note = "Sessão " + std::to_string(number),
                           .action = campaign::StoryAward{.names = names, .xp = 37}});
    }
    return journal;
}

struct LongCampaign {
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("campanha.sqlite"));

    LongCampaign() { storage::SqliteStore(path.toStdString()).importEntries(longJournal()); }
};

// What a frame does: the layout the new rows ask for, then the paint.
void paint(const tallyforge::CampaignWindow& window) {
    QCoreApplication::processEvents();
    window.charactersView()->viewport()->repaint();
    window.journalView()->viewport()->repaint();
}

// cppcheck-suppress constParameterCallback
void BM_CampaignWindowOpensLongCampaign(benchmark::State& state) {
    const LongCampaign campaign;
    for (auto _ : state) {
        tallyforge::CampaignWindow window(campaign.path);
        window.show();
        paint(window);
    }
}
BENCHMARK(BM_CampaignWindowOpensLongCampaign)->Unit(benchmark::kMillisecond);

// The view's own part, after the file is read and replayed: the models take
// the book and the visible rows are painted.
void BM_CampaignViewShowsReplayedBook(benchmark::State& state) {
    const LongCampaign campaign;
    tallyforge::CampaignWindow window(campaign.path);
    window.show();
    paint(window);
    QElapsedTimer loading;
    loading.start();
    const auto book = std::make_shared<const campaign::Book>(
        campaign::replay(storage::SqliteStore(campaign.path.toStdString()).entries()));
    state.counters["read_and_replay_ms"] = static_cast<double>(loading.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        window.showBook(book);
        paint(window);
    }
    state.counters["rows"] = window.journalView()->model()->rowCount();
}
BENCHMARK(BM_CampaignViewShowsReplayedBook)->Unit(benchmark::kMillisecond);

// The journal read again, replayed and painted on the GUI thread, as after
// the window's own recording. Another writer's entry is read and replayed in
// a worker: the window then spends only BM_CampaignViewShowsReplayedBook.
// cppcheck-suppress constParameterCallback
void BM_CampaignWindowShowsAnotherWritersEntry(benchmark::State& state) {
    const LongCampaign campaign;
    tallyforge::CampaignWindow window(campaign.path);
    window.show();
    paint(window);
    storage::SqliteStore other(campaign.path.toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        other.record([](const std::vector<campaign::Entry>& journal) {
            return campaign::Entry{.number = static_cast<std::int64_t>(journal.size()) + 1,
                                   .date = "2026-12-17",
                                   .note = "linha de comando",
                                   .action =
                                       campaign::StoryAward{.names = {"Personagem 1"}, .xp = 1}};
        });
        state.ResumeTiming();
        window.reload();
        paint(window);
    }
}
BENCHMARK(BM_CampaignWindowShowsAnotherWritersEntry)->Unit(benchmark::kMillisecond);

// A story award recorded through the window's form, until the window has
// painted it: the form decided, the entry written with its durable commit,
// the view brought up to date.
// cppcheck-suppress constParameterCallback
void BM_CampaignWindowRecordsStoryAward(benchmark::State& state) {
    const LongCampaign campaign;
    tallyforge::CampaignWindow window(campaign.path);
    window.show();
    paint(window);
    for (auto _ : state) {
        campaign::CommandForm form =
            campaign::commandForm(campaign::Command::storyAward, window.book(), "2026-12-18");
        for (campaign::FormField& field : form.fields) {
            if (field.key == campaign::FieldKey::xp) {
                field.text = std::string(1, '1'); // not "1": GCC 12 warns falsely (-Wrestrict)
            }
        }
        window.record(form);
        paint(window);
    }
}
BENCHMARK(BM_CampaignWindowRecordsStoryAward)->Unit(benchmark::kMillisecond);

// The look the window takes at every touch of the file and every return to
// the window, when nothing new was committed.
// cppcheck-suppress constParameterCallback
void BM_CampaignStoreAsksForOthersCommits(benchmark::State& state) {
    const LongCampaign campaign;
    storage::SqliteStore store(campaign.path.toStdString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.othersVersion());
    }
}
BENCHMARK(BM_CampaignStoreAsksForOthersCommits)->Unit(benchmark::kMicrosecond);

} // namespace
