#include "ui/output_view.hpp"

#include "award/output_box.hpp"
#include "award/product_texts.hpp"
#include "ui/event_handler.hpp"
#include "ui/message_box.hpp"
#include "ui/selection_mime_data.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <climits>
#include <cmath>

namespace tallyforge {

namespace {

constexpr int textMargin = 2;
constexpr int autoScrollIntervalMs = 50;

// The scroll bar holds ints; a box can hold more lines than that. Up to
// INT_MAX top lines the bar value is the line itself, beyond it the range is
// scaled down.
int scrollBarMaximum(std::int64_t maxTopLine) {
    return static_cast<int>(std::min<std::int64_t>(maxTopLine, INT_MAX));
}

int scrollBarValueFor(std::int64_t line, std::int64_t maxTopLine) {
    if (maxTopLine <= INT_MAX) {
        return static_cast<int>(line);
    }
    const long double scaled =
        static_cast<long double>(line) * INT_MAX / static_cast<long double>(maxTopLine);
    return static_cast<int>(std::llround(scaled));
}

std::int64_t lineForScrollBarValue(int value, std::int64_t maxTopLine) {
    if (maxTopLine <= INT_MAX) {
        return value;
    }
    const long double scaled =
        static_cast<long double>(value) * static_cast<long double>(maxTopLine) / INT_MAX;
    return std::llround(scaled);
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

QString tooLargeToCopyText(std::int64_t lines) {
    return QString::fromStdString(award::tooLargeToCopyText(lines));
}

} // namespace

OutputView::OutputView(QWidget* parent)
    : QAbstractScrollArea(parent), shownRevision_(box_.revision()) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    updateScrollRange();
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &OutputView::scrollBarAction);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&OutputViewAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

OutputView::~OutputView() = default;

void OutputView::refresh() {
    syncWithBox();
    viewport()->update();
}

std::int64_t OutputView::displayLineCount() const {
    return box_.lineCount() + 1;
}

QString OutputView::lineText(std::int64_t line) const {
    return line < box_.lineCount() ? QString::fromStdString(box_.line(line)) : QString();
}

int OutputView::rowHeight() const {
    return std::max(1, fontMetrics().height());
}

int OutputView::visibleRows() const {
    return std::max(1, viewport()->height() / rowHeight());
}

TextPosition OutputView::documentEnd() const {
    const std::int64_t last = displayLineCount() - 1;
    return {last, lineText(last).size()};
}

std::unique_ptr<QTextLayout> OutputView::layoutLine(std::int64_t line) const {
    auto layout = std::make_unique<QTextLayout>(lineText(line), font(), viewport());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal width = std::max(1, viewport()->width() - 2 * textMargin);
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
    return layout;
}

int OutputView::rowsOf(std::int64_t line) const {
    return std::max(1, layoutLine(line)->lineCount());
}

void OutputView::syncWithBox() {
    if (box_.revision() == shownRevision_) {
        return;
    }
    shownRevision_ = box_.revision();
    selection_ = {};
    desiredX_ = -1;
    topLine_ = 0;
    updateScrollRange();
    announceToAssistiveTechnology();
}

std::int64_t OutputView::firstLineFittingAbove(std::int64_t line, int rowsTaken) const {
    const int available = visibleRows();
    std::int64_t top = line;
    while (top > 0) {
        const int lineRows = rowsOf(top - 1);
        if (rowsTaken + lineRows > available) {
            break;
        }
        rowsTaken += lineRows;
        --top;
    }
    return top;
}

void OutputView::updateScrollRange() {
    // The last top line is the one from which the rest of the box just fits;
    // finding it lays out only the lines that fit on one screen.
    const int available = visibleRows();
    const std::int64_t count = displayLineCount();
    maxTopLine_ = std::min(firstLineFittingAbove(count, 0), count - 1);

    QScrollBar* bar = verticalScrollBar();
    updatingScrollBar_ = true;
    bar->setRange(0, scrollBarMaximum(maxTopLine_));
    bar->setPageStep(available);
    bar->setSingleStep(1);
    updatingScrollBar_ = false;
    setTopLine(topLine_);
}

void OutputView::setTopLine(std::int64_t line) {
    topLine_ = std::clamp<std::int64_t>(line, 0, maxTopLine_);
    updatingScrollBar_ = true;
    verticalScrollBar()->setValue(scrollBarValueFor(topLine_, maxTopLine_));
    updatingScrollBar_ = false;
    viewport()->update();
    announceToAssistiveTechnology();
}

void OutputView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!updatingScrollBar_) {
        topLine_ = lineForScrollBarValue(verticalScrollBar()->value(), maxTopLine_);
    }
    viewport()->update();
}

