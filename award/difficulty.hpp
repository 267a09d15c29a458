#pragma once

#include "award/encounter.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace award {

class DecimalSeparator;

// One line saying what the difficulty lines compute, for each front end's help.
inline constexpr std::string_view difficultySummary =
    "A dificuldade de um encontro para o grupo, antes da luta: o Nível do Encontro, 2·log2 da "
    "soma dos pesos dos oponentes (cada um pesa 2^(ND/2), ou ND·√2 abaixo de ND 1); o nível do "
    "grupo, 2·log2 da soma dos pesos dos níveis (2^(N/2)) dividida por 4, com o NEP de quem tem "
    "ajuste de nível; e a faixa pela diferença dos dois arredondados (meios para cima): Fácil "
    "abaixo de 0, Desafiador em 0, Muito difícil de +1 a +4, Avassalador de +5 em diante. "
    "Calculados para ND e níveis de 1 a 100.";

// What a screen reader calls the three lines as a whole.
inline constexpr std::string_view difficultyGroupName = "Dificuldade do encontro";

// The band of d = rounded Encounter Level - rounded party level.
enum class DifficultyBand { easy, challenging, veryHard, overwhelming };

DifficultyBand difficultyBand(std::int64_t difference);
// "Fácil", "Desafiador", "Muito difícil", "Avassalador".
std::string_view bandName(DifficultyBand band);

// What the difficulty line says: a band, or why it names none.
enum class DifficultyVerdict {
    easy,
    challenging,
    veryHard,
    overwhelming,
    noExperience, // every foe more than 7 from every character: no XP at all
    notComputed,  // a rating or level beyond what the levels are computed for
    unreadable,   // a text of the tables is not a level or a foe row
};

// The three lines every front end shows before a fight, in order.
struct DifficultyLines {
    std::string encounterLevel; // "Nível do encontro: 6 (6,2)"
    std::string partyLevel;     // "Nível do grupo: 5 (5,0)"
    std::string difficulty;     // "Dificuldade: Muito difícil (+1)"
    DifficultyVerdict verdict = DifficultyVerdict::unreadable;

    friend bool operator==(const DifficultyLines&, const DifficultyLines&) = default;
};

// The lines for the party's level texts and the foe rows, read as the
// encounter reads them; the first bad text (party, then foes) throws
// EEncounterError naming it. `separator` writes the one-decimal values.
DifficultyLines difficultyLines(const std::vector<std::string>& party,
                                const std::vector<FoeTexts>& foes,
                                const DecimalSeparator& separator);

// The same for a view that recomputes as its tables change: a bad text is
// shown in the line it belongs to instead of thrown.
DifficultyLines liveDifficultyLines(const std::vector<std::string>& party,
                                    const std::vector<FoeTexts>& foes,
                                    const DecimalSeparator& separator);

// Decides what a screen reader is told as the lines change: the difficulty
// line when its verdict differs from the last one seen, so a change of band is
// said once, and a keystroke that changes only the figures says nothing. The
// first lines a view shows are its starting point, not news; lines whose texts
// cannot be read are skipped, so a half-typed entry neither speaks nor resets.
class DifficultyAnnouncer {
public:
    std::optional<std::string> announcement(const DifficultyLines& lines);

private:
    std::optional<DifficultyVerdict> lastVerdict_;
};

} // namespace award
