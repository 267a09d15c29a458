#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <cstddef>
#include <string>

class QAbstractItemView;
class QTableWidget;

namespace tallyforge {

// Edits a table's cells in a field held to the field length limit, like the
// form's own fields. Tab and Shift+Tab end the edit and leave the table, as
// they leave a field, rather than walk its cells.
class TableFieldDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TableFieldDelegate(QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
};

// The text of a cell; empty for a cell never filled.
QString cellText(const QTableWidget& table, int row, int column);

// Replaces a table's rows with `rows`, one text per column each.
void setTableRows(QTableWidget& table, const QList<QStringList>& rows);

// Adds a row at the end with `texts`, makes it current and starts editing
// its first cell, so a keyboard user types straight into it.
void appendTableRow(QTableWidget& table, const QStringList& texts);

// Removes the current row (the last one when none is current) and makes its
// neighbour current.
void removeCurrentTableRow(QTableWidget& table);

// Heads each row with `name(row)`, as lines and errors name the rows.
void nameTableRows(QTableWidget& table, std::string (*name)(std::size_t));

} // namespace tallyforge
