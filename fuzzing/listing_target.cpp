// Fuzz target: the listing command with five arbitrary field texts. The input
// holds them separated by line breaks, the fifth taking the rest; fields after
// the last text keep their default "1". Everything the box may hold afterwards
// follows from the texts through the reference conversion: which error, how
// many lines, the level and form of each line, the rough size and sign of each
// award, and the same text whether lines are asked for one by one or streamed
// as the command-line front end writes them.

#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "award/listing.hpp"
#include "fuzzing/expect.hpp"
#include "fuzzing/input_lines.hpp"
#include "fuzzing/reference_field_text.hpp"
#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t fieldCount = 5;
constexpr std::int64_t firstListedLevel = 3; // levels 1 and 2 share level 3's line
constexpr std::int64_t determinedGap = 7;    // widest |CR - level| with an award
// Every award is the level times a factor between these (the flat 300 of low
// challenge ratings lies between them too), then scaled by mult / div.
constexpr long double smallestFactor = 25;
// At level 3 the two factors span 75 to 10800 before scaling.
constexpr long double largestFactor = 3600;
// 2^63, the first magnitude past the positive 64-bit range; a power of two, so it is exact in
// floating point.
constexpr long double int64Limit = 0x1p63L;
// Slack for the rounding steps and for the 15 digits of the scientific form.
constexpr long double relativeSlack = 1e-12L;
constexpr long double absoluteSlack = 1;
// Box segments: a run before the awards, at most 15 award lines, a run after.
constexpr std::size_t mostSegments = 2 * determinedGap + 3;

// Listings up to this many lines are checked whole; longer ones by samples.
constexpr std::int64_t wholeListingLimit = 4096;
constexpr std::int64_t sampleRadius = 2;
constexpr std::int64_t randomSamples = 16;
constexpr std::int64_t streamWindow = 4;
// The front end streams through 1 MiB; small sizes split lines across reads.
constexpr std::array<std::size_t, 6> streamBufferSizes{1, 3, 16, 100, 4096, std::size_t{1} << 20};

enum class Outcome { listed, convertError, zeroDivide, invalidOp };

// The default state is a complete listing without a message, which is what runListing returns when
// nothing is thrown.
struct Result {
    Outcome outcome = Outcome::listed;
    std::string message;
};

// The texts are taken by position: lowest level, highest level, challenge rating, divisor,
// multiplier, the order listingOf uses too. Lines added before an exception stay in the box, and
// checkStop reads from their count where the listing stopped.
Result runListing(const std::array<std::string, fieldCount>& texts, textbox::OutputBox& box) {
    const award::FieldTexts fields{.lowestLevel = texts[0],
                                   .highestLevel = texts[1],
                                   .challengeRating = texts[2],
                                   .divisor = texts[3],
                                   .multiplier = texts[4]};
    try {
        award::listAwards(fields, box, award::DecimalSeparator());
    } catch (const award::EConvertError& error) {
        return {Outcome::convertError, error.message()};
    } catch (const award::EZeroDivide& error) {
        return {Outcome::zeroDivide, error.message()};
    } catch (const award::EInvalidOp& error) {
        return {Outcome::invalidOp, error.message()};
    }
    return {};
}

// The listing the five field values call for.
struct Listing {
    // Held in 64 bits though the fields are 32-bit values: a challenge rating of -2147483648 less
    // 7, or the product of a later power-of-ten step, would overflow in 32.
    std::int64_t firstLevel = 0;
    std::int64_t lastLevel = 0;
    std::int64_t challengeRating = 0;
    std::int64_t divisor = 0;
    std::int64_t multiplier = 0;

