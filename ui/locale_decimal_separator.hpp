#pragma once

#include "award/decimal_separator.hpp"

#include <QLocale>

namespace tallyforge {

// The decimal separator of the award texts in a locale: its first character,
// a point when the locale gives none.
award::DecimalSeparator decimalSeparatorOf(const QLocale& locale);

} // namespace tallyforge
