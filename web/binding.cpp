// The award core as the page sees it: the output boxes that the listing and
// the encounter fill, the error text each command stops on, and the encounter
// view's texts. Everything the page shows of them comes from here, so the
// page holds no rule of its own; how a box is viewed is in
// output_view_binding.cpp.
//
// Plain exported functions, wrapped for the page by core_api.js: embind's
// JavaScript half took longer to load than the rest of the page's scripts.

#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "award/encounter_captions.hpp"
#include "award/encounter_form.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/listing.hpp"
#include "award/product_texts.hpp"
#include "award/result_summary.hpp"
#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"
#include "web/binding_answer.hpp"
#include "web/json_writer.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using binding::answerWith;
using binding::lineIndex;
using binding::text;
using binding::TextRef;

// Text of line `index` of `box`, UTF-8 without a line break; empty outside it.
std::string lineOf(const textbox::OutputBox& box, double index) {
    const std::int64_t i = lineIndex(index);
    return i >= 0 && i < box.lineCount() ? box.line(i) : std::string();
}

// The most lines one call of tallyforge_output_box_lines makes: a few
// megabytes at most. The module's memory grows to the largest answer and
// never shrinks, so a longer copy is asked for in pieces (core_api.js) and
// only JavaScript holds it whole.
constexpr std::int64_t linesPerAnswer = 100'000;

// Lines [first, end) of `box`, each followed by '\n', but no more than
// linesPerAnswer of them.
std::string linesOf(const textbox::OutputBox& box, double first, double end) {
    const std::int64_t from = std::max<std::int64_t>(0, lineIndex(first));
    const std::int64_t to = std::min({box.lineCount(), lineIndex(end), from + linesPerAnswer});
    return from < to ? textbox::linesText(box, from, to) : std::string();
}

// Runs a command that fills `box`: the error box text it stopped on, or
// nothing; the lines made before an error stay.
template <typename Command> std::string errorOf(Command&& command) {
    try {
        command();
        return {};
    } catch (...) {
        // Shown as the window shows whatever escapes a handler.
        return award::errorBoxText(award::currentExceptionMessage());
    }
}

// The name core_api.js knows an encounter item's kind by.
std::string_view kindName(award::EncounterItem::Kind kind) {
    using Kind = award::EncounterItem::Kind;
    switch (kind) {
    case Kind::party:
        return "party";
    case Kind::level:
        return "level";
    case Kind::foes:
        return "foes";
    case Kind::quantity:
        return "quantity";
    case Kind::challengeRating:
        return "challengeRating";
    case Kind::divisor:
        return "divisor";
    case Kind::multiplier:
        return "multiplier";
    }
    return "party";
}

// The five field texts, then the separator, listed into `box`.
void listAwards(textbox::OutputBox& box, const TextRef* texts) {
    award::listAwards(
        {text(texts[0]), text(texts[1]), text(texts[2]), text(texts[3]), text(texts[4])}, box,
        award::DecimalSeparator(text(texts[5])));
}

// The encounter view's texts: the party's `partySize` levels, `foeRows`
// quantities, as many ratings, then the divisor and the multiplier.
award::EncounterTexts encounterTexts(const TextRef* texts, std::uint32_t partySize,
                                     std::uint32_t foeRows) {
    award::EncounterTexts encounter;
    for (std::uint32_t i = 0; i < partySize; ++i) {
        encounter.party.push_back(text(texts[i]));
    }
    const TextRef* quantities = texts + partySize;
    const TextRef* ratings = quantities + foeRows;
    for (std::uint32_t i = 0; i < foeRows; ++i) {
        encounter.foes.push_back(
            {.quantity = text(quantities[i]), .challengeRating = text(ratings[i])});
    }
    const TextRef* rest = ratings + foeRows;
    encounter.divisor = text(rest[0]);
    encounter.multiplier = text(rest[1]);
    return encounter;
}

// The encounter of the view's texts, then the separator, into `box`.
void listEncounter(textbox::OutputBox& box, const TextRef* texts, std::uint32_t partySize,
                   std::uint32_t foeRows) {
    const TextRef* separator = texts + partySize + 2 * std::size_t{foeRows} + 2;
    award::listEncounter(encounterTexts(texts, partySize, foeRows), box,
                         award::DecimalSeparator(text(*separator)));
}

