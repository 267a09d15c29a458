#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPair>
#include <QTableView>

namespace tallyforge {

// What assistive technology sees of a table: every cell a table cell that
// names its row and column headers (its description reads "Personagem 2,
// Nível", so a screen reader that finds no headers still says where the
// user is), the headers as cells of their own, and the current cell focused
// only while the table has the focus. Entering a table speaks its current
// cell, not just the table. Every table of the program gets it through
// `install()`; the child order is the one the item views use in their events
// (a corner, the column headers, then each row's header and cells).
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QTableView* view);
    ~TableAccessible() override;
    TableAccessible(const TableAccessible&) = delete;
    TableAccessible& operator=(const TableAccessible&) = delete;
    TableAccessible(TableAccessible&&) = delete;
    TableAccessible& operator=(TableAccessible&&) = delete;

    // Answers for every table view. Installed before any table exists: Qt
    // keeps the first interface made for an object.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    QTableView* view() const;
    // The interface of the cell at (`row`, `column`); -1 names a header.
    QAccessibleInterface* cellOrHeader(int row, int column) const;

private:
    int headerRows() const;
    int headerColumns() const;
    void forgetCells();

    mutable QHash<QPair<int, int>, QAccessible::Id> cells_;
};

// Has the cells of `view` after its first column read with their column's
// name ("Nível: 3"), where a screen reader says a bare number otherwise; the
// first cell names the row already.
void nameCellsByColumn(QTableView& view);

// Has a screen reader follow `view`'s current cell as the focus enters the
// view, not only when the cell changes: the table is said, then its cell.
void speakCurrentCellOnFocus(QTableView& view);

} // namespace tallyforge
