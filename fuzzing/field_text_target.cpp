// Fuzz target: any bytes as one field text. The core's conversion must agree
// with the reference on validity and value, and reject with exactly the
// conversion error and its message.

#include "award/errors.hpp"
#include "award/field_text.hpp"
#include "fuzzing/expect.hpp"
#include "fuzzing/reference_field_text.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = fuzz::referenceFieldValue(text);
    try {
        const std::int32_t value = award::fieldTextToInt(text);
        fuzz::expect(expected.has_value(), "an invalid text was converted",
                     "to " + std::to_string(value));
        fuzz::expect(value == *expected, "wrong value",
                     std::to_string(value) + " instead of " + std::to_string(*expected));
    } catch (const award::EConvertError& error) {
        fuzz::expect(!expected.has_value(), "a valid text was rejected",
                     "it is " + std::to_string(expected.value_or(0)));
        fuzz::expect(error.message() == "'" + text + "' is not a valid integer value",
                     "wrong conversion message", error.message());
    }
    return 0;
}
