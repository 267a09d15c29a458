#pragma once

#include "campaign/book.hpp"
#include "campaign/book_view.hpp"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <memory>
#include <vector>

namespace tallyforge {

// The characters table: one row per character, as the core lays it out.
class CharacterTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The progress through the level, in thousandths, for the bar's cell.
    static constexpr int progressRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void setBook(const campaign::Book& book);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<campaign::CharacterRow> rows_;
};

// The journal, newest entry first. It holds the replayed book and makes a
// cell's text only when a view asks for it, so a journal of any length costs
// only the rows on screen.
class JournalModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setBook(std::shared_ptr<const campaign::Book> book);
    const campaign::Book& book() const { return *book_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const campaign::Book> book_ = std::make_shared<campaign::Book>();
};

// Paints the "XP to the next level" cell over a bar of how far the character
// has come through its level.
class ProgressDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Where the number goes over a bar drawn in `bar`: a plate of the
    // cell's own colours, whatever the fill behind it.
    static QRect numberPlate(const QRect& bar, const QFontMetrics& metrics, const QString& number);

private:
    static constexpr int platePadding = 3;
};

} // namespace tallyforge
