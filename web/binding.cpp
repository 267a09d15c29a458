// The award core as the page sees it: the listing and the encounter, each
// with its box of lines and its error, and the encounter view's texts.
// Everything the page shows of them comes from here, so the page holds no
// rule of its own.
//
// Plain exported functions, wrapped for the page by core_api.js: embind's
// JavaScript half took longer to load than the rest of the page's scripts.

#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/encounter_captions.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/line_stream.hpp"
#include "award/listing.hpp"
#include "award/output_box.hpp"
#include "award/product_texts.hpp"
#include "award/reader_window.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Line counts and indexes cross into JavaScript as doubles: every count a
// listing can reach (below 2^32) is a safe integer there. Whatever a caller
// passes comes back in range: -1 for NaN and negatives, at most 2^62.
std::int64_t lineIndex(double index) {
    constexpr double largest = 0x1p62;
    if (!(index >= 0)) {
        return -1;
    }
    return static_cast<std::int64_t>(std::min(index, largest));
}

// The most lines one call of lines() makes: a few megabytes at most. The
// module's memory grows to the largest answer and never shrinks, so a longer
// copy is asked for in pieces (core_api.js) and only JavaScript holds it whole.
constexpr std::int64_t linesPerAnswer = 100'000;

// Texts cross from JavaScript as (address, byte count) pairs of UTF-8 the
// page has put in memory, so a text may hold any character, NUL included.
struct TextRef {
    const char* data;
    std::uint32_t size;
};

std::string text(const TextRef& ref) {
    return {ref.data, ref.size};
}

// A box the page shows and the error text of the command that last filled
// it: what the listing and the encounter have in common.
class WebBox {
public:
    double lineCount() const { return static_cast<double>(box_.lineCount()); }

    // Text of line `index`, UTF-8 without a line break; empty outside the box.
    std::string line(double index) const {
        const std::int64_t i = lineIndex(index);
        return i >= 0 && i < box_.lineCount() ? box_.line(i) : std::string();
    }

    // Lines [first, end), each followed by '\n', but no more than
    // linesPerAnswer of them: what a copy of whole lines takes, made in one
    // pass rather than line by line.
    std::string lines(double first, double end) const {
        const std::int64_t from = std::max<std::int64_t>(0, lineIndex(first));
        const std::int64_t to = std::min({box_.lineCount(), lineIndex(end), from + linesPerAnswer});
        return award::linesText(box_, from, to);
    }

    // The error box text of the last command, empty when it had none.
    const std::string& errorText() const { return errorText_; }

protected:
    // Runs a command that fills the box. Returns false when it stopped on an
    // error, whose text is kept; the lines made before it stay.
    template <typename Command> bool run(Command&& command) {
        errorText_.clear();
        try {
            command(box_);
            return true;
        } catch (...) {
            // Shown as the window shows whatever escapes a handler.
            errorText_ = award::errorBoxText(award::currentExceptionMessage());
        }
        return false;
    }

private:
    award::OutputBox box_;
    std::string errorText_;
};

class WebListing : public WebBox {
public:
    // Lists the five field texts, then the separator, into the box.
    bool list(const TextRef* texts) {
        return run([&](award::OutputBox& box) {
            award::listAwards(
                {text(texts[0]), text(texts[1]), text(texts[2]), text(texts[3]), text(texts[4])},
                box, award::DecimalSeparator(text(texts[5])));
        });
    }
};

class WebEncounter : public WebBox {
public:
    // The encounter of the view's texts: the party's `partySize` levels,
    // `foeRows` quantities, as many ratings, then the divisor, the multiplier
    // and the separator.
    bool list(const TextRef* texts, std::uint32_t partySize, std::uint32_t foeRows) {
        return run([&](award::OutputBox& box) {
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
        });
    }
};

// What the last call that answers with a text answered: core_api.js reads it
// before the next call.
std::string answer;

const char* answerWith(std::string text) {
    answer = std::move(text);
    return answer.data();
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

EMSCRIPTEN_KEEPALIVE WebBox* tallyforge_listing_new() {
    return new WebListing();
}

EMSCRIPTEN_KEEPALIVE WebBox* tallyforge_encounter_new() {
    return new WebEncounter();
}

EMSCRIPTEN_KEEPALIVE double tallyforge_line_count(const WebBox* box) {
    return box->lineCount();
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_line(const WebBox* box, double index) {
    return answerWith(box->line(index));
}

// Null when the lines could not be made; the answer is then the error's text.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_lines(const WebBox* box, double first, double end) {
    try {
        return answerWith(box->lines(first, end));
    } catch (...) {
        answerWith(award::errorBoxText(award::currentExceptionMessage()));
        return nullptr;
    }
}

EMSCRIPTEN_KEEPALIVE double tallyforge_lines_per_answer() {
    return static_cast<double>(linesPerAnswer);
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_error_text(const WebBox* box) {
    return answerWith(box->errorText());
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_answer() {
    return answer.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t tallyforge_answer_size() {
    return static_cast<std::uint32_t>(answer.size());
}

EMSCRIPTEN_KEEPALIVE bool tallyforge_listing_list(WebBox* box, const TextRef* texts) {
    return static_cast<WebListing*>(box)->list(texts);
}

EMSCRIPTEN_KEEPALIVE bool tallyforge_encounter_list(WebBox* box, const TextRef* texts,
                                                    std::uint32_t partySize,
                                                    std::uint32_t foeRows) {
    return static_cast<WebEncounter*>(box)->list(texts, partySize, foeRows);
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_encounter_captions() {
    return answerWith(encounterCaptions());
}

// The texts and limits the window shows too, as JSON.
EMSCRIPTEN_KEEPALIVE const char* tallyforge_product_texts() {
    return answerWith(award::productTextsJson());
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_character_name(double index) {
    return answerWith(award::characterName(
        static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

EMSCRIPTEN_KEEPALIVE const char* tallyforge_foe_name(double index) {
    return answerWith(
        award::foeName(static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index)))));
}

// The lines of the box a screen reader is given: the first, then the last.
EMSCRIPTEN_KEEPALIVE const double* tallyforge_reader_window(double top, double shownLast,
                                                            double caret, double lastLine) {
    static std::array<double, 2> lines{};
    const award::ReaderWindow window = award::ReaderWindow::around(
        lineIndex(top), lineIndex(shownLast), lineIndex(caret), lineIndex(lastLine));
    lines = {static_cast<double>(window.first), static_cast<double>(window.last)};
    return lines.data();
}

} // extern "C"
