/*
 * Connects Qt's events to a textbox::OutputViewModel and paints the lines the model says are in
 * view. Input handlers turn a point or key into the model's terms, change the model, then call
 * showModel() to bring the scroll bar, the viewport and the accessibility announcements in step.
 * The model measures through layouts_, and layouts_ fetches its text from the model, so a new box,
 * size or font must drop the layouts before layoutChanged() runs. updatingScrollBar_ tells the
 * view's own writes to the scroll bar from the user's.
 */
#include "ui/output_view.hpp"

#include "award/product_texts.hpp"
#include "textbox/selection_text.hpp"
#include "ui/event_handler.hpp"
#include "ui/line_layouts.hpp"
#include "ui/message_box.hpp"
#include "ui/selection_mime_data.hpp"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

namespace tallyforge {

namespace {

using textbox::TextPosition;
using textbox::TextSelection;
using Move = textbox::OutputViewModel::Move;

// Twenty steps a second while a drag is held above or below the box.
constexpr int autoScrollIntervalMs = 50;
// What QWheelEvent::angleDelta() gives for one notch of a wheel.
constexpr double angleDeltaPerNotch = 120;

// The model's move for a key, with Ctrl held or not.
std::optional<Move> moveFor(int key, bool control) {
    // Ctrl matters only for Left, Right, Home and End; Ctrl+Up gives the same move as Up.
    switch (key) {
    case Qt::Key_Left:
        return control ? Move::wordLeft : Move::left;
    case Qt::Key_Right:
        return control ? Move::wordRight : Move::right;
    case Qt::Key_Up:
        return Move::up;
    case Qt::Key_Down:
        return Move::down;
    case Qt::Key_Home:
        return control ? Move::textStart : Move::rowStart;
    case Qt::Key_End:
        return control ? Move::textEnd : Move::rowEnd;
    case Qt::Key_PageUp:
        return Move::pageUp;
    case Qt::Key_PageDown:
        return Move::pageDown;
    default:
        return std::nullopt;
    }
}

} // namespace

// layouts_ and model_ need each other: the model gets layouts_ for its measurements, and the
// lambda reads model_, but only once a line's text is asked for.
OutputView::OutputView(QWidget* parent)
    : QAbstractScrollArea(parent),
      layouts_(*this, [this](std::int64_t line) { return lineText(line); }), model_(layouts_) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    layoutChanged();
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            &OutputView::scrollBarAction);
    // Initialised once, with the first view made, so later views do not install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&OutputViewAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

OutputView::~OutputView() = default;

void OutputView::setBox(textbox::OutputBox box) {
    layouts_.forget();
    model_.setBox(std::move(box));
    layoutChanged();
}

QString OutputView::lineText(std::int64_t line) const {
    return QString::fromStdString(model_.lineText(line));
}

// Callers whose layouts are out of date drop them beforehand. The model recomputes first, because
// the bar's range is read from it. The flag covers setRange() as well, since a smaller range can
// change the bar's value and so call scrollContentsBy().
void OutputView::layoutChanged() {
    model_.layoutChanged();
    QScrollBar* bar = verticalScrollBar();
    updatingScrollBar_ = true;
    bar->setRange(0, model_.scrollBarMaximum());
    bar->setPageStep(layouts_.wholeRows());
    bar->setSingleStep(1);
    updatingScrollBar_ = false;
    showModel();
}

// Has to follow a change of the model made here, or the screen and the bar keep showing the old
// state. setValue() calls scrollContentsBy() before it returns, and the flag keeps that value from
// going back into the model as if the user had moved the bar.
void OutputView::showModel() {
    layouts_.trim();
    updatingScrollBar_ = true;
    verticalScrollBar()->setValue(model_.scrollBarValue());
    updatingScrollBar_ = false;
    viewport()->update();
    announceChanges(*this, announced_);
}

