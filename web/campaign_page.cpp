/*
 * Replays a campaign's stored entries into a book and answers questions about it as JSON, plain
 * text, SVG or HTML. Only addEntries changes the book; the other methods read it. A command is a
 * round trip: a form method describes the form, and the filled form comes back to decide or
 * previewJson, which build it anew from the book before taking over what was filled in. decide
 * answers with the new entry's number and JSON text, and that entry counts in the book only once
 * addEntries is given it. Imported entries take the same way in. A refusal leaves as an exception.
 */
#include "web/campaign_page.hpp"

#include "award/encounter.hpp"
#include "campaign/book_view.hpp"
#include "campaign/campaign_error.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/command_form.hpp"
#include "campaign/encounter_party.hpp"
#include "campaign/entry_json.hpp"
#include "campaign/json.hpp"
#include "campaign/json_fields.hpp"
#include "campaign/preview.hpp"
#include "campaign/progress_chart.hpp"
#include "campaign/progress_chart_svg.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_html.hpp"
#include "campaign/request_text.hpp"
#include "campaign/text_rules.hpp"
#include "campaign/texts.hpp"
#include "campaign/view_texts.hpp"
#include "web/json_writer.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <utility>

namespace web {

namespace {

using campaign::Command;
using campaign::FieldKey;
using campaign::FieldKind;

// Names the page uses for commands and fields.
constexpr std::array<std::pair<std::string_view, Command>, 7> commandNames{{
    {"join", Command::join},
    {"retire", Command::retire},
    {"encounter", Command::encounter},
    {"storyAward", Command::storyAward},
    {"cost", Command::cost},
    {"levelLoss", Command::levelLoss},
    {"undo", Command::undo},
}};

// Read both ways: byName goes from the page's name to the key and nameOf from the key to the name.
// Both stop at the first match, so a name or a key entered twice would hide its second row.
constexpr std::array<std::pair<std::string_view, FieldKey>, 13> fieldNames{{
    {"name", FieldKey::name},
    {"xp", FieldKey::xp},
    {"level", FieldKey::level},
    {"foes", FieldKey::foes},
    {"present", FieldKey::present},
    {"allies", FieldKey::allies},
    {"divisor", FieldKey::divisor},
    {"multiplier", FieldKey::multiplier},
    {"recipients", FieldKey::recipients},
    {"note", FieldKey::note},
    {"date", FieldKey::date},
    {"entry", FieldKey::entry},
    {"adjustment", FieldKey::adjustment},
}};
// A key added without its name stops the build here, not a form on the page.
static_assert(fieldNames.size() == static_cast<std::size_t>(FieldKey::adjustment) + 1);

// Indexed by the number of a FieldKind, so the order here has to follow that enum. writeField
// looks names up with at(), which throws for a kind past the end instead of reading beyond the
// array.
constexpr std::array<std::string_view, 3> kindNames{"text", "choice", "checklist"};

// Only the page's own scripts name commands and fields; a name they do not
// know is the page's fault, reported with the name.
template <typename Value, std::size_t size>
Value byName(const std::array<std::pair<std::string_view, Value>, size>& names,
             std::string_view name) {
    for (const auto& [known, value] : names) {
        if (known == name) {
            return value;
        }
    }
    throw campaign::CampaignError(campaign::quoted(name));
}

// The reverse of byName, but it does not throw: a value without a row gives an empty name, which
// writeField would send to the page as an empty key.
template <typename Value, std::size_t size>
std::string_view nameOf(const std::array<std::pair<std::string_view, Value>, size>& names,
                        Value value) {
    for (const auto& [name, known] : names) {
        if (known == value) {
            return name;
        }
    }
    return {};
}

using binding::JsonWriter;

// Writes the same seven members for each field, whatever its kind, so the reader need not test for
// a missing one. The members "key", "text", "options" and "checked" have the names fill looks for
// when the form comes back.
void writeField(JsonWriter& out, const campaign::FormField& field) {
    out.open('{');
    out.key("key").string(nameOf(fieldNames, field.key));
    out.key("kind").string(kindNames.at(static_cast<std::size_t>(field.kind)));
    out.key("caption").string(field.caption);
    out.key("text").string(field.text);
    out.key("placeholder").string(field.placeholder);
    out.key("options").strings(field.options);
    out.key("checked").open('[');
    for (const bool checked : field.checked) {
        out.flag(checked);
    }
    out.close(']').close('}');
}

// Takes JSON booleans only: a number or a text among the items fails the whole list under the name
// "checked". The dereference after the test relies on fail not returning.
std::vector<bool> flags(const std::vector<campaign::json::Value>& items,
                        const campaign::json::Fields& owner) {
    std::vector<bool> values;
    for (const campaign::json::Value& item : items) {
        const bool* value = std::get_if<bool>(&item.data);
        if (value == nullptr) {
            owner.fail("checked");
        }
        values.push_back(*value);
    }
    return values;
}

// One filled field into its place in `form`.
void fill(campaign::CommandForm& form, const campaign::json::Value& value) {
    campaign::json::Fields filled(value, form.title);
    const FieldKey key = byName(fieldNames, filled.text("key"));
    // Only fields the form already has are filled, so the page cannot add one. A known key that
    // this form lacks matches nothing and leaves the form's fields as they were.
    for (campaign::FormField& field : form.fields) {
        if (field.key != key) {
            continue;
        }
        if (field.kind == FieldKind::checklist) {
            // The names as the page showed them, ticked or not: one that
            // another tab retired since is refused by name, never dropped.
            field.options = campaign::json::texts(filled.list("options"), filled, "options");
            field.checked = flags(filled.list("checked"), filled);
        } else {
            field.text = filled.text("text");
        }
    }
    filled.finish();
}

// The form the page filled, as the core's command takes it.
campaign::CommandForm filledForm(const campaign::Book& book, std::string_view filledJson,
                                 std::string_view today) {
    const campaign::json::Value value = campaign::json::parse(filledJson);
    campaign::json::Fields filled(value, std::string(campaign::view_texts::commands));
    // The form starts as the core makes it for this command on the present book, and the page's
    // answers are laid over it. Title, captions and kinds therefore come from the core, and a
    // field the page did not send keeps its starting value.
    campaign::CommandForm form =
        campaign::commandForm(byName(commandNames, filled.text("command")), book, today);
    for (const campaign::json::Value& field : filled.list("fields")) {
        fill(form, field);
    }
    filled.finish();
    return form;
}

// The items of a list the page joined with `separator`.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(separator), text.size());
        items.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return items;
}

} // namespace

