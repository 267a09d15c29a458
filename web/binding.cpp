// The award core as the page sees it: the listing and the encounter, each
// with its box of lines and its error, and the encounter view's texts.
// Everything the page shows of them comes from here, so the page holds no
// rule of its own.

#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/encounter_captions.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/line_stream.hpp"
#include "award/listing.hpp"
#include "award/output_box.hpp"
#include "award/reader_window.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <exception>
#include <new>
#include <string>
#include <string_view>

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

    // Lines [first, end), each followed by '\n': what a copy of whole lines
    // takes, made in one pass rather than line by line.
    std::string lines(double first, double end) const {
        const std::int64_t from = std::max<std::int64_t>(0, lineIndex(first));
        const std::int64_t to = std::min(box_.lineCount(), lineIndex(end));
        std::string text;
        if (from >= to) {
            return text;
        }
        award::LineStream stream(box_, from, to);
        std::array<char, std::size_t{64} * 1024> buffer{};
        while (const std::size_t written = stream.read(buffer)) {
            text.append(buffer.data(), written);
        }
        return text;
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
        } catch (const award::Exception& error) {
            errorText_ = award::errorBoxText(error.message());
        } catch (const std::bad_alloc&) {
            errorText_ = award::errorBoxText("Out of memory");
        } catch (const std::exception& error) {
            // Shown as the window shows anything else that escapes a handler.
            errorText_ = award::errorBoxText(error.what());
        }
        return false;
    }

private:
    award::OutputBox box_;
    std::string errorText_;
};

class WebListing : public WebBox {
public:
    // Lists the five field texts into the box with the given separator.
    bool list(const std::string& lowestLevel, const std::string& highestLevel,
              const std::string& challengeRating, const std::string& divisor,
              const std::string& multiplier, const std::string& separator) {
        return run([&](award::OutputBox& box) {
            award::listAwards({lowestLevel, highestLevel, challengeRating, divisor, multiplier},
                              box, award::DecimalSeparator(separator));
        });
    }
};

class WebEncounter : public WebBox {
public:
    // The encounter of the view's texts: the party's levels, the foe rows as
    // two arrays of the same length, the divisor and multiplier texts.
    bool list(const emscripten::val& party, const emscripten::val& quantities,
              const emscripten::val& challengeRatings, const std::string& divisor,
              const std::string& multiplier, const std::string& separator) {
        return run([&](award::OutputBox& box) {
            award::EncounterTexts texts{.party = emscripten::vecFromJSArray<std::string>(party),
                                        .divisor = divisor,
                                        .multiplier = multiplier};
            const auto counts = emscripten::vecFromJSArray<std::string>(quantities);
            const auto ratings = emscripten::vecFromJSArray<std::string>(challengeRatings);
            for (std::size_t i = 0; i < std::min(counts.size(), ratings.size()); ++i) {
                texts.foes.push_back({.quantity = counts[i], .challengeRating = ratings[i]});
            }
            award::listEncounter(texts, box, award::DecimalSeparator(separator));
        });
    }
};

// The encounter view's texts and what its rows start as, so the page shows
// the window's words.
emscripten::val encounterCaptions() {
    namespace captions = award::encounter_captions;
    emscripten::val texts = emscripten::val::object();
    const auto set = [&texts](const char* name, std::string_view text) {
        texts.set(name, std::string(text));
    };
    set("menu", captions::menu);
    set("command", captions::command);
    set("title", captions::title);
    set("summary", captions::summary);
    set("party", captions::party);
    set("partyName", captions::partyName);
    set("level", captions::level);
    set("addCharacter", captions::addCharacter);
    set("removeCharacter", captions::removeCharacter);
    set("foes", captions::foes);
    set("foesName", captions::foesName);
    set("quantity", captions::quantity);
    set("challengeRating", captions::challengeRating);
    set("addFoe", captions::addFoe);
    set("removeFoe", captions::removeFoe);
    set("divisor", captions::divisor);
    set("divisorWhenEmpty", captions::divisorWhenEmpty);
    set("multiplier", captions::multiplier);
    set("calculate", captions::calculate);
    set("result", captions::result);
    set("startLevel", captions::startLevel);
    set("startChallengeRating", captions::startChallengeRating);
    set("startQuantity", award::FoeTexts{}.quantity);
    set("startMultiplier", award::EncounterTexts{}.multiplier);
    texts.set("maxPartySize", static_cast<double>(award::maxPartySize));
    texts.set("maxFoeRows", static_cast<double>(award::maxFoeRows));
    return texts;
}

std::string characterName(double index) {
    return award::characterName(
        static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index))));
}

std::string foeName(double index) {
    return award::foeName(static_cast<std::size_t>(std::max<std::int64_t>(0, lineIndex(index))));
}

// The lines of the box a screen reader is given, as {first, last}.
emscripten::val readerWindow(double top, double shownLast, double caret, double lastLine) {
    const award::ReaderWindow window = award::ReaderWindow::around(
        lineIndex(top), lineIndex(shownLast), lineIndex(caret), lineIndex(lastLine));
    emscripten::val lines = emscripten::val::object();
    lines.set("first", static_cast<double>(window.first));
    lines.set("last", static_cast<double>(window.last));
    return lines;
}

} // namespace

EMSCRIPTEN_BINDINGS(tallyforge) {
    emscripten::class_<WebBox>("Box")
        .function("lineCount", &WebBox::lineCount)
        .function("line", &WebBox::line)
        .function("lines", &WebBox::lines)
        .function("errorText", &WebBox::errorText);
    emscripten::class_<WebListing, emscripten::base<WebBox>>("Listing").constructor<>().function(
        "list", &WebListing::list);
    emscripten::class_<WebEncounter, emscripten::base<WebBox>>("Encounter")
        .constructor<>()
        .function("list", &WebEncounter::list);
    emscripten::function("encounterCaptions", &encounterCaptions);
    emscripten::function("characterName", &characterName);
    emscripten::function("foeName", &foeName);
    emscripten::function("readerWindow", &readerWindow);
}
