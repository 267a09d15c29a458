#pragma once

#include <string>

namespace cli {

// The decimal point of the user's numeric locale (LC_ALL over LC_NUMERIC
// over LANG) in UTF-8, which the program writes whatever the locale's
// character set; "." when it cannot be converted.
std::string localeDecimalSeparator();

} // namespace cli
