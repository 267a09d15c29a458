#pragma once

#include <QAbstractItemView>
#include <QModelIndex>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>

namespace tallyforge {

// A table that tells assistive technology its current cell moved only while
// it has the focus. Qt's own tells it always, and a screen reader then leaves
// the button the user is on for a table the program changed (the journal read
// again after "Desfazer", a row gone after "Remover personagem"), speaking
// the table instead of what the button did. Every table of the program is one
// of the two below, so the rule lives here alone.
template <class View> class FocusHonestTable : public View {
public:
    using View::View;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        if (this->hasFocus()) {
            View::currentChanged(current, previous);
        } else {
            // Skips only the table's focus event.
            // NOLINTNEXTLINE(bugprone-parent-virtual-call)
            this->QAbstractItemView::currentChanged(current, previous);
        }
    }
};

using TableView = FocusHonestTable<QTableView>;
using TableWidget = FocusHonestTable<QTableWidget>;

// A table read by whole rows (the party, the journal): Home and End go to its
// first and last row, where a table of cells would go to the row's first and
// last cell, which a row-wise table has no use for.
class RowTableView : public TableView {
public:
    using TableView::TableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const int rows = model() != nullptr ? model()->rowCount() : 0;
        if ((action == MoveHome || action == MoveEnd) && rows > 0) {
            const int column = std::max(currentIndex().column(), 0);
            return model()->index(action == MoveHome ? 0 : rows - 1, column);
        }
        return TableView::moveCursor(action, modifiers);
    }
};

} // namespace tallyforge
