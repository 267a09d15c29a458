#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace textbox {

// An output box: an ordered list of result lines with the two
// operations the listing needs, clear and append.
//
// A listing can run to 2^31 lines, but at most 15 of them carry an award; all
// others are "XP indeterminado" lines whose text follows from the level alone.
// Such lines are kept as runs of levels and their text is made on demand, so
// any listing takes a few hundred bytes.
class OutputBox {
public:
    // A stretch of consecutive lines: either one literal line or a run of
    // undetermined lines for consecutive levels.
    struct Segment {
        std::int64_t firstLine = 0; // index of its first line in the box
        std::int64_t lineCount = 1;
        std::int64_t firstLevel = 0; // runs only
        std::string text;            // literal lines only
        bool isUndeterminedRun = false;
    };

    void clear();
    void append(std::string line);
    // Appends the undetermined lines of levels firstLevel..lastLevel; extends
    // the previous run when it ends right before firstLevel.
    void appendUndetermined(std::int64_t firstLevel, std::int64_t lastLevel);

    std::int64_t lineCount() const noexcept { return lineCount_; }
    // Text of line `index` (0 <= index < lineCount()), without line break.
    std::string line(std::int64_t index) const;
    // The segment holding line `index`.
    const Segment& segmentAt(std::int64_t index) const;
    std::span<const Segment> segments() const noexcept { return segments_; }

    // Grows with every change, so a view can tell whether it is up to date.
    std::uint64_t revision() const noexcept { return revision_; }

private:
    std::vector<Segment> segments_;
    std::int64_t lineCount_ = 0;
    std::uint64_t revision_ = 0;
};

} // namespace textbox
