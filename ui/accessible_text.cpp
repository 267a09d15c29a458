/*
 * Answers offset queries on a text, bringing stray offsets into range first.
 */
#include "ui/accessible_text.hpp"

#include <algorithm>

namespace tallyforge {

QString uniformAttributes(int characterCount, int* startOffset, int* endOffset) {
    *startOffset = 0;
    *endOffset = characterCount;
    return {};
}

QString textBetween(const QString& text, int startOffset, int endOffset) {
    if (endOffset < 0 || endOffset > text.size()) {
        endOffset = static_cast<int>(text.size());
    }
    // The end is settled first because clamp needs an upper bound no lower than zero.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

} // namespace tallyforge
