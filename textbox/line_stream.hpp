#pragma once

#include "textbox/output_box.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace textbox {

// Writes lines of an output box as text, each followed by '\n', into buffers
// supplied by the caller: the whole box goes out in constant memory, and runs
// of undetermined lines are produced at memory speed.
class LineStream {
public:
    // Lines [firstLine, endLine) of the box; endLine < 0 means to the end.
    // The box must not change while the stream is in use.
    explicit LineStream(const OutputBox& box, std::int64_t firstLine = 0,
                        std::int64_t endLine = -1);

    // Fills `buffer` with as much text as fits; returns the bytes written,
    // 0 once every line has been written.
    std::size_t read(std::span<char> buffer);

    bool atEnd() const noexcept { return line_ >= endLine_ && pending_.empty(); }

private:
    void loadLine();
    std::size_t copyPending(std::span<char> out);
    std::size_t copyRunLines(std::span<char> out);
    void moveRunLineToPending();
    void startRunLine(std::int64_t level);
    bool advanceRunLine();

    const OutputBox& box_;
    std::int64_t line_;
    std::int64_t endLine_;
    std::string pending_; // text of a line not yet fully written
    std::size_t pendingOffset_ = 0;
    // Fast path inside a run: the current line as text, its level digits
    // incremented in place.
    std::string runLine_;
    std::size_t digitsBegin_ = 0;
    std::size_t digitsEnd_ = 0;
    std::int64_t runLevel_ = 0;
    std::int64_t runLinesLeft_ = 0;
};

// Lines [firstLine, endLine) of the box as one text, each followed by '\n':
// what a copy of whole lines takes, made in one pass rather than line by line.
// The caller bounds the range: the text takes some 30 bytes a line.
std::string linesText(const OutputBox& box, std::int64_t firstLine, std::int64_t endLine);

} // namespace textbox
