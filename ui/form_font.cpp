#include "ui/form_font.hpp"

#include <QStringList>

namespace tallyforge {

namespace {

// Sizes stay in pixels so the text keeps its proportion to the form's pixel
// geometry whatever logical DPI the desktop announces.
constexpr int formFontPixelSize = 11;

} // namespace

QFont formFont(QFont base) {
    // "MS Sans Serif" is rarely installed outside Windows; Liberation Sans and
    // the other Arial-metric fonts stand in for it at the same height.
    base.setFamilies({base.family(), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    base.setPixelSize(formFontPixelSize);
    return base;
}

} // namespace tallyforge
