#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <cstddef>
#include <string>

class QAbstractItemView;
class QColor;
class QTableView;
class QTableWidget;

namespace tallyforge {

// Edits a table's cells in a field held to the field length limit, like the
// form's own fields. While editing, Tab and Shift+Tab go on to the next or
// previous cell and edit it; past the last or first cell they leave the
// table, as they leave a field.
class TableFieldDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit TableFieldDelegate(QAbstractItemView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Only the table with the focus shows its current cell as selected, in a
    // colour its text reads against (4.5:1 at least) and framed; another
    // table marks its current cell with a thin outline alone.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The cell's text reaches its editor once the screen reader has been
    // told of the editor's focus: one that hears a text before the focus
    // says the bare value and never the field's name.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // An editor that never had the focus, and so never the text, leaves the
    // cell as it was.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // Puts the cell's text in `editor` if it still waits for it.
    void fillWaitingEditor(QWidget* editor) const;
    // Fills the waiting `editor` once a screen reader knows of its focus, or
    // before a key reaches it.
    void fillWhenHeard(QWidget* editor, const QEvent& event);

    QAbstractItemView* view_;
    // The editor waiting for the focus, and the cell it edits.
    mutable QPointer<QWidget> waitingEditor_;
    mutable QPersistentModelIndex waitingCell_;
};

// The contrast of two colours by the web's accessibility guidelines, from 1
// (the same) to 21 (black on white).
double contrastRatio(const QColor& first, const QColor& second);

// Frames a table that has the focus, so that the focus shows even on a table
// with no rows.
void frameTableFocus(QTableView& table);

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

// Gives `table` the focus on the cell at `row`, `column`.
void focusTableCell(QTableWidget& table, int row, int column);

// Heads each row with `name(row)`, as lines and errors name the rows.
void nameTableRows(QTableWidget& table, std::string (*name)(std::size_t));

} // namespace tallyforge