    // Both ends are listed, so levels 3 to 3 make one line.
    std::int64_t fullCount() const { return lastLevel - firstLevel + 1; }
    std::int64_t levelAt(std::int64_t index) const { return firstLevel + index; }
    // Inclusive on both sides, 15 levels in all: a challenge rating of 10 has awards from level 3
    // to 17.
    bool isDetermined(std::int64_t level) const {
        return level >= challengeRating - determinedGap && level <= challengeRating + determinedGap;
    }
    // The start of the award window, moved up to the first listed level. With levels 3 to 20, a
    // challenge rating of 15 gives level 8; one of -10 puts the window at -17 to -3, so the
    // candidate 3 lies outside it and there is no award.
    std::optional<std::int64_t> firstDetermined() const {
        const std::int64_t level = std::max(firstLevel, challengeRating - determinedGap);
        return level <= lastLevel && isDetermined(level) ? std::optional(level) : std::nullopt;
    }
    // Signs are dropped here and checked apart in checkAward. The divisor must not be zero:
    // checkStop makes sure of that before a magnitude is asked for, and lets no award line through
    // with a zero divisor.
    long double scale() const {
        return static_cast<long double>(multiplier < 0 ? -multiplier : multiplier) /
               static_cast<long double>(divisor < 0 ? -divisor : divisor);
    }
    // For level 5, multiplier 2 and divisor 4 the scale is 0.5, so the bounds are 62.5 here and
    // 9000 in largestMagnitude.
    long double smallestMagnitude(std::int64_t level) const {
        return smallestFactor * static_cast<long double>(level) * scale();
    }
    long double largestMagnitude(std::int64_t level) const {
        return largestFactor * static_cast<long double>(level) * scale();
    }
};

// A lowest level under 3 is raised to 3, and a highest level under the first is raised to it, so a
// listing has at least one line: 1 and 1 give level 3 alone, 10 and 5 give level 10 alone.
Listing listingOf(const std::array<std::int32_t, fieldCount>& values) {
    Listing listing;
    listing.firstLevel = std::max<std::int64_t>(values[0], firstListedLevel);
    listing.lastLevel = std::max<std::int64_t>(listing.firstLevel, values[1]);
    listing.challengeRating = values[2];
    listing.divisor = values[3];
    listing.multiplier = values[4];
    return listing;
}

// Matches the way the listing ended with the values. Lines are written in level order, so after an
// exception the line count is also the index of the level that failed.
void checkStop(const Listing& listing, const Result& result, const textbox::OutputBox& box) {
    const std::int64_t lines = box.lineCount();
    const std::optional<std::int64_t> firstAward = listing.firstDetermined();
    switch (result.outcome) {
    case Outcome::listed:
        fuzz::expect(lines == listing.fullCount(), "a complete listing has the wrong length",
                     std::to_string(lines) + " lines instead of " +
                         std::to_string(listing.fullCount()));
        // A zero divisor is harmless as long as no listed level has an award to divide.
        fuzz::expect(listing.divisor != 0 || !firstAward, "an award was divided by zero");
        return;
    case Outcome::zeroDivide:
        fuzz::expect(result.message == "Floating point division by zero", "wrong message",
                     result.message);
        // This must come before the next check, which dereferences firstAward; a failed
        // expectation does not return.
        fuzz::expect(listing.divisor == 0 && firstAward.has_value(),
                     "division by zero without a zero divisor and an award");
        // With first level 3 and challenge rating 15 the first award is at level 8, so exactly 5
        // undetermined lines must precede the error.
        fuzz::expect(lines == *firstAward - listing.firstLevel,
                     "division by zero not at the first award",
                     std::to_string(lines) + " lines before it");
        return;
    case Outcome::invalidOp: {
        fuzz::expect(result.message == "Invalid floating point operation", "wrong message",
                     result.message);
        // Keeps the index below inside the listing, so that levelAt names a level that was really
        // due.
        fuzz::expect(lines < listing.fullCount(), "invalid operation after the last line");
        const std::int64_t level = listing.levelAt(lines);
        fuzz::expect(listing.isDetermined(level) && listing.divisor != 0,
                     "invalid operation where no award is computed",
                     "level " + std::to_string(level));
        // A necessary condition, not an exact one: the error is accepted if the largest award
        // possible at this level could reach 2^63, since the reference knows bounds rather than
        // the award itself.
        fuzz::expect(listing.largestMagnitude(level) * (1 + relativeSlack) >= int64Limit,
                     "invalid operation for an award that fits 64 bits",
                     "level " + std::to_string(level));
        return;
    }
    // The caller gets here after the reference has accepted all five texts, so a conversion error
    // is a disagreement. fail does not return, hence no break.
    case Outcome::convertError:
        fuzz::fail("valid texts were rejected", result.message);
    }
}

