#pragma once

#include "award/output_box.hpp"
#include "award/product_texts.hpp"
#include "ui/output_view_accessible.hpp"
#include "ui/text_selection.hpp"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QMimeData;
class QTextLayout;

namespace tallyforge {

// A read-only, word-wrapped text box over the award::OutputBox it owns. It
// keeps no text of the lines: it asks the box for the few it paints, so a box of two
// billion lines shows as quickly as one of ten. It scrolls by whole lines; the
// text ends with a line break, so after the last line comes an empty one, as
// in any text box that lines were added to.
class OutputView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Copies spanning more lines than this are refused with a message.
    static constexpr std::int64_t maxCopyLines = award::maxCopyLines;

    explicit OutputView(QWidget* parent = nullptr);
    ~OutputView() override;
    OutputView(const OutputView&) = delete;
    OutputView& operator=(const OutputView&) = delete;
    OutputView(OutputView&&) = delete;
    OutputView& operator=(OutputView&&) = delete;

    // The box this view shows and owns, as a text edit owns its document.
    // Whoever changes it calls refresh() afterwards.
    award::OutputBox& box() { return box_; }
    const award::OutputBox& box() const { return box_; }

    // Takes in a change of the box: back to its top, nothing selected.
    void refresh();

    // The lines shown: the box's lines and the empty one after them.
    std::int64_t displayLineCount() const;
    QString lineText(std::int64_t line) const;

    std::int64_t topLine() const { return topLine_; }
    // The last line of which at least a row shows.
    std::int64_t lastVisibleLine() const;
    // How many rows a line wraps into at the present width.
    int rowsOf(std::int64_t line) const;
    TextSelection selection() const { return selection_; }
    // Selects from selection.anchor to selection.cursor and shows the caret.
    void setSelection(TextSelection selection);
    // Scrolls the least needed to show `line`.
    void showLine(std::int64_t line);
    // Where a place is in the viewport (a caret-wide rectangle), or an empty
    // rectangle when it is not shown.
    QRect characterRect(TextPosition position) const;
    // The place nearest to a point of the viewport.
    TextPosition positionAt(QPoint point) const;
    // The selected text, lines joined by '\n'. Builds it whatever its size:
    // callers check copiedLineCount() against maxCopyLines first.
    QString selectedText() const;

    // The text of a selection of this box, lines joined by '\n'.
    QString textOf(TextSelection selection) const;
    // What a middle click elsewhere pastes: the selection's text, made only
    // when asked for; nothing when the selection is empty or beyond the
    // copy limit.
    std::unique_ptr<QMimeData> selectionMimeData() const;

    // The line window a screen reader sees. It is made once for each state of
    // the view: a screen reader asks a dozen questions after every caret move.
    const AccessibleWindow& accessibleWindow() const;

    void copy();
    void selectAll();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    std::unique_ptr<QTextLayout> layoutLine(std::int64_t line) const;
    int rowHeight() const;
    int visibleRows() const;
    TextPosition documentEnd() const;

    // The first line from which lines up to (not including) `line` still fit
    // on the screen below the top, when `rowsTaken` rows are already used.
    std::int64_t firstLineFittingAbove(std::int64_t line, int rowsTaken) const;

    void syncWithBox();
    void updateScrollRange();
    void setTopLine(std::int64_t line);
    void ensureCursorVisible();
    void moveCursorTo(TextPosition position, bool extendSelection);

    TextPosition previousPosition(TextPosition from, bool byWord) const;
    TextPosition nextPosition(TextPosition from, bool byWord) const;
    TextPosition rowMove(TextPosition from, int direction);
    TextPosition rowBoundary(TextPosition from, bool toEnd) const;
    // The top line one page further down (direction 1) or up (-1).
    std::int64_t pageTop(int direction) const;
    void scrollBarAction(int action);
    // The middle of the caret's row in the viewport, or -1 when it is not shown.
    int caretRowY() const;
    void pageMove(int direction, bool extendSelection);
    void selectWordAt(TextPosition position);
    // Makes the selection the X11 PRIMARY selection where there is one.
    void offerPrimarySelection() const;
    void announceToAssistiveTechnology();

    award::OutputBox box_;
    std::uint64_t shownRevision_ = 0;
    std::int64_t topLine_ = 0;
    std::int64_t maxTopLine_ = 0;
    TextSelection selection_;
    qreal desiredX_ = -1; // kept across Up/Down so the caret keeps its column
    bool updatingScrollBar_ = false;
    bool selectingWithMouse_ = false;
    QBasicTimer autoScrollTimer_;
    int autoScrollDirection_ = 0;
    AccessibleAnnouncement announced_;

    // What the line window depends on besides the text of the lines.
    struct AccessibleWindowKey {
        std::uint64_t revision = 0;
        std::int64_t topLine = 0;
        std::int64_t caretLine = 0;
        QSize viewportSize;
        QFont font;
        bool operator==(const AccessibleWindowKey&) const = default;
    };
    AccessibleWindowKey accessibleWindowKey() const;
    mutable std::optional<AccessibleWindowKey> accessibleWindowKey_;
    mutable AccessibleWindow accessibleWindow_;
};

} // namespace tallyforge