// Reads all the new entries first and touches the book only afterwards, so an entry that cannot be
// read leaves the book unchanged. What follows depends on the book and on how many entries are
// new: a full replay, one extension in place, or several on a copy.
void CampaignPage::addEntries(std::string_view numbers, std::string_view entries) {
    const std::vector<std::string_view> keys = split(numbers, ',');
    const std::vector<std::string_view> texts = split(entries, '\n');
    std::vector<campaign::Entry> read;
    read.reserve(keys.size());
    campaign::json::Parser parser;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::int64_t number = campaign::readEntryNumber(keys[i]);
        // The number the next entry must have, counting from 1 over the book and the entries read
        // in this call. With 5 entries in the book and "5,6,7" given, 5 is below 6 and skipped,
        // then 6 and 7 are read. Given "8" alone, 8 is not 6, so an empty text is parsed in its
        // place.
        const auto next = static_cast<std::int64_t>(book_.history.size() + read.size()) + 1;
        if (number < next) {
            continue; // read already, by a refresh that crossed a command
        }
        // split drops an empty last item, so there can be fewer texts than numbers. A number
        // without a text gets an empty one instead of an index past the end.
        const std::string_view text = i < texts.size() ? texts[i] : std::string_view();
        // Kept in order, without gaps: anything else reads as a broken entry.
        read.push_back(
            campaign::entryFromJson(next, number == next ? text : std::string_view(), parser));
    }
    // The assignment happens after replay has returned, so a journal that cannot be replayed
    // leaves the book empty, and a later call comes this way again.
    if (book_.history.empty()) {
        // Opening: the entries move into the book, which is the only copy.
        book_ = campaign::replay(std::move(read));
        return;
    }
    if (read.size() == 1) {
        // A recording: extend leaves the book as it was when it refuses.
        campaign::extend(book_, std::move(read.front()));
        return;
    }
    // Several entries extend a copy, because a refusal halfway would otherwise leave the first
    // ones in the book and the rest out. The copy replaces the book once all have been taken. When
    // every number was skipped, the loop does nothing and the book comes back unchanged.
    campaign::Book book = book_;
    for (campaign::Entry& entry : read) {
        campaign::extend(book, std::move(entry));
    }
    book_ = std::move(book);
}

