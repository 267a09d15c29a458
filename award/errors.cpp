#include "award/errors.hpp"

#include <new>

namespace award {

namespace {

// Plain appends: the user's text must never act as a format string. (Also
// keeps GCC 12's -Wrestrict false positive on "'" + std::string out of
// optimised builds.)
std::string convertErrorMessage(std::string_view fieldText) {
    constexpr std::string_view tail = "' is not a valid integer value";
    std::string message;
    message.reserve(fieldText.size() + tail.size() + 1);
    return message.append(1, '\'').append(fieldText).append(tail);
}

} // namespace

EConvertError::EConvertError(std::string_view fieldText)
    : Exception(convertErrorMessage(fieldText)) {}

std::string_view currentExceptionMessage() noexcept {
    try {
        // cppcheck-suppress rethrowNoCurrentException ; callers are in a catch block
        throw;
    } catch (const Exception& error) {
        return error.message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "Unknown error";
    }
}

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Compared as an unsigned byte, so the last byte of a UTF-8 accented letter
    // (always >= 0x80) counts as greater, as accented letters do.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

} // namespace award
