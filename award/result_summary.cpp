#include "award/result_summary.hpp"

#include "award/product_texts.hpp"

namespace award {

std::string resultSummary(const textbox::OutputBox& box) {
    const std::int64_t count = box.lineCount();
    if (count == 0) {
        return {};
    }
    return listingAnnouncementText(box.line(0), count);
}

} // namespace award
