// The campaign core as the page sees it. The page keeps the journal's
// entries in the browser, each as the core's JSON text; this side holds the
// journal read so far and its replay, and makes, checks and words everything:
// the characters table, the journal's rows, each command's form, the entry a
// filled form makes, export and import. Every answer is named data (JSON),
// read by campaign_api.js.

#include "campaign/view_texts.hpp"
#include "web/binding_answer.hpp"
#include "web/campaign_page.hpp"
#include "web/json_writer.hpp"

#include <array>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>
#include <utility>

namespace {

using binding::answerOrNull;
using binding::answerWith;
using binding::text;
using binding::TextRef;

// The view's captions the page's markup is made with (assemble.py), as a
// JSON object.
std::string viewTexts() {
    namespace t = campaign::view_texts;
    const std::array<std::pair<std::string_view, std::string_view>, 50> texts{{
        {"menu", t::menu},
        {"showWindow", t::showWindow},
        {"title", t::title},
        {"characters", t::characters},
        {"journal", t::journal},
        {"journalName", t::journalName},
        {"nameHeader", t::nameHeader},
        {"levelHeader", t::levelHeader},
        {"xpHeader", t::xpHeader},
        {"toNextLevelHeader", t::toNextLevelHeader},
        {"join", t::join},
        {"retire", t::retire},
        {"encounter", t::encounter},
        {"storyAward", t::storyAward},
        {"cost", t::cost},
        {"levelLoss", t::levelLoss},
        {"undo", t::undo},
        {"exportJson", t::exportJson},
        {"exportCsv", t::exportCsv},
        {"importJson", t::importJson},
        {"commands", t::commands},
        {"record", t::record},
        {"cancel", t::cancel},
        {"onlyUntilClosed", t::onlyUntilClosed},
        {"newerCampaign", t::newerCampaign},
        {"newCampaign", t::newCampaign},
        {"recordEncounter", t::recordEncounter},
        {"ticked", t::ticked},
        {"unticked", t::unticked},
        {"newCampaignTitle", t::newCampaignTitle},
        {"campaignChoice", t::campaignChoice},
        {"campaignList", t::campaignList},
        {"campaignNameField", t::campaignNameField},
        {"createCampaign", t::createCampaign},
        {"renameCampaign", t::renameCampaign},
        {"renameCampaignTitle", t::renameCampaignTitle},
        {"renameConfirm", t::renameConfirm},
        {"deleteCampaign", t::deleteCampaign},
        {"deleteCampaignTitle", t::deleteCampaignTitle},
        {"deleteWarning", t::deleteWarning},
        {"deleteConfirm", t::deleteConfirm},
        {"campaignDeleted", t::campaignDeleted},
        {"deletedElsewhere", t::deletedElsewhere},
        {"changedElsewhere", t::changedElsewhere},
        {"recap", t::recap},
        {"report", t::report},
        {"characterReport", t::characterReport},
        {"chart", t::chart},
        {"copyAsText", t::copyAsText},
        {"copied", t::copied},
    }};
    binding::JsonWriter json;
    json.open('{').members(texts);
    return json.close('}').take();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE web::CampaignPage* tallyforge_campaign_new() {
    return new web::CampaignPage();
}

EMSCRIPTEN_KEEPALIVE void tallyforge_campaign_delete(const web::CampaignPage* page) {
    delete page;
}

EMSCRIPTEN_KEEPALIVE double tallyforge_campaign_entry_count(const web::CampaignPage* page) {
    return static_cast<double>(page->entryCount());
}

// `texts`: the stored entries' numbers, comma-separated, and their texts,
// one a line. Null, and the error's text, when one cannot be read or the
// journal then cannot be replayed.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_add_entries(web::CampaignPage* page,
                                                                 const TextRef* texts) {
    return answerOrNull([&] {
        page->addEntries(text(texts[0]), text(texts[1]));
        return std::string();
    });
}

// The characters table and the journal rows' line counts, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_view(const web::CampaignPage* page) {
    return answerOrNull([&] { return page->viewJson(); });
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_journal_rows(const web::CampaignPage* page,
                                                                  double first, double end) {
    return answerOrNull(
        [&] { return page->journalRowsJson(binding::lineIndex(first), binding::lineIndex(end)); });
}

// `texts`: the command's name and today's date.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_form(const web::CampaignPage* page,
                                                          const TextRef* texts) {
    return answerOrNull([&] { return page->formJson(text(texts[0]), text(texts[1])); });
}