// Runs for any change of the bar's value, the view's own included; only the user's reaches the
// model. The distances are not needed, as painting starts from the model's lines and not from
// shifted pixels.
void OutputView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    if (!updatingScrollBar_) {
        model_.scrollBarMoved(verticalScrollBar()->value());
        announceChanges(*this, announced_);
    }
    viewport()->update();
}

// Runs before the bar takes its new value: sliderPosition() already holds the proposed place and
// value() still the old one. A wheel step from 10 to 13 thus scrolls the model by 3 lines. Jumps
// to either end of the bar take the default branch and reach the model through scrollContentsBy().
void OutputView::scrollBarAction(int action) {
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderPageStepAdd:
    case QAbstractSlider::SliderPageStepSub:
        model_.scrollPage(action == QAbstractSlider::SliderPageStepAdd ? 1 : -1);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub:
    case QAbstractSlider::SliderMove:
        if (bar->isSliderDown()) {
            return; // a drag: the bar's position stands for a place in the box
        }
        // Arrows and a wheel over the bar move by lines, whatever the bar's scale.
        model_.scrollLines(bar->sliderPosition() - bar->value());
        break;
    default:
        return;
    }
    showModel();
    // Qt sets the bar's value from the slider position once this returns; with the two equal, the
    // place the model chose stands.
    bar->setSliderPosition(bar->value());
}

void OutputView::setSelection(TextSelection selection) {
    model_.setSelection(selection);
    showModel();
}

void OutputView::showLine(std::int64_t line) {
    model_.showLine(line);
    showModel();
}

// In viewport coordinates, and empty when the position's row is out of view. The width runs to the
// next column: x 40 and next 48 give 8. At the line's end, or where the next column is not further
// right, as in right-to-left text, it is 1, so a shown position never has an empty rectangle.
QRect OutputView::characterRect(TextPosition position) const {
    const std::optional<int> viewRow = model_.viewRowOf(position);
    if (!viewRow) {
        return {};
    }
    const QTextLayout& layout = layouts_.of(position.line);
    const int column = static_cast<int>(position.column);
    const QTextLine row = layout.lineAt(model_.rowInLine(position));
    const int x = static_cast<int>(row.cursorToX(column)) + LineLayouts::textMargin;
    const int nextX = column < layout.text().size()
                          ? static_cast<int>(row.cursorToX(column + 1)) + LineLayouts::textMargin
                          : x + 1;
    return {x, *viewRow * layouts_.rowHeight(), std::max(1, nextX - x), layouts_.rowHeight()};
}

TextPosition OutputView::positionAt(QPoint point) const {
    return model_.positionAt(layouts_.rowAt(point.y()), LineLayouts::xInText(point));
}

void OutputView::paintEvent(QPaintEvent* /*event*/) {
    // Trimmed before the loop, which holds references into the layouts while it draws.
    layouts_.trim();
    QPainter painter(viewport());
    const TextSelection selected = model_.selection();
    const TextPosition begin = selected.begin();
    const TextPosition end = selected.end();
    QTextCharFormat selectedFormat;
    selectedFormat.setBackground(palette().brush(QPalette::Highlight));
    selectedFormat.setForeground(palette().brush(QPalette::HighlightedText));

    for (const auto& [line, firstRow] : model_.shownLines()) {
        const QTextLayout& layout = layouts_.of(line);
        const QPointF origin(LineLayouts::textMargin, firstRow * layouts_.rowHeight());
        QList<QTextLayout::FormatRange> selections;
        if (!selected.isEmpty() && line >= begin.line && line <= end.line) {
            const std::int64_t from = line == begin.line ? begin.column : 0;
            const std::int64_t to = line == end.line ? end.column : layout.text().size();
            if (to > from) {
                selections.append(
                    {static_cast<int>(from), static_cast<int>(to - from), selectedFormat});
            }
        }
        layout.draw(&painter, origin, selections);
        // The selection's last line is left out, because its break lies beyond the end. On an
        // empty line this mark is all that shows it is selected.
        if (!selected.isEmpty() && line >= begin.line && line < end.line) {
            // The selected line break shows as a small block after the text.
            const QTextLine last = layout.lineAt(layout.lineCount() - 1);
            const QRectF breakMark(origin.x() + last.naturalTextWidth(), origin.y() + last.y(),
                                   fontMetrics().horizontalAdvance(QLatin1Char(' ')),
                                   layouts_.rowHeight());
            painter.fillRect(breakMark, palette().brush(QPalette::Highlight));
        }
        if (hasFocus() && line == selected.cursor.line) {
            layout.drawCursor(&painter, origin, static_cast<int>(selected.cursor.column));
        }
    }
}

