/*
 * Checks which lines around the view and the caret are offered to a screen reader, given the first
 * and last shown lines, the caret's line and the last line of the box. Each row is one call, with
 * both ends of the result inclusive.
 */
#include "param_name.hpp"
#include "textbox/reader_window.hpp"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    std::int64_t top, shownLast, caret, lastLine;
    textbox::ReaderWindow expected;
};

class ReaderWindowTest : public testing::TestWithParam<Row> {};

TEST_P(ReaderWindowTest, Lines) {
    const Row& row = GetParam();
    EXPECT_EQ(textbox::ReaderWindow::around(row.top, row.shownLast, row.caret, row.lastLine),
              row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReaderWindow, ReaderWindowTest,
    testing::Values(Row{"emptyBox", 0, 0, 0, 0, {0, 0}},
                    Row{"pageEachSide", 100, 111, 105, 1000, {88, 123}},
                    Row{"clippedToTheBox", 0, 11, 3, 15, {0, 15}},
                    Row{"caretBelowTheView", 100, 111, 130, 1000, {88, 142}},
                    Row{"caretFarAwayAlone", 100, 111, 5000, 10000, {4988, 5012}},
                    Row{"wholeRange",
                        2147483630,
                        2147483645,
                        2147483645,
                        2147483645,
                        {2147483614, 2147483645}}),
    ParamName());

} // namespace
