/*
 * Draws a ProgressChart as SVG, appended piece by piece to a single string. progressChartSvg works
 * out the height from the number of legend rows, then writes background, grid, series and legend
 * in that order, because SVG paints later elements over earlier ones. A series' position in
 * chart.series ties its line, its markers and its legend entry together: seriesStyle turns it into
 * the same style each time. Some helpers leave a tag or attribute open for their caller to finish,
 * so the order of calls is part of the markup.
 */
#include "campaign/progress_chart_svg.hpp"

#include "campaign/markup_text.hpp"

#include <cmath>
#include <cstdint>

namespace campaign {
namespace {

// The style tables are read by position. Their size is fixed at styleCount, so a forgotten entry
// would still compile and leave an empty string: no colour, or no marker.
constexpr std::array<std::string_view, styleCount> colours{
    "#000000", "#E69F00", "#56B4E9", "#009E73", "#0072B2", "#D55E00", "#CC79A7", "#F0E442"};
constexpr std::array<std::string_view, styleCount> dashPatterns{
    "", "9 4", "2 3", "9 3 2 3", "14 4", "5 5", "14 3 2 3 2 3", "2 6"};
// Each shape drawn from its centre, in relative steps, to close.
constexpr std::array<std::string_view, styleCount> markerShapes{
    "m-4.5,0a4.5,4.5 0 1 0 9,0a4.5,4.5 0 1 0-9,0z",        // circle
    "m-4,-4h8v8h-8z",                                      // square
    "m0,-5.5l5,9h-10z",                                    // triangle
    "m0,-5.5l5.5,5.5-5.5,5.5-5.5-5.5z",                    // diamond
    "m0,5.5l5,-9h-10z",                                    // triangle pointing down
    "m-5,-3l2-2 3,3 3-3 2,2-3,3 3,3-2,2-3-3-3,3-2-2 3-3z", // cross
    "m0,-5l4.8,3.5-1.8,5.6h-6l-1.8-5.6z",                  // pentagon
    "m-5,0l2.5-4.3h5l2.5,4.3-2.5,4.3h-5z"};                // hexagon

constexpr double legendTop = 44;     // below the plot
constexpr double dateHalfWidth = 34; // half of "2026-12-17" at the chart's type size
constexpr double legendRow = 22;
constexpr std::size_t legendNameLength = 30; // characters, then "…"

// Coordinates to a tenth of a unit: enough for any screen or printer, and
// written by integer steps, so every build writes the same bytes.
void appendNumber(std::string& out, double value) {
    // Rounding comes before the test of the sign, so -0.04 becomes 0 tenths and prints as "0", not
    // "-0". 12.34 gives 123 tenths and prints "12.3"; 12.96 gives 130 and prints "13", without a
    // decimal part.
    const auto tenths = static_cast<std::int64_t>(std::llround(value * 10));
    if (tenths < 0) {
        out.push_back('-');
    }
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    out.append(std::to_string(magnitude / 10));
    if (magnitude % 10 != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + magnitude % 10));
    }
}

// Each method returns the object itself, so calls chain in the order of the output. Fixed markup
// goes through text, which appends it as it is; names and dates go through escaped, since a "<" in
// them would break the document.
struct Svg {
    std::string out;

    Svg& text(std::string_view text) {
        out.append(text);
        return *this;
    }
    Svg& number(double value) {
        appendNumber(out, value);
        return *this;
    }
    Svg& escaped(std::string_view text) {
        appendMarkupText(out, text);
        return *this;
    }
    Svg& point(double x, double y) { return number(x).text(",").number(y); }
};

// Counts characters of UTF-8, not bytes: a byte of the form 10xxxxxx continues a character, and
// the test skips it before count is touched. A name of 30 characters comes back whole; with 31,
// the cut falls at the first byte of the 31st, so no character is split. It has to run before
// escaping, or the cut could land inside an entity.
std::string legendName(std::string_view name) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        if ((static_cast<unsigned char>(name[at]) & 0xC0) != 0x80 && count++ == legendNameLength) {
            return std::string(name.substr(0, at)) + "…";
        }
    }
    return std::string(name);
}

