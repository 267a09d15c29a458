#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace award {

// "Personagem 2" for index 1: how lines and errors name a character.
std::string characterName(std::size_t index);

// "Oponente 3" for index 2: how errors and the views name a foe row.
std::string foeName(std::size_t index);

// The result line of the character at `index` (0-based; shown from 1) with
// the level as entered: its award text when any foe was determined for it,
// then the count of undetermined foes when there are any.
std::string characterLine(std::size_t index, std::int32_t level,
                          const std::optional<std::string>& awardText,
                          std::int64_t undeterminedFoes);

} // namespace award
