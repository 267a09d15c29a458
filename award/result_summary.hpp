#pragma once

#include "textbox/output_box.hpp"

#include <string>

namespace award {

// What a screen reader is told when a listing or an encounter's result is
// shown: its first line and how many lines it has ("Níveis 1-3: 1800 XP;
// 18 linhas"). Empty for an empty box: nothing was shown. Every front end
// announces these words, so they are made once here.
std::string resultSummary(const textbox::OutputBox& box);

} // namespace award