void OutputView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Rows wrap at the viewport's width, so no layout outlives a resize; the scroll range and page
    // step follow from the new size.
    layouts_.forget();
    layoutChanged();
}

void OutputView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layouts_.forget();
        layoutChanged();
    }
}

bool OutputView::event(QEvent* event) {
    // Copy and select-all belong to the box while it has the focus, whatever
    // shortcuts the window around it may define.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->matches(QKeySequence::Copy) || keyEvent->matches(QKeySequence::SelectAll)) {
            // Once the override is accepted, Qt delivers the key as an ordinary key press, which
            // keyPressEvent() handles.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void OutputView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    const std::optional<Move> move =
        moveFor(event->key(), event->modifiers().testFlag(Qt::ControlModifier));
    if (!move) {
        // An ignored key goes on to the parent widget, so keys the box has no use for still work
        // around it.
        event->ignore();
        return;
    }
    model_.move(*move, extend);
    showModel();
    if (extend) {
        offerPrimarySelection();
    }
}

void OutputView::wheelEvent(QWheelEvent* event) {
    // Kept as a fraction for wheels finer than a notch: at three lines a notch, a delta of 120
    // scrolls by -3 and one of 40 by -1.
    const double notches = event->angleDelta().y() / angleDeltaPerNotch;
    // A wheel turned away from the user scrolls up, towards the top line.
    model_.wheel(-notches * QApplication::wheelScrollLines());
    showModel();
    event->accept();
}

void OutputView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Marks a drag that began in the box with the left button; mouseMoveEvent() ignores others.
    selectingWithMouse_ = true;
    const QPoint point = event->position().toPoint();
    model_.press(layouts_.rowAt(point.y()), LineLayouts::xInText(point),
                 event->modifiers().testFlag(Qt::ShiftModifier));
    showModel();
}

void OutputView::mouseMoveEvent(QMouseEvent* event) {
    if (!selectingWithMouse_ || !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    const QPoint point = event->position().toPoint();
    // In a viewport 200 pixels high, y of -1 gives -1, 0 to 199 give 0, and 200 gives 1.
    autoScrollDirection_ = point.y() < 0 ? -1 : point.y() >= viewport()->height() ? 1 : 0;
    if (autoScrollDirection_ != 0) {
        autoScrollTimer_.start(autoScrollIntervalMs, this);
    } else {
        autoScrollTimer_.stop();
    }
    model_.dragTo(layouts_.rowAt(point.y()), LineLayouts::xInText(point));
    showModel();
}

void OutputView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selectingWithMouse_ = false;
        autoScrollTimer_.stop();
        // Offered once at the end of the drag, not at each move.
        offerPrimarySelection();
    }
}

// selectingWithMouse_ is still false from the release of the first click, so moving the mouse
// before the second release does not change the selected word.
void OutputView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        model_.selectWordAt(layouts_.rowAt(point.y()), LineLayouts::xInText(point));
        showModel();
        offerPrimarySelection();
    }
}

// A mouse at rest outside the box sends no move events, so each tick reads the pointer's place
// anew. Only its x is used; the direction is the one the last move set. Timers other than this one
// go to the base class.
void OutputView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScrollTimer_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    // While a drag holds the mouse beyond the box, the view keeps scrolling.
    model_.autoScroll(autoScrollDirection_,
                      LineLayouts::xInText(viewport()->mapFromGlobal(QCursor::pos())));
    showModel();
}