void drawGrid(Svg& svg, const ProgressChart& chart) {
    const ChartFrame& frame = chart.frame;
    svg.text(R"(<g class="grade" stroke="#c8c8c8" stroke-width="1">)");
    for (const LevelLine& line : chart.levels) {
        const double y = chart.yOf(line.xp);
        svg.text("<path d=\"M").point(frame.plotLeft, y).text("H").number(frame.plotRight);
        svg.text("\"/>");
    }
    for (const NightMark& night : chart.nights) {
        const double x = chart.xOf(night.entry);
        svg.text("<path d=\"M").point(x, frame.plotBottom).text("v6\"/>");
    }
    svg.text(R"(</g><g class="eixo" fill="#333333">)");
    for (const LevelLine& line : chart.levels) {
        svg.text("<text x=\"").number(frame.plotLeft - 6).text("\" y=\"");
        svg.number(chart.yOf(line.xp) + 4).text("\" text-anchor=\"end\">nível ");
        svg.text(std::to_string(line.level)).text("</text>");
    }
    for (const NightMark& night : chart.nights) {
        // A date is centred under its tick, unless that would cut it at an edge.
        const double x = chart.xOf(night.entry);
        // In a frame 800 wide, a date centred at 780 would reach 814, so it ends at its tick
        // instead; one centred at 20 would begin at -14, so it starts there.
        const std::string_view anchor = x + dateHalfWidth > frame.width ? "end"
                                        : x - dateHalfWidth < 0         ? "start"
                                                                        : "middle";
        svg.text("<text x=\"").number(x).text("\" y=\"");
        svg.number(frame.plotBottom + 20).text("\" text-anchor=\"").text(anchor).text("\">");
        svg.escaped(night.date).text("</text>");
    }
    svg.text("</g>");
}

void strokeAttributes(Svg& svg, const SeriesStyle& style) {
    svg.text(R"( fill="none" stroke=")").text(style.colour).text(R"(" stroke-width="2.5")");
    if (!style.dashes.empty()) {
        svg.text(" stroke-dasharray=\"").text(style.dashes).text("\"");
    }
}

// Stops inside the d attribute: the caller adds the shapes, each an absolute M followed by an
// entry of markerShapes, then closes the quote and the tag.
void markerGroup(Svg& svg, const SeriesStyle& style) {
    svg.text("<path class=\"marcas marca-").text(std::to_string(style.index));
    svg.text("\" fill=\"").text(style.colour).text(R"(" stroke="#ffffff" d=")");
}

void drawSeries(Svg& svg, const ProgressChart& chart, std::size_t index) {
    const ChartSeries& series = chart.series[index];
    if (series.points.empty()) {
        return;
    }
    const SeriesStyle style = seriesStyle(index);
    svg.text(R"(<g class="serie" data-nome=")").escaped(series.name).text("\">");
    svg.text("<path class=\"linha serie-").text(std::to_string(style.index)).text("\"");
    strokeAttributes(svg, style);
    svg.text(R"( stroke-linejoin="round" d="M)");
    const ChartPoint& first = series.points.front();
    svg.point(chart.xOf(first.entry), chart.yOf(first.xp));
    // A total holds until the next point, so the line is a staircase: across at the old height to
    // the new entry, then up or down. Points of the same entry share an x and need only the
    // vertical step.
    for (std::size_t i = 1; i < series.points.size(); ++i) {
        const ChartPoint& point = series.points[i];
        if (point.entry != series.points[i - 1].entry) {
            svg.text("H").number(chart.xOf(point.entry));
        }
        svg.text("V").number(chart.yOf(point.xp));
    }
    if (!series.retiredAt) {
        svg.text("H").number(chart.xOf(chart.lastEntry));
    }
    svg.text("\"/>");
    // Where it joined, each level gained or lost, and where it stands now.
    markerGroup(svg, style);
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const ChartPoint& point = series.points[i];
        if (i == 0 || point.levelChange) {
            svg.text("M").point(chart.xOf(point.entry), chart.yOf(point.xp));
            // The shape opens with a relative m and closes with z, so the M before it sets the
            // centre and many shapes fit in one path.
            svg.text(markerShapes[style.marker]);
        }
    }
    const std::int64_t end = series.retiredAt.value_or(chart.lastEntry);
    svg.text("M").point(chart.xOf(end), chart.yOf(series.points.back().xp));
    svg.text(markerShapes[style.marker]).text("\"/></g>");
}

