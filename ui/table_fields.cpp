#include "ui/table_fields.hpp"

#include "award/encounter_form.hpp"
#include "ui/field_guard.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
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

namespace {

constexpr double readableContrast = 4.5;

double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The palette's highlight, darkened (or lightened, under dark text) until its
// text reads against it.
QColor readableHighlight(const QPalette& palette) {
    QColor highlight = palette.color(QPalette::Highlight);
    const QColor text = palette.color(QPalette::HighlightedText);
    const bool lightText = luminance(text) > luminance(highlight);
    for (int step = 0; step < 20 && contrastRatio(highlight, text) < readableContrast; ++step) {
        highlight = lightText ? highlight.darker(110) : highlight.lighter(110);
    }
    return highlight;
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void TableFieldDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell(option);
    const bool current = index == view_->currentIndex();
    const bool focused = view_->hasFocus();
    cell.state &= ~QStyle::State_HasFocus;
    cell.state.setFlag(QStyle::State_Selected, focused && current);
    if (option.state.testFlag(QStyle::State_Selected) && !(focused && current)) {
        // The view has filled a selected row's panel already.
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
    }
    if (focused && current) {
        cell.palette.setColor(QPalette::Highlight, readableHighlight(option.palette));
    }
    QStyledItemDelegate::paint(painter, cell, index);
    if (!current) {
        return;
    }
    painter->save();
    const int width = focused ? 2 : 1;
    QPen pen(option.palette.color(focused ? QPalette::Text : QPalette::Mid), width,
             focused ? Qt::SolidLine : Qt::DashLine);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(
        QRectF(option.rect).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    painter->restore();
}

void frameTableFocus(QTableView& table) {
    // The same width either way, so nothing moves as the focus comes and goes.
    // Its headers, item views too, keep their own look.
    table.setStyleSheet(
        QStringLiteral("QTableView { border: 2px solid palette(mid); }"
                       "QTableView:focus { border: 2px solid palette(highlight); }"));
}

void TableFieldDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (field == nullptr || field->hasFocus()) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    waitingEditor_ = editor;
    waitingCell_ = index;
}

void TableFieldDelegate::fillWaitingEditor(QWidget* editor) const {
    if (editor != waitingEditor_) {
        return;
    }
    waitingEditor_ = nullptr;
    auto* field = qobject_cast<QLineEdit*>(editor);
    // A key that started the edit has replaced the text already.
    if (!field->isModified()) {
        QStyledItemDelegate::setEditorData(editor, waitingCell_);
        // As an edit starts: the whole text selected, so typing replaces it.
        field->selectAll();
    }
}

void TableFieldDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                      const QModelIndex& index) const {
    if (editor != waitingEditor_) {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

void TableFieldDelegate::fillWhenHeard(QWidget* editor, const QEvent& event) {
    if (event.type() == QEvent::FocusIn) {
        // Qt tells assistive technology of the focus only once the editor
        // has handled its FocusIn; text put in now would reach the screen
        // reader first, and it would say the bare value, never the field's
        // name. The text follows on the next turn of the event loop.
        QMetaObject::invokeMethod(
            this,
            [this, waiting = QPointer<QWidget>(editor)] {
                if (waiting != nullptr) {
                    fillWaitingEditor(waiting);
                }
            },
            Qt::QueuedConnection);
        return;
    }
    // A key that comes sooner finds the text there, as it would have been.
    if (editor->hasFocus() &&
        (event.type() == QEvent::ShortcutOverride || event.type() == QEvent::KeyPress ||
         event.type() == QEvent::InputMethod)) {
        fillWaitingEditor(editor);
    }
}

bool TableFieldDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor != nullptr && editor == waitingEditor_) {
        fillWhenHeard(editor, *event);
    }
    if (editor == nullptr || event->type() != QEvent::KeyPress) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // While editing, Tab goes on to the next cell and edits it, as in a
    // spreadsheet; from the last cell (Shift+Tab: the first) it leaves the
    // table, as it leaves a field.
    const QModelIndex current = view_->currentIndex();
    const int columns = view_->model()->columnCount();
    const int cells = view_->model()->rowCount() * columns;
    const int at = current.isValid() ? current.row() * columns + current.column() : -1;
    const int next = at + (key->key() == Qt::Key_Tab ? 1 : -1);
    emit commitData(editor);
    emit closeEditor(editor, NoHint);
    if (at >= 0 && next >= 0 && next < cells) {
        const QModelIndex cell = view_->model()->index(next / columns, next % columns);
        view_->setCurrentIndex(cell);
        view_->edit(cell);
        return true;
    }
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

void focusTableCell(QTableWidget& table, int row, int column) {
    table.setFocus(Qt::OtherFocusReason);
    table.setCurrentCell(row, column);
    table.scrollToItem(table.item(row, column));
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
