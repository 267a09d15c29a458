// What a recording form shows on every change, on a campaign of 10,000
// entries and 12 characters held as a book: the preview of a story award,
// of an undo of a recent entry and of an old one, beside the undo itself
// (decided on the same book, as the window and the page record it).

#include "campaign/book.hpp"
#include "campaign/commands.hpp"
#include "campaign/preview.hpp"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// 12 characters, then encounters, story awards, costs and undos in turn.
campaign::Book twelveCharacters() {
    std::vector<campaign::Entry> entries;
    const auto add = [&](campaign::Action action) {
        entries.push_back({.number = static_cast<std::int64_t>(entries.size()) + 1,
                           .date = "2026-12-17",
                           .note = "sessão de sexta",
                           .action = std::move(action)});
    };
    std::vector<std::string> party;
    for (int i = 0; i < 12; ++i) {
        party.push_back("Personagem " + std::to_string(i + 1));
        add(campaign::Join{.name = party.back(), .xp = 0});
    }
    while (entries.size() < 10000) {
        const std::size_t turn = entries.size() % 4;
        if (turn == 0) {
            add(campaign::EncounterAward{.foes = {{.quantity = 2, .challengeRating = 3},
                                                  {.quantity = 1, .challengeRating = 5}},
                                         .present = party,
                                         .allies = 0,
                                         .divisor = 12,
                                         .multiplier = 1});
        } else if (turn == 1) {
            add(campaign::StoryAward{.names = {party[entries.size() % 12]}, .xp = 150});
        } else if (turn == 2) {
            add(campaign::XpCost{.name = party[entries.size() % 12], .xp = 0});
        } else {
            add(campaign::Undo{.target = static_cast<std::int64_t>(entries.size()) - 1});
        }
    }
    return campaign::replay(std::move(entries));
}

const campaign::Book& book() {
    static const campaign::Book made = twelveCharacters();
    return made;
}

const campaign::Stamp stamp{.date = "2026-12-18", .note = {}};

// An encounter entry of the journal: recent, or among the first.
campaign::UndoRequest undoOf(std::int64_t target) {
    if (!std::holds_alternative<campaign::EncounterAward>(
            book().history.at(static_cast<std::size_t>(target - 1)).entry.action)) {
        throw std::logic_error("not an encounter");
    }
    return {.entry = std::to_string(target)};
}

void previewOf(benchmark::State& state, const campaign::Request& request) {
    for (auto _ : state) {
        const campaign::Preview preview = campaign::preview(book(), request, stamp);
        if (preview.refused()) {
            state.SkipWithError(preview.refusal.c_str());
            break;
        }
        benchmark::DoNotOptimize(preview.lines.data());
    }
}

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_PreviewStoryAwardOn10000(benchmark::State& state) {
    previewOf(state, campaign::StoryRequest{.xp = "100", .names = std::nullopt});
}
BENCHMARK(BM_PreviewStoryAwardOn10000)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_PreviewUndoRecentOn10000(benchmark::State& state) {
    previewOf(state, undoOf(9997));
}
BENCHMARK(BM_PreviewUndoRecentOn10000)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_PreviewUndoOldOn10000(benchmark::State& state) {
    previewOf(state, undoOf(13));
}
BENCHMARK(BM_PreviewUndoOldOn10000)->Unit(benchmark::kMillisecond);

// The undo itself, as a front end records it on the book it holds.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_RecordUndoRecentOn10000(benchmark::State& state) {
    const campaign::UndoRequest undo = undoOf(9997);
    for (auto _ : state) {
        benchmark::DoNotOptimize(campaign::decideOn(book(), undo, stamp).effect.changes.data());
    }
}
BENCHMARK(BM_RecordUndoRecentOn10000)->Unit(benchmark::kMillisecond);

} // namespace