// Copies the entry out of each effect in the history, in the order held there and without looking
// at the undone flag, so an undone entry is exported along with the entry that undid it.
std::vector<campaign::Entry> CampaignPage::journal() const {
    std::vector<campaign::Entry> entries;
    entries.reserve(book_.history.size());
    std::transform(book_.history.begin(), book_.history.end(), std::back_inserter(entries),
                   [](const campaign::EntryEffect& effect) { return effect.entry; });
    return entries;
}

// Each character carries both the worded cells, in column order, and the plain level and progress
// numbers. The progress is a share of "progressScale", which is written once for the table.
// "lineCounts" has one number for each journal row, in the row order journalRowsJson uses, so
// heights are known before the rows are fetched.
std::string CampaignPage::viewJson() const {
    JsonWriter out;
    out.open('{').key("characters").open('[');
    for (const campaign::CharacterRow& row : campaign::characterRows(book_)) {
        out.open('{').key("cells").open('[');
        for (int column = 0; column < campaign::characterColumnCount; ++column) {
            out.string(
                campaign::characterCell(row, static_cast<campaign::CharacterColumn>(column)));
        }
        out.close(']');
        out.key("name").string(row.name).key("level").number(row.level);
        out.key("progress").number(row.progressPerMille);
        out.key("active").flag(row.active).close('}');
    }
    out.close(']').key("progressScale").number(campaign::progressScale);
    out.key("lineCounts").open('[');
    for (const std::int64_t count : lineCounts()) {
        out.number(count);
    }
    return out.close(']').close('}').take();
}

std::vector<std::int64_t> CampaignPage::lineCounts() const {
    // An entry's lines are its title and one per character it reached
    // (campaign::texts::entryLines), counted without being made.
    std::vector<std::int64_t> counts;
    counts.reserve(book_.history.size());
    // An entry that changed 4 characters counts 5 lines, one that changed none counts 1. The sum
    // has to agree with what entryLines makes, since journalRowsJson sends those lines for the
    // same row.
    for (std::size_t row = 0; row < campaign::journalRowCount(book_); ++row) {
        counts.push_back(
            1 + static_cast<std::int64_t>(campaign::journalEntry(book_, row).changes.size()));
    }
    return counts;
}

// Rows [first, end), cut to the rows there are: with 10 rows, 8 to 20 gives rows 8 and 9. A
// negative `first` starts at 0, and a range that is empty or wholly outside gives an empty list.
// Only the rows asked for are worded.
std::string CampaignPage::journalRowsJson(std::int64_t first, std::int64_t end) const {
    JsonWriter out;
    out.open('[');
    const auto count = static_cast<std::int64_t>(campaign::journalRowCount(book_));
    for (std::int64_t row = std::max<std::int64_t>(0, first); row < std::min(end, count); ++row) {
        const campaign::EntryEffect& effect =
            campaign::journalEntry(book_, static_cast<std::size_t>(row));
        out.open('{').key("id").number(effect.entry.number);
        out.key("undone").flag(effect.undone);
        out.key("lines").strings(campaign::texts::entryLines(effect)).close('}');
    }
    return out.close(']').take();
}

std::string CampaignPage::formJson(std::string_view command, std::string_view today) const {
    return formAnswer(command, campaign::commandForm(byName(commandNames, command), book_, today));
}

