#include "award/result_summary.hpp"

#include "award/product_texts.hpp"

namespace award {

std::string resultSummary(const textbox::OutputBox& box) {
    const std::int64_t count = box.lineCount();
    if (count == 0) {
        return {};
    }
    return box.line(0) + "; " + groupedDigits(count) + (count == 1 ? " linha" : " linhas");
}

} // namespace award
