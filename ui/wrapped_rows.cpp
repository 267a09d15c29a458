#include "ui/wrapped_rows.hpp"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace tallyforge {

namespace {

// Measures the rows a table shows, once per turn of the event loop however
// many changes ask for it.
class RowFitter : public QObject {
public:
    explicit RowFitter(QTableView* table) : QObject(table), table_(table) {
        pending_.setSingleShot(true);
        pending_.setInterval(0);
        connect(&pending_, &QTimer::timeout, this, [this] { fit(); });
        connect(table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ask(); });
        connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { ask(); });
        table->viewport()->installEventFilter(this);
        watch(table->model());
    }

    // The view gets a model after this is made, or another one later.
    void watch(QAbstractItemModel* model) {
        if (model == nullptr) {
            return;
        }
        connect(model, &QAbstractItemModel::modelReset, this, [this] { ask(); });
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { ask(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { ask(); });
        ask();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            ask();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ask() {
        if (!pending_.isActive()) {
            pending_.start();
        }
    }

    // Walks down from the first row in sight until the rows measured fill
    // the viewport; a row that grows pushes the next ones down, out of
    // sight, so the walk ends when the rows as they now are fill it.
    void fit() {
        QHeaderView* rows = table_->verticalHeader();
        const int count = table_->model() != nullptr ? table_->model()->rowCount() : 0;
        const int oneLine = rows->defaultSectionSize();
        // A row never taller than the view: what does not fit is still read
        // whole by a screen reader and in the export.
        const int tallest = std::max(oneLine, table_->viewport()->height());
        // The table's own measure of a row is not public; every view's is.
        const QAbstractItemView* view = table_;
        int filled = 0;
        for (int row = std::max(table_->rowAt(0), 0);
             row < count && filled < table_->viewport()->height(); ++row) {
            const int wanted = std::clamp(view->sizeHintForRow(row), oneLine, tallest);
            if (rows->sectionSize(row) != wanted) {
                rows->resizeSection(row, wanted);
            }
            filled += wanted;
        }
    }

    QTableView* table_;
    QTimer pending_;
};

} // namespace

void wrapRowsInSight(QTableView* table) {
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    new RowFitter(table);
}

} // namespace tallyforge