void OutputView::ensureCursorVisible() {
    const TextPosition cursor = selection_.cursor;
    if (cursor.line < topLine_) {
        setTopLine(cursor.line);
        return;
    }
    const int available = visibleRows();
    const auto cursorLayout = layoutLine(cursor.line);
    const int cursorRow =
        cursorLayout->lineForTextPosition(static_cast<int>(cursor.column)).lineNumber();
    if (cursor.line - topLine_ < available) {
        int rows = cursorRow + 1;
        for (std::int64_t line = topLine_; line < cursor.line && rows <= available; ++line) {
            rows += rowsOf(line);
        }
        if (rows <= available) {
            return;
        }
    }
    // Scroll so the caret's row is the bottom one.
    setTopLine(firstLineFittingAbove(cursor.line, cursorRow + 1));
}

void OutputView::moveCursorTo(TextPosition position, bool extendSelection) {
    selection_.cursor = position;
    if (!extendSelection) {
        selection_.anchor = position;
    }
    ensureCursorVisible();
    viewport()->update();
    announceToAssistiveTechnology();
}

void OutputView::setSelection(TextSelection selection) {
    syncWithBox();
    const auto clampPosition = [this](TextPosition position) {
        const std::int64_t line =
            std::clamp<std::int64_t>(position.line, 0, displayLineCount() - 1);
        return TextPosition{line, std::clamp<qsizetype>(position.column, 0, lineText(line).size())};
    };
    selection_.anchor = clampPosition(selection.anchor);
    desiredX_ = -1;
    moveCursorTo(clampPosition(selection.cursor), true);
}

void OutputView::showLine(std::int64_t line) {
    if (line < topLine_) {
        setTopLine(line);
    } else if (line > lastVisibleLine()) {
        setTopLine(firstLineFittingAbove(line, rowsOf(line)));
    }
}

QRect OutputView::characterRect(TextPosition position) const {
    if (position.line < topLine_ || position.line > lastVisibleLine()) {
        return {};
    }
    int rows = 0;
    for (std::int64_t line = topLine_; line < position.line; ++line) {
        rows += rowsOf(line);
    }
    const auto layout = layoutLine(position.line);
    const int column = static_cast<int>(position.column);
    const QTextLine row = layout->lineForTextPosition(column);
    const int x = static_cast<int>(row.cursorToX(column)) + textMargin;
    const int nextX = column < layout->text().size()
                          ? static_cast<int>(row.cursorToX(column + 1)) + textMargin
                          : x + 1;
    return {x, (rows + row.lineNumber()) * rowHeight(), std::max(1, nextX - x), rowHeight()};
}

void OutputView::announceToAssistiveTechnology() {
    announceChanges(*this, announced_);
}

void OutputView::paintEvent(QPaintEvent* /*event*/) {
    syncWithBox();
    QPainter painter(viewport());
    const TextPosition begin = selection_.begin();
    const TextPosition end = selection_.end();
    QTextCharFormat selectedFormat;
    selectedFormat.setBackground(palette().brush(QPalette::Highlight));
    selectedFormat.setForeground(palette().brush(QPalette::HighlightedText));

    const int height = viewport()->height();
    int y = 0;
    for (std::int64_t line = topLine_; line < displayLineCount() && y < height; ++line) {
        const auto layout = layoutLine(line);
        const QPointF origin(textMargin, y);
        QList<QTextLayout::FormatRange> selections;
        if (!selection_.isEmpty() && line >= begin.line && line <= end.line) {
            const qsizetype from = line == begin.line ? begin.column : 0;
            const qsizetype to = line == end.line ? end.column : layout->text().size();
            if (to > from) {
                selections.append(
                    {static_cast<int>(from), static_cast<int>(to - from), selectedFormat});
            }
        }
        layout->draw(&painter, origin, selections);
        if (!selection_.isEmpty() && line >= begin.line && line < end.line) {
            // The selected line break shows as a small block after the text.
            const QTextLine last = layout->lineAt(layout->lineCount() - 1);
            const QRectF breakMark(origin.x() + last.naturalTextWidth(), y + last.y(),
                                   fontMetrics().horizontalAdvance(QLatin1Char(' ')), rowHeight());
            painter.fillRect(breakMark, palette().brush(QPalette::Highlight));
        }
        if (hasFocus() && line == selection_.cursor.line) {
            layout->drawCursor(&painter, origin, static_cast<int>(selection_.cursor.column));
        }
        y += layout->lineCount() * rowHeight();
    }
}

