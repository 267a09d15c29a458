/*
 * Builds the Portuguese names of characters and foe rows and a character's result line, turning
 * the callers' 0-based indexes into numbers counted from 1.
 */
#include "award/encounter_line.hpp"

namespace award {

std::string characterName(std::size_t index) {
    return "Personagem " + std::to_string(index + 1);
}

std::string foeName(std::size_t index) {
    return "Oponente " + std::to_string(index + 1);
}

std::string characterLine(std::size_t index, std::int32_t level,
                          const std::optional<std::string>& awardText,
                          std::int64_t undeterminedFoes) {
    std::string line = characterName(index) + " (nível " + std::to_string(level) + "): ";
    if (awardText) {
        line.append(*awardText).append(" XP");
        if (undeterminedFoes == 0) {
            return line;
        }
        // Both parts appear: 300 XP with 2 undetermined foes ends the line in "300 XP + XP
        // indeterminado (2 oponentes)".
        line.append(" + ");
    }
    return line.append("XP indeterminado (")
        .append(std::to_string(undeterminedFoes))
        .append(undeterminedFoes == 1 ? " oponente)" : " oponentes)");
}

} // namespace award
