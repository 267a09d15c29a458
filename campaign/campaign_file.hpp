#pragma once

#include "campaign/journal.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A whole campaign as a file: the JSON export that imports back to the same
// book (docs/campaign-format.md), and the CSV export for spreadsheets. The
// window, the page and the command line all write and read these.
namespace campaign {

inline constexpr std::string_view fileFormat = "tallyforge-campanha";
// Version 2 added each character's level adjustment; a file of version 1
// imports with none.
inline constexpr std::int64_t fileVersion = 2;
inline constexpr std::int64_t oldestFileVersion = 1;

// A bigger file is refused before it is read: a campaign of 10,000 entries
// takes a few MB, and this bounds what a file can make the reader hold.
inline constexpr std::size_t maxImportBytes = 32 * 1024 * 1024;

// The journal and its totals, as UTF-8 JSON ending in a line break.
std::string exportJson(std::span<const Entry> journal);

// The journal of an exported campaign, checked whole: the format and its
// version, every field's type and bounds, numbers 1, 2, 3, …, the replay,
// and totals and "desfeita" that agree with it. Throws CampaignError naming
// what is wrong.
std::vector<Entry> importJson(std::string_view text);

// An import makes a whole campaign: it is taken only into one with no entry.
// Throws CampaignError saying so when `entries` (how many the campaign
// holds) is not 0.
void checkImportTarget(std::int64_t entries);

// One row per entry and character (an entry that gave nobody anything has
// one row, character columns empty), RFC 4180: CRLF line ends, fields quoted
// when they hold a comma, a quote or a line break.
std::string exportCsv(std::span<const Entry> journal);

} // namespace campaign
