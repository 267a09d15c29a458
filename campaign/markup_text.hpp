#pragma once

#include <string>
#include <string_view>

// Campaign texts (names, notes) put into HTML or SVG, where they must stay
// text: a note reading "</svg><script>" is shown, never obeyed.
namespace campaign {

// Appends `text` to `out` with &, <, >, " and ' as references, fit for an
// element's content and for an attribute's value in quotes. A control
// character other than tab and line breaks, and a byte that is not UTF-8,
// becomes U+FFFD: XML, and so an SVG read on its own, admits neither.
void appendMarkupText(std::string& out, std::string_view text);
std::string markupText(std::string_view text);

} // namespace campaign
