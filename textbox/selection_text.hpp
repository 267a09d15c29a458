#pragma once

#include "textbox/output_box.hpp"
#include "textbox/text_position.hpp"

#include <string>

namespace textbox {

// The text of a selection of `box`, in UTF-8, lines joined by '\n'. Made
// whatever its size: a skin asks OutputViewModel::copyDecision first, and a
// skin that copies lazily keeps a copy of the box (a few hundred bytes) and
// the selection, and calls this when the text is pasted.
std::string selectionText(const OutputBox& box, TextSelection selection);

} // namespace textbox
