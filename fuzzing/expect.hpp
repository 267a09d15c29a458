#pragma once

#include <string_view>

namespace fuzz {

// A broken invariant ends the process with a message: libFuzzer then keeps the
// input as a crash, and the corpus replay test fails on it.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

inline void expect(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
        fail(what, detail);
    }
}

} // namespace fuzz
