/*
 * Turns the book's character rows into the encounter's party, and a filled encounter form into the
 * difficulty lines shown before the fight. formDifficulty rebuilds the party from the book at each
 * call and keeps the members whose names are ticked. Levels therefore come from the book, while
 * the form supplies the names and the foe list.
 */
#include "campaign/encounter_party.hpp"

#include "campaign/book_view.hpp"

#include <algorithm>
#include <iterator>

namespace campaign {

std::vector<PartyMember> encounterParty(const Book& book) {
    std::vector<PartyMember> party;
    for (const CharacterRow& row : characterRows(book)) {
        if (row.active) {
            party.push_back({.name = row.name, .level = std::to_string(row.level)});
        }
    }
    return party;
}

std::vector<std::string> partyLevels(const std::vector<PartyMember>& party) {
    std::vector<std::string> levels;
    levels.reserve(party.size());
    std::transform(party.begin(), party.end(), std::back_inserter(levels),
                   [](const PartyMember& member) { return member.level; });
    return levels;
}

award::DifficultyLines formDifficulty(const Book& book, const CommandForm& form,
                                      const award::DecimalSeparator& separator) {
    const std::vector<std::string> present = tickedOptions(fieldOf(form, FieldKey::present));
    std::vector<std::string> levels;
    for (const PartyMember& member : encounterParty(book)) {
        // A ticked name that no active character bears adds nothing, and the levels follow the
        // book's order, not the ticks'.
        if (std::find(present.begin(), present.end(), member.name) != present.end()) {
            levels.push_back(member.level);
        }
    }
    const std::vector<std::string> items = award::splitList(fieldOf(form, FieldKey::foes).text);
    std::vector<award::FoeTexts> foes(items.size());
    std::transform(items.begin(), items.end(), foes.begin(),
                   [](const std::string& item) { return award::foeFromItem(item); });
    return award::liveDifficultyLines(levels, foes, separator);
}

} // namespace campaign
