#pragma once

#include "campaign/progress_chart.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The progression chart as one SVG document: what the report embeds, the
// window renders with Qt SVG and the page shows. It holds no script, no
// reference outside itself and no style sheet, only presentation attributes
// (which a page's style sheet may override by the classes, for a dark scheme).
namespace campaign {

// How a series is told from the others without colour as well as with it:
// colours from Okabe and Ito's palette (told apart by the common forms of
// colour blindness), a dash pattern and a marker shape of its own. Eight of
// each; past eight characters, patterns and shapes shift against the colours.
struct SeriesStyle {
    std::size_t index = 0; // the style's class: "serie-N", "marca-N"
    std::string_view colour;
    std::string_view dashes; // empty: a solid line
    std::size_t marker = 0;  // which of markerCount shapes
};
inline constexpr std::size_t styleCount = 8;
SeriesStyle seriesStyle(std::size_t series);

inline constexpr std::string_view chartTitle = "Progressão do XP";

// The document, its width and height the frame's at full size.
std::string progressChartSvg(const ProgressChart& chart);

} // namespace campaign