// An undetermined run takes one segment however many lines it covers, so the number of segments
// stays bounded even for a listing of billions of lines. The segments must also tile the lines in
// order, from 0 to the line count.
void checkSegments(const Listing& listing, const textbox::OutputBox& box) {
    const std::span<const textbox::OutputBox::Segment> segments = box.segments();
    fuzz::expect(segments.size() <= mostSegments, "the box grows with the listing",
                 std::to_string(segments.size()) + " segments");
    std::int64_t nextLine = 0;
    for (const textbox::OutputBox::Segment& segment : segments) {
        fuzz::expect(segment.firstLine == nextLine && segment.lineCount >= 1,
                     "segments leave a gap or overlap");
        // A run is pinned by its first level, from which its other levels follow; an award segment
        // must hold a single line.
        fuzz::expect(segment.isUndeterminedRun
                         ? segment.firstLevel == listing.levelAt(segment.firstLine)
                         : segment.lineCount == 1,
                     "a segment holds the wrong levels");
        nextLine += segment.lineCount;
    }
    fuzz::expect(nextLine == box.lineCount(), "segments do not add up to the line count");
}

struct AwardText {
    bool negative = false;
    long double magnitude = 0;
};

// The empty test is needed because a search in an empty view also finds no wrong character.
bool consistsOfDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Callers pass at most 15 checked digits, which fit 64 bits, so the result of from_chars needs no
// test.
long double digitsValue(std::string_view digits) {
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return static_cast<long double>(value);
}

// Plain digits below 10^15, else d[.ddd]E15 to E18 with at most 15 significant
// digits and no trailing zero; never "-0".
std::optional<AwardText> parseAwardText(std::string_view text) {
    AwardText award;
    award.negative = text.starts_with('-');
    if (award.negative) {
        text.remove_prefix(1);
    }
    constexpr std::size_t significantDigits = 15;
    const std::size_t exponentMark = text.find('E');
    if (exponentMark == std::string_view::npos) {
        // "0" passes, while "", "007" and "-0" are malformed.
        if (!consistsOfDigits(text) || text.size() > significantDigits ||
            (text.size() > 1 && text[0] == '0') || (award.negative && text == "0")) {
            return std::nullopt;
        }
        award.magnitude = digitsValue(text);
        return award;
    }
    const std::string_view exponent = text.substr(exponentMark + 1);
    std::string_view mantissa = text.substr(0, exponentMark);
    // Comparing as strings works because the length is fixed at two: between "15" and "18" the
    // first character must be 1 and the second 5 to 8.
    if (exponent.size() != 2 || exponent < "15" || exponent > "18" || mantissa.empty() ||
        mantissa[0] < '1' || mantissa[0] > '9') {
        return std::nullopt;
    }
    std::string digits(1, mantissa[0]);
    if (mantissa.size() > 1) {
        // Position 2 is valid here, as the mantissa has at least two characters. For "1." the
        // fraction is empty and fails the digit test before back() is reached.
        const std::string_view fraction = mantissa.substr(2);
        if (mantissa[1] != '.' || !consistsOfDigits(fraction) || fraction.back() == '0' ||
            fraction.size() + 1 > significantDigits) {
            return std::nullopt;
        }
        digits += fraction;
    }
    // The digits are read as a whole number, so the exponent loses one for each fraction digit:
    // "1.25E16" gives 125 and a power of 14. With at most 14 fraction digits and an exponent of 15
    // or more, the power is at least 1.
    const auto power =
        static_cast<int>(digitsValue(exponent)) - static_cast<int>(digits.size() - 1);
    award.magnitude = digitsValue(digits);
    for (int i = 0; i < power; ++i) {
        award.magnitude *= 10;
    }
    return award;
}