void OutputView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void OutputView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateScrollRange();
    }
}

bool OutputView::event(QEvent* event) {
    // Copy and select-all belong to the box while it has the focus, whatever
    // shortcuts the window around it may define.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::Copy) || keyEvent->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

TextPosition OutputView::positionAt(QPoint point) const {
    const int height = viewport()->height();
    const int targetY = std::clamp(point.y(), 0, std::max(0, height - 1));
    int y = 0;
    for (std::int64_t line = topLine_; line < displayLineCount(); ++line) {
        const auto layout = layoutLine(line);
        const int lineHeight = layout->lineCount() * rowHeight();
        if (targetY < y + lineHeight || line == displayLineCount() - 1) {
            const int row = std::clamp((targetY - y) / rowHeight(), 0, layout->lineCount() - 1);
            const int column = layout->lineAt(row).xToCursor(point.x() - textMargin);
            return {line, column};
        }
        y += lineHeight;
    }
    return documentEnd();
}

TextPosition OutputView::previousPosition(TextPosition from, bool byWord) const {
    if (from.column > 0) {
        const auto layout = layoutLine(from.line);
        const auto mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
        return {from.line, layout->previousCursorPosition(static_cast<int>(from.column), mode)};
    }
    if (from.line > 0) {
        return {from.line - 1, lineText(from.line - 1).size()};
    }
    return from;
}

TextPosition OutputView::nextPosition(TextPosition from, bool byWord) const {
    const auto layout = layoutLine(from.line);
    if (from.column < layout->text().size()) {
        const auto mode = byWord ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
        return {from.line, layout->nextCursorPosition(static_cast<int>(from.column), mode)};
    }
    if (from.line + 1 < displayLineCount()) {
        return {from.line + 1, 0};
    }
    return from;
}

TextPosition OutputView::rowMove(TextPosition from, int direction) {
    const auto layout = layoutLine(from.line);
    const QTextLine row = layout->lineForTextPosition(static_cast<int>(from.column));
    if (desiredX_ < 0) {
        desiredX_ = row.cursorToX(static_cast<int>(from.column));
    }
    const int targetRow = row.lineNumber() + direction;
    if (targetRow >= 0 && targetRow < layout->lineCount()) {
        return {from.line, layout->lineAt(targetRow).xToCursor(desiredX_)};
    }
    const std::int64_t targetLine = from.line + direction;
    if (targetLine < 0 || targetLine >= displayLineCount()) {
        return from;
    }
    const auto target = layoutLine(targetLine);
    const int rowInTarget = direction < 0 ? target->lineCount() - 1 : 0;
    return {targetLine, target->lineAt(rowInTarget).xToCursor(desiredX_)};
}

TextPosition OutputView::rowBoundary(TextPosition from, bool toEnd) const {
    const auto layout = layoutLine(from.line);
    const QTextLine row = layout->lineForTextPosition(static_cast<int>(from.column));
    if (!toEnd) {
        return {from.line, row.textStart()};
    }
    // A wrapped row ends with the space it broke at; the caret goes before it.
    int rowEnd = row.textStart() + row.textLength();
    if (row.lineNumber() + 1 < layout->lineCount() && rowEnd > row.textStart() &&
        layout->text().at(rowEnd - 1).isSpace()) {
        --rowEnd;
    }
    return {from.line, rowEnd};
}

std::int64_t OutputView::lastVisibleLine() const {
    int rows = 0;
    const int partlyVisibleRows = (viewport()->height() + rowHeight() - 1) / rowHeight();
    std::int64_t line = topLine_;
    for (; line + 1 < displayLineCount(); ++line) {
        rows += rowsOf(line);
        if (rows >= partlyVisibleRows) {
            break;
        }
    }
    return line;
}

std::int64_t OutputView::pageTop(int direction) const {
    if (direction < 0) {
        // The lines just above the top that fill the screen, so the old top
        // line follows them directly.
        return std::min(firstLineFittingAbove(topLine_, 0),
                        std::max<std::int64_t>(0, topLine_ - 1));
    }
    // The last line that showed, whole or in part, comes to the top unless
    // it was whole, and then the line after it.
    const std::int64_t last = lastVisibleLine();
    int rows = 0;
    for (std::int64_t line = topLine_; line <= last; ++line) {
        rows += rowsOf(line);
    }
    const std::int64_t next = rows <= visibleRows() ? last + 1 : last;
    return std::min(std::max(next, topLine_ + 1), maxTopLine_);
}

void OutputView::scrollBarAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    std::int64_t target = topLine_;
    switch (action) {
    case QAbstractSlider::SliderPageStepAdd:
        target = pageTop(1);
        break;
    case QAbstractSlider::SliderPageStepSub:
        target = pageTop(-1);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderMove:
        if (bar->isSliderDown()) {
            return; // a drag: the bar's position stands for a place in the box
        }
        // Arrows and the wheel move by lines, whatever the bar's scale, and
        // never further than a page, so no line is passed over unseen.
        target = std::clamp<std::int64_t>(topLine_ + (bar->sliderPosition() - bar->value()),
                                          pageTop(-1), pageTop(1));
        break;
    default:
        return;
    }
    setTopLine(target);
    bar->setSliderPosition(bar->value());
}

