#include "award/decimal_separator.hpp"
#include "award/listing.hpp"
#include "param_name.hpp"
#include "textbox/output_view_model.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using textbox::OutputViewModel;
using textbox::TextPosition;
using textbox::TextSelection;
using Move = OutputViewModel::Move;

namespace textbox {

void PrintTo(const TextPosition& position, std::ostream* out) {
    *out << "{" << position.line << ", " << position.column << "}";
}

void PrintTo(const TextSelection& selection, std::ostream* out) {
    *out << "{";
    PrintTo(selection.anchor, out);
    *out << " to ";
    PrintTo(selection.cursor, out);
    *out << "}";
}

} // namespace textbox

namespace {

// A skin of fixed-width characters: a line wraps every `width` characters
// (at any character), or takes the rows a test gives it; x counts characters.
class FakeMetrics : public textbox::OutputViewMetrics {
public:
    int whole = 5;
    int shown = 5;
    int width = 1000;
    std::map<std::int64_t, int> rowsGiven;
    const OutputViewModel* model = nullptr;
    mutable std::int64_t nearestAsked = INT64_MAX;
    mutable std::int64_t farthestAsked = INT64_MIN;

    int wholeRows() const override { return whole; }
    int shownRows() const override { return shown; }
    int rowsOf(std::int64_t line) const override {
        nearestAsked = std::min(nearestAsked, line);
        farthestAsked = std::max(farthestAsked, line);
        if (const auto given = rowsGiven.find(line); given != rowsGiven.end()) {
            return given->second;
        }
        const std::int64_t length = model->lineLength(line);
        return std::max(1, static_cast<int>((length + width - 1) / width));
    }
    std::int64_t rowStart(std::int64_t /*line*/, int row) const override {
        return std::int64_t{row} * width;
    }
    double caretX(std::int64_t line, int row, std::int64_t column) const override {
        return static_cast<double>(column - rowStart(line, row));
    }
    std::int64_t columnAt(std::int64_t line, int row, double x) const override {
        const std::int64_t start = rowStart(line, row);
        const bool wrapped = row + 1 < rowsOf(line);
        const std::int64_t end = wrapped ? rowStart(line, row + 1) - 1 : model->lineLength(line);
        return std::clamp(start + std::lround(x), start, end);
    }
};

// A model over a fake skin, with the box filled by the test.
struct View {
    FakeMetrics metrics;
    OutputViewModel model{metrics};

