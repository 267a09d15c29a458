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

// `tallyforge-cli dificuldade ...`'s options as given: the lists still whole.
struct DifficultyOptionTexts {
    std::string party;
    std::string foes;
};

// The listing, run when no command is named: the window's five fields.
const Command<award::FieldTexts>& listingCommand();
// Each character's award after a fight.
const Command<EncounterOptionTexts>& encounterCommand();
// The Encounter Level, the party's level and the difficulty before a fight.
const Command<DifficultyOptionTexts>& difficultyCommand();
// Every command and group member, the listing first.
std::vector<CommandView> commandViews();

// The encounter of the options' texts, each list split into its items.
award::EncounterTexts encounterTexts(const EncounterOptionTexts& options);
// The foe rows of a list as `encontro` and `dificuldade` take it.
std::vector<award::FoeTexts> foeTexts(std::string_view list);

} // namespace cli
