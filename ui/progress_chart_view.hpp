#pragma once

#include "campaign/book.hpp"

#include <QWidget>
#include <memory>

class QSvgRenderer;
class QTableWidget;

namespace tallyforge {

// The campaign's progression chart: the core's SVG drawn by Qt SVG, scaled
// to the widget with its proportions kept, so it is sharp at any scale. A
// build without Qt SVG shows the chart's numbers as a table instead (the
// report's text alternative).
class ProgressChartView : public QWidget {
    Q_OBJECT

public:
    explicit ProgressChartView(QWidget* parent = nullptr);
    ~ProgressChartView() override;
    ProgressChartView(const ProgressChartView&) = delete;
    ProgressChartView& operator=(const ProgressChartView&) = delete;
    ProgressChartView(ProgressChartView&&) = delete;
    ProgressChartView& operator=(ProgressChartView&&) = delete;

    void setBook(const campaign::Book& book);
    // The SVG shown now (empty before a book), as the core wrote it.
    const QByteArray& svg() const { return svg_; }
    // Whether the chart is drawn (Qt SVG) rather than listed as a table.
    static bool drawsSvg();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return drawsSvg(); }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray svg_;
#ifdef TALLYFORGE_QT_SVG
    std::unique_ptr<QSvgRenderer> renderer_;
#else
    QTableWidget* table_ = nullptr;
#endif
};

} // namespace tallyforge
