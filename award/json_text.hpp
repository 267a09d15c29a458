#pragma once

#include <string>
#include <string_view>

namespace award {

// Appends `text` to `json` as a JSON string, quotes included: UTF-8 kept as it
// is, quotes, backslashes and control characters escaped. For what the core
// hands the page (product_texts.cpp, the page's binding).
void appendJsonString(std::string& json, std::string_view text);

} // namespace award
