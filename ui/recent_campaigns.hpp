#pragma once

#include <QString>
#include <QStringList>

namespace tallyforge {

// The campaign files the window showed, the last one first: "Campanha →
// Recentes" lists them, and "Janela da campanha" reopens the first. They are
// kept in a settings file of their own beside the encounter's
// ($XDG_CONFIG_HOME/tallyforge/campanhas.ini), so that neither file holds
// keys the other does not write.
QString recentCampaignsPath();

// How many files the list keeps.
inline constexpr qsizetype maxRecentCampaigns = 8;

// The files kept in the settings file at `settingsPath`, the last shown
// first; only absolute paths, at most maxRecentCampaigns, and none when the
// file is missing or holds anything else.
QStringList recentCampaigns(const QString& settingsPath);

// Puts `campaignPath` first in the list; false when the settings file
// cannot be written (the list is a convenience: nothing else is lost).
bool rememberCampaign(const QString& settingsPath, const QString& campaignPath);

// The first file of the list that still exists; empty when none does.
QString lastCampaign(const QString& settingsPath);

} // namespace tallyforge
