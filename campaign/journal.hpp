#pragma once

#include "award/foe_tally.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// A campaign's XP book is a journal: entries are appended, numbered from 1,
// and never rewritten. Every figure a user sees is a replay of it (book.hpp).
// An entry holds what the game master decided, already resolved to explicit
// names, so that replaying it later gives the same meaning whatever else was
// undone since.
namespace campaign {

// XP and every award stay within what any JSON reader holds exactly.
using Xp = std::int64_t;
inline constexpr Xp maxXp = (Xp{1} << 53) - 1;

// A monstrous character counts at its effective level (NEP), the level its
// XP reaches; its class level is that less its level adjustment.
inline constexpr std::int64_t maxAdjustment = 20;

// A character joins with any XP at or above the threshold of class level 1
// (a level given by the user is turned into its threshold before the entry
// is made).
struct Join {
    std::string name;
    Xp xp = 0;
    std::int64_t adjustment = 0; // 0 … maxAdjustment
    friend bool operator==(const Join&, const Join&) = default;
};

struct Retire {
    std::string name;
    friend bool operator==(const Retire&, const Retire&) = default;
};

// A fight: every present character gets the encounter award at its level
// before the entry.
struct EncounterAward {
    std::vector<award::FoeRow> foes;
    std::vector<std::string> present; // resolved when recorded, in joining order
    std::int64_t allies = 0;          // took a share, not in the book
    std::int64_t divisor = 0;         // resolved when recorded: present + allies, or --div
    std::int64_t multiplier = 1;      // 0 or more
    friend bool operator==(const EncounterAward&, const EncounterAward&) = default;
};

// A story award: `xp` to each named character.
struct StoryAward {
    std::vector<std::string> names; // resolved when recorded
    Xp xp = 0;
    friend bool operator==(const StoryAward&, const StoryAward&) = default;
};

// XP spent on a spell or an item.
struct XpCost {
    std::string name;
    Xp xp = 0;
    friend bool operator==(const XpCost&, const XpCost&) = default;
};

// A level lost to a drain or to death.
struct LevelLoss {
    std::string name;
    friend bool operator==(const LevelLoss&, const LevelLoss&) = default;
};

// Cancels entry `target`; undoing an undo restores what it cancelled.
struct Undo {
    std::int64_t target = 0;
    friend bool operator==(const Undo&, const Undo&) = default;
};

using Action = std::variant<Join, Retire, EncounterAward, StoryAward, XpCost, LevelLoss, Undo>;

struct Entry {
    std::int64_t number = 0; // 1, 2, 3, … in order of recording
    std::string date;        // "AAAA-MM-DD"
    std::string note;        // any text, shown exactly as given
    Action action;
    friend bool operator==(const Entry&, const Entry&) = default;
};

} // namespace campaign
