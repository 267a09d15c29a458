/*
 * Presents a QTableView to assistive technology as a grid of cells and headers. A factory makes
 * the table's interface, which makes cell and header interfaces on first request, registers them
 * with QAccessible and keeps their ids in a hash keyed by row and column, where -1 stands for a
 * header. Cells and headers store only the table and their place, and read text, state and
 * geometry from the live view. A model change or the table's destruction deletes them. Separately,
 * an event filter on a view reports its current cell when the focus comes in.
 */
#include "ui/table_accessible.hpp"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace tallyforge {

namespace {

// Dynamic property that nameCellsByColumn() sets on a view and TableCellAccessible::text() reads;
// on a view without it the invalid QVariant converts to false.
constexpr const char* cellsNamedByColumn = "tallyforgeCellsNamedByColumn";

QString headerText(const QTableView& view, int section, Qt::Orientation orientation) {
    return view.model()->headerData(section, orientation).toString();
}

// A header cell: the row's or column's name, read where a screen reader
// asks for the headers of a cell.
class TableHeaderAccessible : public QAccessibleInterface {
public:
    TableHeaderAccessible(const TableAccessible* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    bool isValid() const override { return table_->isValid(); }
    // No QObject stands behind a header, so Qt cannot find its interface through an object;
    // cellOrHeader() registers it by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return const_cast<TableAccessible*>(table_); // NOLINT: Qt's API hands out non-const
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name) {
            return {};
        }
        // cellOrHeader() refuses (-1, -1), so a negative row_ means a column header and otherwise
        // column_ is -1: (-1, 2) is the header of column 2, (4, -1) that of row 4.
        return row_ < 0 ? headerText(*table_->view(), column_, Qt::Horizontal)
                        : headerText(*table_->view(), row_, Qt::Vertical);
    }
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    QRect rect() const override {
        const QTableView& view = *table_->view();
        const QHeaderView* header = row_ < 0 ? view.horizontalHeader() : view.verticalHeader();
        const int section = row_ < 0 ? column_ : row_;
        // This position already accounts for scrolling and is relative to the header's viewport,
        // hence the mapping through that viewport below.
        const int position = header->sectionViewportPosition(section);
        const QRect local = row_ < 0
                                ? QRect(position, 0, header->sectionSize(section), header->height())
                                : QRect(0, position, header->width(), header->sectionSize(section));
        return {header->viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = row_ < 0 ? table_->view()->horizontalHeader()->isHidden()
                                   : table_->view()->verticalHeader()->isHidden();
        return state;
    }

private:
    const TableAccessible* table_;
    int row_;
    int column_;
};

// A cell: its text, and the headers of its row and column.
class TableCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TableCellAccessible(const TableAccessible* table, int row, int column)
        : table_(table), row_(row), column_(column) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the table cell base must come before the conversion to void*: with two bases
        // their addresses differ, and the caller turns the void* straight back into a
        // QAccessibleTableCellInterface.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    // Once the model gives no index for this place, the cell reports itself invalid.
    bool isValid() const override { return table_->isValid() && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return const_cast<TableAccessible*>(table_); // NOLINT: Qt's API hands out non-const
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name) {
            // A model may word a cell for the ear (a mark's meaning, not its glyph).
            const QVariant spoken = index().data(Qt::AccessibleTextRole);
            QString value =
                spoken.isValid() ? spoken.toString() : index().data(Qt::DisplayRole).toString();
            // A number said alone ("3", "2700") is not known for a level or
            // a total: after the row's first cell, it comes with its column.
            if (column_ > 0 && table_->view()->property(cellsNamedByColumn).toBool()) {
                return headerText(*table_->view(), column_, Qt::Horizontal) + QStringLiteral(": ") +
                       value;
            }
            return value;
        }
        if (type == QAccessible::Description) {
            return headerText(*table_->view(), row_, Qt::Vertical) + QStringLiteral(", ") +
                   headerText(*table_->view(), column_, Qt::Horizontal);
        }
        return {};
    }
    void setText(QAccessible::Text /*type*/, const QString& /*text*/) override {}
    QRect rect() const override {
        const QTableView& view = *table_->view();
        // visualRect() is in viewport coordinates; mapping through the view itself would be off by
        // its frame and headers.
        const QRect local = view.visualRect(index());
        return {view.viewport()->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        const QTableView& view = *table_->view();
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        state.editable = (index().flags() & Qt::ItemIsEditable) != 0;
        state.selected = isSelected();
        // Only the table with the focus has a focused cell: a table that
        // changes while a button has the focus is not announced.
        state.focused = view.hasFocus() && view.currentIndex() == index();
        // A cell scrolled out of view is invisible, and so is one in a hidden row or column, whose
        // visual rectangle is empty and intersects nothing.
        state.invisible = !view.viewport()->rect().intersects(view.visualRect(index()));
        return state;
    }

    bool isSelected() const override {
        return table_->view()->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // The header is returned whether shown or hidden; its own state carries the invisible flag
        // when it is hidden.
        return {table_->cellOrHeader(-1, column_)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {table_->cellOrHeader(row_, -1)};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Looked up on each use, because a plain QModelIndex must not be kept across model changes.
    QModelIndex index() const { return table_->view()->model()->index(row_, column_); }

    const TableAccessible* table_;
    int row_;
    int column_;
};

// Tells assistive technology, after the view's own focus event, that the
// focus is on its current cell.
class CurrentCellFocus : public QObject {
public:
    // The view is also the parent and deletes the filter with itself, so nobody else has to own
    // it.
    explicit CurrentCellFocus(QTableView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == view_ && event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            // Queued, so that it runs after the view has handled this FocusIn and sent its own
            // focus event; sent at once, the cell would be announced before the table. With `this`
            // as context, the call is dropped if the filter is destroyed first.
            QMetaObject::invokeMethod(
                this, [this] { tellCurrentCell(); }, Qt::QueuedConnection);
        }
        // The event goes on to the view, which still needs it for its own focus handling.
        return QObject::eventFilter(object, event);
    }

private:
    void tellCurrentCell() const {
        const QModelIndex current = view_->currentIndex();
        auto* table = dynamic_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(view_));
        // By the time the queued call runs, the focus may have moved on or the table may have lost
        // its current cell. The cast gives null when some other interface serves the view.
        if (!view_->hasFocus() || !current.isValid() || table == nullptr) {
            return;
        }
        QAccessibleEvent focus(view_, QAccessible::Focus);
        // cellAt() has to run first: indexOfChild() finds only interfaces already in cells_, and
        // cellAt() puts this one there if it is new.
        focus.setChild(table->indexOfChild(table->cellAt(current.row(), current.column())));
        QAccessible::updateAccessibility(&focus);
    }

    QTableView* view_;
};

