#pragma once

#include "award/encounter.hpp"

#include <QString>
#include <optional>

namespace tallyforge {

// Where the encounter window keeps what was last typed in it: Qt's settings
// file of the program under the user's configuration folder
// ($XDG_CONFIG_HOME/tallyforge/tallyforge.ini on Linux).
QString encounterSettingsPath();

// What the window shows when nothing is stored: one character at the start
// level against one foe of the start rating (1 and 1, as the main form's
// fields start).
award::EncounterTexts defaultEncounter();

// The texts stored in the settings file at `path`; nothing when it is
// missing, unreadable, or holds anything this program does not write (a
// wrong type, too many rows, a text longer than a field takes).
std::optional<award::EncounterTexts> loadEncounter(const QString& path);

// Moves a settings file that cannot be read cleanly (not an INI file, keys
// this program does not write, an encounter it would not accept) out of the
// way, so that the next save starts a clean one instead of writing the
// entries into it: the first such file becomes `path`.bak, later ones are
// removed. True when the file was moved or removed.
bool setAsideUnreadable(const QString& path);

// Stores the texts in the settings file at `path`, replacing what was there;
// false when it could not be written.
bool saveEncounter(const QString& path, const award::EncounterTexts& encounter);

} // namespace tallyforge
