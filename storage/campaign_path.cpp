/*
 * Picks the first absolute folder of two candidates and appends fixed names to it, without
 * creating or looking up anything on disk. The overload without arguments only reads the
 * environment, so the choice itself can be exercised with given values.
 */
#include "storage/campaign_path.hpp"

#include "storage/storage_error.hpp"

#include <cstdlib>

namespace storage {

namespace {

bool isAbsoluteFolder(const char* folder) {
    // getenv gives null for an unset variable, so null is tested before the first character is
    // read.
    return folder != nullptr && folder[0] == '/';
}

} // namespace

std::filesystem::path defaultCampaignPath(const char* xdgDataHome, const char* home) {
    std::filesystem::path data;
    if (isAbsoluteFolder(xdgDataHome)) {
        data = xdgDataHome;
    } else if (isAbsoluteFolder(home)) {
        data = std::filesystem::path(home) / ".local" / "share";
    } else {
        throw StorageError("Não há pasta para a campanha: defina HOME ou XDG_DATA_HOME");
    }
    return data / "tallyforge" / "campanha.sqlite";
}

std::filesystem::path defaultCampaignPath() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before any thread starts.
    return defaultCampaignPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

} // namespace storage
