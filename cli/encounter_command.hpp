#pragma once

#include "award/encounter.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// `tallyforge-cli encontro ...`: each character's award after a fight.
inline constexpr std::string_view encounterCommand = "encontro";
inline constexpr std::array<std::string_view, 4> encounterOptions{"--grupo", "--oponentes", "--div",
                                                                  "--mult"};

struct EncounterArguments {
    award::EncounterTexts texts;
    // The first required option not given; empty when all were.
    std::string_view missingOption;
};

// The encounter from the options as name/value pairs in command-line order,
// a later value of an option replacing an earlier one.
EncounterArguments encounterArguments(const std::vector<std::string>& namesAndValues);

std::string encounterHelp();

} // namespace cli
