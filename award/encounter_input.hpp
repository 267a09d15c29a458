#pragma once

#include "award/encounter.hpp"
#include "award/foe_tally.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace award {

// An encounter's texts converted to numbers, every one checked.
struct Encounter {
    std::vector<std::int32_t> levels;
    std::vector<FoeRow> foes;
    std::int32_t divisor = 1; // at least 1
    std::int32_t multiplier = 1;
};

// Converts the texts in order (party, foes, divisor, multiplier) and throws
// EEncounterError for the first that breaks its rules, naming the item and
// what is wrong with it.
Encounter readEncounter(const EncounterTexts& texts);

// The party's levels alone, checked as readEncounter checks them (at least
// one, at most maxPartySize, each named "Personagem N" when wrong).
std::vector<std::int32_t> readLevels(const std::vector<std::string>& party);

// The foe rows alone, checked as readEncounter checks them (at least one, at
// most maxFoeRows, each named "Oponente N" when wrong). The campaign's
// encounter entry takes its foes this way.
std::vector<FoeRow> readFoes(const std::vector<FoeTexts>& foes);

} // namespace award
