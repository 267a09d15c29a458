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

// The name as the book keeps it: the spaces around it trimmed, in Unicode's
// composed form (NFC), so that a name looks like one name only; 1 to
// maxNameLength characters of valid UTF-8, no comma (lists of names are
// comma-separated), no control character, and no format or invisible one
// (Unicode's Cf, the bidirectional controls, the fillers that draw nothing),
// which would make two names that look the same or turn the line around it.
// A zero-width joiner between two pictographs stays: it makes one emoji.
std::string checkedName(std::string_view text);

// Throws as checkedName() does, or says how `name` differs from what
// checkedName() keeps: a stored or imported entry holds names as kept.
void checkKeptName(std::string_view name);

// A real calendar date written "AAAA-MM-DD", years 0001 to 9999.
void checkDate(std::string_view date);

// At most maxNoteLength characters of valid UTF-8; tabs and line breaks are
// kept, other control characters refused. Any other text is kept as typed.
void checkNote(std::string_view note);

// A note as a line shows it: when it holds a bidirectional control (which
// may be left open), it is put in an isolate (U+2068 … U+2069), which closes
// whatever the note opened, so the rest of the line reads as it should.
std::string isolatedText(std::string_view note);

} // namespace campaign
