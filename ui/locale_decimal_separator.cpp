/*
 * Passes the locale's whole decimal point string, as UTF-8, to award::DecimalSeparator.
 */
#include "ui/locale_decimal_separator.hpp"

namespace tallyforge {

award::DecimalSeparator decimalSeparatorOf(const QLocale& locale) {
    return award::DecimalSeparator(locale.decimalPoint().toStdString());
}

} // namespace tallyforge
