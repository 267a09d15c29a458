#pragma once

#include <QString>

namespace tallyforge {

// The texts of the "?" menu's two messages.
QString helpText();
QString aboutText();

} // namespace tallyforge
