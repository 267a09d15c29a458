#pragma once

#include <cstdint>

namespace award {

// Scales a whole award by divisor and multiplier exactly as an x87 FPU with a
// 64-bit significand does it: the quotient and the product rounded to 64
// significant bits, the product stored as a double, that double rounded to an
// integer with ties to even. Emulated with integers so that every platform
// gives the same answer.
//
// Throws EZeroDivide for a zero divisor (EInvalidOp for 0 / 0) and EInvalidOp
// when the result does not fit a signed 64-bit integer.
std::int64_t scaleAward(std::int64_t award, std::int32_t divisor, std::int32_t multiplier);

} // namespace award
