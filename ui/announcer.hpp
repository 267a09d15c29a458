#pragma once

#include <QLabel>

namespace award {
class OutputBox;
}

namespace tallyforge {

// A window's status line that a screen reader speaks without the focus
// moving: to assistive technology it is a notification, shown anew with each
// text. Results, and notices such as settings that cannot be kept, are said
// through it; every window that shows results has one.
class Announcer : public QLabel {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    // Shows `text` and has it spoken, even when it is the same as before.
    void announce(const QString& text);

    // Answers for announcers. Installed before any exists: Qt keeps the first
    // interface made for an object.
    static void install();
};

// Announces what a filled result box holds, in the words every front end
// uses; an empty box says nothing.
void announceResult(Announcer& announcer, const award::OutputBox& box);

} // namespace tallyforge
