#pragma once

#include <cstdint>
#include <optional>

namespace award {

// What one level's award depends on, named so that no two of the four
// integers can change places unnoticed at a call site.
struct AwardInputs {
    std::int32_t level = 0;
    std::int32_t challengeRating = 0;
    std::int32_t divisor = 1;
    std::int32_t multiplier = 1;
};

// A level against a rating, named so that the two cannot change places
// unnoticed at a call site.
struct RatedLevel {
    std::int32_t level = 0;
    std::int32_t challengeRating = 0;
};

// The award for one character of `level` against one opponent of
// `challengeRating` before any scaling: the table's factor times the level
// (or the low-rating rule's flat 300), halves rounded up; nullopt where the
// table has no entry. Positive for every level from 3 up.
std::optional<std::int64_t> rawAward(RatedLevel rated);

// The award for one character of `level` against one opponent of
// `challengeRating`, scaled by divisor and multiplier; nullopt where the award
// table has no entry. Throws EZeroDivide / EInvalidOp (see scaleAward).
std::optional<std::int64_t> levelAward(const AwardInputs& inputs);

} // namespace award