void checkAward(const Listing& listing, std::int64_t level, std::string_view text) {
    const std::string where = "level " + std::to_string(level) + ": " + std::string(text);
    const std::optional<AwardText> award = parseAwardText(text);
    fuzz::expect(award.has_value(), "malformed award", where);
    // An award rounded to zero carries no sign, so the sign rule applies to other magnitudes.
    if (award->magnitude != 0) {
        fuzz::expect(award->negative == ((listing.multiplier < 0) != (listing.divisor < 0)),
                     "award of the wrong sign", where);
    }
    // The absolute slack covers rounding to a whole number, the relative one the digits lost in
    // large awards. Bounds of 62.5 and 9000 thus accept about 61.5 to 9001.
    fuzz::expect(award->magnitude >=
                         listing.smallestMagnitude(level) * (1 - relativeSlack) - absoluteSlack &&
                     award->magnitude <=
                         listing.largestMagnitude(level) * (1 + relativeSlack) + absoluteSlack,
                 "award out of the possible span", where);
}

// The level comes from the index, not from the line, so a line that is correct in form but out of
// place fails on its label.
void checkLine(const Listing& listing, std::int64_t index, const std::string& line) {
    const std::int64_t level = listing.levelAt(index);
    const std::string label =
        level == firstListedLevel ? "Níveis 1-3: " : "Nível " + std::to_string(level) + ": ";
    if (!listing.isDetermined(level)) {
        fuzz::expect(line == label + "XP indeterminado", "wrong undetermined line", line);
        return;
    }
    constexpr std::string_view unit = " XP";
    // The strict size test leaves at least one character for the award and keeps the subtraction
    // below from wrapping.
    fuzz::expect(line.size() > label.size() + unit.size() && line.starts_with(label) &&
                     line.ends_with(unit),
                 "wrong award line", line);
    checkAward(
        listing, level,
        std::string_view(line).substr(label.size(), line.size() - label.size() - unit.size()));
}

