#include "campaign/book.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/entry_json.hpp"
#include "campaign/texts.hpp"

namespace campaign {
namespace {

// A spreadsheet runs a cell that starts with one of these as a formula; a
// note or a name from someone else's campaign must stay text, so it gets a
// leading apostrophe, as spreadsheets themselves mark text.
bool looksLikeFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void appendField(std::string& out, std::string_view field, bool isText) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + string.
    std::string value;
    if (isText && looksLikeFormula(field)) {
        value = '\'';
    }
    value.append(field);
    if (value.find_first_of(",\"\r\n") == std::string::npos) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

void appendRow(std::string& out, const EntryEffect& effect, const Change* change) {
    const Entry& entry = effect.entry;
    const auto number = [](std::int64_t value) {
        return std::to_string(value);
    };
    appendField(out, number(entry.number), false);
    out += ',';
    appendField(out, entry.date, false);
    out += ',';
    appendField(out, kindName(entry.action), false);
    out += ',';
    appendField(out, entry.note, true);
    out += ',';
    if (change != nullptr) {
        appendField(out, change->name, true);
        out.append(",").append(number(change->adjustment));
        out.append(",").append(number(change->levelBefore - change->adjustment));
        out.append(",").append(number(change->gained));
        out.append(",").append(number(change->withheld));
        out.append(",").append(number(change->total));
        out.append(",").append(number(change->levelAfter - change->adjustment));
    } else {
        out += ",,,,,,";
    }
    out.append(",").append(effect.undone ? texts::yes : texts::no).append("\r\n");
}

} // namespace

std::string exportCsv(std::span<const Entry> journal) {
    const Book book = replay(journal);
    std::string out;
    for (std::size_t i = 0; i < texts::csvColumns.size(); ++i) {
        out.append(i == 0 ? "" : ",").append(texts::csvColumns[i]);
    }
    out += "\r\n";
    for (const EntryEffect& effect : book.history) {
        if (effect.changes.empty()) {
            appendRow(out, effect, nullptr);
        }
        for (const Change& change : effect.changes) {
            appendRow(out, effect, &change);
        }
    }
    return out;
}

} // namespace campaign
