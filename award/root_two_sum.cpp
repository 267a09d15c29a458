#include "award/root_two_sum.hpp"

#include <cmath>
#include <numbers>

namespace award {
namespace {

// a + b√2 with whole a and b.
struct WholeSurd {
    BigInteger a;
    BigInteger b;
};

WholeSurd times(const WholeSurd& x, const WholeSurd& y) {
    return {x.a * y.a + 2 * x.b * y.b, x.a * y.b + x.b * y.a};
}

WholeSurd power(WholeSurd base, std::uint32_t exponent) {
    WholeSurd result{1, 0};
    while (exponent != 0) {
        if ((exponent & 1U) != 0) {
            result = times(result, base);
        }
        exponent >>= 1U;
        if (exponent != 0) {
            base = times(base, base);
        }
    }
    return result;
}

// The sign of a + b√2: √2 is irrational, so it is zero only when both are.
int signOf(const WholeSurd& x) {
    const int a = x.a.sign();
    const int b = x.b.sign();
    if (a >= 0 && b >= 0) {
        return a + b > 0 ? 1 : 0;
    }
    if (a <= 0 && b <= 0) {
        return -1;
    }
    // Opposite signs: the larger of a² and 2b² wins.
    return x.a * x.a > 2 * x.b * x.b ? a : b;
}

// Whether numerator / denominator >= 2^exponent, the left side given as the
// power of a sum and the power of its denominator.
bool atLeastPowerOfTwo(const WholeSurd& numerator, const BigInteger& denominator,
                       std::int64_t exponent) {
    if (exponent >= 0) {
        const BigInteger bound = denominator << static_cast<std::size_t>(exponent);
        return signOf({numerator.a - bound, numerator.b}) >= 0;
    }
    const auto shift = static_cast<std::size_t>(-exponent);
    return signOf({(numerator.a << shift) - denominator, numerator.b << shift}) >= 0;
}

} // namespace

double approximateTwiceLog2(const RootTwoSum& sum) {
    const double value =
        sum.whole.convert_to<double>() + sum.rootTwo.convert_to<double>() * std::numbers::sqrt2;
    return 2 * (std::log2(value) - std::log2(sum.denominator.convert_to<double>()));
}

std::int64_t roundedTwiceLog2(const RootTwoSum& sum, std::int32_t scale) {
    // scale·2·log2(s) >= m - 1/2 exactly when s^(4·scale) >= 2^(2m - 1). Such a
    // power of two is never s^(4·scale) itself (its 4·scale-th root, an odd
    // power of 2^(1/(4·scale)), is not of the form a + b√2), so a value is
    // never exactly on a half and halves up needs no tie rule here.
    const auto exponent = static_cast<std::uint32_t>(4 * scale);
    const WholeSurd raised = power({sum.whole, sum.rootTwo}, exponent);
    const BigInteger denominator = boost::multiprecision::pow(sum.denominator, exponent);
    const auto atLeastHalfBelow = [&](std::int64_t m) {
        return atLeastPowerOfTwo(raised, denominator, 2 * m - 1);
    };
    auto rounded = static_cast<std::int64_t>(std::floor(approximateTwiceLog2(sum) * scale + 0.5));
    while (!atLeastHalfBelow(rounded)) {
        --rounded;
    }
    while (atLeastHalfBelow(rounded + 1)) {
        ++rounded;
    }
    return rounded;
}

} // namespace award
