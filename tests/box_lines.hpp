#pragma once

#include "textbox/output_box.hpp"

#include <cstdint>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// Every line of the box, to compare whole listings at once.
inline Lines linesOf(const textbox::OutputBox& box) {
    Lines lines;
    for (std::int64_t i = 0; i < box.lineCount(); ++i) {
        lines.push_back(box.line(i));
    }
    return lines;
}
