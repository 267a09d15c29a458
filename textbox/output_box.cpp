/*
 * Keeps the output as segments, each one text line or a whole run of undetermined levels, whose
 * text is built only when a line is asked for. A new segment starts at the current line count, so
 * segments stay sorted and without gaps, which the search in segmentAt() needs.
 */
#include "textbox/output_box.hpp"

#include "textbox/level_line_text.hpp"

#include <algorithm>
#include <cassert>

namespace textbox {

void OutputBox::clear() {
    segments_.clear();
    lineCount_ = 0;
    ++revision_;
}

void OutputBox::append(std::string line) {
    segments_.push_back(
        {.firstLine = lineCount_, .lineCount = 1, .firstLevel = 0, .text = std::move(line)});
    ++lineCount_;
    ++revision_;
}

void OutputBox::appendUndetermined(std::int64_t firstLevel, std::int64_t lastLevel) {
    if (lastLevel < firstLevel) {
        return;
    }
    const std::int64_t count = lastLevel - firstLevel + 1;
    if (!segments_.empty()) {
        Segment& last = segments_.back();
        // A run that continues the last one extends it: levels 5 to 9, then 10 to 12, make one
        // segment of 8 lines.
        if (last.isUndeterminedRun && last.firstLevel + last.lineCount == firstLevel) {
            last.lineCount += count;
            lineCount_ += count;
            ++revision_;
            return;
        }
    }
    segments_.push_back({.firstLine = lineCount_,
                         .lineCount = count,
                         .firstLevel = firstLevel,
                         .text = {},
                         .isUndeterminedRun = true});
    lineCount_ += count;
    ++revision_;
}

const OutputBox::Segment& OutputBox::segmentAt(std::int64_t index) const {
    assert(index >= 0 && index < lineCount_);
    // Finds the first segment starting after the index; the one before it holds the line. With
    // starts 0, 1 and 6, index 4 falls in the segment at 1.
    const auto after = std::upper_bound(
        segments_.begin(), segments_.end(), index,
        [](std::int64_t wanted, const Segment& segment) { return wanted < segment.firstLine; });
    return *(after - 1);
}

std::string OutputBox::line(std::int64_t index) const {
    const Segment& segment = segmentAt(index);
    if (segment.isUndeterminedRun) {
        return undeterminedLine(segment.firstLevel + (index - segment.firstLine));
    }
    return segment.text;
}

} // namespace textbox