// The encounter view's texts and what its rows start as, so the page shows
// the window's words, and its two limits, as one JSON object.
std::string encounterCaptions() {
    namespace captions = award::encounter_captions;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 23> texts{{
        {"menu", captions::menu},
        {"command", captions::command},
        {"title", captions::title},
        {"summary", captions::summary},
        {"party", captions::party},
        {"partyName", captions::partyName},
        {"level", captions::level},
        {"addCharacter", captions::addCharacter},
        {"removeCharacter", captions::removeCharacter},
        {"foes", captions::foes},
        {"foesName", captions::foesName},
        {"quantity", captions::quantity},
        {"challengeRating", captions::challengeRating},
        {"addFoe", captions::addFoe},
        {"removeFoe", captions::removeFoe},
        {"divisor", captions::divisor},
        {"divisorWhenEmpty", captions::divisorWhenEmpty},
        {"multiplier", captions::multiplier},
        {"calculate", captions::calculate},
        {"result", captions::result},
        {"resultName", captions::resultName},
        {"startLevel", captions::startLevel},
        {"startChallengeRating", captions::startChallengeRating},
    }};
    binding::JsonWriter json;
    json.open('{').members(texts);
    json.key("startQuantity").string(award::FoeTexts{}.quantity);
    json.key("startMultiplier").string(award::EncounterTexts{}.multiplier);
    json.key("maxPartySize").number(static_cast<std::int64_t>(award::maxPartySize));
    json.key("maxFoeRows").number(static_cast<std::int64_t>(award::maxFoeRows));
    json.key("difficultyName").string(award::difficultyGroupName);
    return json.close('}').take();
}

} // namespace

// The functions core_api.js calls. A text answered is at the address
// returned, tallyforge_answer_size() bytes long.
extern "C" {

EMSCRIPTEN_KEEPALIVE textbox::OutputBox* tallyforge_output_box_new() {
    return new textbox::OutputBox();
}

EMSCRIPTEN_KEEPALIVE double tallyforge_output_box_line_count(const textbox::OutputBox* box) {
    return static_cast<double>(box->lineCount());
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_box_line(const textbox::OutputBox* box,
                                                            double index) {
    return answerWith(lineOf(*box, index));
}

// What a screen reader is told of the box's result.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_box_summary(const textbox::OutputBox* box) {
    return answerWith(award::resultSummary(*box));
}

// Null when the lines could not be made; the answer is then the error's text.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_output_box_lines(const textbox::OutputBox* box,
                                                             double first, double end) {
    return binding::answerOrNull([&] { return linesOf(*box, first, end); });
}

EMSCRIPTEN_KEEPALIVE double tallyforge_lines_per_answer() {
    return static_cast<double>(linesPerAnswer);
}

// Each command answers with its error box text, empty when it had none.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_list_awards(textbox::OutputBox* box,
                                                        const TextRef* texts) {
    return answerWith(errorOf([&] { listAwards(*box, texts); }));
}

// Answers {"error", "item": {"kind", "row"}}, the item an encounter error
// names left out when it names none.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_list_encounter(textbox::OutputBox* box,
                                                           const TextRef* texts,
                                                           std::uint32_t partySize,
                                                           std::uint32_t foeRows) {
    std::optional<award::EncounterItem> item;
    const std::string error = errorOf([&] {
        try {
            listEncounter(*box, texts, partySize, foeRows);
        } catch (const award::EEncounterError& encounterError) {
            item = encounterError.item();
            throw;
        }
    });
    binding::JsonWriter json;
    json.open('{').key("error").string(error);
    if (item) {
        json.key("item").open('{').key("kind").string(kindName(item->kind));
        json.key("row").number(static_cast<std::int64_t>(item->row)).close('}');
    }
    return answerWith(json.close('}').take());
}

// The encounter view's decisions (award/encounter_form.hpp), texts laid out
// as for tallyforge_list_encounter.
EMSCRIPTEN_KEEPALIVE int tallyforge_encounter_restorable(const TextRef* texts,
                                                         std::uint32_t partySize,
                                                         std::uint32_t foeRows) {
    return award::encounter_form::restorable(encounterTexts(texts, partySize, foeRows)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_new_character_level(const TextRef* texts,
                                                                std::uint32_t partySize) {
    std::vector<std::string> party;
    for (std::uint32_t i = 0; i < partySize; ++i) {
        party.push_back(text(texts[i]));
    }
    return answerWith(award::encounter_form::newCharacterLevel(party));
}

// -1 when there is no row to remove; a negative `current` is none.
EMSCRIPTEN_KEEPALIVE double tallyforge_row_to_remove(double rows, double current) {
    const std::int64_t count = std::max<std::int64_t>(0, lineIndex(rows));
    const std::int64_t at = lineIndex(current);
    const std::optional<std::size_t> row = award::encounter_form::rowToRemove(
        static_cast<std::size_t>(count),
        at >= 0 ? std::optional(static_cast<std::size_t>(at)) : std::nullopt);
    return row ? static_cast<double>(*row) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_encounter_captions() {
    return answerWith(encounterCaptions());
}

// The texts and limits the window shows too, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_product_texts() {
    return answerWith(award::productTextsJson());
}

// Why a copy of `lines` lines was refused, `limit` being the most one takes.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_too_large_to_copy_text(double lines, double limit) {
    return answerWith(award::tooLargeToCopyText(lineIndex(lines), lineIndex(limit)));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_copying_text(double lines, double percent) {
    return answerWith(award::copyingText(lineIndex(lines), lineIndex(percent)));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_copied_text(double lines) {
    return answerWith(award::copiedText(lineIndex(lines)));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_character_name(double index) {
    return answerWith(award::characterName(
        static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_foe_name(double index) {
    return answerWith(
        award::foeName(static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

} // extern "C"
