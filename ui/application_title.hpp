#pragma once

#include <QString>

namespace tallyforge {

// The caption of every message box of the program, made once from the
// program file's name.
QString applicationTitle();

// The title the program goes by in its message boxes, made from the program
// file's path: the name without its directory, cut at its first '.', every
// character after the first lower-cased, at most 255 characters.
QString applicationTitleFromPath(const QString& programPath);

} // namespace tallyforge