int OutputView::caretRowY() const {
    const TextPosition cursor = selection_.cursor;
    if (cursor.line < topLine_ || cursor.line > lastVisibleLine()) {
        return -1;
    }
    int rows = 0;
    for (std::int64_t line = topLine_; line < cursor.line; ++line) {
        rows += rowsOf(line);
    }
    rows +=
        layoutLine(cursor.line)->lineForTextPosition(static_cast<int>(cursor.column)).lineNumber();
    return rows < visibleRows() ? rows * rowHeight() + rowHeight() / 2 : -1;
}

void OutputView::pageMove(int direction, bool extendSelection) {
    // The view turns a page as the scroll bar would; the caret keeps its
    // place on the screen, or goes to the start or the end when the view
    // cannot move further.
    if (desiredX_ < 0) {
        const auto layout = layoutLine(selection_.cursor.line);
        const int column = static_cast<int>(selection_.cursor.column);
        desiredX_ = layout->lineForTextPosition(column).cursorToX(column);
    }
    const qreal keptX = desiredX_;
    const int caretY = caretRowY();
    const std::int64_t oldTop = topLine_;
    setTopLine(pageTop(direction));
    TextPosition position;
    if (topLine_ == oldTop) {
        position = direction < 0 ? TextPosition{} : documentEnd();
    } else {
        const int y = caretY >= 0 ? caretY : rowHeight() / 2;
        position = positionAt(QPoint(static_cast<int>(keptX) + textMargin, y));
    }
    moveCursorTo(position, extendSelection);
    desiredX_ = keptX;
}

void OutputView::selectWordAt(TextPosition position) {
    const QString text = lineText(position.line);
    qsizetype begin = position.column;
    qsizetype end = position.column;
    while (begin > 0 && isWordCharacter(text.at(begin - 1))) {
        --begin;
    }
    while (end < text.size() && isWordCharacter(text.at(end))) {
        ++end;
    }
    if (begin == end && end < text.size()) {
        ++end; // not on a word: the character itself
    }
    selection_.anchor = {position.line, begin};
    moveCursorTo({position.line, end}, true);
}

void OutputView::keyPressEvent(QKeyEvent* event) {
    syncWithBox();
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const TextPosition cursor = selection_.cursor;
    TextPosition target;
    bool keepsColumn = false;
    switch (event->key()) {
    case Qt::Key_Left:
        target = previousPosition(cursor, control);
        break;
    case Qt::Key_Right:
        target = nextPosition(cursor, control);
        break;
    case Qt::Key_Up:
        target = rowMove(cursor, -1);
        keepsColumn = true;
        break;
    case Qt::Key_Down:
        target = rowMove(cursor, 1);
        keepsColumn = true;
        break;
    case Qt::Key_Home:
        target = control ? TextPosition{} : rowBoundary(cursor, false);
        break;
    case Qt::Key_End:
        target = control ? documentEnd() : rowBoundary(cursor, true);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        pageMove(event->key() == Qt::Key_PageUp ? -1 : 1, extend);
        if (extend) {
            offerPrimarySelection();
        }
        return;
    default:
        event->ignore();
        return;
    }
    const qreal keptX = desiredX_;
    moveCursorTo(target, extend);
    desiredX_ = keepsColumn ? keptX : -1;
    if (extend) {
        offerPrimarySelection();
    }
}

