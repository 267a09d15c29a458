#pragma once

#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "campaign/book.hpp"
#include "campaign/command_form.hpp"

#include <string>
#include <vector>

// The encounter's party while a campaign is open: its active characters, so
// what "CALCULAR" shows and the difficulty before the fight are reckoned with
// the party the campaign will record, not one typed apart from it.
namespace campaign {

struct PartyMember {
    std::string name;
    // Its NEP (an adjustment included: the level every rule counts), as the
    // encounter's party list takes it.
    std::string level;

    friend bool operator==(const PartyMember&, const PartyMember&) = default;
};

// The active characters in order of joining; empty when there are none, and
// then the encounter goes on with the party typed in it.
std::vector<PartyMember> encounterParty(const Book& book);

// Their levels alone, as the encounter's rules read a party.
std::vector<std::string> partyLevels(const std::vector<PartyMember>& party);

// The lines before the fight for the campaign's encounter form as filled:
// the characters ticked present, at their levels, against its foe list.
// A text that cannot be read yet is shown in its line, as the encounter
// window shows it.
award::DifficultyLines formDifficulty(const Book& book, const CommandForm& form,
                                      const award::DecimalSeparator& separator);

} // namespace campaign
