/*
 * Writes a campaign as JSON and reads it back, with the journal as the authority. Both directions
 * replay the entries: the export takes totals and undone flags from the resulting book, and the
 * import rebuilds that book to compare it with what the file claims. The file's totals are thus
 * only a cross-check, and importJson() returns the entries alone. Header and entries are read
 * first, because flags and characters can be checked only after the replay.
 */
#include "campaign/campaign_file.hpp"

#include "campaign/book.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/entry_json.hpp"
#include "campaign/json.hpp"
#include "campaign/json_fields.hpp"
#include "campaign/levels.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"

namespace campaign {
namespace {

// Keeps the book's joining order, which checkCharacters() later compares position by position.
void appendCharacters(std::string& out, const Book& book) {
    out.append("  \"personagens\": [");
    for (std::size_t i = 0; i < book.characters.size(); ++i) {
        const Character& character = book.characters[i];
        out.append(i == 0 ? "\n    {\"nome\":" : ",\n    {\"nome\":");
        json::appendString(out, character.name);
        out.append(",\"xp\":").append(std::to_string(character.xp));
        out.append(",\"ajuste\":").append(std::to_string(character.adjustment));
        // This is the class level, not the NEP: a NEP of 5 with an adjustment of 2 is written as
        // 3.
        out.append(",\"nivel\":").append(std::to_string(classLevel(character)));
        out.append(",\"ativo\":").append(character.active ? "true}" : "false}");
    }
    // The entries follow this list, hence the comma here and none at the end of appendEntries().
    out.append(book.characters.empty() ? "],\n" : "\n  ],\n");
}

void appendEntries(std::string& out, const Book& book) {
    out.append("  \"entradas\": [");
    for (std::size_t i = 0; i < book.history.size(); ++i) {
        const EntryEffect& effect = book.history[i];
        out.append(i == 0 ? "\n    {\"numero\":" : ",\n    {\"numero\":");
        out.append(std::to_string(effect.entry.number));
        // The flag comes from the replay rather than the entry, so it is written apart from the
        // entry's own fields.
        out.append(",\"desfeita\":").append(effect.undone ? "true," : "false,");
        json::appendEntryFields(out, effect.entry);
        out += '}';
    }
    out.append(book.history.empty() ? "]\n" : "\n  ]\n");
}

// The file's version, one this program reads.
std::int64_t checkHeader(json::Fields& file) {
    if (file.text("formato") != fileFormat) {
        file.fail("não é uma campanha do Tallyforge (o campo \"formato\" deveria ser \"" +
                  std::string(fileFormat) + "\")");
    }
    // Fetched untyped, so that a version of the wrong type gets the same message as one out of
    // range. The final dereference relies on fail() throwing.
    const json::Value& version = file.any("versao");
    const auto* number = std::get_if<std::int64_t>(&version.data);
    if (number == nullptr || *number < oldestFileVersion || *number > fileVersion) {
        file.fail("esta versão do Tallyforge lê as versões " + std::to_string(oldestFileVersion) +
                  " a " + std::to_string(fileVersion) +
                  " do formato, não outra (campo \"versao\")");
    }
    return *number;
}

// Fills `undone` in step with the result, so undone[i] belongs to entries[i]; it must arrive
// empty.
std::vector<Entry> readEntries(const std::vector<json::Value>& items, std::vector<bool>& undone) {
    std::vector<Entry> entries;
    entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto expected = static_cast<std::int64_t>(i + 1);
        json::Fields fields(items[i], "Entrada " + std::to_string(expected));
        const std::int64_t number = fields.integer("numero", 0, maxXp);
        // A gap, a repeat or a changed order stops here: numbers 1, 3 fail at the second item,
        // where 2 is expected.
        if (number != expected) {
            fields.fail("o número " + std::to_string(number) + " deveria ser " +
                        std::to_string(expected) + " (as entradas são numeradas 1, 2, 3, …)");
        }
        undone.push_back(fields.flag("desfeita"));
        entries.push_back(json::readEntry(number, fields));
        fields.finish();
    }
    return entries;
}

void checkCharacters(const std::vector<json::Value>& items, const Book& book,
                     std::int64_t version) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        json::Fields fields(items[i], "Personagem " + std::to_string(i + 1));
        const std::string name = fields.text("nome");
        const Xp xp = fields.integer("xp", 0, maxXp);
        // Version 1 has no such field, so 0 stands in, and it matches only if the entries also
        // give 0.
        const std::int64_t adjustment =
            version >= 2 ? fields.integer("ajuste", 0, maxAdjustment) : 0;
        const std::int64_t level = fields.integer("nivel", 1, maxXp);
        const bool active = fields.flag("ativo");
        fields.finish();
        // The bounds test comes first, so an extra character is refused before the book is
        // indexed.
        if (i >= book.characters.size() || book.characters[i].name != name) {
            fields.fail(quoted(name) + " não confere com as entradas, que dão " +
                        (i < book.characters.size() ? quoted(book.characters[i].name)
                                                    : std::string("menos personagens")));
        }
        const Character& character = book.characters[i];
        const Character inFile{.name = name, .xp = xp, .adjustment = adjustment, .active = active};
        // The comparison of characters covers name, XP, adjustment and active flag. The level is
        // no field of Character, so it is checked separately against the one the file's own XP and
        // adjustment yield.
        if (character != inFile || classLevel(inFile) != level) {
            // levelText() takes the NEP, so the adjustment is added back to the file's class
            // level: 3 + 2 = 5.
            fields.fail("o total de " + quoted(name) + " no arquivo (" + std::to_string(xp) +
                        " XP, " + texts::levelText(level + adjustment, adjustment) +
                        (active ? ", ativo" : ", retirado") + ") não confere com as entradas (" +
                        std::to_string(character.xp) + " XP, " + texts::levelText(character) +
                        (character.active ? ", ativo" : ", retirado") + ")");
        }
    }
    // Surplus characters already failed in the loop, so this catches a file that lists too few.
    if (items.size() != book.characters.size()) {
        throw CampaignError("Personagens: o arquivo lista " + std::to_string(items.size()) +
                            (items.size() == 1 ? " personagem" : " personagens") +
                            ", as entradas dão " + std::to_string(book.characters.size()));
    }
}

} // namespace

