/*
 * Serves a text selection lazily: the constructor stores the box, the selection and the followed
 * view's box number, and retrieveData() builds the text on request, after checking that a followed
 * view still shows that box.
 */
#include "ui/selection_mime_data.hpp"

#include "textbox/selection_text.hpp"
#include "ui/output_view.hpp"

namespace tallyforge {

SelectionMimeData::SelectionMimeData(textbox::OutputBox box, textbox::TextSelection selection,
                                     const OutputView* followed)
    : box_(std::move(box)), selection_(selection), follows_(followed != nullptr),
      followedBox_(followed != nullptr ? followed->model().boxNumber() : 0), followed_(followed) {}

qsizetype SelectionMimeData::minimumTextLength() const {
    return static_cast<qsizetype>(selection_.end().line - selection_.begin().line);
}

QVariant SelectionMimeData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType != plainText()) {
        return {};
    }
    if (follows_) {
        const OutputView* view = followed_.data();
        // The QPointer reads null once the view is destroyed; follows_ tells that case from an
        // offer that never followed a view.
        if (view == nullptr || view->model().boxNumber() != followedBox_) {
            return {};
        }
    }
    return QString::fromStdString(textbox::selectionText(box_, selection_));
}

} // namespace tallyforge
