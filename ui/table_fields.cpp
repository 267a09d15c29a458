#include "ui/table_fields.hpp"

#include "award/encounter_form.hpp"
#include "ui/field_guard.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <cstddef>
#include <optional>

namespace tallyforge {

TableFieldDelegate::TableFieldDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

QWidget* TableFieldDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        guardFieldLength(field);
        field->setAccessibleName(
            view_->model()->headerData(index.row(), Qt::Vertical).toString() +
            QStringLiteral(", ") +
            view_->model()->headerData(index.column(), Qt::Horizontal).toString());
    }
    return editor;
}

bool TableFieldDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr || event->type() != QEvent::KeyPress) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
    // The view has the focus back and, not walking its cells by Tab, passes
    // it on to the next control.
    QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(view_, &again);
    return true;
}

QString cellText(const QTableWidget& table, int row, int column) {
    const QTableWidgetItem* cell = table.item(row, column);
    return cell != nullptr ? cell->text() : QString();
}

namespace {

void setRowTexts(QTableWidget& table, int row, const QStringList& texts) {
    for (int column = 0; column < table.columnCount(); ++column) {
        table.setItem(row, column, new QTableWidgetItem(texts.value(column)));
    }
}

} // namespace

void setTableRows(QTableWidget& table, const QList<QStringList>& rows) {
    table.setRowCount(0);
    table.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        setRowTexts(table, row, rows[row]);
    }
}

void appendTableRow(QTableWidget& table, const QStringList& texts) {
    const int row = table.rowCount();
    table.insertRow(row);
    setRowTexts(table, row, texts);
    table.setFocus(Qt::OtherFocusReason);
    table.setCurrentCell(row, 0);
    table.scrollToItem(table.item(row, 0));
    table.editItem(table.item(row, 0));
}

void removeCurrentTableRow(QTableWidget& table) {
    const std::optional<std::size_t> current =
        table.currentRow() >= 0 ? std::optional(static_cast<std::size_t>(table.currentRow()))
                                : std::nullopt;
    const std::optional<std::size_t> removed =
        award::encounter_form::rowToRemove(static_cast<std::size_t>(table.rowCount()), current);
    if (!removed) {
        return;
    }
    const int row = static_cast<int>(*removed);
    const int column = std::max(table.currentColumn(), 0);
    table.removeRow(row);
    if (table.rowCount() > 0) {
        table.setCurrentCell(std::min(row, table.rowCount() - 1), column);
    }
}

void nameTableRows(QTableWidget& table, std::string (*name)(std::size_t)) {
    QStringList names;
    names.reserve(table.rowCount());
    for (int row = 0; row < table.rowCount(); ++row) {
        names.append(QString::fromStdString(name(static_cast<std::size_t>(row))));
    }
    table.setVerticalHeaderLabels(names);
}

} // namespace tallyforge
