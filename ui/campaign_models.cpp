#include "ui/campaign_models.hpp"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QStyleOptionProgressBar>
#include <algorithm>

namespace tallyforge {

namespace {

QString text(const std::string& text) {
    return QString::fromStdString(text);
}

QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool isNumberColumn(campaign::CharacterColumn column) {
    return column != campaign::CharacterColumn::name;
}

} // namespace

void CharacterTableModel::setBook(const campaign::Book& book) {
    beginResetModel();
    rows_ = campaign::characterRows(book);
    endResetModel();
}

int CharacterTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CharacterTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : campaign::characterColumnCount;
}

QVariant CharacterTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const campaign::CharacterRow& row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<campaign::CharacterColumn>(index.column());
    // A level that moved in the latest entry is marked until the next one:
    // the mark on screen, its meaning in words for a screen reader.
    const bool shifted =
        column == campaign::CharacterColumn::level && row.shift != campaign::LevelShift::none;
    switch (role) {
    case Qt::DisplayRole:
        return shifted ? text(campaign::characterCell(row, column)) + QLatin1Char(' ') +
                             textOf(campaign::levelShiftMark(row.shift))
                       : text(campaign::characterCell(row, column));
    case Qt::AccessibleTextRole:
        return shifted ? text(campaign::characterCell(row, column)) + QStringLiteral(", ") +
                             textOf(campaign::levelShiftText(row.shift))
                       : text(campaign::characterCell(row, column));
    case Qt::ToolTipRole:
        return shifted ? textOf(campaign::levelShiftText(row.shift)) : QVariant();
    case Qt::TextAlignmentRole:
        return isNumberColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case progressRole:
        return row.progressPerMille;
    default:
        return {};
    }
}

QVariant CharacterTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Each row is headed by its character, so a screen reader names it.
        return section < rowCount() ? text(rows_[static_cast<std::size_t>(section)].name)
                                    : QVariant();
    }
    return text(campaign::characterHeader(static_cast<campaign::CharacterColumn>(section)));
}

void JournalModel::setBook(std::shared_ptr<const campaign::Book> book) {
    beginResetModel();
    book_ = std::move(book);
    endResetModel();
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(campaign::journalRowCount(*book_));
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : campaign::journalColumnCount;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const campaign::EntryEffect& entry =
        campaign::journalEntry(*book_, static_cast<std::size_t>(index.row()));
    if (role == Qt::FontRole) {
        // An undone entry is struck through, and its title says "[desfeita]"
        // as well: not told by a colour alone. Only the strike is set, so
        // the view's own font gives the rest.
        if (!entry.undone) {
            return {};
        }
        QFont struck;
        struck.setStrikeOut(true);
        return struck;
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) {
        return {};
    }
    return text(campaign::journalCell(entry, static_cast<campaign::JournalColumn>(index.column())));
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Each row is headed by its entry's number, so a screen reader names it.
        return section < rowCount()
                   ? QVariant(QString::number(
                         campaign::journalEntry(*book_, static_cast<std::size_t>(section))
                             .entry.number))
                   : QVariant();
    }
    return text(campaign::journalHeader(static_cast<campaign::JournalColumn>(section)));
}

QRect ProgressDelegate::numberPlate(const QRect& bar, const QFontMetrics& metrics,
                                    const QString& number) {
    const int width = metrics.horizontalAdvance(number) + 2 * platePadding;
    const int height = std::min(metrics.height(), bar.height());
    return {bar.center().x() - width / 2, bar.center().y() - height / 2 + 1, width, height};
}

void ProgressDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The cell's own background (selection, focus), then the bar, then the text.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    QStyleOptionProgressBar bar;
    bar.rect = option.rect.adjusted(2, 2, -2, -2);
    bar.minimum = 0;
    bar.maximum = campaign::progressScale;
    bar.progress = index.data(CharacterTableModel::progressRole).toInt();
    bar.textVisible = false;
    bar.state = option.state | QStyle::State_Horizontal;
    bar.palette = option.palette;
    bar.fontMetrics = option.fontMetrics;
    style->drawControl(QStyle::CE_ProgressBar, &bar, painter, widget);

    // The style writes the number in one colour over the fill and another
    // beside it, so a number the fill's edge crosses read "15|00", half of
    // it faint. On a plate of its own it reads as any cell's text does.
    const QString number = index.data(Qt::DisplayRole).toString();
    const QRect plate = numberPlate(bar.rect, option.fontMetrics, number);
    painter->save();
    painter->fillRect(plate, option.palette.brush(QPalette::Base));
    painter->setPen(option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(plate, Qt::AlignCenter, number);
    painter->restore();
}

} // namespace tallyforge
