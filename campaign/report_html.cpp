/*
 * Builds the campaign report as one HTML page, for the whole campaign or for a single character.
 * reportHtml picks the book to show, cut down by playerBook when a character is named, and passes
 * one Html buffer through the standing, the chart, the recap and the journal. The header line and
 * the chart are given the whole book even in a character's report; the other sections see only the
 * book shown. Sections and tables are opened by shared helpers and closed by the function that
 * called them, so each writer must end its own tags.
 */
#include "campaign/report_html.hpp"

#include "campaign/book_view.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/markup_text.hpp"
#include "campaign/progress_chart_svg.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_style.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace campaign {
namespace {

// Collects the page in one string. Names, dates and descriptions go through escaped; text appends
// its argument unchanged, so it suits markup and fixed wording. take moves the string out, and
// belongs at the very end.
class Html {
public:
    Html& text(std::string_view text) {
        out_.append(text);
        return *this;
    }
    Html& escaped(std::string_view text) {
        appendMarkupText(out_, text);
        return *this;
    }
    Html& number(std::int64_t value) { return text(std::to_string(value)); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// What an entry did to a character, for a cell of the journal: short, since
// a campaign of thousands of entries lists them all.
std::string changeCell(const Action& action, const Change& change) {
    // Joining and leaving get words of their own; otherwise the cell is the signed gain, such as
    // "+300 (100 retidos)", with an arrow and the new level only if the level changed. The result
    // is plain text, which writeJournal escapes.
    if (std::holds_alternative<Join>(action)) {
        return "entra com " + std::to_string(change.total) + " XP, " +
               texts::levelText(change.levelAfter, change.adjustment);
    }
    if (std::holds_alternative<Retire>(action)) {
        return "deixa a campanha";
    }
    std::string cell = (change.gained >= 0 ? "+" : "") + std::to_string(change.gained);
    if (change.withheld > 0) {
        cell += " (" + std::to_string(change.withheld) + " retidos)";
    }
    if (change.levelAfter != change.levelBefore) {
        cell += " → " + texts::levelText(change.levelAfter, change.adjustment);
    }
    return cell;
}

// Leaves the section open for the caller to close. The id both names the heading and labels the
// section, so it must be unique in the page; neither id nor title is escaped.
void heading(Html& html, std::string_view id, std::string_view title) {
    html.text("<section aria-labelledby=\"").text(id).text("\"><h2 id=\"").text(id).text("\">");
    html.text(title).text("</h2>");
}

// A table wider than a phone scrolls on its own, and a keyboard reaches it.
void openTable(Html& html, std::string_view label) {
    // Opens a div and a table inside it, which the caller closes in the reverse order, before the
    // section's own end tag.
    html.text(R"(<div class="rolagem" tabindex="0" role="region" aria-label=")");
    html.text(label).text("\"><table>");
}

void writeStanding(Html& html, const Book& book) {
    heading(html, "grupo", "O grupo");
    openTable(html, "Tabela do grupo");
    html.text("<thead><tr>");
    for (int column = 0; column < characterColumnCount; ++column) {
        const auto which = static_cast<CharacterColumn>(column);
        html.text(column == 0 ? "<th scope=\"col\">" : R"(<th scope="col" class="n">)");
        html.text(characterHeader(which)).text("</th>");
    }
    html.text("</tr></thead><tbody>");
    for (const CharacterRow& row : characterRows(book)) {
        html.text("<tr><th scope=\"row\">");
        html.escaped(characterCell(row, CharacterColumn::name)).text("</th>");
        // Starts at 1 because the name, column 0, has been written as the row's header. The casts
        // need the values of CharacterColumn to run from 0 without gaps, with name first.
        for (int column = 1; column < characterColumnCount; ++column) {
            html.text("<td class=\"n\">");
            html.text(characterCell(row, static_cast<CharacterColumn>(column))).text("</td>");
        }
        html.text("</tr>");
    }
    html.text("</tbody></table></div></section>");
}

void writeChart(Html& html, const ProgressChart& chart) {
    heading(html, "progressao", "Progressão");
    // On a phone the chart keeps a readable size and scrolls sideways.
    html.text("<figure><div class=\"rolagem\" tabindex=\"0\" role=\"region\" "
              "aria-label=\"Gráfico da progressão\">");
    html.text(progressChartSvg(chart)).text("</div>");
    html.text("<figcaption>O XP total de cada personagem depois de cada entrada, da primeira "
              "à última; as linhas horizontais são os limiares de nível. As marcas mostram "
              "quando o personagem entrou, cada nível ganho ou perdido e onde está agora. A "
              "tabela abaixo traz os mesmos totais.</figcaption></figure>");
    openTable(html, "XP total ao fim de cada noite marcada no gráfico");
    html.text("<caption>XP total ao fim de cada noite marcada no gráfico</caption><thead><tr>"
              "<th scope=\"col\">Data</th><th scope=\"col\" class=\"n\">Entrada</th>");
    for (const ChartSeries& series : chart.series) {
        html.text(R"(<th scope="col" class="n">)").escaped(series.name).text("</th>");
    }
    html.text("</tr></thead><tbody>");
    for (const NightMark& night : chart.nights) {
        html.text("<tr><th scope=\"row\">").escaped(night.date).text("</th><td class=\"n\">");
        html.number(night.entry).text("</td>");
        // The position in night.totals is also the position in chart.series: it puts the figure
        // under the right header and finds the adjustment its level is shown with. A list of
        // totals longer than the series would throw at at().
        for (std::size_t i = 0; i < night.totals.size(); ++i) {
            const std::optional<Xp>& total = night.totals[i];
            html.text("<td class=\"n\">");
            // Tests whether there is a total, not its value: a character with 0 XP shows 0 and its
            // level, and only a missing total becomes a dash.
            if (total) {
                html.number(*total)
                    .text(" (")
                    .text(texts::levelText(levelForXp(*total), chart.series.at(i).adjustment))
                    .text(")");
            } else {
                html.text("—");
            }
            html.text("</td>");
        }
        html.text("</tr>");
    }
    html.text("</tbody></table></div></section>");
}

void writeRecap(Html& html, const Book& book) {
    // An empty selection means the latest date with entries, and recapOf throws on an empty
    // history, so reportHtml calls this only when there is one. In a character's book the entry
    // numbers can have gaps; choosing by date copes with that, while a selection by number would
    // take them for positions in the history.
    const Recap recap = recapOf(book, {});
    heading(html, "resumo", "Resumo da última noite");
    html.text("<p>").escaped(recapHeading(recap)).text("</p><ul class=\"linhas\">");
    for (const CharacterNight& night : recap.characters) {
        html.text("<li>").escaped(night.name).text(": ");
        html.escaped(characterNightText(night)).text("</li>");
    }
    // The night's entries are the journal's, below: a night of a thousand
    // fights is not listed twice.
    html.text("</ul><p class=\"suave\">");
    html.text(recap.first == recap.last ? "A entrada desta noite está"
                                        : "As entradas desta noite estão");
    html.text(" no diário, abaixo.</p></section>");
}

// One row an entry, one column a character; the cells' end tags, which HTML
// leaves optional, are left out: thousands of rows make most of the file.
void writeJournal(Html& html, const Book& book) {
    heading(html, "diario", "Diário");
    openTable(html, "Tabela do diário");
    html.text("<thead><tr><th scope=\"col\" class=\"n\">Nº</th><th scope=\"col\">Data</th>"
              "<th scope=\"col\">Entrada</th>");
    // Maps each name to its column. The size is read before the insertion, so the columns are
    // numbered 0, 1, 2 in the order of the headers; this needs distinct names, as a repeated one
    // would add a header but no column. The keys are views of the names in book, which outlives
    // the map.
    std::unordered_map<std::string_view, std::size_t> column;
    for (const Character& character : book.characters) {
        column.emplace(character.name, column.size());
        html.text("<th scope=\"col\">").escaped(character.name).text("</th>");
    }
    html.text("</tr></thead><tbody>");
    std::vector<std::string> cells(column.size());
    for (const EntryEffect& effect : book.history) {
        html.text(effect.undone ? "<tr class=\"desfeita\"><td>" : "<tr><td>");
        html.number(effect.entry.number).text("<td>").escaped(effect.entry.date).text("<td>");
        html.escaped(texts::entryDescription(effect));
        // The cells are reused from row to row, so they are emptied first; otherwise a character
        // this entry leaves alone would show what an earlier one did.
        std::fill(cells.begin(), cells.end(), std::string());
        for (const Change& change : effect.changes) {
            if (const auto at = column.find(change.name); at != column.end()) {
                cells[at->second] = changeCell(effect.entry.action, change);
            }
        }
        for (const std::string& cell : cells) {
            html.text("<td>").escaped(cell);
        }
        html.text("\n");
    }
    html.text("</tbody></table></div></section>");
}

} // namespace

// Turns each run of other ASCII characters in the name into one dash, written only when a kept
// character follows: "Ana (Lia)" gives "Ana-Lia", with nothing left over from the closing bracket.
// The prefix already ends in a dash, so a leading run adds none.
std::string reportFileName(std::string_view date, const std::optional<std::string>& character) {
    std::string name = "relatorio-";
    if (!character) {
        name += "campanha";
    } else {
        bool dash = false;
        for (const char c : *character) {
            // isalnum is undefined for negative values, which a plain char may hold for bytes
            // beyond ASCII.
            const auto byte = static_cast<unsigned char>(c);
            // Letters beyond ASCII are kept whole: only ASCII is replaced.
            if (byte >= 0x80 || std::isalnum(byte) != 0) {
                name.append(dash && name.back() != '-' ? "-" : "").push_back(c);
                dash = false;
            } else {
                dash = true;
            }
        }
        // A dash is never written without a character after it, so one at the end means the name
        // had nothing to keep, and a fixed word takes its place.
        if (name.back() == '-') {
            name += "personagem";
        }
    }
    return name + "-" + std::string(date) + ".html";
}

// Makes a book of one character: its own record, and the entries that changed it, each reduced to
// that one change. Entries keep their campaign numbers and their undone mark, so the journal still
// agrees with the full one, though its numbers may skip. The name must match exactly, or
// CampaignError is thrown.
Book playerBook(const Book& book, const std::string& character) {
    const auto found = std::find_if(book.characters.begin(), book.characters.end(),
                                    [&](const Character& each) { return each.name == character; });
    if (found == book.characters.end()) {
        throw CampaignError("Não há personagem chamado " + quoted(character) + " na campanha");
    }
    Book player{.characters = {*found}, .history = {}};
    for (const EntryEffect& effect : book.history) {
        const auto change =
            std::find_if(effect.changes.begin(), effect.changes.end(),
                         [&](const Change& each) { return each.name == character; });
        if (change != effect.changes.end()) {
            player.history.push_back(
                {.entry = effect.entry, .undone = effect.undone, .changes = {*change}});
        }
    }
    return player;
}

std::string reportHtml(const Book& book, const ReportOptions& options) {
    const Book player = options.character ? playerBook(book, *options.character) : Book{};
    // A reference avoids copying the whole campaign when no character is chosen; player is a local
    // of its own so that the cut-down book lives as long as the reference.
    const Book& shown = options.character ? player : book;
    Html html;
    html.text("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
              "<meta name=\"color-scheme\" content=\"light dark\"><title>");
    std::string title = "Relatório da campanha";
    if (options.character) {
        title = "Relatório de " + *options.character;
    }
    html.escaped(title).text("</title><style>").text(reportStyle).text("</style></head>\n");
    html.text("<body><main><header><h1>").escaped(title).text("</h1><p class=\"suave\">");
    html.text("Gerado em ").escaped(options.generatedAt).text(" · ");
    html.text(texts::counted(static_cast<std::int64_t>(book.history.size()), "entrada"));
    // The dates are read through iterators that point at nothing in an empty history, hence the
    // test; the sentence then ends after the count.
    if (!book.history.empty()) {
        // Entries may be dated out of order (a fight recorded a night late).
        const auto [first, last] = std::minmax_element(
            book.history.begin(), book.history.end(),
            [](const EntryEffect& a, const EntryEffect& b) { return a.entry.date < b.entry.date; });
        html.text(" na campanha, de ").escaped(first->entry.date).text(" a ");
        html.escaped(last->entry.date);
    }
    html.text(".</p></header>\n");
    writeStanding(html, shown);
    html.text("\n");
    // The chart takes the whole book and does its own choosing by name, unlike the sections around
    // it, which get the book already cut down.
    writeChart(html, progressChart(book, options.character));
    html.text("\n");
    if (!shown.history.empty()) {
        writeRecap(html, shown);
        html.text("\n");
    }
    writeJournal(html, shown);
    html.text("\n</main></body></html>\n");
    return html.take();
}

} // namespace campaign
