#pragma once

#include "campaign/preview.hpp"

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace tallyforge {

class Announcer;

// What a command's form would record, shown under its fields and kept up
// with every change: each character's gain, withheld XP, new total and
// level, or the reason it would be refused. Read-only; a screen reader finds
// it by its name, and hears it once the form rests, not at every keystroke.
class FormPreview : public QWidget {
    Q_OBJECT

public:
    explicit FormPreview(QWidget* parent);

    // Shows `preview`; an undo's form also names the entry it takes back
    // (`subject`, empty for other forms).
    void showPreview(const campaign::Preview& preview, const QString& subject);

    bool refused() const { return refused_; }
    // What the area shows now, and what was last said of it.
    QString text() const;
    const QString& said() const { return said_; }

private:
    void sayIfSettled();

    QLabel* subject_ = nullptr;
    QPlainTextEdit* lines_ = nullptr;
    Announcer* announcer_ = nullptr;
    // Restarted by each change: the preview is said once typing pauses.
    QTimer settle_;
    QString said_;
    bool refused_ = true;
    bool first_ = true;
};

} // namespace tallyforge
