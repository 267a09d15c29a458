#pragma once

#include "cli/command_line.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// `tallyforge-cli campanha`'s own option: which file.
struct CampaignFileTexts {
    std::string file;
};

// The options of every campaign command, as given; each command's table sets
// the ones it takes.
struct CampaignOptionTexts {
    std::string name;
    std::string xp;
    std::string level;
    std::string adjustment;
    std::string foes;
    std::string absent;
    std::string allies;
    std::string divisor;
    std::string multiplier;
    std::string note;
    std::string date;
    std::string entry;
    std::string recipients;
    std::string format;
    std::string importFile;
    std::string preview;     // a flag: given or not
    std::string from;        // a recap's first entry
    std::string to;          // and its last
    std::string generatedAt; // the report's stamp
    // The options given, so that one given empty is told from one left out.
    std::vector<std::string_view> given;
};

// The group, with its commands' names and summaries.
const Command<CampaignFileTexts>& campaignCommand();
// The campaign's commands, in the order the help lists them.
const std::vector<Command<CampaignOptionTexts>>& campaignCommands();
// The command called `name` ("personagem"), or nullptr.
const Command<CampaignOptionTexts>* campaignCommand(std::string_view name);

} // namespace cli
