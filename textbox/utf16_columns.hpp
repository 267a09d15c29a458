#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace textbox {

// The box keeps its lines in UTF-8; the skins count columns in UTF-16 code
// units (QString, JavaScript strings). These convert between the two without
// a text library: the box only ever holds well-formed UTF-8 that it made.

// How many UTF-16 code units `utf8` takes.
std::int64_t utf16Length(std::string_view utf8);
// The byte offset in `utf8` of UTF-16 column `column`, clamped to the text.
std::size_t utf8OffsetOf(std::string_view utf8, std::int64_t column);
std::u16string toUtf16(std::string_view utf8);

// Whether a code unit belongs to a word for double clicks and Ctrl+arrows:
// letters, digits and '_'. Beyond ASCII everything counts as a letter but for
// the Latin-1 signs, the general punctuation (dashes, quotes, spaces, the
// ellipsis) and the arrows and mathematical signs, so the accented letters
// and the separators the listings use are told apart as a text library would.
bool isWordCharacter(char16_t unit);

} // namespace textbox
