#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace award {

// Every failure the program reports derives from Exception and carries the
// message exactly as the user sees it (before the error box adds its full stop).
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A field text that is not an integer by the field rules.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view fieldText);
};

// Division by zero in the award arithmetic.
class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

// An invalid operation in the award arithmetic, such as an award too large for
// a signed 64-bit integer.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// The entry of an encounter an error names, so that each front end can take
// the user to it without reading the message: a character's level, a foe
// row's quantity or rating, a list as a whole, or a field.
struct EncounterItem {
    enum class Kind { party, level, foes, quantity, challengeRating, divisor, multiplier };
    Kind kind = Kind::party;
    // The character's or foe row's place, from 0; 0 for the other kinds.
    std::size_t row = 0;

    friend bool operator==(const EncounterItem&, const EncounterItem&) = default;
};

// A text of the encounter that breaks its rules, or a character's award that
// cannot be held exactly; the message names the item and says what is wrong.
class EEncounterError : public Exception {
public:
    EEncounterError(std::string message, EncounterItem item)
        : Exception(std::move(message)), item_(item) {}
    const EncounterItem& item() const noexcept { return item_; }

private:
    EncounterItem item_;
};

// Front ends catch Exception alone, so each failure must convert to it.
static_assert(std::is_convertible_v<EConvertError*, Exception*> &&
              std::is_convertible_v<EZeroDivide*, Exception*> &&
              std::is_convertible_v<EInvalidOp*, Exception*> &&
              std::is_convertible_v<EEncounterError*, Exception*>);

// The text every front end shows for an error: the message, with a full stop
// added unless it is empty or its last character's code is at most that of '.'.
std::string errorBoxText(std::string_view message);

// The message of the exception being handled, whatever it is: an Exception's
// own, "Out of memory" for std::bad_alloc (as the platform words it),
// what() of any other std::exception, "Unknown error" for the rest. Every
// front end reports what escapes a command with it, so the window, the page
// and the command line say the same. Call it only inside a catch block; the
// text lasts as long as that block. Allocates nothing, so it also serves when
// memory has run out.
std::string_view currentExceptionMessage() noexcept;

} // namespace award
