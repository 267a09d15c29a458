#pragma once

#include <QFont>

namespace tallyforge {

// The font of the program's forms: the stored 11-px "MS Sans Serif" (8 points
// at 96 dpi), with the Arial-metric fonts that stand in for it where it is
// not installed. `base` gives the first family and everything else.
QFont formFont(QFont base);

} // namespace tallyforge
