#pragma once

#include <QBasicTimer>
#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;

namespace tallyforge {

// Tells, without stopping the user, that a field refused an edit: a beep on
// each refusal, and one notice under the field that a screen reader also hears
// (as the field's description, which it speaks while the field has the focus).
// The notice stays a few seconds; a refusal meanwhile only beeps. It is a
// window of its own, like a tooltip, but one that a change of focus (a context
// menu closing) does not hide at once; clicks pass through it to the form.
class FieldNotice : public QObject {
    Q_OBJECT

public:
    static constexpr int shownMs = 5000;

    FieldNotice(QLineEdit* field, const QString& text);

    void show();
    bool isShown() const { return expiry_.isActive(); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    QLineEdit* field_;
    // cppcheck-suppress unsafeClassCanLeak ; a child of the field, which deletes it
    QLabel* label_;
    QBasicTimer expiry_;
};

} // namespace tallyforge
