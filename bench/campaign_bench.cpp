// The campaign core on a journal of 10,000 entries and 8 characters, the size
// the front ends must open within a frame: replay, the page reading its
// stored journal and recording one entry on the book it holds, one command
// decided on the journal alone (a replay), the JSON export and import, and
// one entry's row read back.

#include "campaign/book.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/commands.hpp"
#include "campaign/entry_json.hpp"
#include "web/campaign_page.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// 8 characters, then encounters, story awards, costs and undos in turn.
std::vector<campaign::Entry> bigJournal() {
    std::vector<campaign::Entry> entries;
    const auto add = [&](campaign::Action action) {
        entries.push_back({.number = static_cast<std::int64_t>(entries.size()) + 1,
                           .date = "2026-12-17",
                           .note = "sessão de sexta, a masmorra do rei",
                           .action = std::move(action)});
    };
    std::vector<std::string> party;
    for (int i = 0; i < 8; ++i) {
        party.push_back("Personagem " + std::to_string(i + 1));
        add(campaign::Join{.name = party.back(), .xp = 0});
    }
    while (entries.size() < 10000) {
        const std::size_t turn = entries.size() % 4;
        if (turn == 0) {
            add(campaign::EncounterAward{.foes = {{.quantity = 2, .challengeRating = 3},
                                                  {.quantity = 1, .challengeRating = 5}},
                                         .present = party,
                                         .allies = 1,
                                         .divisor = 9,
                                         .multiplier = 1});
        } else if (turn == 1) {
            add(campaign::StoryAward{.names = {party[entries.size() % 8]}, .xp = 150});
        } else if (turn == 2) {
            add(campaign::XpCost{.name = party[entries.size() % 8], .xp = 0});
        } else {
            add(campaign::Undo{.target = static_cast<std::int64_t>(entries.size()) - 1});
        }
    }
    return entries;
}

const std::vector<campaign::Entry>& journal() {
    static const std::vector<campaign::Entry> entries = bigJournal();
    return entries;
}

// The journal as the browser's database hands it to the page: the entries'
// numbers comma-separated, their texts one a line.
struct Stored {
    std::string numbers;
    std::string texts;
};

const Stored& stored() {
    static const Stored rows = [] {
        Stored made;
        for (const campaign::Entry& entry : journal()) {
            if (!made.numbers.empty()) {
                made.numbers += ',';
                made.texts += '\n';
            }
            made.numbers.append(std::to_string(entry.number));
            made.texts.append(campaign::entryToJson(entry));
        }
        return made;
    }();
    return rows;
}

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_Replay10000(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(campaign::replay(std::span<const campaign::Entry>(journal())));
    }
}
BENCHMARK(BM_Replay10000)->Unit(benchmark::kMillisecond);

// As a front end that reads the journal only to show it: entries moved in.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_ReplayMoved10000(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<campaign::Entry> entries = journal();
        state.ResumeTiming();
        benchmark::DoNotOptimize(campaign::replay(std::move(entries)));
    }
}
BENCHMARK(BM_ReplayMoved10000)->Unit(benchmark::kMillisecond);

// The page opening its campaign: the stored entries' numbers and texts, as
// the browser's database answers them, read and replayed by the page's core.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_PageReadsStored10000(benchmark::State& state) {
    for (auto _ : state) {
        web::CampaignPage page;
        page.addEntries(stored().numbers, stored().texts);
        benchmark::DoNotOptimize(page.entryCount());
    }
}
BENCHMARK(BM_PageReadsStored10000)->Unit(benchmark::kMillisecond);

// The page recording a story award to one character: the filled form
// decided, and the entry, once the browser has stored it, taken into the
// book the view shows.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_PageRecordsStoryAwardOn10000(benchmark::State& state) {
    web::CampaignPage page;
    page.addEntries(stored().numbers, stored().texts);
    const std::string form =
        R"({"command":"storyAward","fields":[{"key":"xp","text":"1"},)"
        R"({"key":"recipients","options":["Personagem 1"],"checked":[true]}]})";
    for (auto _ : state) {
        const std::string answer = page.decide(form, "2026-12-18");
        // The entry as the page stores it and hands it back.
        const std::size_t text = answer.find(R"("text":")") + 8;
        const std::string quoted = answer.substr(text, answer.find(R"("}])", text) - text);
        std::string unescaped;
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            unescaped += quoted[i] == '\\' ? quoted[++i] : quoted[i];
        }
        page.addEntries(std::to_string(page.entryCount() + 1), unescaped);
    }
}
BENCHMARK(BM_PageRecordsStoryAwardOn10000)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_DecideStoryAwardOn10000(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            campaign::decide(journal(), campaign::StoryRequest{.xp = "100", .names = std::nullopt},
                             {.date = "2026-12-18", .note = ""}));
    }
}
BENCHMARK(BM_DecideStoryAwardOn10000)->Unit(benchmark::kMillisecond);

void BM_ExportJson10000(benchmark::State& state) {
    for (auto _ : state) {
        const std::string text = campaign::exportJson(journal());
        state.counters["bytes"] = static_cast<double>(text.size());
    }
}
BENCHMARK(BM_ExportJson10000)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_ImportJson10000(benchmark::State& state) {
    const std::string text = campaign::exportJson(journal());
    for (auto _ : state) {
        benchmark::DoNotOptimize(campaign::importJson(text));
    }
}
BENCHMARK(BM_ImportJson10000)->Unit(benchmark::kMillisecond);

void BM_RowsReadBack10000(benchmark::State& state) {
    std::vector<std::string> rows(journal().size());
    std::transform(journal().begin(), journal().end(), rows.begin(), campaign::entryToJson);
    for (auto _ : state) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            benchmark::DoNotOptimize(
                campaign::entryFromJson(static_cast<std::int64_t>(i + 1), rows[i]));
        }
    }
}
BENCHMARK(BM_RowsReadBack10000)->Unit(benchmark::kMillisecond);

} // namespace
