#pragma once

#include "campaign/book.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The recap of a night at the table: what a game master reads out, or pastes
// into the players' chat, once the session is over. It is drawn from the
// replay, so an entry undone later gave nothing, here as everywhere.
namespace campaign {

// Which entries make the night: those of one date, or a run of entries by
// number; with neither, the latest date that has entries.
struct NightSelection {
    std::optional<std::string> date;  // "AAAA-MM-DD"
    std::optional<std::int64_t> from; // the first entry
    std::optional<std::int64_t> to;   // the last entry (from `from`: the journal's last)
};

// One character across the night.
struct CharacterNight {
    std::string name;
    std::int64_t adjustment = 0; // its levels are NEPs; shown with the class level
    std::int64_t levelBefore = 1;
    std::int64_t levelAfter = 1;
    Xp gained = 0;                // awards less costs and losses; what a join brings is not counted
    Xp withheld = 0;              // kept back by the one-level-at-a-time rule
    Xp total = 0;                 // after the night
    std::optional<Xp> joinedWith; // joined that night, with this XP
    bool retired = false;         // left the campaign that night
    bool changed = false;         // any entry of the night named it

    friend bool operator==(const CharacterNight&, const CharacterNight&) = default;
};

struct Recap {
    std::string date; // the night's date; empty for a run of entries
    std::int64_t first = 0;
    std::int64_t last = 0;
    // Every character the night changed, and every other one active at its
    // end, in order of joining.
    std::vector<CharacterNight> characters;
    std::vector<EntryEffect> entries; // in order of recording, undone ones too

    friend bool operator==(const Recap&, const Recap&) = default;
};

// Throws CampaignError, in the user's words, for an empty campaign, a date
// no entry has and entries the journal does not hold.
Recap recapOf(const Book& book, const NightSelection& selection);

// The replay of a journal's last entries, `tail` (replayTail), from the
// standing of the entries before them, `before`: all a recap of a night among
// those last entries needs, so a long campaign's file is not read whole.
struct TailReplay {
    Standing before;
    Book tail;
};
// The same recap from the journal's last entries. The night must lie in them:
// a selection of entries from one after `before.entries`, or a date (given)
// none of whose entries comes before the tail; std::invalid_argument when
// the entries asked for start earlier.
Recap recapOf(const TailReplay& replayed, const NightSelection& selection);

// The latest date that has entries; empty for an empty campaign.
std::string latestDate(const Book& book);

// The recap as text, one line each: the heading, each character, then each
// entry as the history words it.
std::vector<std::string> recapLines(const Recap& recap);
// What a character's line says after its name, e.g. "+1200 XP; sobe do nível
// 2 para o 3; total 3500 XP, falta 1 XP para o nível 4".
std::string characterNightText(const CharacterNight& night);
// "Resumo da noite de 2026-12-17 (entradas 5 a 9)", "Resumo das entradas 5 a 9".
std::string recapHeading(const Recap& recap);

} // namespace campaign
