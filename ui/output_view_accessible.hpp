#pragma once

#include "textbox/text_position.hpp"

#include <QAccessibleWidget>
#include <QList>
#include <QString>
#include <cstdint>

namespace tallyforge {

class OutputView;

// What assistive technology sees of the output box: the text of the lines
// textbox::ReaderWindow picks, the same lines the page gives. Offsets count
// UTF-16 code units from the window's first line; each line but the box's
// last one ends with '\n'.
struct AccessibleWindow {
    std::int64_t firstLine = 0;
    QString text;
    QList<int> lineStarts; // offset of each window line's first character

    static AccessibleWindow of(const OutputView& view);

    bool operator==(const AccessibleWindow& other) const {
        return firstLine == other.firstLine && text == other.text;
    }

    // The offset of a place, clipped to the window.
    int offsetOf(textbox::TextPosition position) const;
    textbox::TextPosition positionAt(int offset) const;
};

// What was last announced, so that only changes are announced.
struct AccessibleAnnouncement {
    AccessibleWindow window;
    int caret = -1;
    int selectionStart = -1;
    int selectionEnd = -1;

    static AccessibleAnnouncement of(const OutputView& view);
};

// The events that tell assistive technology how `after` differs from
// `before`: TextUpdated, TextCaretMoved, TextSelectionChanged, in that order.
QList<QAccessible::Event> changesBetween(const AccessibleAnnouncement& before,
                                         const AccessibleAnnouncement& after);

// Announces to assistive technology what changed in `view` since `last`: its
// text (a new listing, or the window moved), the caret and the selection.
// Costs nothing while no assistive technology listens.
void announceChanges(OutputView& view, AccessibleAnnouncement& last);

// The accessible interface of an OutputView: a read-only multi-line text.
class OutputViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit OutputViewAccessible(OutputView* view);

    // Qt asks installed factories for every object; this one answers for
    // output boxes.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text type) const override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    OutputView* view() const;
};

} // namespace tallyforge
