/*
 * Streams a range of the box's lines as bytes, each line ended by a newline, into buffers of
 * whatever size the caller passes. Text lines go through pending_; runs of undetermined levels are
 * made on the fly in runLine_, which is edited from one level to the next. Each read carries on
 * where the last one stopped, and 0 for a non-empty buffer means the end.
 */
#include "award/line_stream.hpp"

#include "award/level_award.hpp"

#include <algorithm>
#include <cstring>

namespace award {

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

// Returns true only if the line kept its length; after false, read must measure runLine_ again.
bool LineStream::advanceRunLine() {
    ++runLevel_;
    // Small and negative levels (and level 3's own label) are rebuilt; from 10
    // on the digits are counted up in place.
    if (runLevel_ <= 10) {
        startRunLine(runLevel_);
        return false;
    }
    // Trailing nines turn to 0 and the digit before them goes up: 1299 becomes 1300, while 999 has
    // no such digit and is rebuilt.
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

std::size_t LineStream::read(std::span<char> buffer) {
    std::size_t written = 0;
    while (written < buffer.size()) {
        // Leftover bytes go first, since line_ already points past their line.
        if (pendingOffset_ < pending_.size()) {
            const std::size_t count =
                std::min(pending_.size() - pendingOffset_, buffer.size() - written);
            std::memcpy(buffer.data() + written, pending_.data() + pendingOffset_, count);
            written += count;
            pendingOffset_ += count;
            if (pendingOffset_ == pending_.size()) {
                pending_.clear();
                pendingOffset_ = 0;
            }
            continue;
        }
        if (runLinesLeft_ > 0) {
            std::size_t length = runLine_.size();
            while (runLinesLeft_ > 0 && buffer.size() - written >= length) {
                std::memcpy(buffer.data() + written, runLine_.data(), length);
                written += length;
                --runLinesLeft_;
                ++line_;
                if (runLinesLeft_ > 0 && !advanceRunLine()) {
                    length = runLine_.size();
                }
            }
            if (runLinesLeft_ == 0 || written > 0) {
                if (runLinesLeft_ == 0) {
                    continue;
                }
                return written; // the next line goes whole into the next buffer
            }
            // A buffer smaller than one line: hand the line out in pieces.
            pending_ = runLine_;
            pendingOffset_ = 0;
            // The copy in pending_ lets runLine_ move on to the next level at once, before the
            // pieces are handed out.
            --runLinesLeft_;
            ++line_;
            if (runLinesLeft_ > 0) {
                advanceRunLine();
            }
            continue;
        }
        if (line_ >= endLine_) {
            break;
        }
        loadLine();
    }
    return written;
}

} // namespace award
