#pragma once

#include "textbox/output_view_metrics.hpp"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

class QAbstractScrollArea;
class QPoint;
class QTextLayout;

namespace tallyforge {

// How the window's output box lays its lines out: each line a QTextLayout
// wrapped at the viewport's width in the box's font, rows one font height
// apart. It answers the view model's questions (textbox::OutputViewMetrics)
// and gives the painter the same layouts. Layouts are kept between changes
// of the model, so a line is laid out once for measuring and painting.
class LineLayouts final : public textbox::OutputViewMetrics {
public:
    // Space between the viewport's left edge and the text.
    static constexpr int textMargin = 2;

    // `view` gives the font and the viewport; `text` gives a line's text.
    LineLayouts(const QAbstractScrollArea& view, std::function<QString(std::int64_t)> text);
    ~LineLayouts() override;
    LineLayouts(const LineLayouts&) = delete;
    LineLayouts& operator=(const LineLayouts&) = delete;
    LineLayouts(LineLayouts&&) = delete;
    LineLayouts& operator=(LineLayouts&&) = delete;

    const QTextLayout& of(std::int64_t line) const;
    // The box, the width or the font changed: every layout is made anew.
    void forget();
    // Between two changes: keeps the layouts unless there are many.
    void trim();

    int rowHeight() const;
    // The row of the viewport a height is on, counted down from the top
    // (negative above it).
    int rowAt(int y) const;
    // Where a point of the viewport is along the text's rows.
    static double xInText(QPoint point);

    int wholeRows() const override;
    int shownRows() const override;
    int rowsOf(std::int64_t line) const override;
    std::int64_t rowStart(std::int64_t line, int row) const override;
    double caretX(std::int64_t line, int row, std::int64_t column) const override;
    std::int64_t columnAt(std::int64_t line, int row, double x) const override;

private:
    const QAbstractScrollArea& view_;
    std::function<QString(std::int64_t)> text_;
    mutable std::unordered_map<std::int64_t, std::unique_ptr<QTextLayout>> layouts_;
};

} // namespace tallyforge