    explicit View(int whole = 5, int shown = 5, int width = 1000) {
        metrics.whole = whole;
        metrics.shown = shown;
        metrics.width = width;
        metrics.model = &model;
    }
    void showLines(const std::vector<std::string>& lines) {
        textbox::OutputBox box;
        for (const std::string& line : lines) {
            box.append(line);
        }
        model.setBox(std::move(box));
    }
    // A listing from level 3 to `lastLevel` against a far rating: one run.
    void showUndetermined(std::int64_t lastLevel) {
        textbox::OutputBox box;
        box.appendUndetermined(3, lastLevel);
        model.setBox(std::move(box));
    }
    void giveRows(std::map<std::int64_t, int> rows) {
        metrics.rowsGiven = std::move(rows);
        model.layoutChanged();
    }
};

// --- Paging ---

struct PagingRow {
    const char* name;
    int whole;
    int shown;
    std::map<std::int64_t, int> rows;   // lines not named take one row
    std::vector<std::int64_t> topsDown; // after each Page Down from the top
};

class PageDown : public testing::TestWithParam<PagingRow> {};

// Twenty one-row lines and the empty one: the next page starts at the last
// line shown when it showed only in part, else right after it.
TEST_P(PageDown, NextTops) {
    const PagingRow& row = GetParam();
    View view(row.whole, row.shown);
    view.showUndetermined(22);
    view.giveRows(row.rows);
    std::vector<std::int64_t> tops;
    for (std::size_t page = 0; page < row.topsDown.size(); ++page) {
        view.model.scrollPage(1);
        tops.push_back(view.model.topLine());
    }
    EXPECT_EQ(tops, row.topsDown);
}

INSTANTIATE_TEST_SUITE_P(
    OutputViewModel, PageDown,
    testing::Values(PagingRow{"wholeLastLine", 5, 5, {}, {5, 10, 15, 16, 16}},
                    PagingRow{"partlyShownLastLine", 5, 6, {}, {5, 10, 15, 16}},
                    PagingRow{"partlyShownWrappedLine", 4, 4, {{2, 3}}, {2, 4, 8, 12}},
                    PagingRow{"wrappedLineShowingOneRow", 4, 4, {{3, 2}}, {3, 6, 10}},
                    PagingRow{"lineTallerThanView", 4, 4, {{1, 6}}, {1, 2, 6}}),
    ParamName());

class PageUp : public testing::TestWithParam<PagingRow> {};

// Page Up from the end: the old top line follows right under the lines that
// fill the view, so every line shows whole on the way up.
TEST_P(PageUp, EveryLineShowsWhole) {
    const PagingRow& row = GetParam();
    View view(row.whole, row.shown);
    view.showUndetermined(40);
    view.giveRows(row.rows);
    view.model.move(Move::textEnd, false);
    std::set<std::int64_t> seen;
    for (int page = 0; page < 100 && !seen.contains(0); ++page) {
        int rows = 0;
        for (std::int64_t line = view.model.topLine(); line <= view.model.lastShownLine(); ++line) {
            rows += view.metrics.rowsOf(line);
            if (rows <= row.whole) {
                seen.insert(line);
            }
        }
        view.model.move(Move::pageUp, false);
    }
    for (std::int64_t line = 0; line < view.model.lineCount(); ++line) {
        const int rows = view.metrics.rowsOf(line);
        EXPECT_TRUE(seen.contains(line) || rows > row.whole) << "line " << line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutputViewModel, PageUp,
    testing::Values(PagingRow{"oneRowEach", 5, 5, {}, {}}, PagingRow{"partRowBelow", 5, 6, {}, {}},
                    PagingRow{"tallerAbove", 5, 5, {{10, 3}, {11, 3}, {12, 2}, {20, 4}}, {}},
                    PagingRow{"lineTallerThanView", 3, 3, {{30, 5}}, {}}),
    ParamName());

// Lo 9990, Hi 10060, CR 10030 at a width where some lines wrap: Ctrl+End,
// then Page Up to the top shows every line, levels 10019 to 10022 among them.
TEST(OutputViewModel, PageUpThroughWrappedListing) {
    View view(12, 12, 24);
    textbox::OutputBox box;
    award::listAwards({.lowestLevel = "9990",
                       .highestLevel = "10060",
                       .challengeRating = "10030",
                       .divisor = "1",
                       .multiplier = "1"},
                      box, award::DecimalSeparator());
    view.model.setBox(std::move(box));
    view.model.move(Move::textEnd, false);
    std::set<std::int64_t> seen;
    while (true) {
        for (std::int64_t line = view.model.topLine(); line <= view.model.lastShownLine(); ++line) {
            seen.insert(line);
        }
        if (view.model.topLine() == 0) {
            break;
        }
        view.model.move(Move::pageUp, false);
    }
    for (std::int64_t line = 0; line < view.model.lineCount(); ++line) {
        EXPECT_TRUE(seen.contains(line)) << view.model.lineText(line);
    }
}

// Page keys keep the caret on its row of the view, and take it to the start or
// the end of the text when the view stays.
TEST(OutputViewModel, PageKeysKeepTheCaretsRow) {
    View view(5, 5);
    view.showUndetermined(40);
    view.model.move(Move::down, false);
    view.model.move(Move::down, false);
    view.model.move(Move::right, false);
    view.model.move(Move::pageDown, false);
    EXPECT_EQ(view.model.topLine(), 5);
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{7, 1}));
    view.model.move(Move::pageUp, true);
    EXPECT_EQ(view.model.topLine(), 0);
    EXPECT_EQ(view.model.selection(), (TextSelection{{7, 1}, {2, 1}}));
    view.model.move(Move::pageUp, false);
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{0, 0}));
    view.model.move(Move::textEnd, false);
    view.model.move(Move::pageDown, false);
    EXPECT_EQ(view.model.selection().cursor, view.model.textEnd());
}

// --- Scrolling ---

struct WheelRow {
    const char* name;
    std::vector<double> turns;
    std::int64_t top;
};

class Wheel : public testing::TestWithParam<WheelRow> {};

// A wheel scrolls by lines, never more than a page, and keeps what a touchpad
// gives in fractions for its next turn.
TEST_P(Wheel, Top) {
    View view(5, 5);
    view.showUndetermined(100);
    view.model.setTopLine(50);
    for (const double lines : GetParam().turns) {
        view.model.wheel(lines);
    }
    EXPECT_EQ(view.model.topLine(), GetParam().top);
}

