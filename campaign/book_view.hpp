#pragma once

#include "campaign/book.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the campaign's views show of a replayed book, as plain data: the
// characters table and the journal, newest entry first. The window and the
// page paint these rows and decide nothing themselves, so both show the same.
namespace campaign {

// A character's progress bar runs from 0 to this, in the window and the page.
inline constexpr int progressScale = 1000;

// One row of the characters table.
struct CharacterRow {
    std::string name;
    std::int64_t level = 1;      // the NEP, the level the XP reaches
    std::int64_t adjustment = 0; // class level: level - adjustment
    Xp xp = 0;
    Xp toNextLevel = 0; // XP still needed for the next level
    // How far the character is from its level's threshold to the next one,
    // in thousandths (0 … progressScale - 1), for a progress bar.
    int progressPerMille = 0;
    bool active = true;

    friend bool operator==(const CharacterRow&, const CharacterRow&) = default;
};

enum class CharacterColumn { name, level, xp, toNextLevel };
inline constexpr int characterColumnCount = 4;

// Every character in order of joining; retired ones too, marked as such.
std::vector<CharacterRow> characterRows(const Book& book);

// What a cell of the characters table reads.
std::string characterCell(const CharacterRow& row, CharacterColumn column);
std::string characterHeader(CharacterColumn column);

// An entry's title (number, date, kind, details, note, whether it is undone)
// and what it gave each character.
enum class JournalColumn { entry, result };
inline constexpr int journalColumnCount = 2;

// The journal lists the newest entry first: row 0 is the last entry recorded.
std::size_t journalRowCount(const Book& book);
const EntryEffect& journalEntry(const Book& book, std::size_t row);

// What a cell of the journal reads, in the rules' own words; the result
// lists what the entry gave each character, level-ups and withheld XP
// included.
std::string journalCell(const EntryEffect& entry, JournalColumn column);
std::string journalHeader(JournalColumn column);

// The entry "Desfazer" takes: the one on the selected row, none without a
// selection or past the end.
std::optional<std::int64_t> undoTarget(const Book& book, std::optional<std::size_t> selectedRow);

// What entry `number` of `book` did, as a recording command reports it:
// each character's gain, level-ups and withheld XP. Empty for an entry the
// book does not hold.
std::string recordedText(const Book& book, std::int64_t number);

// The names of the active characters, in order of joining: what a command
// that takes names offers.
std::vector<std::string> activeNames(const Book& book);

} // namespace campaign
