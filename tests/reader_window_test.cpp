#include "param_name.hpp"
#include "textbox/reader_window.hpp"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* name;
    textbox::ReaderWindow::View view;
    textbox::ReaderWindow expected;
};

class ReaderWindowTest : public testing::TestWithParam<Row> {};

TEST_P(ReaderWindowTest, Lines) {
    const Row& row = GetParam();
    const textbox::ReaderWindow window = textbox::ReaderWindow::around(row.view);
    EXPECT_EQ(window.first, row.expected.first);
    EXPECT_EQ(window.last, row.expected.last);
}

INSTANTIATE_TEST_SUITE_P(
    ReaderWindow, ReaderWindowTest,
    testing::Values(Row{"emptyBox", {0, 0, 0, 0}, {0, 0}},
                    Row{"pageEachSide", {100, 111, 105, 1000}, {88, 123}},
                    Row{"clippedToTheBox", {0, 11, 3, 15}, {0, 15}},
                    Row{"caretBelowTheView", {100, 111, 130, 1000}, {88, 142}},
                    // Caret and view together as long as the window holds
                    // 2,000 lines, and not one more.
                    Row{"tallViewAndCaret", {0, 99, 50, 10000}, {0, 199}},
                    Row{"exactlyTheCap", {1000, 1009, 2979, 10000}, {990, 2989}},
                    Row{"oneOverTheCap", {1000, 1009, 2980, 10000}, {2970, 2990}},
                    Row{"caretFarAwayAlone", {100, 111, 5000, 10000}, {4988, 5012}},
                    Row{"wholeRange",
                        {2147483630, 2147483645, 2147483645, 2147483645},
                        {2147483614, 2147483645}}),
    ParamName());

} // namespace
