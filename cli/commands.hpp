#pragma once

#include "award/encounter.hpp"
#include "award/listing.hpp"
#include "cli/command_line.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr std::string_view programName = "tallyforge-cli";

// `tallyforge-cli encontro ...`'s options as given: the lists still whole.
struct EncounterOptionTexts {
    std::string party;
    std::string foes;
    std::string divisor;
    std::string multiplier = award::EncounterTexts{}.multiplier;
};

// The listing, run when no command is named: the window's five fields.
const Command<award::FieldTexts>& listingCommand();
// Each character's award after a fight.
const Command<EncounterOptionTexts>& encounterCommand();
// Every command and group member, the listing first.
std::vector<CommandView> commandViews();

// The encounter of the options' texts, each list split into its items.
award::EncounterTexts encounterTexts(const EncounterOptionTexts& options);

} // namespace cli
