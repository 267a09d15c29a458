// The progression chart once a campaign is shown: the core's SVG for 10,000
// entries and 8 characters (a night of 25 entries a week), then drawn by the
// window's chart view at the panel's size, until it has painted. One frame
// is 16 ms.
#include "campaign/book.hpp"
#include "ui/progress_chart_view.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int characters = 8;
constexpr int entries = 10000;
constexpr int entriesPerNight = 25;

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// A date `weeks` weeks after 2020-01-01, in months of 28 days: only the
// order of the dates matters to the chart.
std::string nightDate(int weeks) {
    const int day = weeks * 7;
    return std::to_string(2020 + day / 336) + "-" + twoDigits(1 + day % 336 / 28) + "-" +
           twoDigits(1 + day % 28);
}

campaign::Book longCampaign() {
    std::vector<campaign::Entry> journal;
    std::vector<std::string> party;
    const auto add = [&](campaign::Action action) {
        const int number = static_cast<int>(journal.size()) + 1;
        journal.push_back({.number = number,
                           .date = nightDate(number / entriesPerNight),
                           .note = {},
                           .action = std::move(action)});
    };
    for (int i = 1; i <= characters; ++i) {
        party.push_back("Personagem " + std::to_string(i));
        add(campaign::Join{.name = party.back(), .xp = 0});
    }
    while (journal.size() < entries) {
        if (journal.size() % 3 == 0) {
            add(campaign::EncounterAward{.foes = {{.quantity = 1, .challengeRating = 1}},
                                         .present = party,
                                         .allies = 0,
                                         .divisor = characters,
                                         .multiplier = 1});
        } else {
            add(campaign::StoryAward{.names = {party.at(journal.size() % characters)}, .xp = 40});
        }
    }
    return campaign::replay(std::move(journal));
}

void BM_ProgressChartShownOn10000(benchmark::State& state) {
    const campaign::Book book = longCampaign();
    tallyforge::ProgressChartView view;
    view.resize(480, 360);
    view.show();
    for (auto _ : state) {
        view.setBook(book);
        view.repaint();
    }
    state.counters["svg_bytes"] = static_cast<double>(view.svg().size());
}
BENCHMARK(BM_ProgressChartShownOn10000)->Unit(benchmark::kMillisecond);

} // namespace
