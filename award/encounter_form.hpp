#pragma once

#include "award/encounter.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The encounter view's decisions that a user would see differ if each front
// end made them: the window and the page both call these.
namespace award::encounter_form {

// What a new character's level starts as: the last row's, a party being
// mostly of one level, or encounter_captions::startLevel in an empty party.
std::string newCharacterLevel(const std::vector<std::string>& party);

// The row a list's "Remover" takes: the current one (the one last worked
// in), else the last; nothing in an empty list.
std::optional<std::size_t> rowToRemove(std::size_t rows, std::optional<std::size_t> current);

// Whether a text fits in a field: at most maxFieldLength UTF-16 code units,
// the unit both skins count in.
bool fitsInField(std::string_view text);

// Whether stored texts may be restored: no more rows than the core takes and
// every text fits in a field. Anything else is ignored, never cut.
bool restorable(const EncounterTexts& stored);

} // namespace award::encounter_form
