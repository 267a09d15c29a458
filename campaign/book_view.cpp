/*
 * Turns a replayed Book into the cells, labels and messages a front end shows. Characters take two
 * steps: characterRows() computes a plain row for each, and characterCell() later formats one
 * column of it without needing the book. The journal's rows run opposite to the history, so
 * journalEntry() and journalRowOf() convert between row, entry number and history index. Lookups
 * by number rely on the replay numbering its entries 1, 2, 3, … in order. Nothing here changes the
 * book or keeps state between calls.
 */
#include "campaign/book_view.hpp"

#include "campaign/texts.hpp"
#include "campaign/view_texts.hpp"

#include <algorithm>

namespace campaign {

namespace {

// How far `xp` has come from its level's threshold towards the next, in
// thousandths, rounded down so a bar is never full before the level is.
int progressPerMille(Xp xp, std::int64_t level) {
    // Level 3 starts at 3000 XP and level 4 at 6000, so 4000 XP gives 1000 / 3 = 333, and 5999 XP
    // gives 2999 / 3 = 999, the most this level can reach.
    const Xp start = xpForLevel(level);
    const Xp span = xpForLevel(level + 1) - start;
    // Without a higher threshold above there is nothing to divide by, so the bar stays at its
    // start.
    if (span <= 0) {
        return 0;
    }
    // The span of level L is 1000 x L XP, so a thousandth of it is L XP.
    return static_cast<int>((xp - start) / (span / progressScale));
}

// What an entry gave each character, one line per character, on one line.
std::string entryResultText(const EntryEffect& effect) {
    std::string text;
    for (const Change& change : effect.changes) {
        if (!text.empty()) {
            text += "; ";
        }
        text += texts::changeLine(effect.entry.action, change);
    }
    return text;
}

// How the latest entry moved `name`'s level: the game master sees at a
// glance who went up or down with what was just recorded.
LevelShift shiftIn(const Book& book, const std::string& name) {
    if (book.history.empty()) {
        return LevelShift::none;
    }
    const std::vector<Change>& changes = book.history.back().changes;
    const auto change = std::find_if(changes.begin(), changes.end(),
                                     [&](const Change& each) { return each.name == name; });
    // A character the latest entry did not touch has no change there; that counts the same as
    // gaining XP without changing level. The end test must come first, as the iterator is
    // dereferenced after it.
    if (change == changes.end() || change->levelAfter == change->levelBefore) {
        return LevelShift::none;
    }
    return change->levelAfter > change->levelBefore ? LevelShift::up : LevelShift::down;
}

} // namespace

std::vector<CharacterRow> characterRows(const Book& book) {
    std::vector<CharacterRow> rows;
    rows.reserve(book.characters.size());
    for (const Character& character : book.characters) {
        // Character stores no level, so it is derived from the XP here. At 4000 XP it is 3, with
        // 6000 - 4000 = 2000 XP still to go.
        const std::int64_t level = levelForXp(character.xp);
        rows.push_back({.name = character.name,
                        .level = level,
                        .adjustment = character.adjustment,
                        .xp = character.xp,
                        .toNextLevel = xpForLevel(level + 1) - character.xp,
                        .progressPerMille = progressPerMille(character.xp, level),
                        .active = character.active,
                        .shift = shiftIn(book, character.name)});
    }
    return rows;
}

std::string_view levelShiftMark(LevelShift shift) {
    switch (shift) {
    case LevelShift::up:
        return view_texts::levelUpMark;
    case LevelShift::down:
        return view_texts::levelDownMark;
    case LevelShift::none:
        break;
    }
    return {};
}

std::string_view levelShiftText(LevelShift shift) {
    switch (shift) {
    case LevelShift::up:
        return view_texts::levelUpText;
    case LevelShift::down:
        return view_texts::levelDownText;
    case LevelShift::none:
        break;
    }
    return {};
}

std::string characterCell(const CharacterRow& row, CharacterColumn column) {
    switch (column) {
    case CharacterColumn::name:
        return row.active ? row.name : row.name + std::string(view_texts::retired);
    case CharacterColumn::level:
        // The row holds the NEP, so the adjustment goes along for the class level to be shown.
        return texts::levelFigure(row.level, row.adjustment);
    case CharacterColumn::xp:
        return std::to_string(row.xp);
    case CharacterColumn::toNextLevel:
        return std::to_string(row.toNextLevel);
    }
    return {};
}

std::string characterHeader(CharacterColumn column) {
    switch (column) {
    case CharacterColumn::name:
        return std::string(view_texts::nameHeader);
    case CharacterColumn::level:
        return std::string(view_texts::levelHeader);
    case CharacterColumn::xp:
        return std::string(view_texts::xpHeader);
    case CharacterColumn::toNextLevel:
        return std::string(view_texts::toNextLevelHeader);
    }
    return {};
}

std::size_t journalRowCount(const Book& book) {
    return book.history.size();
}

const EntryEffect& journalEntry(const Book& book, std::size_t row) {
    // With 5 entries, row 0 is index 4 and row 4 is index 0. The subtraction is unsigned: a row
    // past the end, or any row of an empty book, wraps to an index beyond the history, and at()
    // throws std::out_of_range. The reference points into `book`, so it must not outlive a change
    // to the history.
    return book.history.at(book.history.size() - 1 - row);
}

std::string journalCell(const EntryEffect& entry, JournalColumn column) {
    switch (column) {
    case JournalColumn::entry:
        return texts::entryTitle(entry);
    case JournalColumn::result:
        return entryResultText(entry);
    }
    return {};
}

std::string journalHeader(JournalColumn column) {
    switch (column) {
    case JournalColumn::entry:
        return std::string(view_texts::entryHeader);
    case JournalColumn::result:
        return std::string(view_texts::resultHeader);
    }
    return {};
}

std::int64_t journalEntryNumber(const Book& book, std::size_t row) {
    return journalEntry(book, row).entry.number;
}

std::optional<std::size_t> journalRowOf(const Book& book, std::int64_t number) {
    // Entry n is the journal's n-th: the replay keeps them numbered in order.
    const std::size_t count = journalRowCount(book);
    // Number 0 must be refused, as it would give row `count`, one past the last.
    if (number < 1 || static_cast<std::uint64_t>(number) > count) {
        return std::nullopt;
    }
    // With 5 entries, number 5 is row 0 and number 1 is row 4.
    return count - static_cast<std::size_t>(number);
}

std::optional<std::int64_t> undoTargetOf(const Book& book,
                                         std::optional<std::int64_t> selectedEntry) {
    if (!selectedEntry || !journalRowOf(book, *selectedEntry)) {
        return std::nullopt;
    }
    return selectedEntry;
}

std::string announcementText(const Book& book, std::int64_t number) {
    if (!journalRowOf(book, number)) {
        return {};
    }
    // Entry n sits at index n - 1, whatever its journal row; the test above keeps this unchecked
    // access in range.
    return texts::announcement(book.history[static_cast<std::size_t>(number - 1)]);
}

std::string recordedText(const Book& book, std::int64_t number) {
    if (number < 1 || static_cast<std::size_t>(number) > book.history.size()) {
        return {};
    }
    std::string text;
    for (const std::string& line : texts::recordedLines(book, number)) {
        // The line break goes before a line once there is text, so none is added after the last.
        text += text.empty() ? line : "\n" + line;
    }
    return text;
}

std::vector<std::string> activeNames(const Book& book) {
    std::vector<std::string> names;
    for (const Character& character : book.characters) {
        if (character.active) {
            names.push_back(character.name);
        }
    }
    return names;
}

} // namespace campaign
