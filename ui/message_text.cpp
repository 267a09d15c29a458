#include "ui/message_text.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace tallyforge {

namespace {

// A line break in the message starts a new row; the text itself keeps it.
QString shownText(QString text) {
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
        row.setLineWidth(std::max(1, width));
        row.setPosition(QPointF(0, height));
        height += row.height();
    }
    layout.endLayout();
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
    naturalWidth_ = row.isValid() ? static_cast<int>(std::ceil(row.naturalTextWidth())) + 1 : 0;
    return naturalWidth_;
}

int MessageText::heightForWidth(int width) const {
    if (width != measuredWidth_) {
        QTextLayout layout(shownText(text()));
        measuredHeight_ = std::max(layOut(layout, width), fontMetrics().height());
        measuredWidth_ = width;
    }
    return measuredHeight_;
}

void MessageText::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        naturalWidth_ = -1;
        measuredWidth_ = -1;
    }
    QLabel::changeEvent(event);
}

QSize MessageText::sizeHint() const {
    const int width = naturalWidth();
    return {width, heightForWidth(width)};
}

QSize MessageText::minimumSizeHint() const {
    const int width = fontMetrics().averageCharWidth();
    return {width, fontMetrics().height()};
}

void MessageText::paintEvent(QPaintEvent* /*event*/) {
    QTextLayout layout(shownText(text()));
    layOut(layout, contentsRect().width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, contentsRect().topLeft());
}

} // namespace tallyforge
