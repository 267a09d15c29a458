/*
 * Turns a range of box lines into text, one caller's buffer at a time. read() drains pending_
 * first, then the current run, and loads the next segment only when both are used up. Single lines
 * pass through pending_, while run lines are copied straight from runLine_ unless the buffer is
 * shorter than one line. line_ moves on as soon as a line enters pending_, so the end is reached
 * only when pending_ is empty too.
 */
#include "textbox/line_stream.hpp"

#include "textbox/level_line_text.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace textbox {

// The range is clamped to the box: for a box of 10 lines, -5 to 20 becomes 0 to 10.
LineStream::LineStream(const OutputBox& box, std::int64_t firstLine, std::int64_t endLine)
    : box_(box), line_(std::max<std::int64_t>(firstLine, 0)),
      endLine_(endLine < 0 ? box.lineCount() : std::min(endLine, box.lineCount())) {}

void LineStream::loadLine() {
    const OutputBox::Segment& segment = box_.segmentAt(line_);
    if (!segment.isUndeterminedRun) {
        pending_ = segment.text + '\n';
        pendingOffset_ = 0;
        ++line_;
        return;
    }
    runLinesLeft_ = std::min(segment.firstLine + segment.lineCount, endLine_) - line_;
    startRunLine(segment.firstLevel + (line_ - segment.firstLine));
}

void LineStream::startRunLine(std::int64_t level) {
    runLevel_ = level;
    runLine_ = undeterminedLine(level) + '\n';
    digitsEnd_ = runLine_.find(':');
    digitsBegin_ = runLine_.rfind(' ', digitsEnd_) + 1;
}

bool LineStream::advanceRunLine() {
    ++runLevel_;
    // Small and negative levels (and level 3's own label) are rebuilt; from 10
    // on the digits are counted up in place.
    if (runLevel_ <= 10) {
        startRunLine(runLevel_);
        return false;
    }
    // Carries as on paper: 1299 becomes 1200, then 1300. With 999 every digit turns to 0 and the
    // line is rebuilt as 1000. A false result tells the caller that the length may have changed.
    std::size_t pos = digitsEnd_;
    while (pos > digitsBegin_ && runLine_[pos - 1] == '9') {
        runLine_[--pos] = '0';
    }
    if (pos == digitsBegin_) {
        startRunLine(runLevel_); // one more digit
        return false;
    }
    ++runLine_[pos - 1];
    return true;
}

std::size_t LineStream::copyPending(std::span<char> out) {
    const std::size_t count = std::min(pending_.size() - pendingOffset_, out.size());
    std::memcpy(out.data(), pending_.data() + pendingOffset_, count);
    pendingOffset_ += count;
    if (pendingOffset_ == pending_.size()) {
        pending_.clear();
        pendingOffset_ = 0;
    }
    return count;
}

std::size_t LineStream::copyRunLines(std::span<char> out) {
    std::size_t written = 0;
    std::size_t length = runLine_.size();
    // Copies whole lines only, so a run line is never cut here.
    while (runLinesLeft_ > 0 && out.size() - written >= length) {
        std::memcpy(out.data() + written, runLine_.data(), length);
        written += length;
        --runLinesLeft_;
        ++line_;
        if (runLinesLeft_ > 0 && !advanceRunLine()) {
            length = runLine_.size();
        }
    }
    return written;
}

void LineStream::moveRunLineToPending() {
    pending_ = runLine_;
    pendingOffset_ = 0;
    --runLinesLeft_;
    ++line_;
    if (runLinesLeft_ > 0) {
        advanceRunLine();
    }
}

std::size_t LineStream::read(std::span<char> buffer) {
    std::size_t written = 0;
    while (written < buffer.size()) {
        if (pendingOffset_ < pending_.size()) {
            written += copyPending(buffer.subspan(written));
        } else if (runLinesLeft_ > 0) {
            written += copyRunLines(buffer.subspan(written));
            if (runLinesLeft_ > 0) {
                if (written > 0) {
                    return written; // the next line goes whole into the next buffer
                }
                moveRunLineToPending(); // a buffer smaller than one line gets it in pieces
            }
        } else if (line_ < endLine_) {
            loadLine();
        } else {
            break;
        }
    }
    return written;
}

std::string linesText(const OutputBox& box, std::int64_t firstLine, std::int64_t endLine) {
    std::string text;
    // A negative end means "to the end" to the stream, never to a caller here.
    if (firstLine >= endLine) {
        return text;
    }
    LineStream stream(box, firstLine, endLine);
    std::array<char, std::size_t{64} * 1024> buffer{};
    // The buffer is never empty, so a read of 0 can only mean the end.
    while (const std::size_t written = stream.read(buffer)) {
        text.append(buffer.data(), written);
    }
    return text;
}

} // namespace textbox
