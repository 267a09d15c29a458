#pragma once

#include <QString>

namespace tallyforge {

// What the window's text interfaces answer alike.

// One attribute run over the whole text, with no attribute: a screen reader
// builds each line it speaks from the runs around an offset, and an empty run
// there makes it drop the line's last character.
QString uniformAttributes(int characterCount, int* startOffset, int* endOffset);

// The text from startOffset to endOffset, as assistive technology counts:
// an end past the text or negative means its end.
QString textBetween(const QString& text, int startOffset, int endOffset);

} // namespace tallyforge
