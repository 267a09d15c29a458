#include "award/encounter.hpp"
#include "award/encounter_level.hpp"
#include "award/root_two_sum.hpp"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using award::BigInteger;
using award::FoeRow;
// Far more digits than any sum here has: 2·log2 of it is off by less than
// 10^-100, so it decides a rounding unless the value is that close to a half.
using Precise = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<120>>;

const Precise squareRootOfTwo = boost::multiprecision::sqrt(Precise(2));
const Precise logTwo = boost::multiprecision::log(Precise(2));

Precise preciseTwiceLog2(const award::RootTwoSum& sum) {
    const Precise value =
        (Precise(sum.whole) + Precise(sum.rootTwo) * squareRootOfTwo) / Precise(sum.denominator);
    return 2 * boost::multiprecision::log(value) / logTwo;
}

struct PreciseRounding {
    std::int64_t rounded;
    Precise distanceFromHalf; // how far scale x value lies from the nearest half
};

PreciseRounding preciseRounding(const award::RootTwoSum& sum, std::int32_t scale) {
    const Precise scaled = preciseTwiceLog2(sum) * scale;
    const Precise rounded = boost::multiprecision::floor(scaled + Precise(0.5));
    return {rounded.convert_to<std::int64_t>(),
            boost::multiprecision::abs(scaled - boost::multiprecision::floor(scaled) - 0.5)};
}

// The sum the rows of `rows` weigh, as encounterLevel weighs them.
award::RootTwoSum weightOf(const std::vector<FoeRow>& rows) {
    award::RootTwoSum sum;
    for (const FoeRow& row : rows) {
        const BigInteger weight = BigInteger(row.quantity)
                                  << static_cast<unsigned>(row.challengeRating / 2);
        (row.challengeRating % 2 == 0 ? sum.whole : sum.rootTwo) += weight;
    }
    return sum;
}

// The foe rows weighing exactly 2·whole + rootTwo·√2: whole in rows of rating
// 2 (weight 2) and 62 (2^31), rootTwo in rows of rating 1 (√2) and 61
// (2^30·√2), 30 bits a row.
std::vector<FoeRow> rowsWeighing(std::uint64_t whole, std::uint64_t rootTwo) {
    constexpr std::uint64_t chunk = std::uint64_t{1} << 30;
    std::vector<FoeRow> rows;
    const auto add = [&](std::uint64_t quantity, std::int32_t rating) {
        if (quantity != 0) {
            rows.push_back({.quantity = static_cast<std::int32_t>(quantity),
                            .challengeRating = rating,
                            .numerator = 1,
                            .denominator = 1});
        }
    };
    add(whole % chunk, 2);
    add(whole / chunk, 62);
    add(rootTwo % chunk, 1);
    add(rootTwo / chunk, 61);
    return rows;
}

// Sums just beside 2^(m/4) for odd m, where 2·log2 lies within about 2^-55
// of the half m/2: closer than a double can tell, so only an exact decision
// rounds them right.
std::vector<FoeRow> rowsNearHalf(std::mt19937_64& random, std::int64_t m) {
    const Precise target = boost::multiprecision::pow(Precise(2), Precise(m) / 4);
    std::uniform_int_distribution<std::uint64_t> share(1, std::uint64_t{1} << 56);
    const std::uint64_t rootTwoPart = share(random);
    const Precise rest = (target - Precise(rootTwoPart) * squareRootOfTwo) / 2;
    const auto whole = boost::multiprecision::round(rest).convert_to<std::uint64_t>();
    return rowsWeighing(whole, rootTwoPart);
}

TEST(EncounterLevelRounding, AgreesWithAPreciseLogarithmFarFromHalves) {
    std::mt19937_64 random(29);
    std::uniform_int_distribution<std::int32_t> rating(1, 100);
    std::uniform_int_distribution<std::int32_t> quantity(1, 2147483647);
    std::uniform_int_distribution<std::int32_t> rowCount(1, 6);
    for (int trial = 0; trial < 1000; ++trial) {
        std::vector<FoeRow> rows;
        for (int i = rowCount(random); i > 0; --i) {
            rows.push_back(
                {.quantity = trial % 2 == 0 ? quantity(random) % 12 + 1 : quantity(random),
                 .challengeRating = rating(random),
                 .numerator = 1,
                 .denominator = 1});
        }
        const award::LevelValue value = award::encounterLevel(rows);
        const award::RootTwoSum sum = weightOf(rows);
        for (const auto& [scale, got] :
             {std::pair{1, value.rounded}, std::pair{10, value.tenths}}) {
            const PreciseRounding expected = preciseRounding(sum, scale);
            ASSERT_GT(expected.distanceFromHalf, Precise(1e-90)) << "trial " << trial;
            EXPECT_EQ(got, expected.rounded) << "trial " << trial << ", scale " << scale;
        }
    }
}

TEST(EncounterLevelRounding, DecidesExactlyWhereADoubleCannot) {
    std::mt19937_64 random(2029);
    std::uniform_int_distribution<std::int64_t> halfNumber(58, 60);
    int doubleWasWrong = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const std::int64_t m = 4 * halfNumber(random) + 1 + 2 * (trial % 2); // odd
        const std::vector<FoeRow> rows = rowsNearHalf(random, m);
        const award::RootTwoSum sum = weightOf(rows);
        const PreciseRounding expected = preciseRounding(sum, 1);
        ASSERT_LT(expected.distanceFromHalf, Precise(1e-12)) << "trial " << trial;
        ASSERT_GT(expected.distanceFromHalf, Precise(1e-90)) << "trial " << trial;
        EXPECT_EQ(award::encounterLevel(rows).rounded, expected.rounded) << "trial " << trial;
        const auto byDouble =
            static_cast<std::int64_t>(std::floor(award::approximateTwiceLog2(sum) + 0.5));
        doubleWasWrong += byDouble != expected.rounded ? 1 : 0;
    }
    // The cases reach past what a double decides; otherwise this proves nothing.
    EXPECT_GT(doubleWasWrong, 0);
}

TEST(PartyLevelRounding, AgreesWithAPreciseLogarithm) {
    std::mt19937_64 random(4);
    std::uniform_int_distribution<std::int32_t> level(1, 100);
    std::uniform_int_distribution<std::size_t> size(1, 40);
    for (int trial = 0; trial < 1000; ++trial) {
        std::vector<std::int32_t> party(size(random));
        for (std::int32_t& member : party) {
            member = level(random);
        }
        award::RootTwoSum sum;
        for (const std::int32_t member : party) {
            BigInteger weight = 0;
            boost::multiprecision::bit_set(weight, static_cast<unsigned>(member / 2));
            (member % 2 == 0 ? sum.whole : sum.rootTwo) += weight;
        }
        const award::LevelValue value = award::partyLevel(party);
        EXPECT_EQ(value.rounded, preciseRounding(sum, 1).rounded - 4) << "trial " << trial;
        EXPECT_EQ(value.tenths, preciseRounding(sum, 10).rounded - 40) << "trial " << trial;
    }
}

} // namespace