// `texts`: the encounter view's fight as JSON and today's date.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_encounter_form(const web::CampaignPage* page,
                                                                    const TextRef* texts) {
    return answerOrNull([&] { return page->encounterFormJson(text(texts[0]), text(texts[1])); });
}

// `texts`: the filled form as JSON and today's date.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_decide(const web::CampaignPage* page,
                                                            const TextRef* texts) {
    return answerOrNull([&] { return page->decide(text(texts[0]), text(texts[1])); });
}

// `texts`: the filled form as JSON and today's date.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_preview(const web::CampaignPage* page,
                                                             const TextRef* texts) {
    return answerOrNull([&] { return page->previewJson(text(texts[0]), text(texts[1])); });
}

EMSCRIPTEN_KEEPALIVE const char*
tallyforge_campaign_undo_form(const web::CampaignPage* page, double number, const TextRef* today) {
    return answerOrNull(
        [&] { return page->undoFormJson(binding::lineIndex(number), text(today[0])); });
}

// The entry journal row `row` shows, and the row showing entry `number`;
// -1 for none.
EMSCRIPTEN_KEEPALIVE double tallyforge_campaign_entry_of(const web::CampaignPage* page,
                                                         double row) {
    return static_cast<double>(page->entryOf(binding::lineIndex(row)));
}

EMSCRIPTEN_KEEPALIVE double tallyforge_campaign_row_of(const web::CampaignPage* page,
                                                       double number) {
    return static_cast<double>(page->rowOf(binding::lineIndex(number)));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_import(const web::CampaignPage* page,
                                                            const TextRef* contents) {
    return answerOrNull([&] { return page->importJson(text(contents[0])); });
}

// `format`: "json" or "csv".
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_export(const web::CampaignPage* page,
                                                            const TextRef* format) {
    return answerOrNull([&] { return page->exportAs(text(format[0])); });
}

// `texts`: "opened" or "imported", and the campaign's name.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_summary(const web::CampaignPage* page,
                                                             const TextRef* texts) {
    return answerOrNull([&] { return page->summary(text(texts[0]), text(texts[1])); });
}

// A typed campaign name as kept; null and the refusal when it cannot be.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_name(const TextRef* typed) {
    return answerOrNull([&] { return web::CampaignPage::campaignName(text(typed[0])); });
}

// `taken`: the names of the campaigns kept, one a line.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_default_name(const TextRef* taken) {
    return answerOrNull([&] { return web::CampaignPage::defaultName(text(taken[0])); });
}

// The latest night's recap as text; null, and the core's message, for a
// campaign without entries.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_recap(const web::CampaignPage* page) {
    return answerOrNull([&] { return page->recapText(); });
}

// Every character's name, in order of joining, as a JSON list.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_names(const web::CampaignPage* page) {
    return answerOrNull([&] { return page->namesJson(); });
}

// The progression chart, an SVG document.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_chart(const web::CampaignPage* page) {
    return answerOrNull([&] { return page->chartSvg(); });
}

// `texts`: the stamp and the character (empty: the whole campaign).
EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_report(const web::CampaignPage* page,
                                                            const TextRef* texts) {
    return answerOrNull([&] { return page->report(text(texts[0]), text(texts[1])); });
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_report_name(const TextRef* texts) {
    return answerOrNull(
        [&] { return web::CampaignPage::reportName(text(texts[0]), text(texts[1])); });
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_campaign_texts() {
    return answerWith(viewTexts());
}

} // extern "C"