INSTANTIATE_TEST_SUITE_P(OutputViewModel, Wheel,
                         testing::Values(WheelRow{"notchDown", {3}, 53},
                                         WheelRow{"notchUp", {-3}, 47},
                                         WheelRow{"fastDownAtMostAPage", {12}, 55},
                                         WheelRow{"fastUpAtMostAPage", {-12}, 45},
                                         WheelRow{"fractionsAddUp", {0.4, 0.4, 0.4}, 51},
                                         WheelRow{"fractionAlone", {0.9}, 50}),
                         ParamName());

struct ScrollBarRow {
    const char* name;
    std::int64_t lastLevel;
    std::int64_t top;
    int value;
};

class ScrollBar : public testing::TestWithParam<ScrollBarRow> {};

// The bar's ints stand for top lines, scaled once the box has more of them.
TEST_P(ScrollBar, Value) {
    const ScrollBarRow& row = GetParam();
    View view(5, 5);
    view.showUndetermined(row.lastLevel);
    view.model.setTopLine(row.top);
    EXPECT_EQ(view.model.scrollBarValue(), row.value);
    EXPECT_EQ(view.model.scrollBarMaximum(),
              std::min<std::int64_t>(view.model.maxTopLine(), INT_MAX));
    view.model.scrollBarMoved(row.value);
    const std::int64_t linesPerValue = view.model.maxTopLine() / INT_MAX + 1;
    EXPECT_LE(std::abs(view.model.topLine() - row.top), linesPerValue);
}

INSTANTIATE_TEST_SUITE_P(
    OutputViewModel, ScrollBar,
    testing::Values(ScrollBarRow{"small", 100, 40, 40},
                    ScrollBarRow{"int32", INT_MAX, 2147483640, 2147483640},
                    ScrollBarRow{"beyondIntTop", 1'000'000'000'000, 0, 0},
                    ScrollBarRow{"beyondIntMiddle", 1'000'000'000'000, 499'999'999'998, 1073741824},
                    ScrollBarRow{"beyondIntEnd", 1'000'000'000'000, 999'999'999'995, INT_MAX},
                    // Just under a half: 64 bits of mantissa round it up.
                    ScrollBarRow{"justUnderHalfInHugeBox", 9'000'000'000'000'000'000,
                                 5'122'834'846'201'741'527, 1222356006}),
    ParamName());

// The longest listing: its end and its middle are reached at once, and only
// lines near the view are measured.
TEST(OutputViewModel, LongestBoxMeasuresOnlyNearTheView) {
    View view(12, 13);
    view.showUndetermined(INT_MAX);
    view.metrics.nearestAsked = INT64_MAX;
    view.model.move(Move::textEnd, false);
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{2147483645, 0}));
    EXPECT_EQ(view.model.topLine(), 2147483646 - 12);
    EXPECT_EQ(view.model.scrollBarValue(), view.model.scrollBarMaximum());
    EXPECT_GE(view.metrics.nearestAsked, 2147483646 - 3 * 13);
    view.model.move(Move::pageUp, true);
    view.model.scrollBarMoved(view.model.scrollBarMaximum() / 2);
    view.model.selectAll();
    EXPECT_EQ(view.model.copyDecision(1'000'000).lineCount, 2147483645);
    EXPECT_EQ(view.model.readerWindow().last, 2147483645);
}

// --- Caret and selection ---

struct CaretRow {
    const char* name;
    std::vector<std::pair<Move, bool>> moves; // the move and whether it extends
    TextSelection expected;
};

class Caret : public testing::TestWithParam<CaretRow> {};