// The seed depends on the input alone, so a replayed input picks the same samples and buffer size
// and fails the same way.
std::uint64_t hashOf(std::string_view input) {
    // FNV-1a
    return std::accumulate(input.begin(), input.end(), std::uint64_t{0xcbf29ce484222325},
                           [](std::uint64_t hash, char byte) {
                               // Without the cast a signed char of 128 or more would be
                               // sign-extended and change the upper bits of the hash.
                               return (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
                           });
}

// Advances the caller's state, so successive calls give different values; the arithmetic relies on
// unsigned wrapping.
std::uint64_t nextRandom(std::uint64_t& state) { // splitmix64
    std::uint64_t z = state += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
}

// The lines worth a look in a long listing: both ends, every award and its
// neighbours, the edges of every segment, the levels where the level gains a
// digit, and a few chosen by the input's hash.
std::set<std::int64_t> sampleLines(const Listing& listing, const textbox::OutputBox& box,
                                   std::uint64_t seed) {
    const std::int64_t lines = box.lineCount();
    // A set merges overlapping neighbourhoods, so a line is checked once, and in ascending order.
    std::set<std::int64_t> samples;
    const auto around = [&](std::int64_t index) {
        for (std::int64_t i = index - sampleRadius; i <= index + sampleRadius; ++i) {
            // Drops indexes outside the box, which lets the callers below pass levels that were
            // not listed without testing them first.
            if (i >= 0 && i < lines) {
                samples.insert(i);
            }
        }
    };
    if (lines <= wholeListingLimit) {
        for (std::int64_t i = 0; i < lines; ++i) {
            samples.insert(i);
        }
        return samples;
    }
    around(0);
    around(lines - 1);
    for (std::int64_t level = listing.challengeRating - determinedGap;
         level <= listing.challengeRating + determinedGap; ++level) {
        around(level - listing.firstLevel);
    }
    // checkSegments has already bounded the number of segments, so this adds few samples.
    for (const textbox::OutputBox::Segment& segment : box.segments()) {
        around(segment.firstLine);
        around(segment.firstLine + segment.lineCount - 1);
    }
    // With first level 3, level 10 is index 7, so indexes 5 to 9 cover levels 8 to 12 and the step
    // from one digit to two.
    for (std::int64_t power = 10; power <= listing.lastLevel; power *= 10) {
        around(power - listing.firstLevel);
    }
    for (std::int64_t i = 0; i < randomSamples; ++i) {
        // The modulus is above 4096 here, so it cannot be zero. seed is this function's own copy,
        // and advancing it leaves the caller's choice of buffer size unchanged.
        around(static_cast<std::int64_t>(nextRandom(seed) % static_cast<std::uint64_t>(lines)));
    }
    return samples;
}

// Lines [begin, end) as the front end writes them, through buffers of one size.
std::string streamed(const textbox::OutputBox& box, std::int64_t begin, std::int64_t end,
                     std::size_t bufferSize, std::size_t expectedSize) {
    // Allocated once for all inputs and sized by the last entry of streamBufferSizes, which must
    // therefore remain the largest.
    static std::vector<char> buffer(streamBufferSizes.back());
    // To the end of the box, the stream is asked the way the front end asks it.
    textbox::LineStream stream(box, begin, end == box.lineCount() ? -1 : end);
    std::string text;
    while (const std::size_t size = stream.read(std::span(buffer.data(), bufferSize))) {
        fuzz::expect(size <= bufferSize, "the stream overran its buffer");
        text.append(buffer.data(), size);
        // Checked on each read, so a stream that does not end fails here instead of filling
        // memory.
        fuzz::expect(text.size() <= expectedSize, "the stream writes too much",
                     "lines " + std::to_string(begin) + " to " + std::to_string(end));
    }
    // After the read that returned 0, one more must return 0 as well.
    fuzz::expect(stream.atEnd() && stream.read(std::span(buffer.data(), bufferSize)) == 0,
                 "the stream does not stay at its end");
    return text;
}

// Builds the expected text from line(), with a line break after the last line too, so both ways of
// reading the box are held against each other.
void checkStreamed(const textbox::OutputBox& box, std::int64_t begin, std::int64_t end,
                   std::size_t bufferSize) {
    std::string expected;
    for (std::int64_t i = begin; i < end; ++i) {
        expected += box.line(i);
        expected += '\n';
    }
    fuzz::expect(streamed(box, begin, end, bufferSize, expected.size()) == expected,
                 "streamed text differs from the lines",
                 "lines " + std::to_string(begin) + " to " + std::to_string(end) + ", buffer " +
                     std::to_string(bufferSize));
}

void checkLines(const Listing& listing, const textbox::OutputBox& box, std::uint64_t seed) {
    const std::set<std::int64_t> samples = sampleLines(listing, box, seed);
    for (const std::int64_t index : samples) {
        checkLine(listing, index, box.line(index));
    }
    // One size is tried per input; the corpus as a whole spreads over the others.
    const std::size_t bufferSize = streamBufferSizes[seed % streamBufferSizes.size()];
    const std::int64_t lines = box.lineCount();
    if (lines <= wholeListingLimit) {
        checkStreamed(box, 0, lines, bufferSize);
        return;
    }
    // A long box is streamed in windows of up to four lines from each sample, cut at the end of
    // the box. This tests starts in the middle of a run and across segment edges without writing
    // out the whole listing.
    for (const std::int64_t index : samples) {
        checkStreamed(box, index, std::min(lines, index + streamWindow), bufferSize);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::array<std::string, fieldCount> texts =
        fuzz::inputLines<fieldCount>(input, {"1", "1", "1", "1", "1"});
    // A box that already holds a line, as a second press of the button finds
    // it: the listing must clear it first.
    textbox::OutputBox box;
    box.append("stale");
    const Result result = runListing(texts, box);

    std::array<std::int32_t, fieldCount> values{};
    // Fields are tested in the order the core reads them, so the first bad one decides the message
    // and the function ends there.
    for (std::size_t field = 0; field < fieldCount; ++field) {
        const std::optional<std::int32_t> value = fuzz::referenceFieldValue(texts[field]);
        if (!value) {
            // Fields after the first bad one are never read.
            fuzz::expect(result.outcome == Outcome::convertError &&
                             result.message ==
                                 "'" + texts[field] + "' is not a valid integer value",
                         "the first invalid text is not the one reported", result.message);
            fuzz::expect(box.lineCount() == 0, "lines listed despite an invalid text");
            return 0;
        }
        values[field] = *value;
    }
    const Listing listing = listingOf(values);
    // checkStop goes first because the other two take the line count as given, and checkSegments
    // precedes checkLines because the sampling walks the segments.
    checkStop(listing, result, box);
    checkSegments(listing, box);
    checkLines(listing, box, hashOf(input));
    return 0;
}