void drawLegend(Svg& svg, const ProgressChart& chart) {
    const ChartFrame& frame = chart.frame;
    const double columnWidth = (frame.width - frame.plotLeft) / 2;
    svg.text("<g class=\"legenda\">");
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        const SeriesStyle style = seriesStyle(i);
        const double x = frame.plotLeft + static_cast<double>(i % 2) * columnWidth;
        const std::size_t row = i / 2; // two names a row
        const double y = frame.plotBottom + legendTop + static_cast<double>(row) * legendRow;
        svg.text("<path class=\"linha serie-").text(std::to_string(style.index)).text("\"");
        strokeAttributes(svg, style);
        svg.text(" d=\"M").point(x, y).text("h40\"/>");
        markerGroup(svg, style);
        svg.text("M").point(x + 20, y).text(markerShapes[style.marker]).text("\"/>");
        svg.text("<text x=\"").number(x + 50).text("\" y=\"").number(y + 4).text("\">");
        svg.escaped(legendName(chart.series[i].name)).text("</text>");
    }
    svg.text("</g>");
}

} // namespace

// Within a round of eight, series differ in colour, dashes and marker alike. Each further round
// shifts the dashes by one and the marker by three: series 8 is black like series 0, but takes
// dash pattern 1 and marker 3 instead of 0 and 0. The whole combination first repeats at series
// 64. The views point into constant tables, so they stay valid.
SeriesStyle seriesStyle(std::size_t series) {
    const std::size_t round = series / styleCount;
    return {.index = series % styleCount,
            .colour = colours[series % styleCount],
            .dashes = dashPatterns[(series + round) % styleCount],
            .marker = (series + 3 * round) % styleCount};
}

std::string progressChartSvg(const ProgressChart& chart) {
    const ChartFrame& frame = chart.frame;
    // Rounds up, so an odd last name still gets its row: three series make 2 rows, and the
    // document ends 44 + 2 * 22 = 88 below the plot.
    const std::size_t rows = (chart.series.size() + 1) / 2;
    const auto legendRows = static_cast<double>(rows);
    const double height = frame.plotBottom + legendTop + legendRows * legendRow;
    Svg svg;
    svg.text(R"(<svg xmlns="http://www.w3.org/2000/svg" class="grafico" width=")");
    svg.number(frame.width).text("\" height=\"").number(height).text("\" viewBox=\"0 0 ");
    svg.number(frame.width).text(" ").number(height);
    svg.text("\" role=\"img\" aria-labelledby=\"grafico-titulo\" font-family=\"sans-serif\" "
             "font-size=\"12\"><title id=\"grafico-titulo\">");
    svg.text(chartTitle).text(": ");
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        svg.text(i == 0 ? "" : ", ").escaped(chart.series[i].name);
    }
    svg.text(R"(</title><rect class="fundo" width=")").number(frame.width);
    svg.text("\" height=\"").number(height).text(R"(" fill="#ffffff"/>)");
    drawGrid(svg, chart);
    for (std::size_t i = 0; i < chart.series.size(); ++i) {
        drawSeries(svg, chart, i);
    }
    drawLegend(svg, chart);
    return std::move(svg.text("</svg>\n").out);
}

} // namespace campaign
