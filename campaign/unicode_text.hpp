#pragma once

#include <string>
#include <string_view>

// What the book needs to know of Unicode, from utf8proc (the same library,
// at the same version, in the native build and in the page's WebAssembly),
// so that every front end draws the same line between names.
namespace campaign::unicode {

// A character that draws nothing or only steers the text around it: Unicode's
// format characters (Cf: zero-width space, byte-order mark, the bidirectional
// controls, soft hyphen, …) and the default-ignorable fillers (U+3164, …),
// but not the combining marks among them (variation selectors), which belong
// to the character before them.
bool isInvisible(char32_t c);

// A pictograph that a zero-width joiner may join to another into one emoji.
bool isPictograph(char32_t c);

// Whether `c` is an emoji modifier or a variation selector, which may come
// between a pictograph and the joiner after it.
bool isEmojiExtender(char32_t c);

// One of the bidirectional controls: embeddings, overrides, isolates and marks.
bool isBidiControl(char32_t c);

// `text`, valid UTF-8, in Unicode's canonical composed form (NFC).
std::string composed(std::string_view text);

} // namespace campaign::unicode
