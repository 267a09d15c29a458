#pragma once

#include "textbox/copy_limit.hpp"
#include "textbox/output_box.hpp"
#include "textbox/output_view_metrics.hpp"
#include "textbox/reader_window.hpp"
#include "textbox/text_position.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace textbox {

// The model of an output view: everything the window's OutputView and the
// page's output box decide about a box they show, so that the two behave
// alike. It owns the box shown (textbox::OutputBox, the lines), the top line,
// the selection and the caret; the skin measures (OutputViewMetrics), paints,
// maps its events onto the calls below, and talks to its clipboard and its
// accessibility layer. After any call that changes the model the skin
// repaints and tells assistive technology what changed.
//
// The view scrolls by whole lines. It shows the box's lines and an empty line
// after them, as any text box that lines ending in a break were added to.
// Nothing here walks the box: a box of 2^31 lines costs what one of ten does,
// and only lines within a few screens of the view are measured.
//
// The behaviours the two skins once did differently, and the one chosen:
// - Page Down brings the last line shown to the top when it was only partly
//   shown, and the line after it when it was whole: no line is skipped and
//   none shown twice, as when turning the pages of a document. Page Up shows
//   the lines just above the top that fill the view, so the old top line
//   follows right under them.
// - Page Up and Page Down keep the caret on the same row of the view at the
//   column where it was (as Qt's and GTK's text boxes do), and take it to the
//   start or the end of the text when the view cannot move further.
// - A wheel turn scrolls by lines but never further than a page, so a fast
//   wheel passes no line unseen; so do the scroll bar's arrows.
// - Keeping the caret visible counts rows: in a wrapped line it is the
//   caret's row that must show, not the whole line.
class OutputViewModel {
public:
    // The moves a key makes of the caret.
    enum class Move {
        left,
        right,
        wordLeft,  // to the start of this or the previous word
        wordRight, // to the start of the next word
        up,        // a row up, keeping the x where Up and Down started
        down,
        rowStart, // Home: the start of the caret's row
        rowEnd,   // End: the end of the caret's row, before the space it wrapped at
        textStart,
        textEnd,
        pageUp,
        pageDown,
    };

    // What copying the selection does: nothing when it is empty, a refusal
    // naming its line count when it has more lines than the limit (the
    // shared maxCopyLines unless a skin bounds copies lower), else the text,
    // made by textbox::selectionText when the skin needs it.
    struct CopyDecision {
        enum class Kind { nothing, tooLarge, text };
        Kind kind = Kind::nothing;
        std::int64_t lineCount = 0;
        friend bool operator==(const CopyDecision&, const CopyDecision&) = default;
    };

    // A line on screen and the row of the view its first row is painted on.
    struct ShownLine {
        std::int64_t line = 0;
        int firstRow = 0;
        friend bool operator==(const ShownLine&, const ShownLine&) = default;
    };

    // `metrics` outlives the model; the model starts with an empty box.
    explicit OutputViewModel(const OutputViewMetrics& metrics);

    // The one way to change what is shown: a new box, back to its top, nothing
    // selected.
    void setBox(OutputBox box);
    const OutputBox& box() const { return box_; }
    // Counts the boxes set, so that whatever keeps a copy of one (a lazy
    // clipboard offer) can tell whether the view still shows it.
    std::uint64_t boxNumber() const { return boxNumber_; }

    // The skin's width, height or font changed: the rows are measured anew.
    void layoutChanged();

    // The lines shown: the box's lines and the empty one after them.
    std::int64_t lineCount() const { return box_.lineCount() + 1; }
    // A line's text in UTF-8, and its length in UTF-16 code units (columns).
    std::string lineText(std::int64_t line) const;
    std::int64_t lineLength(std::int64_t line) const;
    TextPosition textEnd() const;

    // --- Scrolling ---
    std::int64_t topLine() const { return top_; }
    std::int64_t maxTopLine() const { return maxTop_; }
    void setTopLine(std::int64_t line); // clamped to [0, maxTopLine()]
    // The last line of which at least a row shows.
    std::int64_t lastShownLine() const;
    // The lines to paint, top first.
    std::vector<ShownLine> shownLines() const;
    // The top line one page further down (direction 1) or up (-1).
    std::int64_t pageTop(int direction) const;
    // The scroll bar's track: a page, the caret stays.
    void scrollPage(int direction);
    // The scroll bar's arrows and the wheel: by lines, at most a page.
    void scrollLines(std::int64_t lines);
    // A wheel turn in lines, fractions kept for the next turn (touchpads).
    void wheel(double lines);
    // A mouse held above (-1) or below (1) the view while selecting: one line
    // further, the caret following to the edge row at `x`.
    void autoScroll(int direction, double x);

    // The scroll bar holds ints, and a box may hold more lines than that: up
    // to INT_MAX top lines the bar's value is the top line, beyond it the
    // range is scaled down.
    int scrollBarMaximum() const;
    int scrollBarValue() const;
    // The bar's slider dragged to `value`.
    void scrollBarMoved(int value);

    // --- Caret and selection ---
    const TextSelection& selection() const { return selection_; }
    // Selects from selection.anchor to selection.cursor, clamped to the text,
    // and shows the caret (assistive technology sets the selection so).
    void setSelection(TextSelection selection);
    void move(Move move, bool extendSelection);
    void selectAll(); // the caret goes to the end; the view stays
    // A mouse press on row `row` of the view at `x`: the caret goes there.
    void press(int row, double x, bool extendSelection);
    // The mouse dragged to row `row` at `x` (rows beyond the view are clamped).
    void dragTo(int row, double x);
    // A double click: the word there, or the character when not on a word.
    void selectWordAt(int row, double x);
    // Scrolls the least needed to show `line` (assistive technology asks).
    void showLine(std::int64_t line);

    // --- Where things are ---
    // The place nearest to row `viewRow` of the view at `x`.
    TextPosition positionAt(int viewRow, double x) const;
    // The row of the view a place is on, when shown.
    std::optional<int> viewRowOf(TextPosition position) const;
    // The row within its line that a place is on.
    int rowInLine(TextPosition position) const;

    // --- What leaves the box ---
    CopyDecision copyDecision(std::int64_t limit = maxCopyLines) const;
    // The selection's text, lines joined by '\n'; callers decide first.
    std::string selectedText() const;
    // The lines a screen reader is given.
    ReaderWindow readerWindow() const;

private:
    // The skin's measures, at least one row each, whatever a hidden or
    // empty skin answers.
    int wholeRows() const;
    int shownRows() const;
    int rowsOf(std::int64_t line) const;

    void moveCaretTo(TextPosition position, bool extendSelection);
    void keepCaretVisible();
    void pageMove(int direction, bool extendSelection);
    TextPosition clamped(TextPosition position) const;
    TextPosition previousPosition(TextPosition from, bool byWord) const;
    TextPosition nextPosition(TextPosition from, bool byWord) const;
    TextPosition rowMove(TextPosition from, int direction);
    TextPosition rowBoundary(TextPosition from, bool toEnd) const;
    std::int64_t firstLineFittingAbove(std::int64_t line, int rowsTaken) const;
    double caretXOf(TextPosition position) const;

    const OutputViewMetrics& metrics_;
    OutputBox box_;
    std::uint64_t boxNumber_ = 0;
    std::int64_t top_ = 0;
    std::int64_t maxTop_ = 0;
    TextSelection selection_;
    double desiredX_ = -1; // kept across Up, Down and paging so the caret keeps its column
    double wheelLines_ = 0;
};

} // namespace textbox
