#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace textbox {
class OutputBox;
} // namespace textbox

namespace award {

class DecimalSeparator;

// One foe row, its texts as typed.
struct FoeTexts {
    // 1 .. 2147483647 by the field rules (hexadecimal allowed).
    std::string quantity = "1";
    // A whole number by the field rules, or p/q in decimal digits with
    // 1 <= p < q <= 10, worth p/q of a rating-1 foe.
    std::string challengeRating;
};

// What the encounter window, page and command line read, texts as typed.
struct EncounterTexts {
    std::vector<std::string> party; // one level text per character, in order
    std::vector<FoeTexts> foes;
    std::string divisor;          // empty: the party's size; else a whole number >= 1
    std::string multiplier = "1"; // any 32-bit value
};

// One line saying what the encounter computes, for each front end's help.
inline constexpr std::string_view encounterSummary =
    "O XP que cada personagem ganha pelos oponentes derrotados: para cada oponente, o XP do "
    "nível do personagem (o NEP de quem tem ajuste de nível; 1 a 3 contam como 3) contra o "
    "Nível de Desafio dele, dividido por "
    "\"Dividir por\" (vazio: o número de personagens) e multiplicado por \"Multiplicar por\"; "
    "a soma exata, arredondada uma vez, para baixo.";

// Bounds that keep every character's exact sum well inside 128 bits (see
// foe_tally.cpp) and a listing to a size anyone would read; a real fight has
// a handful of each.
inline constexpr std::size_t maxPartySize = 10000;
inline constexpr std::size_t maxFoeRows = 10000;

// A fractional rating p/q has 1 <= p < q <= largestDenominator; the foes'
// exact sum counts in a common multiple of every such q (foe_tally.cpp).
inline constexpr std::int32_t largestDenominator = 10;

// The bound as the messages and the help write it: "1 ≤ p < q ≤ 10". Its
// spaces do not break, so a wrapping message keeps the formula on one line.
inline std::string fractionBoundsText() {
    return "1\u00A0\u2264\u00A0p\u00A0<\u00A0q\u00A0\u2264\u00A0" +
           std::to_string(largestDenominator);
}

// The encounter command: clears `box`, checks every text first (the first
// wrong one is reported: party, then foes, then divisor and multiplier), then
// appends one line per character in order, awards in the scientific form
// written with `separator`. Errors throw EEncounterError naming the item; a
// character whose award leaves the signed 64-bit range stops the listing
// there, the lines before it staying.
void listEncounter(const EncounterTexts& encounter, textbox::OutputBox& box,
                   const DecimalSeparator& separator);

// The items of a comma-separated list, spaces around each item dropped. An
// empty or all-space list has no items; "5,,6" has an empty second item.
std::vector<std::string> splitList(std::string_view list);

// A foe row from "[QUANTIDADE:]ND": the quantity before the first ':',
// "1" when there is none.
FoeTexts foeFromItem(std::string_view item);

} // namespace award
