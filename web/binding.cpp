// The award core as the page sees it: one listing, its lines and its error.
// Everything the page shows of a listing comes from here, so the page holds
// no rule of its own.

#include "award/decimal_separator.hpp"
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

class WebListing {
public:
    // Lists the five field texts into the box with the given separator.
    // Returns false when the listing stopped on an error; the lines listed
    // before it stay.
    bool list(const std::string& lowestLevel, const std::string& highestLevel,
              const std::string& challengeRating, const std::string& divisor,
              const std::string& multiplier, const std::string& separator) {
        errorText_.clear();
        try {
            award::listAwards({lowestLevel, highestLevel, challengeRating, divisor, multiplier},
                              box_, award::DecimalSeparator(separator));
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

    // The error box text of the last listing, empty when it had none.
    const std::string& errorText() const { return errorText_; }

private:
    award::OutputBox box_;
    std::string errorText_;
};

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
    emscripten::class_<WebListing>("Listing")
        .constructor<>()
        .function("list", &WebListing::list)
        .function("lineCount", &WebListing::lineCount)
        .function("line", &WebListing::line)
        .function("lines", &WebListing::lines)
        .function("errorText", &WebListing::errorText);
    emscripten::function("readerWindow", &readerWindow);
}
