#pragma once

#include "campaign/journal.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// One entry as a JSON object: how the SQLite store keeps an entry's body in
// its row (the number is the row's own) and how the export writes each entry
// (docs/campaign-format.md).
namespace campaign {

namespace json {
class Parser;
} // namespace json

// What kind of entry it is, as the files and the CSV name it: the command
// line's command that records it ("personagem", "encontro", …).
std::string_view kindName(const Action& action);

// The field that holds an entry's date: a store asks for it in its rows.
inline constexpr std::string_view dateField = "data";

// The entry without its number, e.g.
// {"data":"2026-12-17","nota":"","tipo":"premio","para":["Ana"],"xp":100}.
std::string entryToJson(const Entry& entry);

// The entry `number` from its JSON: every field there, of its type and within
// its bounds, and no other. Throws CampaignError "Entrada N: …" naming what
// is wrong. What the entry says (its names, date and note, the entry an undo
// names) is checked by the replay, which every reader of a journal runs, so
// a journal of thousands of rows is not checked twice.
Entry entryFromJson(std::int64_t number, std::string_view text);
// The same, for a reader of many rows: `parser` keeps its room from one to
// the next.
Entry entryFromJson(std::int64_t number, std::string_view text, json::Parser& parser);

namespace json {
struct Value;
class Fields;
// The entry's fields after an opening brace, no closing one, for the export
// to add its own.
void appendEntryFields(std::string& out, const Entry& entry);
// The entry from the fields of an object; the caller finishes `fields`.
Entry readEntry(std::int64_t number, Fields& fields);
} // namespace json

} // namespace campaign