// Keys over three short lines and a long one that wraps every ten characters.
TEST_P(Caret, Moves) {
    View view(5, 5, 10);
    view.showLines({"Níveis 1-3: 300 XP", "Nível 4: 300 XP", "ab", "um dois tres quatro cinco"});
    for (const auto& [move, extend] : GetParam().moves) {
        view.model.move(move, extend);
    }
    EXPECT_EQ(view.model.selection(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    OutputViewModel, Caret,
    testing::Values(
        CaretRow{"rightThrice",
                 {{Move::right, true}, {Move::right, true}, {Move::right, true}},
                 {{0, 0}, {0, 3}}},
        CaretRow{
            "leftWrapsToLineEnd",
            {{Move::down, false}, {Move::down, false}, {Move::rowStart, false}, {Move::left, true}},
            {{1, 0}, {0, 18}}},
        CaretRow{"downWalksWrappedRows",
                 {{Move::right, false}, {Move::down, false}},
                 {{0, 11}, {0, 11}}},
        CaretRow{"downKeepsX",
                 {{Move::wordRight, false},
                  {Move::down, false},
                  {Move::down, false},
                  {Move::down, false}},
                 {{1, 15}, {1, 15}}},
        CaretRow{"xKeptThroughShortLine",
                 {{Move::right, false},
                  {Move::right, false},
                  {Move::right, false},
                  {Move::down, false},
                  {Move::down, false},
                  {Move::down, false},
                  {Move::down, false},
                  {Move::down, false}},
                 {{3, 3}, {3, 3}}},
        CaretRow{"upAtTopStays", {{Move::right, false}, {Move::up, false}}, {{0, 1}, {0, 1}}},
        CaretRow{"endBeforeWrapSpace",
                 {{Move::textEnd, false},
                  {Move::up, false},
                  {Move::up, false},
                  {Move::rowStart, false},
                  {Move::rowEnd, true}},
                 {{3, 10}, {3, 19}}},
        CaretRow{"homeOnWrappedRow",
                 {{Move::textEnd, false},
                  {Move::up, false},
                  {Move::right, false},
                  {Move::right, false},
                  {Move::rowStart, true}},
                 {{3, 22}, {3, 20}}},
        CaretRow{
            "wordRight", {{Move::wordRight, false}, {Move::wordRight, false}}, {{0, 9}, {0, 9}}},
        CaretRow{"wordLeftOverAccent",
                 {{Move::down, false},
                  {Move::down, false},
                  {Move::rowStart, false},
                  {Move::left, false},
                  {Move::wordLeft, true},
                  {Move::wordLeft, true},
                  {Move::wordLeft, true},
                  {Move::wordLeft, true},
                  {Move::wordLeft, true}},
                 {{0, 18}, {0, 0}}},
        CaretRow{"textEndThenStart",
                 {{Move::textEnd, false}, {Move::textStart, true}},
                 {{4, 0}, {0, 0}}}),
    ParamName());

struct WordRow {
    const char* name;
    int row;
    double x;
    TextSelection expected;
};

class Word : public testing::TestWithParam<WordRow> {};

// A double click takes the word under the mouse, accented letters and digits
// included, or the one character that is not part of a word.
TEST_P(Word, DoubleClick) {
    View view(5, 5);
    view.showLines({"Níveis 1-3: 300 XP", "Nível 4: 1.234,5 XP"});
    view.model.selectWordAt(GetParam().row, GetParam().x);
    EXPECT_EQ(view.model.selection(), GetParam().expected);
    EXPECT_EQ(view.model.copyDecision(10).kind, OutputViewModel::CopyDecision::Kind::text);
}

INSTANTIATE_TEST_SUITE_P(OutputViewModel, Word,
                         testing::Values(WordRow{"accented", 0, 2, {{0, 0}, {0, 6}}},
                                         WordRow{
                                             "digitsBetweenSeparators", 1, 11, {{1, 11}, {1, 14}}},
                                         WordRow{"wordJustBefore", 1, 7.2, {{1, 6}, {1, 7}}},
                                         WordRow{"notOnAWord", 1, 8, {{1, 8}, {1, 9}}},
                                         WordRow{"atLineEnd", 1, 18.6, {{1, 17}, {1, 19}}}),
                         ParamName());

// Keeping the caret visible counts rows: Down into a wrapped line shows its
// first row and scrolls only when the caret's own row is below the view.
TEST(OutputViewModel, CaretKeptVisibleByRows) {
    View view(4, 4, 10);
    view.showLines({"a", "b", "c", "0123456789012345678901234", "e"});
    for (int press = 0; press < 3; ++press) {
        view.model.move(Move::down, false);
    }
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{3, 0}));
    EXPECT_EQ(view.model.topLine(), 0);
    view.model.move(Move::down, false);
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{3, 10}));
    EXPECT_EQ(view.model.topLine(), 1);
    view.model.move(Move::textStart, false);
    EXPECT_EQ(view.model.topLine(), 0);
}