std::string CampaignPage::encounterFormJson(std::string_view fightJson,
                                            std::string_view today) const {
    const campaign::json::Value value = campaign::json::parse(fightJson);
    campaign::json::Fields fight(value, std::string(campaign::view_texts::encounterTitle));
    award::EncounterTexts encounter;
    // Each foe is a list of exactly two texts, quantity then rating: ["4", "1/2"] becomes quantity
    // "4" and rating "1/2". Anything else fails under "foes" before the two are indexed. No party
    // is read from the fight; the form is made from it together with the book.
    for (const campaign::json::Value& row : fight.list("foes")) {
        const auto* pair = std::get_if<std::vector<campaign::json::Value>>(&row.data);
        if (pair == nullptr || pair->size() != 2) {
            fight.fail("foes");
        }
        const std::vector<std::string> texts = campaign::json::texts(*pair, fight, "foes");
        encounter.foes.push_back({.quantity = texts[0], .challengeRating = texts[1]});
    }
    encounter.divisor = fight.text("divisor");
    encounter.multiplier = fight.text("multiplier");
    fight.finish();
    return formAnswer("encounter", campaign::encounterFormFrom(book_, encounter, today));
}

// The command's name goes out with the form because filledForm needs it back under the same member
// to know which form to build.
std::string CampaignPage::formAnswer(std::string_view command, const campaign::CommandForm& form) {
    JsonWriter out;
    out.open('{').key("command").string(command).key("title").string(form.title);
    out.key("fields").open('[');
    for (const campaign::FormField& field : form.fields) {
        writeField(out, field);
    }
    return out.close(']').close('}').take();
}

// The numbers and texts are in the shape addEntries takes back. The announced lines become one
// text with line breaks between them and none at the end; without lines it is empty, as for an
// import.
std::string CampaignPage::answer(const std::vector<campaign::Entry>& entries,
                                 const std::vector<std::string>& announced) {
    JsonWriter out;
    out.open('{').key("entries").open('[');
    for (const campaign::Entry& entry : entries) {
        out.open('{').key("number").number(entry.number);
        out.key("text").string(campaign::entryToJson(entry)).close('}');
    }
    out.close(']');
    std::string announcement;
    for (const std::string& line : announced) {
        announcement += (announcement.empty() ? "" : "\n") + line;
    }
    return out.key("announcement").string(announcement).close('}').take();
}

// Works out the entry without recording it: the book is unchanged, and asking twice before
// addEntries decides twice on the same book.
std::string CampaignPage::recorded(const campaign::FormCommand& command) const {
    // Decided on the book the page holds: only an undo replays it.
    const campaign::Step step = campaign::decideOn(book_, command.request, command.stamp);
    return answer({step.effect.entry}, campaign::texts::announcementLines(step.effect));
}

std::string CampaignPage::decide(std::string_view filledJson, std::string_view today) const {
    return recorded(campaign::formCommand(filledForm(book_, filledJson, today)));
}

std::int64_t CampaignPage::entryOf(std::int64_t row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= campaign::journalRowCount(book_)) {
        return -1;
    }
    return campaign::journalEntryNumber(book_, static_cast<std::size_t>(row));
}

// The counterpart of entryOf. Rows count from 0 and entry numbers from 1, so the two are not
// interchangeable, and -1 is outside both.
std::int64_t CampaignPage::rowOf(std::int64_t number) const {
    const std::optional<std::size_t> row = campaign::journalRowOf(book_, number);
    return row ? static_cast<std::int64_t>(*row) : -1;
}

std::string CampaignPage::undoFormJson(std::int64_t number, std::string_view today) const {
    // A negative number, which is also what lineIndex makes of NaN, means that no entry was named,
    // and the choice is left to undoTargetOf. Without a target the form is made for 0, a number no
    // entry has since they start at 1.
    const std::optional<std::int64_t> target = campaign::undoTargetOf(
        book_, number < 0 ? std::nullopt : std::optional<std::int64_t>(number));
    return formAnswer("undo", campaign::undoForm(book_, target.value_or(0), today));
}

