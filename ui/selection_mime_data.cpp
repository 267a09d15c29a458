#include "ui/selection_mime_data.hpp"

#include "award/line_stream.hpp"
#include "ui/output_view.hpp"

#include <string>

namespace tallyforge {

namespace {

QString lineOf(const award::OutputBox& box, std::int64_t line) {
    return line < box.lineCount() ? QString::fromStdString(box.line(line)) : QString();
}

} // namespace

QString selectionText(const award::OutputBox& box, TextSelection selection) {
    const TextPosition begin = selection.begin();
    const TextPosition end = selection.end();
    if (begin.line == end.line) {
        return lineOf(box, begin.line).mid(begin.column, end.column - begin.column);
    }
    // The lines in between come from the box as UTF-8 in one piece.
    const std::string middle =
        award::linesText(box, begin.line + 1, std::min(end.line, box.lineCount()));
    return lineOf(box, begin.line).mid(begin.column) + QLatin1Char('\n') +
           QString::fromStdString(middle) + lineOf(box, end.line).left(end.column);
}

SelectionMimeData::SelectionMimeData(award::OutputBox box, TextSelection selection,
                                     const OutputView* followed)
    : box_(std::move(box)), selection_(selection), follows_(followed != nullptr),
      followed_(followed) {}

qsizetype SelectionMimeData::minimumTextLength() const {
    return static_cast<qsizetype>(selection_.end().line - selection_.begin().line);
}

QVariant SelectionMimeData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType != plainText()) {
        return {};
    }
    if (follows_) {
        const OutputView* view = followed_.data();
        if (view == nullptr || view->box().revision() != box_.revision()) {
            return {};
        }
    }
    return selectionText(box_, selection_);
}

} // namespace tallyforge
