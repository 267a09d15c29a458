#pragma once

#include "campaign/book.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The party's progression as plain data: each character's total XP after the
// entries that changed it, over the journal's entries (the x axis counts
// entries, so a night of many fights is as wide as it was long, and a date
// recorded out of order does not fold the line back), with the nights'
// dates marked. The SVG writer (progress_chart_svg.hpp) only draws it.
namespace campaign {

// The drawing's measures, in SVG user units: one unit is a pixel at full size.
struct ChartFrame {
    double width = 800;
    double plotLeft = 72;
    double plotRight = 784;
    double plotTop = 16;
    double plotBottom = 336;
};

struct ChartPoint {
    std::int64_t entry = 0; // the entry after which
    Xp xp = 0;              // the character's total
    bool levelChange = false;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct ChartSeries {
    std::string name;
    std::int64_t adjustment = 0;    // the character's level adjustment
    std::vector<ChartPoint> points; // in order of entries, the first its joining
    // The entry it left the campaign on; the line stops there.
    std::optional<std::int64_t> retiredAt;
    friend bool operator==(const ChartSeries&, const ChartSeries&) = default;
};

// A night's end: the last entry of a run of entries with one date.
struct NightMark {
    std::int64_t entry = 0;
    std::string date;
    // Each series' total then, nullopt before its joining or after it left.
    std::vector<std::optional<Xp>> totals;
    friend bool operator==(const NightMark&, const NightMark&) = default;
};

struct LevelLine {
    std::int64_t level = 1;
    Xp xp = 0; // its threshold
    friend bool operator==(const LevelLine&, const LevelLine&) = default;
};

struct ProgressChart {
    ChartFrame frame;
    std::vector<ChartSeries> series; // in order of joining
    std::int64_t firstEntry = 1;     // the x axis
    std::int64_t lastEntry = 1;
    Xp low = 0; // the y axis: from a level's threshold to the next one past every total
    Xp high = 1000;
    std::vector<LevelLine> levels; // the thresholds labelled, far enough apart to read
    std::vector<NightMark> nights; // the nights labelled, far enough apart to read

    double xOf(std::int64_t entry) const;
    double yOf(Xp xp) const;
};

// The chart of `book`'s characters, or of `only` that one. A series keeps at
// most a few points per pixel column: the first, the last, the lowest, the
// highest and every level change of the entries that fall in it, so a
// campaign of any length draws the same picture in a bounded file.
ProgressChart progressChart(const Book& book, const std::optional<std::string>& only = {});

} // namespace campaign
