#include "ui/field_length_limit.hpp"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <memory>

namespace tallyforge {

QValidator::State FieldLengthLimit::validate(QString& input, int& /*position*/) const {
    return input.size() <= maxFieldLength ? Acceptable : Invalid;
}

FieldPasteGuard::FieldPasteGuard(QLineEdit* field, std::function<void()> refused)
    : QObject(field), field_(field), refused_(std::move(refused)) {
    field->installEventFilter(this);
}

bool FieldPasteGuard::fits(qsizetype insertedLength) const {
    return field_->text().size() - field_->selectedText().size() + insertedLength <=
           FieldLengthLimit::maxFieldLength;
}

bool FieldPasteGuard::refuseIfTooLong(qsizetype insertedLength) {
    if (fits(insertedLength)) {
        return false;
    }
    refused_();
    return true;
}

bool FieldPasteGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != field_ || field_->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            return refuseIfTooLong(clipboard->text().size());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            clipboard->supportsSelection()) {
            return refuseIfTooLong(clipboard->text(QClipboard::Selection).size());
        }
        break;
    case QEvent::Drop: {
        const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
        if (data != nullptr && data->hasText() && refuseIfTooLong(data->text().size())) {
            event->ignore();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldPasteGuard::showContextMenu(QPoint globalPosition) {
    // The field's own menu, with its paste command checked like Ctrl+V.
    const std::unique_ptr<QMenu> menu(field_->createStandardContextMenu());
    // The paste command is known by the shortcut its text shows.
    const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 1) != pasteKeys) {
            continue;
        }
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] {
            if (!refuseIfTooLong(QGuiApplication::clipboard()->text().size())) {
                field_->paste();
            }
        });
    }
    menu->exec(globalPosition);
}

QString fieldTooLongText() {
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("O texto não foi inserido: cada campo aceita até %1 caracteres. O campo "
                          "ficou como estava.")
        .arg(portuguese.toString(static_cast<qlonglong>(FieldLengthLimit::maxFieldLength)));
}

} // namespace tallyforge
