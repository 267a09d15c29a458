#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "textbox/output_box.hpp"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

namespace {

// A party of mixed levels against foe rows of every kind: whole ratings
// around the party's levels and beyond, fractions, assorted quantities.
award::EncounterTexts encounter(std::size_t characters, std::size_t foeRows) {
    award::EncounterTexts texts;
    for (std::size_t i = 0; i < characters; ++i) {
        texts.party.push_back(std::to_string(1 + i * 7 % 30));
    }
    for (std::size_t i = 0; i < foeRows; ++i) {
        const std::string rating =
            i % 5 == 0 ? "1/" + std::to_string(2 + i % 9) : std::to_string(i * 13 % 40);
        texts.foes.push_back({.quantity = std::to_string(1 + i % 12), .challengeRating = rating});
    }
    return texts;
}

// "CALCULAR" or the command line: check every text, then one line per character.
void BM_ListEncounter(benchmark::State& state) {
    const award::EncounterTexts texts = encounter(static_cast<std::size_t>(state.range(0)),
                                                  static_cast<std::size_t>(state.range(1)));
    textbox::OutputBox box;
    const award::DecimalSeparator separator;
    for (auto _ : state) {
        award::listEncounter(texts, box, separator);
        benchmark::DoNotOptimize(box.lineCount());
    }
    state.counters["lines"] = static_cast<double>(box.lineCount());
}
BENCHMARK(BM_ListEncounter)
    ->Args({100, 100})
    ->Args({10'000, 1'000})
    ->Args({10'000, 10'000})
    ->Unit(benchmark::kMillisecond);

// The lines before a fight, as the window and the page recompute them on
// every edit (one frame is 16 ms), and as `dificuldade` prints them.
void BM_DifficultyLines(benchmark::State& state) {
    const award::EncounterTexts texts = encounter(static_cast<std::size_t>(state.range(0)),
                                                  static_cast<std::size_t>(state.range(1)));
    const award::DecimalSeparator separator;
    for (auto _ : state) {
        benchmark::DoNotOptimize(award::liveDifficultyLines(texts.party, texts.foes, separator));
    }
}
BENCHMARK(BM_DifficultyLines)
    ->Args({100, 100})
    ->Args({1'000, 10'000})
    ->Unit(benchmark::kMillisecond);

// Bad input is refused as fast as it is read: a list of a million items (split,
// then refused for its size) and a megabyte pasted into one level.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_RefuseMillionItemParty(benchmark::State& state) {
    std::string list;
    for (int i = 0; i < 1'000'000; ++i) {
        list += "5,";
    }
    textbox::OutputBox box;
    const award::DecimalSeparator separator;
    for (auto _ : state) {
        award::EncounterTexts texts{.party = award::splitList(list),
                                    .foes = {{.challengeRating = "1"}},
                                    .divisor = "",
                                    .multiplier = "1"};
        try {
            award::listEncounter(texts, box, separator);
        } catch (const award::EEncounterError& error) {
            benchmark::DoNotOptimize(error.message().data());
        }
    }
}
BENCHMARK(BM_RefuseMillionItemParty)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_RefuseMegabyteLevel(benchmark::State& state) {
    const award::EncounterTexts texts{.party = {std::string(1 << 20, ' ') + "x"},
                                      .foes = {{.challengeRating = "1"}},
                                      .divisor = "",
                                      .multiplier = "1"};
    textbox::OutputBox box;
    const award::DecimalSeparator separator;
    for (auto _ : state) {
        try {
            award::listEncounter(texts, box, separator);
        } catch (const award::EEncounterError& error) {
            benchmark::DoNotOptimize(error.message().data());
        }
    }
}
BENCHMARK(BM_RefuseMegabyteLevel)->Unit(benchmark::kMillisecond);

} // namespace
