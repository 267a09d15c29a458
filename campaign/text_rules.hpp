#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the book accepts as a name, a date and a note. Each check throws
// CampaignError saying what is wrong.
namespace campaign {

inline constexpr std::size_t maxNameLength = 100;   // code points, after trimming
inline constexpr std::size_t maxNoteLength = 10000; // code points

// `text` in single quotes, cut with "…" past 40 bytes (never inside a UTF-8
// character): a pasted megabyte is named, not repeated.
std::string quoted(std::string_view text);

// The name without the spaces around it: 1 to maxNameLength characters of
// valid UTF-8, no comma (lists of names are comma-separated) and no control
// character.
std::string checkedName(std::string_view text);
// The same, as a part of `text`.
std::string_view checkedNameView(std::string_view text);

// A real calendar date written "AAAA-MM-DD", years 0001 to 9999.
void checkDate(std::string_view date);

// At most maxNoteLength characters of valid UTF-8; tabs and line breaks are
// kept, other control characters refused.
void checkNote(std::string_view note);

} // namespace campaign
