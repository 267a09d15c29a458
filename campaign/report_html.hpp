#pragma once

#include "campaign/book.hpp"

#include <optional>
#include <string>

// The campaign report: one HTML file that needs nothing else (no script, no
// style sheet, image or font from elsewhere), to open on a phone, print or
// send to the players. Every front end asks the core for it, so the same
// campaign and the same stamp give the same bytes everywhere.
namespace campaign {

struct ReportOptions {
    std::string generatedAt; // "gerado em", shown as given
    // The player's view: only this character's standing, chart and entries.
    std::optional<std::string> character;
};

// The party's standing, the progression chart with its numbers as a table,
// the latest night's recap and the journal. Throws CampaignError when
// `options.character` is not one of the campaign's characters.
std::string reportHtml(const Book& book, const ReportOptions& options);

// The name a saved or downloaded report is offered under:
// "relatorio-campanha-2026-12-18.html", "relatorio-Ana-Maria-2026-12-18.html"
// (a name's letters and digits kept, anything else, a slash included, a dash).
std::string reportFileName(std::string_view date, const std::optional<std::string>& character);

// The book as one character's player sees it: that character alone, and the
// entries that named it with only its own changes. Throws as reportHtml().
Book playerBook(const Book& book, const std::string& character);

} // namespace campaign
