/*
 * Decodes the shared product texts from UTF-8 into strings for Qt.
 */
#include "ui/help_texts.hpp"

#include "award/product_texts.hpp"

namespace tallyforge {

QString helpText() {
    return QString::fromUtf8(award::helpText);
}

QString aboutText() {
    return QString::fromUtf8(award::aboutText);
}

} // namespace tallyforge
