/*
 * Builds the chart's data in passes over the book. `readBook` gathers each point and the nights'
 * ends, `setAxes` fits the axes to them, and then the level lines, night labels and points are
 * thinned to what can be told apart on the drawing. Thinning measures distances with `xOf` and the
 * frame, so the axes must be set first. Series, full points and the totals of a night share one
 * index.
 */
#include "campaign/progress_chart.hpp"

#include "campaign/levels.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace campaign {
namespace {

// Closer than these, two labels would overlap (a date is some 62 units wide
// at the chart's type size, a level's label 12 high).
constexpr double nightLabelGap = 84;
constexpr double levelLabelGap = 16;

// Every point of every series, and every night's end, before any is left out.
struct FullChart {
    std::vector<std::vector<ChartPoint>> points;
    std::vector<NightMark> nights;
};

FullChart readBook(const Book& book, ProgressChart& chart) {
    // The keys view the names in chart.series, which must not grow or be reordered while the map
    // is in use.
    std::unordered_map<std::string_view, std::size_t> index;
    for (const ChartSeries& series : chart.series) {
        index.emplace(series.name, index.size());
    }
    FullChart full;
    full.points.resize(chart.series.size());
    // Running totals, carried from entry to entry; nullopt until a character's first change.
    std::vector<std::optional<Xp>> totals(chart.series.size());
    const std::vector<EntryEffect>& history = book.history;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const EntryEffect& effect = history[i];
        // An undo's changes say what it took back, from totals the chart
        // never shows: the entries after it carry the book's own totals.
        if (std::holds_alternative<Undo>(effect.entry.action)) {
            continue;
        }
        for (const Change& change : effect.changes) {
            const auto found = index.find(change.name);
            if (found == index.end()) {
                continue;
            }
            const bool retire = std::holds_alternative<Retire>(effect.entry.action);
            full.points[found->second].push_back(
                {.entry = effect.entry.number,
                 .xp = change.total,
                 .levelChange = change.levelAfter != change.levelBefore});
            // A retiring character still gets its last point on the line, but has no total in a
            // night marked from this entry on.
            totals[found->second] = retire ? std::nullopt : std::optional<Xp>(change.total);
            if (retire) {
                chart.series[found->second].retiredAt = effect.entry.number;
            }
        }
        // The end of the history is tested first, so history[i + 1] is never read past it. The
        // mark takes a copy of `totals`, which later entries go on changing.
        if (i + 1 == history.size() || history[i + 1].entry.date != effect.entry.date) {
            full.nights.push_back(
                {.entry = effect.entry.number, .date = effect.entry.date, .totals = totals});
        }
    }
    return full;
}

void setAxes(ProgressChart& chart, const FullChart& full, std::int64_t entries) {
    chart.lastEntry = std::max<std::int64_t>(entries, 1);
    chart.firstEntry = chart.lastEntry;
    Xp least = maxXp;
    Xp most = 0;
    for (const std::vector<ChartPoint>& points : full.points) {
        if (!points.empty()) {
            chart.firstEntry = std::min(chart.firstEntry, points.front().entry);
        }
        for (const ChartPoint& point : points) {
            least = std::min(least, point.xp);
            most = std::max(most, point.xp);
        }
    }
    // Without points, `least` is still maxXp and `most` 0; this brings both to 0, and the axis
    // runs from 0 to 1000, the threshold of level 2.
    least = std::min(least, most);
    // Keeps the x axis at least one entry wide, as `xOf` divides by its width. A sole point on
    // entry 5 of 5 gives an axis from 4 to 5.
    if (chart.firstEntry == chart.lastEntry) {
        chart.firstEntry = std::max<std::int64_t>(chart.lastEntry - 1, 0);
    }
    // Totals from 2500 to 7000 give 1000 (level 2) to 10000 (level 5). The upper bound is always
    // the higher, so `yOf` never divides by zero.
    chart.low = xpForLevel(levelForXp(least));
    chart.high = xpForLevel(levelForXp(most) + 1);
}

// The thresholds from the lowest up, each far enough above the last kept.
void chooseLevels(ProgressChart& chart) {
    const double plotHeight = chart.frame.plotBottom - chart.frame.plotTop;
    // The label gap in XP, rounded up. On the 320 units of the default frame, an axis from 0 to
    // 190000 needs 9500 between labels.
    const auto gap = static_cast<Xp>(
        std::ceil(static_cast<double>(chart.high - chart.low) * levelLabelGap / plotHeight));
    for (std::int64_t level = levelForXp(chart.low); xpForLevel(level) <= chart.high;) {
        chart.levels.push_back({.level = level, .xp = xpForLevel(level)});
        const Xp next = xpForLevel(level) + gap;
        std::int64_t following = levelForXp(next);
        // `levelForXp` rounds down, so step up unless `next` is itself a threshold. With a gap of
        // 9500, level 1 is followed by level 5 (10000), since level 4 (6000) is too near.
        following += xpForLevel(following) < next ? 1 : 0;
        level = std::max(following, level + 1);
    }
}

