// The award core as the page sees it: the output boxes that the listing and
// the encounter fill, the error text each command stops on, and the encounter
// view's texts. Everything the page shows of them comes from here, so the
// page holds no rule of its own; how a box is viewed is in
// output_view_binding.cpp.
//
// Plain exported functions, wrapped for the page by core_api.js: embind's
// JavaScript half took longer to load than the rest of the page's scripts.

#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/encounter_captions.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/listing.hpp"
#include "award/product_texts.hpp"
#include "award/result_summary.hpp"
#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"
#include "web/binding_answer.hpp"

#include <algorithm>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>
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

// Runs a command that fills `box` and answers with the error box text it
// stopped on, or with nothing; the lines made before an error stay.
template <typename Command> const char* run(Command&& command) {
    try {
        command();
        return answerWith({});
    } catch (...) {
        // Shown as the window shows whatever escapes a handler.
        return answerWith(award::errorBoxText(award::currentExceptionMessage()));
    }
}

// The five field texts, then the separator, listed into `box`.
void listAwards(textbox::OutputBox& box, const TextRef* texts) {
    award::listAwards(
        {text(texts[0]), text(texts[1]), text(texts[2]), text(texts[3]), text(texts[4])}, box,
        award::DecimalSeparator(text(texts[5])));
}

// The encounter of the view's texts into `box`: the party's `partySize`
// levels, `foeRows` quantities, as many ratings, then the divisor, the
// multiplier and the separator.
void listEncounter(textbox::OutputBox& box, const TextRef* texts, std::uint32_t partySize,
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
    award::listEncounter(encounter, box, award::DecimalSeparator(text(rest[2])));
}

// The encounter view's texts and what its rows start as, so the page shows
// the window's words: "s" or "n" (text or number), the name, NUL, the value,
// NUL, for each.
std::string encounterCaptions() {
    namespace captions = award::encounter_captions;
    std::string texts;
    const auto set = [&texts](std::string_view kind, std::string_view name,
                              std::string_view value) {
        texts.append(kind).append(name).append(1, '\0').append(value).append(1, '\0');
    };
    const auto setText = [&set](std::string_view name, std::string_view value) {
        set("s", name, value);
    };
    setText("menu", captions::menu);
    setText("command", captions::command);
    setText("title", captions::title);
    setText("summary", captions::summary);
    setText("party", captions::party);
    setText("partyName", captions::partyName);
    setText("level", captions::level);
    setText("addCharacter", captions::addCharacter);
    setText("removeCharacter", captions::removeCharacter);
    setText("foes", captions::foes);
    setText("foesName", captions::foesName);
    setText("quantity", captions::quantity);
    setText("challengeRating", captions::challengeRating);
    setText("addFoe", captions::addFoe);
    setText("removeFoe", captions::removeFoe);
    setText("divisor", captions::divisor);
    setText("divisorWhenEmpty", captions::divisorWhenEmpty);
    setText("multiplier", captions::multiplier);
    setText("calculate", captions::calculate);
    setText("result", captions::result);
    setText("resultName", captions::resultName);
    setText("startLevel", captions::startLevel);
    setText("startChallengeRating", captions::startChallengeRating);
    setText("startQuantity", award::FoeTexts{}.quantity);
    setText("startMultiplier", award::EncounterTexts{}.multiplier);
    set("n", "maxPartySize", std::to_string(award::maxPartySize));
    set("n", "maxFoeRows", std::to_string(award::maxFoeRows));
    return texts;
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
    return run([&] { listAwards(*box, texts); });
}

// Also leaves two numbers: the kind of item an encounter error names (its
// place in award::EncounterItem::Kind, -1 for none) and its row.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_list_encounter(textbox::OutputBox* box,
                                                           const TextRef* texts,
                                                           std::uint32_t partySize,
                                                           std::uint32_t foeRows) {
    binding::numbersWith({-1, 0});
    return run([&] {
        try {
            listEncounter(*box, texts, partySize, foeRows);
        } catch (const award::EEncounterError& error) {
            binding::numbersWith(
                {static_cast<double>(error.item().kind), static_cast<double>(error.item().row)});
            throw;
        }
    });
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

EMSCRIPTEN_KEEPALIVE const char* tallyforge_character_name(double index) {
    return answerWith(award::characterName(
        static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_foe_name(double index) {
    return answerWith(
        award::foeName(static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

} // extern "C"