// Builds the form just as decide does, so both judge the same input. A refused command is still
// answered, with "refused" set. The member "difficulty" is present for an encounter only, as three
// lines in fixed order: encounter level, party level, difficulty.
std::string CampaignPage::previewJson(std::string_view filledJson, std::string_view today,
                                      std::string_view decimalPoint) const {
    const campaign::CommandForm form = filledForm(book_, filledJson, today);
    const campaign::Preview preview = campaign::preview(book_, form);
    JsonWriter out;
    out.open('{').key("heading").string(campaign::texts::previewHeading);
    out.key("lines").strings(preview.lines);
    out.key("refused").flag(preview.refused());
    // Before a fight is recorded, how hard it was for the characters present.
    if (form.command == campaign::Command::encounter) {
        const award::DifficultyLines lines =
            campaign::formDifficulty(book_, form, award::DecimalSeparator(decimalPoint));
        out.key("difficulty").strings({lines.encounterLevel, lines.partyLevel, lines.difficulty});
    }
    return out.close('}').take();
}

std::string CampaignPage::importJson(std::string_view contents) const {
    // Checked before the contents are parsed, so a campaign that may not take an import is refused
    // without reading the file.
    campaign::checkImportTarget(static_cast<std::int64_t>(book_.history.size()));
    // A whole campaign at once: it replays as a journal, and its table is
    // the news.
    const std::vector<campaign::Entry> entries = campaign::importJson(contents);
    return answer(entries, {});
}

std::string CampaignPage::exportAs(std::string_view format) const {
    const std::vector<campaign::Entry> entries = journal();
    // Any format other than "csv" gives JSON; an unknown name is not refused here.
    return format == "csv" ? campaign::exportCsv(entries) : campaign::exportJson(entries);
}

std::string CampaignPage::summary(std::string_view how, std::string_view name) const {
    namespace t = campaign::view_texts;
    // The count picks the wording as well: 1 takes the singular text, while 0 and 2 take the
    // plural one. Any `how` other than "imported" reads as opened.
    const std::int64_t count = entryCount();
    return std::string(how == "imported" ? t::campaignImported : t::campaignOpened) +
           std::string(name) + ", " + std::to_string(count) +
           std::string(count == 1 ? t::oneEntry : t::severalEntries) + ".";
}

std::string CampaignPage::campaignName(std::string_view typed) {
    return campaign::checkedName(typed);
}

std::string CampaignPage::defaultName(std::string_view taken) {
    const std::vector<std::string_view> names = split(taken, '\n');
    // Takes the lowest free number, so gaps are filled: with the default names 1 and 3 taken, the
    // answer is number 2. The loop ends because the list of taken names is finite.
    for (std::size_t number = 1;; ++number) {
        std::string name =
            std::string(campaign::view_texts::defaultCampaignName) + std::to_string(number);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            return name;
        }
    }
}

std::string CampaignPage::recapText() const {
    std::string text;
    for (const std::string& line : campaign::recapLines(campaign::recapOf(book_, {}))) {
        text.append(line).append("\n");
    }
    return text;
}

std::string CampaignPage::namesJson() const {
    std::vector<std::string> names;
    for (const campaign::Character& character : book_.characters) {
        names.push_back(character.name);
    }
    binding::JsonWriter json;
    return json.strings(names).take();
}

std::string CampaignPage::chartSvg() const {
    return campaign::progressChartSvg(campaign::progressChart(book_));
}

namespace {

// An empty name from the page stands for the whole campaign, which the report functions take as no
// character at all.
std::optional<std::string> characterOf(std::string_view character) {
    return character.empty() ? std::nullopt : std::optional<std::string>(character);
}

} // namespace

std::string CampaignPage::report(std::string_view generatedAt, std::string_view character) const {
    return campaign::reportHtml(
        book_, {.generatedAt = std::string(generatedAt), .character = characterOf(character)});
}

std::string CampaignPage::reportName(std::string_view generatedAt, std::string_view character) {
    // At most the first ten characters of the stamp go into the file name, which is the day when
    // the stamp opens with a YYYY-MM-DD date. A shorter stamp is used whole.
    return campaign::reportFileName(generatedAt.substr(0, 10), characterOf(character));
}

} // namespace web
