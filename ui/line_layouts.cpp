/*
 * Wraps lines to the viewport's width on demand and answers questions about their rows, carets and
 * columns. Each layout is kept by line number with the text, font and width it was made from, so a
 * change to those needs forget() before the next query. Rows share one fixed height, which lets a
 * vertical position turn into a row by division.
 */
#include "ui/line_layouts.hpp"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QTextLayout>
#include <algorithm>

namespace tallyforge {

namespace {

// Some screens of lines: the most one change of the model measures.
constexpr std::size_t maxKeptLayouts = 512;

} // namespace

LineLayouts::LineLayouts(const QAbstractScrollArea& view, std::function<QString(std::int64_t)> text)
    : view_(view), text_(std::move(text)) {}

LineLayouts::~LineLayouts() = default;

// The reference lasts until forget() or trim() clears the layouts.
const QTextLayout& LineLayouts::of(std::int64_t line) const {
    std::unique_ptr<QTextLayout>& layout = layouts_[line];
    if (layout) {
        return *layout;
    }
    QWidget* viewport = view_.viewport();
    layout = std::make_unique<QTextLayout>(text_(line), view_.font(), viewport);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal width = std::max(1, viewport->width() - 2 * textMargin);
    layout->beginLayout();
    for (int row = 0;; ++row) {
        QTextLine textLine = layout->createLine();
        if (!textLine.isValid()) {
            break;
        }
        textLine.setLineWidth(width);
        textLine.setPosition(QPointF(0, row * rowHeight()));
    }
    layout->endLayout();
    return *layout;
}

void LineLayouts::forget() {
    layouts_.clear();
}

void LineLayouts::trim() {
    if (layouts_.size() > maxKeptLayouts) {
        layouts_.clear();
    }
}

int LineLayouts::rowHeight() const {
    return std::max(1, view_.fontMetrics().height());
}

// With rows of 10 pixels, y = -1 and y = -10 both give -1, and -11 gives -2; plain division would
// put -1 in row 0.
int LineLayouts::rowAt(int y) const {
    // Rounded down above the view too, so a point just above lands above it.
    return y >= 0 ? y / rowHeight() : -1 - (-1 - y) / rowHeight();
}

double LineLayouts::xInText(QPoint point) {
    return point.x() - textMargin;
}

int LineLayouts::wholeRows() const {
    return std::max(1, view_.viewport()->height() / rowHeight());
}

// Counts a partly visible last row: 45 pixels with rows of 10 make 5, where wholeRows() gives 4.
int LineLayouts::shownRows() const {
    return std::max(wholeRows(), (view_.viewport()->height() + rowHeight() - 1) / rowHeight());
}

int LineLayouts::rowsOf(std::int64_t line) const {
    return std::max(1, of(line).lineCount());
}

// `row` must be from 0 to below rowsOf(line), the range lineAt accepts.
std::int64_t LineLayouts::rowStart(std::int64_t line, int row) const {
    return of(line).lineAt(row).textStart();
}

double LineLayouts::caretX(std::int64_t line, int row, std::int64_t column) const {
    return of(line).lineAt(row).cursorToX(static_cast<int>(column));
}

std::int64_t LineLayouts::columnAt(std::int64_t line, int row, double x) const {
    return of(line).lineAt(row).xToCursor(x);
}

} // namespace tallyforge
