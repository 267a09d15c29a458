#pragma once

#include <filesystem>

namespace storage {

// Where a campaign is kept when the user names no file:
// $XDG_DATA_HOME/tallyforge/campanha.sqlite, else under ~/.local/share. An
// XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules say.
// Throws StorageError when neither variable gives a folder.
std::filesystem::path defaultCampaignPath(const char* xdgDataHome, const char* home);

// The same, from the environment.
std::filesystem::path defaultCampaignPath();

} // namespace storage
