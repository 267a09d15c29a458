#pragma once

#include <QAbstractItemView>
#include <QModelIndex>
#include <QTableView>
#include <QTableWidget>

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

} // namespace tallyforge
