// The encounter view's three lines before a fight (award/difficulty.hpp) as
// the page sees them: the lines for the tables' texts and, from the view's
// own announcer, what a screen reader is told when the band changes.

#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "web/binding_answer.hpp"
#include "web/json_writer.hpp"

#include <cstdint>
#include <emscripten/emscripten.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using binding::answerOrNull;
using binding::text;
using binding::TextRef;

// The party's `partySize` levels, `foeRows` quantities, as many ratings, then
// the decimal separator: the lines, and the announcement when there is one.
std::string difficultyAnswer(award::DifficultyAnnouncer& announcer, const TextRef* texts,
                             std::uint32_t partySize, std::uint32_t foeRows) {
    std::vector<std::string> party;
    party.reserve(partySize);
    for (std::uint32_t i = 0; i < partySize; ++i) {
        party.push_back(text(texts[i]));
    }
    const TextRef* quantities = texts + partySize;
    const TextRef* ratings = quantities + foeRows;
    std::vector<award::FoeTexts> foes;
    foes.reserve(foeRows);
    for (std::uint32_t i = 0; i < foeRows; ++i) {
        foes.push_back({.quantity = text(quantities[i]), .challengeRating = text(ratings[i])});
    }
    const award::DifficultyLines lines =
        award::liveDifficultyLines(party, foes, award::DecimalSeparator(text(ratings[foeRows])));
    const std::optional<std::string> announcement = announcer.announcement(lines);
    binding::JsonWriter json;
    json.open('{')
        .key("encounterLevel")
        .string(lines.encounterLevel)
        .key("partyLevel")
        .string(lines.partyLevel)
        .key("difficulty")
        .string(lines.difficulty)
        .key("announcement")
        .string(announcement.value_or(""));
    return json.close('}').take();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE award::DifficultyAnnouncer* tallyforge_difficulty_announcer_new() {
    return new award::DifficultyAnnouncer();
}

EMSCRIPTEN_KEEPALIVE void
tallyforge_difficulty_announcer_delete(const award::DifficultyAnnouncer* announcer) {
    delete announcer;
}

// Null when the lines could not be made (memory); the answer is then the error.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_difficulty_lines(award::DifficultyAnnouncer* announcer,
                                                             const TextRef* texts,
                                                             std::uint32_t partySize,
                                                             std::uint32_t foeRows) {
    return answerOrNull([&] { return difficultyAnswer(*announcer, texts, partySize, foeRows); });
}

} // extern "C"
