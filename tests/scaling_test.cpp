#include "award/errors.hpp"
#include "award/scaling.hpp"
#include "param_name.hpp"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <variant>

namespace {

enum class Fault { zeroDivide, invalidOp };
using Outcome = std::variant<std::int64_t, Fault>;

Outcome scale(std::int64_t award, std::int32_t divisor, std::int32_t multiplier) {
    try {
        return award::scaleAward(award, divisor, multiplier);
    } catch (const award::EZeroDivide&) {
        return Fault::zeroDivide;
    } catch (const award::EInvalidOp&) {
        return Fault::invalidOp;
    }
}

struct ScaleCase {
    const char* name;
    std::int64_t award;
    std::int32_t divisor;
    std::int32_t multiplier;
    Outcome expected;
};

class Scaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(Scaling, MatchesExtendedPrecision) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(scale(c.award, c.divisor, c.multiplier), c.expected);
}

constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, Scaling,
    testing::Values(ScaleCase{"Identity", 263, 1, 1, std::int64_t{263}},
                    ScaleCase{"TieToEven", 900, 8, 1, std::int64_t{112}},
                    ScaleCase{"TieToEvenUp", 300, 8, 1, std::int64_t{38}},
                    ScaleCase{"NegativeTie", 900, -8, 1, std::int64_t{-112}},
                    ScaleCase{"Repeating", 300, 7, 1, std::int64_t{43}},
                    // Plain doubles round these the wrong way.
                    ScaleCase{"ExactHalfAfterDivision", 225, 14, 7, std::int64_t{112}},
                    ScaleCase{"HalfAbove", 338, 20, 15, std::int64_t{254}},
                    ScaleCase{"HalfBelow", 75, 18, 15, std::int64_t{62}},
                    // Past its 64 kept bits the quotient reads 1 and then 30
                    // zero bits, all the integer division computes, and its
                    // last kept bit is even: a tie by every bit at hand, which
                    // only the nonzero remainder rounds up. Thirty zero bits in
                    // a row need a divisor above 2^30. An x87 unit gives the same.
                    ScaleCase{"RemainderBreaksQuotientTie", 146'762'889'900, 1'621'498'399,
                              1'083'275'140, std::int64_t{98'047'947'628}},
                    // The product lies just below the midpoint of two doubles;
                    // its rounding to 64 bits lands on the midpoint, which then
                    // goes to the even double above, as on an x87 unit. Rounded
                    // straight to a double it would give 2140600735243631872.
                    ScaleCase{"ProductRoundedTwice", 5'540'541'800, 3, 1'159'056'720,
                              std::int64_t{2'140'600'735'243'632'128}},
                    ScaleCase{"ZeroMultiplier", 1600, 3, 0, std::int64_t{0}},
                    ScaleCase{"NegativeZero", 1600, -3, 0, std::int64_t{0}},
                    ScaleCase{"TinyQuotient", 75, int32Min, 1, std::int64_t{0}},
                    ScaleCase{"NearHalfQuotient", 1, 2, 1, std::int64_t{0}},
                    ScaleCase{"MinDivisor", 3600, int32Min, int32Min, std::int64_t{3600}},
                    ScaleCase{"ScientificRange", 3'600'000'000'000, 1, 2000,
                              std::int64_t{7'200'000'000'000'000}},
                    ScaleCase{"LargestNegative", 3'600'000'000'000, 1, -2562047,
                              std::int64_t{-9'223'369'200'000'000'000}},
                    ScaleCase{"TooLarge", 3'600'000'000'000, 1, 2562048, Fault::invalidOp},
                    ScaleCase{"FarTooLarge", 7'730'941'132'800, 1, int32Min, Fault::invalidOp},
                    ScaleCase{"ZeroDivide", 300, 0, 1, Fault::zeroDivide},
                    ScaleCase{"ZeroDivideNoMultiplier", 300, 0, 0, Fault::zeroDivide},
                    ScaleCase{"ZeroByZero", 0, 0, 1, Fault::invalidOp}),
    ParamName{});

// The x87 unit computes in the same format natively; it is an independent
// oracle for the integer emulation. Elsewhere long double is another format
// and the oracle would be wrong, not independent.
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
constexpr bool x87LongDouble = true;
#else
constexpr bool x87LongDouble = false;
#endif

Outcome hardware(std::int64_t award, std::int32_t divisor, std::int32_t multiplier) {
    if (divisor == 0) {
        return award == 0 ? Fault::invalidOp : Fault::zeroDivide;
    }
    volatile long double quotient = static_cast<long double>(award) / divisor;
    volatile long double product = quotient * multiplier;
    const volatile double stored = static_cast<double>(product);
    const double rounded = std::nearbyint(stored);
    if (!(rounded >= -0x1p63 && rounded < 0x1p63)) {
        return Fault::invalidOp;
    }
    return static_cast<std::int64_t>(rounded);
}

TEST(ScalingDifferential, AgreesWithX87OnRandomInputs) {
    if (!x87LongDouble) {
        GTEST_SKIP() << "long double is not the x87 80-bit format on this platform";
    }
    std::mt19937_64 random(20261216);
    const double factors[] = {25,  37.5, 56.25, 75,   100,  150, 200, 300,  450, 600,
                              900, 1200, 1800,  2400, 3600, 400, 800, 1600, 3200};
    std::uniform_int_distribution<std::int32_t> anyInt32(std::numeric_limits<std::int32_t>::min(),
                                                         std::numeric_limits<std::int32_t>::max());
    std::uniform_int_distribution<std::int32_t> smallInt(-1000, 1000);
    std::uniform_int_distribution<int> pick(0, 18);
    std::uniform_int_distribution<int> shape(0, 3);

    const auto level = [&] {
        switch (shape(random)) {
        case 0:
            return std::int32_t{std::uniform_int_distribution<std::int32_t>(3, 40)(random)};
        case 1:
            return std::int32_t{std::uniform_int_distribution<std::int32_t>(3, 1 << 20)(random)};
        default:
            return std::uniform_int_distribution<std::int32_t>(
                3, std::numeric_limits<std::int32_t>::max())(random);
        }
    };
    const auto scaleValue = [&] {
        return shape(random) == 0 ? smallInt(random) : anyInt32(random);
    };

    long mismatches = 0;
    long nearLimits = 0;
    for (int i = 0; i < 2'000'000; ++i) {
        const auto award =
            static_cast<std::int64_t>(std::floor(level() * factors[pick(random)] + 0.5));
        const std::int32_t divisor = scaleValue();
        std::int32_t multiplier = scaleValue();
        if (i % 2 == 0 && divisor != 0) {
            // Aim at results near 2^52 and 2^63, where the roundings differ most.
            const double target = (i % 8 == 0 ? 0x1p52 : 0x1p63) * (1 + smallInt(random) * 1e-6);
            const double wanted = target * divisor / static_cast<double>(award);
            if (std::abs(wanted) < 0x1p31) {
                multiplier = static_cast<std::int32_t>(wanted);
                ++nearLimits;
            }
        }
        if (scale(award, divisor, multiplier) != hardware(award, divisor, multiplier)) {
            if (++mismatches <= 10) {
                ADD_FAILURE() << award << " / " << divisor << " * " << multiplier;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(nearLimits, 40'000);
}

} // namespace
