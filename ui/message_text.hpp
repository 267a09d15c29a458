#pragma once

#include <QHash>
#include <QLabel>
#include <QTextLayout>
#include <memory>

namespace tallyforge {

// The text of a message box: plain text, every character as given, wrapped at
// word boundaries and, where a word is wider than the box, anywhere inside it
// (a pasted number has no spaces). A label still, so a screen reader reads it
// with the box.
class MessageText : public QLabel {
    Q_OBJECT

public:
    explicit MessageText(const QString& text, QWidget* parent = nullptr);

    // The width of the text on one line: the most it ever needs.
    int naturalWidth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the text out in rows no wider than `width`; returns its height.
    int layOut(QTextLayout& layout, int width) const;
    // The text laid out for `width`, kept until another width is asked for.
    const QTextLayout& layoutFor(int width) const;

    // A box asks for these many times while it sizes itself, and a long
    // message takes a while to lay out.
    mutable int naturalWidth_ = -1;
    mutable int oneRowHeight_ = 0;
    mutable QHash<int, int> heights_;
    mutable std::unique_ptr<QTextLayout> layout_;
    mutable int measuredWidth_ = -1;
    mutable int measuredHeight_ = 0;
};

} // namespace tallyforge
