// Prints the award line of a fixed pseudo-random set of inputs, one per line,
// so that two builds of the core (x86-64 natively, aarch64 under qemu) can be
// compared byte for byte. The set is drawn with integer arithmetic only, so
// every platform draws the same one; a summary of what it covered goes to
// standard error.
//
//     award_lines [COUNT]      COUNT inputs, 1000000 by default

#include "award/award_text.hpp"
#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "award/level_award.hpp"
#include "textbox/level_line_text.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

__extension__ using Int128 = __int128;

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

// splitmix64: the same sequence everywhere, unlike the standard distributions,
// whose algorithms each library chooses.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }

    // The slight modulo bias does not matter for a test set.
    std::int32_t between(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(next() % span));
    }

    std::int32_t anyInt32() { return static_cast<std::int32_t>(next() >> 32); }

private:
    std::uint64_t state_;
};

std::int32_t drawLevel(Random& random) {
    switch (random.between(0, 3)) {
    case 0:
        return random.between(3, 40);
    case 1:
        return random.between(3, 1 << 20);
    case 2:
        return int32Max - random.between(0, 20);
    default:
        return random.between(3, int32Max);
    }
}

// Mostly within the determined gap of the level, a little beyond it, the
// low-rating rule, or anything at all.
std::int32_t drawChallengeRating(Random& random, std::int32_t level) {
    switch (random.between(0, 7)) {
    case 0:
        return 1;
    case 1:
        return random.anyInt32();
    default: {
        const std::int64_t challengeRating = std::int64_t{level} + random.between(-9, 9);
        return static_cast<std::int32_t>(challengeRating > int32Max ? int32Max : challengeRating);
    }
    }
}

std::int32_t drawScale(Random& random) {
    static constexpr std::array<std::int32_t, 5> edges{0, 1, -1, int32Min, int32Max};
    switch (random.between(0, 7)) {
    case 0:
        return random.between(-1000, 1000);
    case 1:
        return edges[static_cast<std::size_t>(random.between(0, edges.size() - 1))];
    default:
        return random.anyInt32();
    }
}

// The magnitudes where the roundings part ways or the text changes form:
// the last integers a double holds exactly, the end of the 64-bit range,
// and the start of the scientific form with 15 and with 18 digits.
constexpr std::array<std::int64_t, 5> targets{std::int64_t{1} << 52, std::int64_t{1} << 53,
                                              std::numeric_limits<std::int64_t>::max(),
                                              1'000'000'000'000'000, 1'000'000'000'000'000'000};

// Divisor and multiplier that bring the award of a determined level to a few
// steps either side of one of the targets, when 32 bits allow it.
std::optional<award::AwardInputs> aimed(Random& random, award::AwardInputs inputs) {
    const std::optional<std::int64_t> base =
        award::levelAward({.level = inputs.level, .challengeRating = inputs.challengeRating});
    if (!base) {
        return std::nullopt;
    }
    const Int128 target = targets[static_cast<std::size_t>(random.between(0, targets.size() - 1))];
    const Int128 widestDivisor = Int128{int32Max} * *base / target;
    if (widestDivisor < 1) {
        return std::nullopt;
    }
    const std::int64_t limit =
        widestDivisor > int32Max ? int32Max : static_cast<std::int64_t>(widestDivisor);
    const std::int32_t divisor = random.between(1, limit);
    const Int128 multiplier = target * divisor / *base + random.between(-2, 2);
    if (multiplier > int32Max) {
        return std::nullopt;
    }
    const bool negative = random.between(0, 1) == 1;
    inputs.divisor = negative ? -divisor : divisor;
    inputs.multiplier = static_cast<std::int32_t>(multiplier);
    return inputs;
}

award::AwardInputs drawInputs(Random& random) {
    award::AwardInputs inputs;
    inputs.level = drawLevel(random);
    inputs.challengeRating = drawChallengeRating(random, inputs.level);
    inputs.divisor = drawScale(random);
    inputs.multiplier = drawScale(random);
    if (random.between(0, 1) == 1) {
        if (const std::optional<award::AwardInputs> near = aimed(random, inputs)) {
            return *near;
        }
    }
    return inputs;
}

struct Coverage {
    long determined = 0;
    long undetermined = 0;
    long errors = 0;
    long from1e15 = 0;
    long from1e18 = 0;
    std::array<long, 3> nearPowerOfTwo{}; // 2^52, 2^53, 2^63

    void count(std::int64_t award) {
        ++determined;
        const std::uint64_t size =
            award < 0 ? 0 - static_cast<std::uint64_t>(award) : static_cast<std::uint64_t>(award);
        from1e15 += size >= 1'000'000'000'000'000 ? 1 : 0;
        from1e18 += size >= 1'000'000'000'000'000'000 ? 1 : 0;
        constexpr std::array<int, 3> exponents{52, 53, 63};
        for (std::size_t i = 0; i < exponents.size(); ++i) {
            // Within one part in 2^20 of the power.
            const std::uint64_t power = std::uint64_t{1} << exponents[i];
            const std::uint64_t distance = size > power ? size - power : power - size;
            nearPowerOfTwo[i] += distance <= power >> 20 ? 1 : 0;
        }
    }
};

std::string awardLine(const award::AwardInputs& inputs, const award::DecimalSeparator& separator,
                      Coverage& coverage) {
    try {
        const std::optional<std::int64_t> award = award::levelAward(inputs);
        if (!award) {
            ++coverage.undetermined;
            return textbox::undeterminedLine(inputs.level);
        }
        coverage.count(*award);
        return textbox::determinedLine(inputs.level, award::awardText(*award, separator.text()));
    } catch (const award::Exception& error) {
        ++coverage.errors;
        return error.message();
    }
}

std::optional<long> parseCount(int argc, char** argv) {
    if (argc == 1) {
        return 1'000'000;
    }
    const std::string_view text = argc == 2 ? argv[1] : "";
    long count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (error != std::errc{} || end != text.data() + text.size() || count < 0) {
        return std::nullopt;
    }
    return count;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<long> count = parseCount(argc, argv);
    if (!count) {
        std::fputs("usage: award_lines [COUNT]\n", stderr);
        return 2;
    }
    Random random(20261216);
    const award::DecimalSeparator point;
    const award::DecimalSeparator comma(",");
    Coverage coverage;
    std::string out;
    for (long i = 0; i < *count; ++i) {
        const award::AwardInputs inputs = drawInputs(random);
        // Both separators, so the scientific form shows each.
        const award::DecimalSeparator& separator = i % 2 == 0 ? point : comma;
        out += std::to_string(inputs.level) + ' ' + std::to_string(inputs.challengeRating) + ' ' +
               std::to_string(inputs.divisor) + ' ' + std::to_string(inputs.multiplier) + '\t' +
               awardLine(inputs, separator, coverage) + '\n';
        if (out.size() >= 1 << 16 || i + 1 == *count) {
            if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) {
                std::perror("award_lines");
                return 1;
            }
            out.clear();
        }
    }
    std::fprintf(stderr,
                 "%ld inputs: %ld determined, %ld undetermined, %ld errors; %ld from 10^15, "
                 "%ld from 10^18; near 2^52: %ld, 2^53: %ld, 2^63: %ld\n",
                 *count, coverage.determined, coverage.undetermined, coverage.errors,
                 coverage.from1e15, coverage.from1e18, coverage.nearPowerOfTwo[0],
                 coverage.nearPowerOfTwo[1], coverage.nearPowerOfTwo[2]);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
