#pragma once

#include "campaign/journal.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace campaign {

// Level L needs 500 x L x (L - 1) XP; a character's level is the highest L
// its XP reaches.
std::int64_t levelForXp(Xp xp);
Xp xpForLevel(std::int64_t level);

// A character's level is its NEP, the level its XP reaches, by which every
// rule works; it shows its class level, NEP less `adjustment`, beside it.
struct Character {
    std::string name;
    Xp xp = 0;
    std::int64_t adjustment = 0;
    bool active = true;

    friend bool operator==(const Character&, const Character&) = default;
};

// How an undo moved a character in or out of the campaign: a join undone
// takes it out as if it never came, a retirement undone brings it back.
enum class Party {
    stays,   // in the campaign before and after
    joins,   // back in the book: the undo restored its joining
    leaves,  // out of the book: its joining is undone (total: the XP it had)
    returns, // active again: its retirement is undone
    retires, // retired again: the undo of its retirement is undone
};

// What one entry did to one character; its levels are NEPs. An undo's
// changes are what it changed: for each character the total before it
// (total - gained) and after.
struct Change {
    std::string name;
    std::int64_t adjustment = 0; // the character's, to show its class levels
    std::int64_t levelBefore = 0;
    Xp gained = 0;   // negative for a cost or a level loss
    Xp withheld = 0; // kept back by the one-level-at-a-time rule
    Xp total = 0;
    std::int64_t levelAfter = 0;
    std::int64_t undeterminedFoes = 0; // foes too far from the level to count
    Party party = Party::stays;

    friend bool operator==(const Change&, const Change&) = default;
};

struct EntryEffect {
    Entry entry;
    bool undone = false; // cancelled by an active undo
    std::vector<Change> changes;
    // An encounter's active characters who were not there, in joining order.
    std::vector<std::string> absent = {};

    friend bool operator==(const EntryEffect&, const EntryEffect&) = default;
};

// The replay of a journal: characters in order of joining, every entry with
// what it did (an undone entry did nothing).
struct Book {
    std::vector<Character> characters;
    std::vector<EntryEffect> history;

    friend bool operator==(const Book&, const Book&) = default;
};

// Replays `entries` in order by the rules. Throws CampaignError naming the
// first entry that cannot be applied.
Book replay(std::span<const Entry> entries);
// The same, the entries moved into the book's history rather than copied:
// for a caller that reads a journal only to show it.
Book replay(std::vector<Entry>&& entries);

// `book`, the replay of a journal, becomes the replay of that journal with
// `entry` appended, exactly as replay() would give it. Only an undo replays
// the journal again, since it can change what every later entry did; any
// other entry costs one step. Throws as replay() does, and then leaves
// `book` as it was.
void extend(Book& book, Entry entry);

// What the entries after a journal depend on, unless one is an undo (which
// can change what every earlier entry did): the characters as the journal
// leaves them, the names whose joining was undone (a name is taken for the
// campaign's whole life) and how many entries there are. A store keeps it
// beside the journal, so that recording an entry need not replay the journal.
struct Standing {
    std::vector<Character> characters;
    std::vector<std::string> undoneJoins;
    std::int64_t entries = 0;
    friend bool operator==(const Standing&, const Standing&) = default;
};

Standing standingOf(const Book& book);

// The replay of a journal's last entries, `tail`, from the standing its
// entries before them replay to (`before`, standingOf(replay(first entries)),
// which no later entry changes but an undo of one of them): the characters
// as replay() of the whole journal gives them, and the history of `tail`
// alone. Throws as replay() does; std::invalid_argument when an undo in
// `tail` names an entry before it.
Book replayTail(const Standing& before, std::vector<Entry>&& tail);
// The standing of the whole journal, from that of the entries before its
// tail and the tail's replay.
Standing standingAfter(const Standing& before, const Book& tail);

// The standing of the entries before entry `number` (1 … entries + 1) as
// `book`, the whole journal's replay, has them: walked back from its totals
// through what each later entry did, replaying nothing. It is what
// replayTail() needs before the entries from `number` on, when no undo among
// them names an entry before it.
Standing standingBefore(const Book& book, std::int64_t number);

// The standings of the journal's first `every`, 2 × `every`, … entries
// alone, from its replay `book`: those no later undo reaches into, the
// others left out. A store keeps them for good (a later entry changes none
// of them), so that an undo of a recent entry replays only what follows.
std::vector<Standing> prefixStandings(const Book& book, std::int64_t every);

// Applies `entry`, any but an undo, numbered standing.entries + 1, exactly as
// the replay of the journal with it appended would, and returns what it did.
// Throws as replay() does, and then leaves `standing` as it was.
EntryEffect advance(Standing& standing, Entry entry);

} // namespace campaign
