#pragma once

#include <QLabel>

namespace textbox {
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
    // A status line shows its texts; an unseen one, in a window whose layout
    // has no room for it, only has them spoken.
    enum class Placement { statusLine, unseen };

    explicit Announcer(QWidget* parent = nullptr, Placement placement = Placement::statusLine);

    // Shows `text` and has it spoken, even when it is the same as before.
    void announce(const QString& text);

    // Answers for announcers. Installed before any exists: Qt keeps the first
    // interface made for an object.
    static void install();

private:
    Placement placement_;
};

// Announces what a filled result box holds, in the words every front end
// uses; an empty box says nothing.
void announceResult(Announcer& announcer, const textbox::OutputBox& box);

} // namespace tallyforge
