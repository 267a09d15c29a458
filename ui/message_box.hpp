#pragma once

#include <QMessageBox>
#include <QString>
#include <string_view>

class QScrollArea;

namespace tallyforge {

class MessageText;

// A message box of ours: the application title as caption, the whole text
// shown as plain text (never as markup, whatever a field holds), wrapped
// inside a box no wider than half the screen even where it has no spaces and
// scrolled inside the box when taller than the screen; one "OK" centred under
// the text that Enter and Esc both press, a dialog frame with a close box
// only. Ctrl+C copies the text exactly. It belongs to the owner's window (the
// window manager keeps it with that window and never lets it hide behind it),
// blocks every window of the program while it is up, and opens centred on
// the owner's screen.
class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    MessageBox(QWidget* owner, Icon icon, const QString& text);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeText();
    void fitToScreen();
    void centreOnScreen();
    // The window frame around the box, the owner's until the box has its own.
    QMargins frameMargins() const;

    MessageText* text_ = nullptr;
    QScrollArea* textArea_ = nullptr;
};

// Shows a MessageBox and waits until it is closed, every other window of the
// program disabled meanwhile. `owner` may be any widget of the window it
// belongs to, a popup menu included, or nullptr for the active window.
void showMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text);

// Shows `message` in the error box, with the full stop rule applied, owned by
// `owner`'s window.
void showErrorBox(QWidget* owner, std::string_view message);

} // namespace tallyforge
