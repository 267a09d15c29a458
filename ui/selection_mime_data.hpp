#pragma once

#include "textbox/output_box.hpp"
#include "textbox/text_position.hpp"

#include <QMimeData>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace tallyforge {

class OutputView;

// The text of an output box's selection for the clipboard, made only when a
// program asks for it: a copy of a million lines costs nothing until it is
// pasted. It keeps its own copy of the box (a few hundred bytes whatever the
// listing), so a copy outlives the next listing; an offer that follows a view
// (the X11 primary selection) offers nothing once that view shows another box.
class SelectionMimeData : public QMimeData {
    Q_OBJECT

public:
    SelectionMimeData(textbox::OutputBox box, textbox::TextSelection selection,
                      const OutputView* followed = nullptr);

    QStringList formats() const override { return {plainText()}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == plainText(); }

    // How long the text is at least, known without making it: one line
    // break between each two lines.
    qsizetype minimumTextLength() const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    static QString plainText() { return QStringLiteral("text/plain"); }

    textbox::OutputBox box_;
    textbox::TextSelection selection_;
    bool follows_ = false;
    std::uint64_t followedBox_ = 0;
    QPointer<const OutputView> followed_;
};

} // namespace tallyforge
