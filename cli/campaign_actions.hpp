#pragma once

#include "cli/campaign_commands.hpp"

#include <string>
#include <string_view>

namespace storage {
class SqliteStore;
}

namespace cli {

// What a campaign command needs besides its options.
struct CampaignContext {
    storage::SqliteStore& store;
    std::string today; // AAAA-MM-DD, the local date
    std::string now;   // AAAA-MM-DD HH:MM, the local time: a report's stamp
};

// What `exportar --formato` takes.
bool isExportFormat(std::string_view format);

// Runs the campaign command `word` (one of campaignCommands()) and returns
// what it prints. Throws award::Exception when the command is refused or the
// file fails; nothing is then recorded.
std::string runCampaignAction(std::string_view word, const CampaignOptionTexts& texts,
                              CampaignContext& context);

} // namespace cli