void OutputView::mousePressEvent(QMouseEvent* event) {
    syncWithBox();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    desiredX_ = -1;
    selectingWithMouse_ = true;
    moveCursorTo(positionAt(event->position().toPoint()),
                 event->modifiers().testFlag(Qt::ShiftModifier));
}

void OutputView::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingWithMouse_ || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    autoScrollDirection_ = point.y() < 0 ? -1 : point.y() >= viewport()->height() ? 1 : 0;
    if (autoScrollDirection_ != 0) {
        autoScrollTimer_.start(autoScrollIntervalMs, this);
    } else {
        autoScrollTimer_.stop();
    }
    moveCursorTo(positionAt(point), true);
}

void OutputView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        autoScrollTimer_.stop();
        offerPrimarySelection();
    }
}

void OutputView::mouseDoubleClickEvent(QMouseEvent* event) {
    syncWithBox();
    if (event->button() == Qt::LeftButton) {
        selectWordAt(positionAt(event->position().toPoint()));
        offerPrimarySelection();
    }
}

void OutputView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScrollTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // While a drag holds the mouse beyond the box, the view keeps scrolling.
    setTopLine(topLine_ + autoScrollDirection_);
    const QPoint edge(viewport()->mapFromGlobal(QCursor::pos()).x(),
                      autoScrollDirection_ < 0 ? 0 : viewport()->height() - 1);
    moveCursorTo(positionAt(edge), true);
}

void OutputView::contextMenuEvent(QContextMenuEvent* event) {
    syncWithBox();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("OutputViewMenu"));
    QAction* copyAction = menu.addAction(QStringLiteral("Copiar"));
    copyAction->setObjectName(QStringLiteral("CopyAction"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(!selection_.isEmpty());
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(QStringLiteral("Selecionar tudo"));
    selectAllAction->setObjectName(QStringLiteral("SelectAllAction"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connectHandler(copyAction, &QAction::triggered, this, [this] { copy(); });
    connectHandler(selectAllAction, &QAction::triggered, this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void OutputView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void OutputView::selectAll() {
    syncWithBox();
    // Like a text box's select-all: the caret goes to the end, the view stays.
    selection_ = {TextPosition{}, documentEnd()};
    desiredX_ = -1;
    viewport()->update();
    offerPrimarySelection();
    announceToAssistiveTechnology();
}

QString OutputView::selectedText() const {
    return textOf(selection_);
}

QString OutputView::textOf(TextSelection selection) const {
    return selectionText(box_, selection);
}

std::unique_ptr<QMimeData> OutputView::selectionMimeData() const {
    if (selection_.isEmpty() || selection_.copiedLineCount() > maxCopyLines) {
        return nullptr;
    }
    return std::make_unique<SelectionMimeData>(box_, selection_, this);
}

void OutputView::offerPrimarySelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || selection_.isEmpty()) {
        return;
    }
    if (std::unique_ptr<QMimeData> offered = selectionMimeData()) {
        clipboard->setMimeData(offered.release(), QClipboard::Selection);
    } else if (clipboard->ownsSelection()) {
        // Beyond the copy limit nothing is offered, not even the last selection.
        clipboard->clear(QClipboard::Selection);
    }
}

OutputView::AccessibleWindowKey OutputView::accessibleWindowKey() const {
    return {box_.revision(), topLine_, selection_.cursor.line, viewport()->size(), font()};
}

const AccessibleWindow& OutputView::accessibleWindow() const {
    AccessibleWindowKey key = accessibleWindowKey();
    if (accessibleWindowKey_ != key) {
        accessibleWindow_ = AccessibleWindow::of(*this);
        accessibleWindowKey_ = std::move(key);
    }
    return accessibleWindow_;
}

void OutputView::copy() {
    syncWithBox();
    if (selection_.isEmpty()) {
        return;
    }
    const std::int64_t lines = selection_.copiedLineCount();
    if (lines > maxCopyLines) {
        showMessageBox(this, QMessageBox::Warning, tooLargeToCopyText(lines));
        return;
    }
    // The text is made when it is pasted, from a copy of the box: a million
    // lines would keep the window from answering for half a second here.
    QGuiApplication::clipboard()->setMimeData(new SelectionMimeData(box_, selection_));
}

} // namespace tallyforge
