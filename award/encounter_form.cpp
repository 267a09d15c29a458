/*
 * Holds small stateless rules for the encounter view: the level a new row starts with, the row a
 * removal takes, and whether stored texts may be put back.
 */
#include "award/encounter_form.hpp"

#include "award/encounter_captions.hpp"
#include "award/product_texts.hpp"
#include "textbox/utf16_columns.hpp"

#include <algorithm>

namespace award::encounter_form {

std::string newCharacterLevel(const std::vector<std::string>& party) {
    return party.empty() ? std::string(encounter_captions::startLevel) : party.back();
}

std::optional<std::size_t> rowToRemove(std::size_t rows, std::optional<std::size_t> current) {
    if (rows == 0) {
        return std::nullopt;
    }
    // The current index may be stale after rows were removed, so one past the end counts as none:
    // with 3 rows, index 3 gives row 2. The early return for zero rows keeps the subtraction from
    // wrapping.
    return current && *current < rows ? *current : rows - 1;
}

bool fitsInField(std::string_view text) {
    // A UTF-16 text is never longer than its UTF-8 form: most texts are
    // answered without counting.
    return text.size() <= static_cast<std::size_t>(maxFieldLength) ||
           textbox::utf16Length(text) <= maxFieldLength;
}

bool restorable(const EncounterTexts& stored) {
    const auto foeFits = [](const FoeTexts& foe) {
        return fitsInField(foe.quantity) && fitsInField(foe.challengeRating);
    };
    // The row counts are compared first, so an oversized list is refused without scanning its
    // texts.
    return stored.party.size() <= maxPartySize && stored.foes.size() <= maxFoeRows &&
           std::all_of(stored.party.begin(), stored.party.end(), fitsInField) &&
           std::all_of(stored.foes.begin(), stored.foes.end(), foeFits) &&
           fitsInField(stored.divisor) && fitsInField(stored.multiplier);
}

} // namespace award::encounter_form
