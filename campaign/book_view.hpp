#pragma once

#include "campaign/book.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the campaign's views show of a replayed book, as plain data: the
// characters table and the journal, newest entry first. The window and the
// page paint these rows and decide nothing themselves, so both show the same.
namespace campaign {

// Whether a character's level moved in the book's latest entry: the party
// table marks it until the next entry is recorded.
enum class LevelShift { none, up, down };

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
    LevelShift shift = LevelShift::none; // in the latest entry

    friend bool operator==(const CharacterRow&, const CharacterRow&) = default;
};

enum class CharacterColumn { name, level, xp, toNextLevel };
inline constexpr int characterColumnCount = 4;

// Every character in order of joining; retired ones too, marked as such.
std::vector<CharacterRow> characterRows(const Book& book);

// The mark beside a level that moved in the latest entry ("▲", "▼"; none
// otherwise), and what it means for a screen reader or a tooltip.
std::string_view levelShiftMark(LevelShift shift);
std::string_view levelShiftText(LevelShift shift);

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

// A selection in the journal is an entry, kept by its number: rows move as
// entries are recorded (here or by another program), the number does not.
// The entry on row `row`, and the row that shows entry `number` (none when
// the book holds no such entry).
std::int64_t journalEntryNumber(const Book& book, std::size_t row);
std::optional<std::size_t> journalRowOf(const Book& book, std::int64_t number);

// The entry "Desfazer" takes for the selected entry: that very entry, while
// the book holds it; none without a selection or when the book (another file,
// a shorter journal) has no such entry. An entry already undone is still the
// one named, so the undo's preview says why it cannot be undone.
std::optional<std::int64_t> undoTargetOf(const Book& book,
                                         std::optional<std::int64_t> selectedEntry);

// What a front end announces (the status line, a screen reader) once entry
// `number` of `book` is recorded: texts::announcement; empty for an entry the
// book does not hold.
std::string announcementText(const Book& book, std::int64_t number);

// What entry `number` of `book` did, as a recording command reports it:
// each character's gain, level-ups and withheld XP. Empty for an entry the
// book does not hold.
std::string recordedText(const Book& book, std::int64_t number);

// The names of the active characters, in order of joining: what a command
// that takes names offers.
std::vector<std::string> activeNames(const Book& book);

} // namespace campaign