void OutputView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("OutputViewMenu"));
    QAction* copyAction = menu.addAction(QStringLiteral("Copiar"));
    copyAction->setObjectName(QStringLiteral("CopyAction"));
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(!model_.selection().isEmpty());
    menu.addSeparator();
    QAction* selectAllAction = menu.addAction(QStringLiteral("Selecionar tudo"));
    selectAllAction->setObjectName(QStringLiteral("SelectAllAction"));
    selectAllAction->setShortcut(QKeySequence::SelectAll);
    connectHandler(copyAction, &QAction::triggered, this, [this] { copy(); });
    connectHandler(selectAllAction, &QAction::triggered, this, [this] { selectAll(); });
    // Returns only when the menu has closed, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void OutputView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The text cursor is drawn only while the box has the focus, so gaining or losing it needs a
    // repaint.
    viewport()->update();
}

void OutputView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void OutputView::selectAll() {
    model_.selectAll();
    showModel();
    offerPrimarySelection();
}

QString OutputView::selectedText() const {
    return textOf(model_.selection());
}

QString OutputView::textOf(TextSelection selection) const {
    return QString::fromStdString(textbox::selectionText(model_.box(), selection));
}

// Null for any decision but text. copy() asks the model itself, because it has a message to show
// when the selection is too large.
std::unique_ptr<QMimeData> OutputView::selectionMimeData() const {
    if (model_.copyDecision().kind != textbox::OutputViewModel::CopyDecision::Kind::text) {
        return nullptr;
    }
    return std::make_unique<SelectionMimeData>(model_.box(), model_.selection(), this);
}

// Serves the selection clipboard, which only some platforms have. An empty selection returns early
// and leaves the last offer in place. The clear below happens only while this program owns that
// clipboard, so another program's selection stays.
void OutputView::offerPrimarySelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || model_.selection().isEmpty()) {
        return;
    }
    if (std::unique_ptr<QMimeData> offered = selectionMimeData()) {
        // The clipboard takes ownership of the data, hence the release.
        clipboard->setMimeData(offered.release(), QClipboard::Selection);
    } else if (clipboard->ownsSelection()) {
        // Beyond the copy limit nothing is offered, not even the last selection.
        clipboard->clear(QClipboard::Selection);
    }
}

// A change in any of these makes accessibleWindow() build its window again; moving the cursor
// within its line does not.
OutputView::AccessibleWindowKey OutputView::accessibleWindowKey() const {
    return {model_.boxNumber(), model_.topLine(), model_.selection().cursor.line,
            viewport()->size(), font()};
}

// The reference is to the cache, which the next rebuild overwrites, so it should not be held
// across a change of the view.
const AccessibleWindow& OutputView::accessibleWindow() const {
    AccessibleWindowKey key = accessibleWindowKey();
    if (accessibleWindowKey_ != key) {
        accessibleWindow_ = AccessibleWindow::of(*this);
        accessibleWindowKey_ = std::move(key);
    }
    return accessibleWindow_;
}

void OutputView::copy() {
    using Kind = textbox::OutputViewModel::CopyDecision::Kind;
    // A decision that is neither tooLarge nor text does nothing, and the clipboard keeps what it
    // had.
    const textbox::OutputViewModel::CopyDecision decision = model_.copyDecision();
    if (decision.kind == Kind::tooLarge) {
        showMessageBox(this, QMessageBox::Warning,
                       QString::fromStdString(award::tooLargeToCopyText(decision.lineCount)));
    } else if (decision.kind == Kind::text) {
        // The text is made when it is pasted, from a copy of the box: a million
        // lines would keep the window from answering for half a second here.
        QGuiApplication::clipboard()->setMimeData(
            new SelectionMimeData(model_.box(), model_.selection()));
    }
}

} // namespace tallyforge
