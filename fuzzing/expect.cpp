/*
 * Prints a broken invariant to stderr, with lengths given since string views need no terminating
 * null, then aborts.
 */
#include "fuzzing/expect.hpp"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void fail(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

} // namespace fuzz
