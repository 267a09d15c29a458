#pragma once

#include <QMessageBox>
#include <QString>
#include <string_view>

namespace tallyforge {

// A message box of ours: the application title as caption, the text shown as
// plain text (never as markup, whatever a field holds) and wrapped inside the
// box even where it has no spaces, one "OK" centred under the text that Enter
// and Esc both press, a dialog frame with a close box only. It belongs to the
// owner's window (the window manager keeps it with that window and never lets
// it hide behind it), blocks every window of the program while it is up, and
// opens centred on the owner's screen.
class MessageBox : public QMessageBox {
    Q_OBJECT

public:
    MessageBox(QWidget* owner, Icon icon, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();
};

// Shows a MessageBox and waits until it is closed. `owner` may be any widget
// of the window it belongs to, a popup menu included, or nullptr for the
// active window.
void showMessageBox(QWidget* owner, QMessageBox::Icon icon, const QString& text);

// The error box text for a message: the full stop rule applied, and a very long
// message shortened in its middle so the box stays readable and quick.
QString errorBoxDisplayText(std::string_view message);

// Shows `message` in the error box, owned by `owner`'s window.
void showErrorBox(QWidget* owner, std::string_view message);

} // namespace tallyforge
