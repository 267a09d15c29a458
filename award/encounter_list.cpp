/*
 * Splits a comma-separated list into item texts and one item into a foe's quantity and rating,
 * checking no numbers.
 */
#include "award/encounter.hpp"

namespace award {
namespace {

std::string_view trimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<std::string> splitList(std::string_view list) {
    std::vector<std::string> items;
    if (trimSpaces(list).empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        // At the last item comma is npos, and the count npos - start still reaches the end. Empty
        // items are kept: "5,,6" gives "5", "" and "6".
        items.emplace_back(trimSpaces(list.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return items;
        }
        start = comma + 1;
    }
}

FoeTexts foeFromItem(std::string_view item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) {
        // Without a colon the quantity keeps the default of FoeTexts.
        return {.challengeRating = std::string(item)};
    }
    return {.quantity = std::string(item.substr(0, colon)),
            .challengeRating = std::string(item.substr(colon + 1))};
}

} // namespace award
