/*
 * Measures, wraps and paints a plain text with its own QTextLayout in place of QLabel's.
 * heightForWidth() tries the one-row case first, then the heights already known, and only then a
 * new layout, which paintEvent() draws again when the width is the same. The caches are dropped on
 * a font change alone, so they count on the text staying as the constructor set it.
 */
#include "ui/message_text.hpp"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace tallyforge {

namespace {

// A line break in the message starts a new row; the text itself keeps it.
QString shownText(QString text) {
    // QTextLayout breaks a row at a line separator but not at '\n'. One character replaces one, so
    // positions in the text stay the same.
    return text.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

} // namespace

MessageText::MessageText(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int MessageText::layOut(QTextLayout& layout, int width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tabs stand in the text as spaces of their own width.
    option.setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.setFont(font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        // A width of zero or less would leave a row no room, so a row gets at least one pixel.
        row.setLineWidth(std::max(1, width));
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout.endLayout();
    // Rounded up so that the last row is not cut: 37.2 becomes 38.
    return static_cast<int>(std::ceil(height));
}

int MessageText::naturalWidth() const {
    if (naturalWidth_ >= 0) {
        return naturalWidth_;
    }
    QTextLayout layout(shownText(text()));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    layout.setTextOption(option);
    layout.setFont(font());
    layout.beginLayout();
    QTextLine row = layout.createLine();
    layout.endLayout();
    // The spare pixel keeps rounding from wrapping the last word at exactly this width: 120.3
    // gives 122.
    naturalWidth_ = row.isValid() ? static_cast<int>(std::ceil(row.naturalTextWidth())) + 1 : 0;
    oneRowHeight_ = std::max(row.isValid() ? static_cast<int>(std::ceil(row.height())) : 0,
                             fontMetrics().height());
    return naturalWidth_;
}

const QTextLayout& MessageText::layoutFor(int width) const {
    if (layout_ == nullptr || width != measuredWidth_) {
        layout_ = std::make_unique<QTextLayout>(shownText(text()));
        measuredHeight_ = std::max(layOut(*layout_, width), fontMetrics().height());
        measuredWidth_ = width;
    }
    return *layout_;
}

int MessageText::heightForWidth(int width) const {
    // A text that fits on one row needs no wrapped layout; a long one is laid
    // out once for each width asked for.
    if (width >= naturalWidth() && !text().contains(QLatin1Char('\n'))) {
        // naturalWidth(), called in the condition above, has filled oneRowHeight_ by now.
        return oneRowHeight_;
    }
    if (const auto known = heights_.constFind(width); known != heights_.cend()) {
        return known.value();
    }
    // Sets measuredHeight_ for this width, so it has to come before the insert. Only the latest
    // layout is kept, but the height of each width is.
    layoutFor(width);
    heights_.insert(width, measuredHeight_);
    return measuredHeight_;
}

void MessageText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        naturalWidth_ = -1;
        // Without a layout, layoutFor() makes a new one even if the width is still measuredWidth_.
        layout_.reset();
        heights_.clear();
    }
    QLabel::changeEvent(event);
}

QSize MessageText::sizeHint() const {
    const int width = naturalWidth();
    return {width, heightForWidth(width)};
}

QSize MessageText::minimumSizeHint() const {
    // One average character is enough, as words may break anywhere.
    const int width = fontMetrics().averageCharWidth();
    return {width, fontMetrics().height()};
}

void MessageText::paintEvent(QPaintEvent* event) {
    const QTextLayout& layout = layoutFor(contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // Only the rows in view are drawn: a long message scrolls.
    layout.draw(&painter, contentsRect().topLeft(), {}, event->rect());
}

} // namespace tallyforge
