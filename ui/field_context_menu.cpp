#include "ui/field_context_menu.hpp"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMimeData>

namespace tallyforge {

namespace {

// One command as QLineEdit shows it: its text from Qt's catalogue (the
// context and source texts are Qt's own, so a Portuguese desktop reads
// "Colar"), its shortcut after a tab, and its icon from the desktop's theme.
QAction* addCommand(QMenu& menu, const char* text, QKeySequence::StandardKey keys,
                    const QString& name, bool enabled, const std::function<void()>& run) {
    QString caption = QCoreApplication::translate("QLineEdit", text);
    const QString shortcut = QKeySequence(keys).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) {
        caption += QLatin1Char('\t') + shortcut;
    }
    QAction* action = menu.addAction(caption);
    action->setObjectName(name);
    action->setIcon(QIcon::fromTheme(name));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, action, run);
    return action;
}

// Whether Paste has something to paste, known by the forms the clipboard
// offers: an offered empty text leaves Paste enabled, and pasting it does
// nothing.
bool clipboardOffersText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

} // namespace

std::unique_ptr<QMenu> fieldContextMenu(QLineEdit* field, const std::function<void()>& paste) {
    auto menu = std::make_unique<QMenu>(field);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !field->isReadOnly();
    const bool selected = field->hasSelectedText();
    const bool shown = field->echoMode() == QLineEdit::Normal;
    if (editable) {
        addCommand(*menu, "&Undo", QKeySequence::Undo, QStringLiteral("edit-undo"),
                   field->isUndoAvailable(), [field] { field->undo(); });
        addCommand(*menu, "&Redo", QKeySequence::Redo, QStringLiteral("edit-redo"),
                   field->isRedoAvailable(), [field] { field->redo(); });
        menu->addSeparator();
        addCommand(*menu, "Cu&t", QKeySequence::Cut, QStringLiteral("edit-cut"), selected && shown,
                   [field] { field->cut(); });
    }
    addCommand(*menu, "&Copy", QKeySequence::Copy, QStringLiteral("edit-copy"), selected && shown,
               [field] { field->copy(); });
    if (editable) {
        addCommand(*menu, "&Paste", QKeySequence::Paste, QStringLiteral("edit-paste"),
                   clipboardOffersText(), paste);
        addCommand(*menu, "Delete", QKeySequence::UnknownKey, QStringLiteral("edit-delete"),
                   selected, [field] { field->del(); });
    }
    if (!menu->isEmpty()) {
        menu->addSeparator();
    }
    const bool allSelected = field->selectedText() == field->text();
    addCommand(*menu, "Select All", QKeySequence::SelectAll, QStringLiteral("select-all"),
               !field->text().isEmpty() && !allSelected, [field] { field->selectAll(); });
    return menu;
}

} // namespace tallyforge
