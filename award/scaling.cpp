#include "award/scaling.hpp"

#include "award/errors.hpp"

#include <bit>
#include <limits>

namespace award {
namespace {

// 128 bits hold every exact intermediate: an award below 2^45 shifted for the
// division, and a 64-bit significand times a 32-bit multiplier.
__extension__ using Wide = unsigned __int128;

constexpr int extendedSignificandBits = 64;
constexpr int doubleSignificandBits = 53;

int bitWidth(Wide value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0) {
        return 64 + static_cast<int>(std::bit_width(high));
    }
    return static_cast<int>(std::bit_width(static_cast<std::uint64_t>(value)));
}

// A non-negative binary floating-point value: significand * 2^exponent.
struct Binary {
    Wide significand = 0;
    int exponent = 0;
};

// Rounds to `bits` significant bits, to nearest with ties to even. `inexact`
// says that the true value lies slightly above `value` (a division remainder),
// which turns an apparent tie into a round-up.
Binary roundToBits(Binary value, int bits, bool inexact = false) {
    const int width = bitWidth(value.significand);
    if (width <= bits) {
        return value;
    }
    const int dropped = width - bits;
    const Wide droppedMask = (Wide{1} << dropped) - 1;
    const Wide half = Wide{1} << (dropped - 1);
    const Wide rest = value.significand & droppedMask;
    Wide kept = value.significand >> dropped;
    const bool roundUp = rest > half || (rest == half && (inexact || (kept & 1) != 0));
    int exponent = value.exponent + dropped;
    if (roundUp) {
        ++kept;
        if (bitWidth(kept) > bits) {
            kept >>= 1;
            ++exponent;
        }
    }
    return {kept, exponent};
}

// Rounds to an integer with ties to even. False when the magnitude reaches
// beyond 2^64, which no signed 64-bit integer holds either.
bool roundToInteger(Binary value, Wide& result) {
    if (value.exponent >= 0) {
        if (bitWidth(value.significand) + value.exponent > 64) {
            return false;
        }
        result = value.significand << value.exponent;
        return true;
    }
    const int shift = -value.exponent;
    if (shift >= 127) {
        result = 0; // far below one half
        return true;
    }
    const Wide half = Wide{1} << (shift - 1);
    const Wide rest = value.significand & ((Wide{1} << shift) - 1);
    result = value.significand >> shift;
    if (rest > half || (rest == half && (result & 1) != 0)) {
        ++result;
    }
    return true;
}

} // namespace

std::int64_t scaleAward(std::int64_t award, std::int32_t divisor, std::int32_t multiplier) {
    if (divisor == 0) {
        // The FPU reports 0 / 0 as an invalid operation, anything else / 0 as
        // a division by zero.
        if (award == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    if (award == 0 || multiplier == 0) {
        return 0;
    }
    const bool negative = ((award < 0) != (divisor < 0)) != (multiplier < 0);
    const Wide awardMagnitude = award < 0 ? Wide(-static_cast<Wide>(award)) : Wide(award);
    const Wide divisorMagnitude =
        divisor < 0 ? Wide(-static_cast<std::int64_t>(divisor)) : Wide(divisor);
    const Wide multiplierMagnitude =
        multiplier < 0 ? Wide(-static_cast<std::int64_t>(multiplier)) : Wide(multiplier);

    // Quotient to 64 significant bits: scale the dividend up so the integer
    // quotient carries far more bits than kept, and let the remainder decide ties.
    const int shift = 126 - bitWidth(awardMagnitude);
    const Wide dividend = awardMagnitude << shift;
    const Binary quotient = roundToBits({dividend / divisorMagnitude, -shift},
                                        extendedSignificandBits, dividend % divisorMagnitude != 0);

    // Product to 64 significant bits, then stored as a double: two roundings,
    // as the hardware does them.
    const Binary product = roundToBits(
        {quotient.significand * multiplierMagnitude, quotient.exponent}, extendedSignificandBits);
    const Binary stored = roundToBits(product, doubleSignificandBits);

    Wide magnitude = 0;
    const Wide limit = Wide{1} << 63; // |INT64_MIN|; INT64_MAX is one less
    if (!roundToInteger(stored, magnitude) || magnitude > limit ||
        (!negative && magnitude == limit)) {
        throw EInvalidOp();
    }
    if (negative) {
        return static_cast<std::int64_t>(-static_cast<std::uint64_t>(magnitude));
    }
    return static_cast<std::int64_t>(magnitude);
}

} // namespace award