// The caller supplies the count, since importJson() sees only the file's text and not the campaign
// it is meant for.
void checkImportTarget(std::int64_t entries) {
    if (entries != 0) {
        throw CampaignError("A campanha já tem entradas: a importação só entra numa campanha "
                            "vazia (um arquivo novo ou vazio)");
    }
}

std::string exportJson(std::span<const Entry> journal) {
    const Book book = replay(journal);
    std::string out = "{\n  \"formato\": \"" + std::string(fileFormat) +
                      "\",\n  \"versao\": " + std::to_string(fileVersion) + ",\n";
    appendCharacters(out, book);
    appendEntries(out, book);
    return out + "}\n";
}

std::vector<Entry> importJson(std::string_view text) {
    // Tested before parsing, so an oversized text is never built into a document. Exactly 32 MB
    // still passes; the shift by 20 turns bytes into MB.
    if (text.size() > maxImportBytes) {
        throw CampaignError("O arquivo tem mais de " + std::to_string(maxImportBytes >> 20U) +
                            " MB; uma campanha exportada tem bem menos");
    }
    // A byte-order mark, which some editors put before UTF-8, is no part
    // of the JSON.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
    }
    const json::Value document = json::parse(text);
    json::Fields file(document, "Campanha");
    const std::int64_t version = checkHeader(file);
    std::vector<bool> undone;
    std::vector<Entry> entries = readEntries(file.list("entradas"), undone);
    const std::vector<json::Value>& characters = file.list("personagens");
    file.finish();
    // Passing `entries` as an lvalue picks the copying overload; the moving one would give them to
    // the history, and they are still to be returned.
    const Book book = replay(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The history has one item per entry, so one index serves both lists. If entry 3 undoes
        // entry 2 and stands, the file must mark entry 2 as undone.
        if (book.history[i].undone != undone[i]) {
            throw CampaignError("Entrada " + std::to_string(i + 1) + ": o arquivo diz " +
                                (undone[i] ? "desfeita" : "não desfeita") +
                                ", mas as entradas dizem o contrário");
        }
    }
    checkCharacters(characters, book, version);
    return entries;
}

} // namespace campaign
