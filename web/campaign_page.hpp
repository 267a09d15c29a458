#pragma once

#include "campaign/book.hpp"
#include "campaign/command_form.hpp"
#include "campaign/journal.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The page's campaign between two transactions of the browser's database:
// the replay of the journal read so far, whose history holds the entries
// (the journal is not kept twice), and every answer the page's view
// asks of them, as JSON. Standard C++, so it is tested natively; the
// WebAssembly binding only passes texts through.
namespace web {

class CampaignPage {
public:
    std::int64_t entryCount() const { return static_cast<std::int64_t>(book_.history.size()); }

    // Appends stored entries: `numbers` their numbers, comma-separated, and
    // `entries` their texts (entryToJson, which writes no line break), one a
    // line, in the same order. Those already held are passed over. Throws
    // when one cannot be read or does not follow the journal, or when the
    // journal then cannot be replayed; nothing is appended then.
    void addEntries(std::string_view numbers, std::string_view entries);

    // {"characters": [{"cells": […], "name", "level", "progress": per mille,
    // "active": bool}],
    // "lineCounts": […]}: the table, and how many lines each journal row
    // shows, newest first.
    std::string viewJson() const;

    // How many lines each journal row shows, newest first.
    std::vector<std::int64_t> lineCounts() const;

    // Rows [first, end) of the journal, newest first:
    // [{"id": number, "undone": bool, "lines": […]}], the lines as the
    // command line's history has them.
    std::string journalRowsJson(std::int64_t first, std::int64_t end) const;

    // A selection in the journal is an entry, kept by its number, since
    // rows move whenever an entry is recorded (here or in another tab): the
    // entry row `row` shows, and the row showing entry `number` (-1 for
    // none), as the core's journalEntryNumber and journalRowOf answer.
    std::int64_t entryOf(std::int64_t row) const;
    std::int64_t rowOf(std::int64_t number) const;

    // The form `command` opens with: {"command", "title", "fields": […]}.
    std::string formJson(std::string_view command, std::string_view today) const;
    // The encounter's form filled from the encounter view's fight
    // ({"foes": [[quantity, rating]…], "divisor", "multiplier"}), the
    // campaign's active characters present, as formJson answers.
    std::string encounterFormJson(std::string_view fightJson, std::string_view today) const;

    // The undo's form for entry `number` (the one selected), as formJson.
    std::string undoFormJson(std::int64_t number, std::string_view today) const;

    // What recording a filled form would do, writing nothing and decided
    // as recording decides it: {"heading", "lines": […], "refused": bool},
    // the entry's lines or the refusal alone.
    std::string previewJson(std::string_view filledJson, std::string_view today) const;

    // What recording a filled form, or the import of an exported campaign,
    // would append, not yet kept: {"entries": [{"number", "text"}],
    // "announcement"}. Throws the refusal.
    std::string decide(std::string_view filledJson, std::string_view today) const;
    std::string importJson(std::string_view contents) const;

    // The campaign exported as "json" or "csv".
    std::string exportAs(std::string_view format) const;

    // What is said once the view shows this campaign, named `name`, opened
    // ("opened") or just imported ("imported"): the name and its number
    // of entries.
    std::string summary(std::string_view how, std::string_view name) const;

    // The browser keeps several campaigns, each named: a typed name as kept
    // (a character's name rules: trimmed, not empty, no comma), else the
    // refusal thrown; and the first "Campanha N" none of `taken` (one a
    // line) is.
    static std::string campaignName(std::string_view typed);
    static std::string defaultName(std::string_view taken);

    // The latest night's recap, one line each, as the command line's
    // `resumo` prints it; throws for a campaign without entries.
    std::string recapText() const;
    // Every character's name, in order of joining, as a JSON list: whom a
    // report can be made for.
    std::string namesJson() const;
    // The progression chart, as the window shows it.
    std::string chartSvg() const;
    // The report, of `character` alone unless it is empty, stamped
    // `generatedAt`, byte for byte the command line's `relatorio`.
    std::string report(std::string_view generatedAt, std::string_view character) const;
    // The name it is downloaded under; its date is the stamp's first ten
    // characters.
    static std::string reportName(std::string_view generatedAt, std::string_view character);

private:
    static std::string formAnswer(std::string_view command, const campaign::CommandForm& form);
    // {"entries": [...], "announcement": the lines, one a line}.
    static std::string answer(const std::vector<campaign::Entry>& entries,
                              const std::vector<std::string>& announced);
    std::string recorded(const campaign::FormCommand& command) const;
    // The entries, for the commands and exports that take a journal.
    std::vector<campaign::Entry> journal() const;

    campaign::Book book_;
};

} // namespace web
