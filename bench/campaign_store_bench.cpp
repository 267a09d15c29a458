// A campaign of 10,000 entries and 8 characters in its SQLite file: opened
// and replayed, and one more entry recorded, durable write included, as the
// command line records it (from the kept standing) and as a caller that
// decides on the whole journal does (the window's forms).

#include "campaign/book.hpp"
#include "campaign/commands.hpp"
#include "storage/sqlite_store.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The file campaign_maker wrote, named by CAMPAIGN_BENCH_FILE.
std::filesystem::path campaignFile() {
    const char* file = std::getenv("CAMPAIGN_BENCH_FILE");
    return file != nullptr ? file : "campanha-bench.sqlite";
}

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_OpenAndReplay(benchmark::State& state) {
    const std::filesystem::path file = campaignFile();
    for (auto _ : state) {
        storage::SqliteStore store(file);
        const campaign::Book book = campaign::replay(store.entries());
        benchmark::DoNotOptimize(book.characters.data());
    }
}
BENCHMARK(BM_OpenAndReplay)->Unit(benchmark::kMillisecond);

const campaign::Request storyAward = campaign::StoryRequest{"1", std::nullopt};
const campaign::Stamp stamp{"2026-12-17", ""};

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_RecordStoryAward(benchmark::State& state) {
    const std::filesystem::path file = campaignFile();
    for (auto _ : state) {
        storage::SqliteStore store(file);
        const campaign::Step step = store.record(storyAward, stamp);
        benchmark::DoNotOptimize(step.effect.entry.number);
    }
}
BENCHMARK(BM_RecordStoryAward)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_RecordStoryAwardOnTheJournal(benchmark::State& state) {
    const std::filesystem::path file = campaignFile();
    const campaign::Request& request = storyAward;
    for (auto _ : state) {
        storage::SqliteStore store(file);
        const campaign::Entry entry =
            store.record([&](const std::vector<campaign::Entry>& journal) {
                return campaign::decide(journal, request, stamp);
            });
        benchmark::DoNotOptimize(entry.number);
    }
}
BENCHMARK(BM_RecordStoryAwardOnTheJournal)->Unit(benchmark::kMillisecond);

} // namespace
