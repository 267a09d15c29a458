/*
 * Computes a progress chart from a campaign book and shows it as a scaled SVG drawing or as a
 * table, chosen at compile time. setBook does the work: it builds the chart, keeps the SVG bytes
 * in either build, then loads the renderer or refills the table. In the SVG build sizing and
 * painting both read that renderer, and fall back to defaults or paint nothing until it holds a
 * valid drawing.
 */
#include "ui/progress_chart_view.hpp"

#include "campaign/progress_chart.hpp"
#include "campaign/progress_chart_svg.hpp"

#include <QPainter>
#include <QVBoxLayout>

#ifdef TALLYFORGE_QT_SVG
#include <QSvgRenderer>
#else
#include <QHeaderView>
#include <QTableWidget>
#endif

namespace tallyforge {

namespace {

QString text(std::string_view text) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

#ifndef TALLYFORGE_QT_SVG
// The chart's numbers as the report's table has them: a row a night.
void fillTable(QTableWidget& table, const campaign::ProgressChart& chart) {
    // Drops the old items and headers, so cells without a new value do not keep one from an
    // earlier book.
    table.clear();
    table.setRowCount(static_cast<int>(chart.nights.size()));
    // Column 0 holds the date, so series 0 goes in column 1 and three series need four columns.
    table.setColumnCount(static_cast<int>(chart.series.size()) + 1);
    QStringList headers{QStringLiteral("Data")};
    for (const campaign::ChartSeries& series : chart.series) {
        headers << QString::fromStdString(series.name);
    }
    table.setHorizontalHeaderLabels(headers);
    for (std::size_t row = 0; row < chart.nights.size(); ++row) {
        const campaign::NightMark& night = chart.nights[row];
        table.setItem(static_cast<int>(row), 0,
                      new QTableWidgetItem(QString::fromStdString(night.date)));
        for (std::size_t column = 0; column < night.totals.size(); ++column) {
            // A missing total shows as a dash, keeping it distinct from a total of 0.
            const std::optional<campaign::Xp> total = night.totals[column];
            table.setItem(
                static_cast<int>(row), static_cast<int>(column) + 1,
                new QTableWidgetItem(total ? QString::number(*total) : QStringLiteral("—")));
        }
    }
}
#endif

} // namespace

ProgressChartView::ProgressChartView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProgressChartView"));
    setAccessibleName(text(campaign::chartTitle));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
#ifdef TALLYFORGE_QT_SVG
    renderer_ = std::make_unique<QSvgRenderer>();
#else
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The parent widget owns the table, so the raw pointer needs no delete.
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("ProgressTable"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table_);
#endif
}

// Defined here because destroying the unique_ptr needs the full QSvgRenderer type, which the
// header only declares.
ProgressChartView::~ProgressChartView() = default;

bool ProgressChartView::drawsSvg() {
#ifdef TALLYFORGE_QT_SVG
    return true;
#else
    return false;
#endif
}

void ProgressChartView::setBook(const campaign::Book& book) {
    const campaign::ProgressChart chart = campaign::progressChart(book);
    const std::string drawing = campaign::progressChartSvg(chart);
    svg_ = QByteArray(drawing.data(), static_cast<qsizetype>(drawing.size()));
#ifdef TALLYFORGE_QT_SVG
    renderer_->load(svg_);
    // The size hint and height come from the renderer, so the layout must ask again once the new
    // drawing is loaded.
    updateGeometry();
    update();
#else
    fillTable(*table_, chart);
#endif
}

QSize ProgressChartView::sizeHint() const {
#ifdef TALLYFORGE_QT_SVG
    if (renderer_->isValid()) {
        return renderer_->defaultSize() / 2;
    }
#endif
    return {400, 220};
}

int ProgressChartView::heightForWidth(int width) const {
#ifdef TALLYFORGE_QT_SVG
    const QSize size = renderer_->defaultSize();
    if (renderer_->isValid() && size.width() > 0) {
        // Multiplies before dividing, as the integer ratio alone could be 0: an 800 by 400 drawing
        // at width 600 gives 300.
        return width * size.height() / size.width();
    }
#endif
    return QWidget::heightForWidth(width);
}

void ProgressChartView::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
#ifdef TALLYFORGE_QT_SVG
    if (!renderer_->isValid()) {
        return;
    }
    // The whole chart in the widget, its proportions kept, centred.
    QSizeF size = renderer_->defaultSize();
    // An 800 by 400 drawing in a 500 by 500 widget becomes 500 by 250, placed 125 down from the
    // top.
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter, target);
#endif
}

} // namespace tallyforge