// Qt tries the class names up the object's inheritance chain, so a subclass of QTableView is
// matched when its base's name comes up. Null leaves the object to other factories; an interface
// returned here belongs to Qt's cache.
QAccessibleInterface* tableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QTableView") || className == QLatin1String("QTableWidget")) {
        if (auto* view = qobject_cast<QTableView*>(object)) {
            return new TableAccessible(view);
        }
    }
    return nullptr;
}

} // namespace

TableAccessible::TableAccessible(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

TableAccessible::~TableAccessible() {
    // Cells and headers hold a bare pointer to this table, so they must go before it does.
    forgetCells();
}

void TableAccessible::install() {
    // The local static runs its initializer once, so repeated calls install the factory a single
    // time.
    static const bool installed = [] {
        QAccessible::installFactory(&tableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QTableView* TableAccessible::view() const {
    // The constructor takes only a QTableView, so the widget held by the base class needs no
    // checked cast.
    return static_cast<QTableView*>(widget());
}

void* TableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// A table's headers are counted, hidden or not, as the view counts them in
// the indexes of its events: counted only when shown, a table without row
// headers heard the move to row 1 as one to row 2, the next column.
int TableAccessible::headerRows() const {
    return view()->horizontalHeader() != nullptr ? 1 : 0;
}

int TableAccessible::headerColumns() const {
    return view()->verticalHeader() != nullptr ? 1 : 0;
}

int TableAccessible::childCount() const {
    // The corner is counted too: 3 rows and 4 columns with both headers give (3 + 1) * (4 + 1) =
    // 20 children.
    return (rowCount() + headerRows()) * (columnCount() + headerColumns());
}

QAccessibleInterface* TableAccessible::child(int index) const {
    const int width = columnCount() + headerColumns();
    // The zero width is ruled out here because the lines below divide by it.
    if (index < 0 || width == 0 || index >= childCount()) {
        return nullptr;
    }
    // Children run row by row, headers first. With 4 columns and both headers the width is 5:
    // index 13 gives row 13 / 5 - 1 = 1 and column 13 % 5 - 1 = 2, while index 3 gives row -1 and
    // column 2, the header of that column.
    const int row = index / width - headerRows();
    const int column = index % width - headerColumns();
    if (row < 0 && column < 0) {
        return nullptr; // the corner holds nothing
    }
    return cellOrHeader(row, column);
}

int TableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Searches the interfaces made so far, not the whole table; one that has been forgotten, or
    // never came from cellOrHeader(), gives -1.
    for (auto cell = cells_.cbegin(); cell != cells_.cend(); ++cell) {
        if (QAccessible::accessibleInterface(cell.value()) == child) {
            // The inverse of child(): row 1, column 2 of 4 columns with both headers gives (1 + 1)
            // * 5 + 2 + 1 = 13. Both must change together.
            return (cell.key().first + headerRows()) * (columnCount() + headerColumns()) +
                   cell.key().second + headerColumns();
        }
    }
    return -1;
}

QAccessibleInterface* TableAccessible::cellOrHeader(int row, int column) const {
    if (row >= rowCount() || column >= columnCount() || (row < 0 && column < 0)) {
        return nullptr;
    }
    // Folds every negative number to -1, so that -1 and -5 share one entry and one interface.
    const QPair<int, int> key(std::max(row, -1), std::max(column, -1));
    if (const auto known = cells_.constFind(key); known != cells_.cend()) {
        return QAccessible::accessibleInterface(known.value());
    }
    QAccessibleInterface* made = key.first < 0 || key.second < 0
                                     ? static_cast<QAccessibleInterface*>(
                                           new TableHeaderAccessible(this, key.first, key.second))
                                     : new TableCellAccessible(this, key.first, key.second);
    // QAccessible owns the interface from here on, so only its id is kept and forgetCells()
    // deletes through that id. Filling the cache from a const method is why cells_ is mutable.
    cells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

QAccessibleInterface* TableAccessible::cellAt(int row, int column) const {
    // Negative numbers stop here, since cellOrHeader() would answer them with a header.
    return row >= 0 && column >= 0 ? cellOrHeader(row, column) : nullptr;
}

QAccessibleInterface* TableAccessible::focusChild() const {
    const QModelIndex current = view()->currentIndex();
    // Agrees with the focused flag in TableCellAccessible::state(): while the view lacks the
    // focus, no child is reported as having it.
    return view()->hasFocus() && current.isValid() ? cellAt(current.row(), current.column())
                                                   : nullptr;
}

QAccessibleInterface* TableAccessible::childAt(int x, int y) const {
    // The point comes in screen coordinates, while indexAt() expects viewport ones.
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(local);
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

int TableAccessible::rowCount() const {
    return view()->model()->rowCount();
}

int TableAccessible::columnCount() const {
    return view()->model()->columnCount();
}

QString TableAccessible::columnDescription(int column) const {
    return headerText(*view(), column, Qt::Horizontal);
}

QString TableAccessible::rowDescription(int row) const {
    return headerText(*view(), row, Qt::Vertical);
}

int TableAccessible::selectedCellCount() const {
    return static_cast<int>(view()->selectionModel()->selectedIndexes().size());
}

QList<QAccessibleInterface*> TableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
        cells.append(cellAt(index.row(), index.column()));
    }
    return cells;
}

int TableAccessible::selectedRowCount() const {
    return static_cast<int>(selectedRows().size());
}

QList<int> TableAccessible::selectedRows() const {
    QList<int> rows;
    // Lists only rows selected in all their columns, so a lone selected cell counts in
    // selectedCellCount() but not here.
    for (const QModelIndex& index : view()->selectionModel()->selectedRows()) {
        rows.append(index.row());
    }
    return rows;
}

bool TableAccessible::isRowSelected(int row) const {
    return view()->selectionModel()->isRowSelected(row, QModelIndex());
}

bool TableAccessible::selectRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return false;
    }
    // Makes column 0 of the row current; what becomes selected follows from the view's own
    // selection mode and behaviour.
    view()->setCurrentIndex(view()->model()->index(row, 0));
    return true;
}

bool TableAccessible::unselectRow(int row) {
    if (!isRowSelected(row)) {
        return false;
    }
    view()->selectionModel()->clearSelection();
    return true;
}

// The kind of change is not examined. Interfaces handed out earlier are deleted, so no caller may
// hold their pointers across a change.
void TableAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/) {
    // A cell is named by its place; once rows come or go, each is made anew.
    forgetCells();
}

void nameCellsByColumn(QTableView& view) {
    // Cells look the property up at each name request, so this works before or after their
    // interfaces are made.
    view.setProperty(cellsNamedByColumn, true);
}

void speakCurrentCellOnFocus(QTableView& view) {
    // Meant to be called once for a view: each call adds another filter, and every filter sends
    // its own focus event.
    view.installEventFilter(new CurrentCellFocus(&view));
}

void TableAccessible::forgetCells() {
    // The ids are copied and the hash emptied before anything is deleted, so cells_ never holds
    // the id of a deleted interface during the loop.
    const QList<QAccessible::Id> ids = cells_.values();
    cells_.clear();
    for (const QAccessible::Id id : ids) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

} // namespace tallyforge
