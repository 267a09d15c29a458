#include "ui/selection_mime_data.hpp"

#include "textbox/selection_text.hpp"

namespace tallyforge {

SelectionMimeData::SelectionMimeData(textbox::OutputBox box, textbox::TextSelection selection,
                                     const QObject* followedView,
                                     const textbox::OutputViewModel* followedModel)
    : box_(std::move(box)), selection_(selection),
      follows_(followedView != nullptr && followedModel != nullptr),
      followedBox_(follows_ ? followedModel->boxNumber() : 0), followed_(followedView),
      followedModel_(followedModel) {}

qsizetype SelectionMimeData::minimumTextLength() const {
    return static_cast<qsizetype>(selection_.end().line - selection_.begin().line);
}

QVariant SelectionMimeData::retrieveData(const QString& mimeType, QMetaType /*type*/) const {
    if (mimeType != plainText()) {
        return {};
    }
    if (follows_) {
        // The model lives as long as the view that owns it.
        if (followed_.isNull() || followedModel_->boxNumber() != followedBox_) {
            return {};
        }
    }
    return QString::fromStdString(textbox::selectionText(box_, selection_));
}

} // namespace tallyforge