// The mouse: a press places the caret, a drag and a Shift press extend, rows
// beyond the view clamp to it, and holding the mouse below scrolls.
TEST(OutputViewModel, Mouse) {
    View view(3, 3);
    view.showLines({"um", "dois", "tres", "quatro", "cinco"});
    view.model.press(0, 1, false);
    view.model.dragTo(1, 9);
    EXPECT_EQ(view.model.selection(), (TextSelection{{0, 1}, {1, 4}}));
    view.model.press(-4, 0, true);
    EXPECT_EQ(view.model.selection(), (TextSelection{{0, 1}, {0, 0}}));
    view.model.press(1, 0, false);
    view.model.dragTo(7, 2);
    EXPECT_EQ(view.model.selection(), (TextSelection{{1, 0}, {2, 2}}));
    view.model.autoScroll(1, 2);
    EXPECT_EQ(view.model.topLine(), 1);
    EXPECT_EQ(view.model.selection(), (TextSelection{{1, 0}, {3, 2}}));
    EXPECT_EQ(view.model.selectedText(), "dois\ntres\nqu");
}

struct CopyRow {
    const char* name;
    TextSelection selection;
    OutputViewModel::CopyDecision expected;
    const char* text;
};

class Copy : public testing::TestWithParam<CopyRow> {};

// A copy takes nothing, is refused with its line count over the limit (3
// lines here), or takes the text, UTF-16 columns cut at the right bytes.
TEST_P(Copy, Decision) {
    View view(5, 5);
    view.showLines({"Nível 4: 300 XP", "b", "c", "d", "e"});
    view.model.setSelection(GetParam().selection);
    const OutputViewModel::CopyDecision decision = view.model.copyDecision(3);
    EXPECT_EQ(decision, GetParam().expected);
    if (decision.kind == OutputViewModel::CopyDecision::Kind::text) {
        EXPECT_EQ(view.model.selectedText(), GetParam().text);
    }
}

using Kind = OutputViewModel::CopyDecision::Kind;

INSTANTIATE_TEST_SUITE_P(
    OutputViewModel, Copy,
    testing::Values(CopyRow{"empty", {{1, 0}, {1, 0}}, {Kind::nothing, 0}, ""},
                    CopyRow{"afterAccent", {{0, 2}, {0, 5}}, {Kind::text, 1}, "vel"},
                    CopyRow{"toLineStart", {{0, 6}, {3, 0}}, {Kind::text, 3}, "4: 300 XP\nb\nc\n"},
                    CopyRow{"overLimit", {{0, 0}, {3, 1}}, {Kind::tooLarge, 4}, ""},
                    CopyRow{"clampedToText", {{4, 9}, {9, 9}}, {Kind::text, 1}, "\n"},
                    CopyRow{"backwards", {{2, 1}, {1, 0}}, {Kind::text, 2}, "b\nc"}),
    ParamName());

// A new box: back to its top, nothing selected, the range measured anew.
TEST(OutputViewModel, SetBoxResets) {
    View view(5, 5);
    view.showUndetermined(100);
    view.model.move(Move::textEnd, true);
    view.showLines({"um"});
    EXPECT_EQ(view.model.topLine(), 0);
    EXPECT_EQ(view.model.maxTopLine(), 0);
    EXPECT_TRUE(view.model.selection().isEmpty());
    EXPECT_EQ(view.model.lineCount(), 2);
    EXPECT_EQ(view.model.lineText(1), "");
}

// A skin not laid out yet answers no rows: the model counts a row at least,
// so the view still pages and the caret still lands in the text.
TEST(OutputViewModel, SkinWithoutRows) {
    View view(0, 0);
    view.giveRows({{0, 0}, {1, 0}, {2, 0}});
    view.showLines({"um", "dois"});
    view.model.move(Move::pageDown, false);
    view.model.press(9, 99, false);
    EXPECT_EQ(view.model.selection().cursor, (TextPosition{1, 4}));
    view.model.move(Move::down, true);
    view.model.move(Move::pageDown, true);
    EXPECT_EQ(view.model.selection(), (TextSelection{{1, 4}, {2, 0}}));
    EXPECT_EQ(view.model.topLine(), 2);
}

// What a skin paints and where: the shown lines with their first rows, and
// the caret's row in the view.
TEST(OutputViewModel, ShownLinesAndRows) {
    View view(4, 5, 10);
    view.showLines({"a", "0123456789012", "c", "d", "e"});
    using Shown = OutputViewModel::ShownLine;
    EXPECT_EQ(view.model.shownLines(), (std::vector<Shown>{{0, 0}, {1, 1}, {2, 3}, {3, 4}}));
    EXPECT_EQ(view.model.viewRowOf({1, 12}), 2);
    EXPECT_EQ(view.model.viewRowOf({4, 0}), std::nullopt);
    EXPECT_EQ(view.model.positionAt(2, 1), (TextPosition{1, 11}));
    view.model.showLine(4);
    EXPECT_EQ(view.model.topLine(), 2);
}

} // namespace
