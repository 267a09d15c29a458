#pragma once

class QTableView;

namespace tallyforge {

// Lets the rows of `table` grow to show their cells' texts whole, wrapped
// at word boundaries, while measuring only the rows in sight: Qt's own
// "resize to contents" measures every row at every reset, which a journal
// of ten thousand entries cannot afford. The table scrolls by rows, so a
// row's height, measured or not, never moves the scroll bar.
void wrapRowsInSight(QTableView* table);

} // namespace tallyforge
