#pragma once

#include "textbox/reader_window.hpp"
#include "textbox/text_position.hpp"

#include <QAccessible>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

namespace tallyforge {

// What assistive technology sees of the output box: the text of the lines
// textbox::ReaderWindow picks, the same lines the page gives. Offsets count
// UTF-16 code units from the window's first line; each line but the box's
// last one ends with '\n'.
struct AccessibleWindow {
    std::int64_t firstLine = 0;
    QString text;
    QList<int> lineStarts; // offset of each window line's first character

    // The lines `lines` picks of a box whose last line is `lastLine`.
    static AccessibleWindow of(textbox::ReaderWindow lines, std::int64_t lastLine,
                               const std::function<QString(std::int64_t)>& lineText);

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

    static AccessibleAnnouncement of(AccessibleWindow window, textbox::TextSelection selection);
};

// The events that tell assistive technology how `after` differs from
// `before`: TextUpdated, TextCaretMoved, TextSelectionChanged, in that order.
QList<QAccessible::Event> changesBetween(const AccessibleAnnouncement& before,
                                         const AccessibleAnnouncement& after);

// Announces to assistive technology what changed in `target` from `last` to
// `now`, its text (a new listing, or the window moved), the caret and the
// selection; `now` becomes `last`.
void announceChanges(QObject& target, AccessibleAnnouncement now, AccessibleAnnouncement& last);

} // namespace tallyforge
