#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Joins line(i) the slow way; the stream must produce the same bytes.
std::string expectedText(const textbox::OutputBox& box, std::int64_t first, std::int64_t end) {
    std::string text;
    for (std::int64_t i = first; i < end; ++i) {
        text += box.line(i) + '\n';
    }
    return text;
}

std::string streamed(const textbox::OutputBox& box, std::int64_t first, std::int64_t end,
                     std::size_t bufferSize) {
    textbox::LineStream stream(box, first, end);
    std::vector<char> buffer(bufferSize);
    std::string text;
    while (const std::size_t size = stream.read(buffer)) {
        text.append(buffer.data(), size);
    }
    EXPECT_TRUE(stream.atEnd());
    return text;
}

textbox::OutputBox sampleBox() {
    textbox::OutputBox box;
    box.appendUndetermined(-12, 12); // negatives, the level-3 label, one to two digits
    box.append("Nível 13: 10800 XP");
    box.appendUndetermined(14, 1005);  // carries through 99 and 999
    box.append(std::string(300, 'x')); // longer than small buffers
    box.appendUndetermined(999'999'990, 1'000'000'010);
    box.appendUndetermined(2'147'483'640, 2'147'483'647);
    return box;
}

class LineStreamBuffers : public testing::TestWithParam<std::size_t> {};

TEST_P(LineStreamBuffers, MatchesLineByLineText) {
    const textbox::OutputBox box = sampleBox();
    EXPECT_EQ(streamed(box, 0, -1, GetParam()), expectedText(box, 0, box.lineCount()));
}

TEST_P(LineStreamBuffers, StartsAndEndsInsideRuns) {
    const textbox::OutputBox box = sampleBox();
    EXPECT_EQ(streamed(box, 20, 1040, GetParam()), expectedText(box, 20, 1040));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineStreamBuffers, testing::Values(1, 7, 36, 37, 4096, 1 << 20),
                         [](const testing::TestParamInfo<std::size_t>& row) {
                             return "Bytes" + std::to_string(row.param);
                         });

TEST(LineStream, EmptyBoxAndEmptyRange) {
    textbox::OutputBox box;
    EXPECT_EQ(streamed(box, 0, -1, 64), "");
    const textbox::OutputBox sample = sampleBox();
    EXPECT_EQ(streamed(sample, 5, 5, 64), "");
}

// linesText is what the window's and the page's copies take: the same bytes
// as the lines one by one, across more than one of its buffers, and nothing
// for an empty or reversed range, even with the end the stream reads as
// "to the end".
TEST(LinesText, MatchesLineByLineText) {
    textbox::OutputBox box = sampleBox();
    box.appendUndetermined(1, 5'000); // some 170 KB: several buffers
    EXPECT_EQ(textbox::linesText(box, 0, box.lineCount()), expectedText(box, 0, box.lineCount()));
    EXPECT_EQ(textbox::linesText(box, 20, 1'040), expectedText(box, 20, 1'040));
    EXPECT_EQ(textbox::linesText(box, 5, 5), "");
    EXPECT_EQ(textbox::linesText(box, 9, 3), "");
    EXPECT_EQ(textbox::linesText(box, 0, -1), "");
}

} // namespace