void chooseNights(ProgressChart& chart, std::vector<NightMark>&& nights) {
    // These nights would fall left of the plot, as when the one character shown joined late.
    std::erase_if(nights, [&](const NightMark& night) { return night.entry < chart.firstEntry; });
    if (nights.empty()) {
        return;
    }
    const double last = chart.xOf(nights.back().entry);
    std::optional<double> kept;
    for (std::size_t i = 0; i + 1 < nights.size(); ++i) {
        const double x = chart.xOf(nights[i].entry);
        // The last night is always labelled, so the others must leave room for it as well as for
        // the one kept before. Of nights at 100, 150, 200 and 260, only 100 and 260 stay.
        if ((!kept || x - *kept >= nightLabelGap) && last - x >= nightLabelGap) {
            chart.nights.push_back(std::move(nights[i]));
            kept = x;
        }
    }
    chart.nights.push_back(std::move(nights.back()));
}

// The points of one pixel column that shape the line there: at most six,
// however many entries fall in it (a character drained and restored night
// after night still marks where its level first and last changed).
void keepColumn(std::span<const ChartPoint> column, std::vector<ChartPoint>& kept) {
    // Among equal totals this gives the first lowest and the last highest. The column must not be
    // empty, which `decimated` ensures.
    const auto [lowest, highest] =
        std::minmax_element(column.begin(), column.end(),
                            [](const ChartPoint& a, const ChartPoint& b) { return a.xp < b.xp; });
    const auto changes = [](const ChartPoint& point) {
        return point.levelChange;
    };
    const auto firstChange = std::find_if(column.begin(), column.end(), changes);
    const auto lastChange = std::find_if(column.rbegin(), column.rend(), changes);
    // One pass with all the tests together keeps the points in order and adds a point only once,
    // even if it is both first and lowest.
    for (auto point = column.begin(); point != column.end(); ++point) {
        // The base of a reverse iterator is one past the element it stands for, hence the step
        // back; rend() means no level changed.
        if (point == column.begin() || point + 1 == column.end() || point == lowest ||
            point == highest || point == firstChange ||
            (lastChange != column.rend() && point == lastChange.base() - 1)) {
            kept.push_back(*point);
        }
    }
}

std::vector<ChartPoint> decimated(const ProgressChart& chart, std::vector<ChartPoint>&& points) {
    std::vector<ChartPoint> kept;
    std::size_t start = 0;
    // Runs one past the last point to close the final column. With 1424 entries across 712 units,
    // each column takes two entries.
    for (std::size_t i = 1; i <= points.size(); ++i) {
        if (i == points.size() ||
            std::floor(chart.xOf(points[i].entry)) != std::floor(chart.xOf(points[start].entry))) {
            keepColumn(std::span(points).subspan(start, i - start), kept);
            start = i;
        }
    }
    return kept;
}

} // namespace

double ProgressChart::xOf(std::int64_t entry) const {
    return frame.plotLeft + static_cast<double>(entry - firstEntry) *
                                (frame.plotRight - frame.plotLeft) /
                                static_cast<double>(lastEntry - firstEntry);
}

double ProgressChart::yOf(Xp xp) const {
    // SVG's y grows downwards, so `low` sits at plotBottom. On an axis from 0 to 10000, 2500 XP is
    // at 336 - 80 = 256.
    return frame.plotBottom - static_cast<double>(xp - low) * (frame.plotBottom - frame.plotTop) /
                                  static_cast<double>(high - low);
}

ProgressChart progressChart(const Book& book, const std::optional<std::string>& only) {
    ProgressChart chart;
    for (const Character& character : book.characters) {
        // A name that matches nobody leaves no series, and the chart comes out with axes but no
        // lines.
        if (!only || character.name == *only) {
            chart.series.push_back({.name = character.name,
                                    .adjustment = character.adjustment,
                                    .points = {},
                                    .retiredAt = {}});
        }
    }
    FullChart full = readBook(book, chart);
    setAxes(chart, full, static_cast<std::int64_t>(book.history.size()));
    chooseLevels(chart);
    chooseNights(chart, std::move(full.nights));
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        chart.series[i].points = decimated(chart, std::move(full.points[i]));
    }
    return chart;
}

} // namespace campaign
