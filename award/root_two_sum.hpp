#pragma once

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>

namespace award {

using BigInteger = boost::multiprecision::cpp_int;

// A positive sum of weights, (whole + rootTwo x √2) / denominator. Every
// weight of a rating or a level (2^(x/2), or x·√2 below rating 1) has this
// form, so a sum of any number of them is held exactly, and so is any power
// of it: deciding where it lies never meets floating-point error.
struct RootTwoSum {
    BigInteger whole;
    BigInteger rootTwo;
    BigInteger denominator = 1;
};

// 2·log2(sum) to the nearest 1/scale, halves up, as a count of 1/scale
// (scale 10: 62 stands for 6.2). A double estimates it and exact comparisons
// of sum^(4·scale) with powers of two decide it, so the answer is the same on
// every machine however close to a half the value lies. `sum` is positive and
// 1 <= scale <= 100.
std::int64_t roundedTwiceLog2(const RootTwoSum& sum, std::int32_t scale);

// The same value as a double, for estimates and tests.
double approximateTwiceLog2(const RootTwoSum& sum);

} // namespace award
