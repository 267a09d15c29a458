#pragma once

#include "award/product_texts.hpp"
#include "textbox/output_box.hpp"
#include "textbox/output_view_model.hpp"
#include "textbox/text_position.hpp"
#include "ui/line_layouts.hpp"
#include "ui/output_view_accessible.hpp"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QFont>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class QMimeData;

namespace tallyforge {

// The window's skin over textbox::OutputViewModel: a read-only, word-wrapped
// text box showing an textbox::OutputBox. The model decides everything a user
// could see differ from the page's box (scrolling, paging, the caret, the
// selection, what a copy takes); this class measures lines with Qt's text
// layout, paints the few lines in view, maps Qt's events onto the model and
// talks to the clipboard and to assistive technology.
class OutputView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Copies spanning more lines than this are refused with a message.
    static constexpr std::int64_t maxCopyLines = textbox::maxCopyLines;

    explicit OutputView(QWidget* parent = nullptr);
    ~OutputView() override;
    OutputView(const OutputView&) = delete;
    OutputView& operator=(const OutputView&) = delete;
    OutputView(OutputView&&) = delete;
    OutputView& operator=(OutputView&&) = delete;

    // Shows `box`, which the view then owns, as a text edit owns its
    // document: back to its top, nothing selected. The one way the box
    // changes, so the view repaints and tells assistive technology here.
    void setBox(textbox::OutputBox box);
    const textbox::OutputBox& box() const { return model_.box(); }
    const textbox::OutputViewModel& model() const { return model_; }

    // The lines shown: the box's lines and the empty one after them.
    std::int64_t displayLineCount() const { return model_.lineCount(); }
    QString lineText(std::int64_t line) const;

    std::int64_t topLine() const { return model_.topLine(); }
    // The last line of which at least a row shows.
    std::int64_t lastVisibleLine() const { return model_.lastShownLine(); }
    // How many rows a line wraps into at the present width.
    int rowsOf(std::int64_t line) const { return layouts_.rowsOf(line); }
    textbox::TextSelection selection() const { return model_.selection(); }
    // Selects from selection.anchor to selection.cursor and shows the caret.
    void setSelection(textbox::TextSelection selection);
    // Scrolls the least needed to show `line`.
    void showLine(std::int64_t line);
    // Where a place is in the viewport (a caret-wide rectangle), or an empty
    // rectangle when it is not shown.
    QRect characterRect(textbox::TextPosition position) const;
    // The place nearest to a point of the viewport.
    textbox::TextPosition positionAt(QPoint point) const;
    // The selected text, lines joined by '\n'. Builds it whatever its size:
    // callers check copiedLineCount() against maxCopyLines first.
    QString selectedText() const;

    // The text of a selection of this box, lines joined by '\n'.
    QString textOf(textbox::TextSelection selection) const;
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
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Shows what the model now holds: the scroll bar, the painted lines and
    // what assistive technology is told.
    void showModel();
    void layoutChanged();
    void scrollBarAction(int action);
    // Makes the selection the X11 PRIMARY selection where there is one.
    void offerPrimarySelection() const;

    LineLayouts layouts_;
    textbox::OutputViewModel model_;
    bool updatingScrollBar_ = false;
    bool selectingWithMouse_ = false;
    QBasicTimer autoScrollTimer_;
    int autoScrollDirection_ = 0;
    AccessibleAnnouncement announced_;

    // What the line window depends on besides the text of the lines.
    struct AccessibleWindowKey {
        std::uint64_t box = 0;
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
