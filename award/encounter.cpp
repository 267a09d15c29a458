/*
 * Lists what each character earns from an encounter. The texts are parsed as a whole before any
 * line is written, the foes are gathered into one tally, and that tally is asked once per
 * character, in party order.
 */
#include "award/encounter.hpp"

#include "award/award_text.hpp"
#include "award/decimal_separator.hpp"
#include "award/encounter_input.hpp"
#include "award/encounter_line.hpp"
#include "award/errors.hpp"
#include "award/foe_tally.hpp"
#include "textbox/output_box.hpp"

#include <optional>

namespace award {

void listEncounter(const EncounterTexts& encounter, textbox::OutputBox& box,
                   const DecimalSeparator& separator) {
    // Cleared before reading, so a rejected text leaves an empty box and not the previous result.
    box.clear();
    const Encounter input = readEncounter(encounter);
    const FoeTally foes(input.foes);
    for (std::size_t i = 0; i < input.levels.size(); ++i) {
        const std::int32_t level = input.levels[i];
        const std::optional<CharacterAward> share =
            foes.award(level, input.divisor, input.multiplier);
        // Two kinds of emptiness meet here: no share at all means the sum does not fit, while a
        // share without an award is a normal line whose text stays empty.
        if (!share) {
            throw EEncounterError(characterName(i) +
                                      ": o XP não cabe em um inteiro de 64 bits com sinal",
                                  {.kind = EncounterItem::Kind::level, .row = i});
        }
        std::optional<std::string> text;
        if (share->award) {
            text = awardText(*share->award, separator.text());
        }
        box.append(characterLine(i, level, text, share->undeterminedFoes));
    }
}

} // namespace award
