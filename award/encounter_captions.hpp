#pragma once

#include <string_view>

// The encounter view's own texts, one home for the window and the page (which
// gets them through its WebAssembly binding), so the two show the same words.
// A field's caption ends in ':'; its accessible name is the caption without
// it, as on the main form. Rows are named by characterName and foeName.
namespace award::encounter_captions {

inline constexpr std::string_view menu = "Encontro";
inline constexpr std::string_view command = "Calcular encontro…";
inline constexpr std::string_view title = "Encontro";
inline constexpr std::string_view summary =
    "Calcula o XP que cada personagem do grupo ganha pelos oponentes derrotados.";

inline constexpr std::string_view party = "Grupo";
inline constexpr std::string_view level = "Nível:";
inline constexpr std::string_view addCharacter = "Adicionar personagem";

inline constexpr std::string_view foes = "Oponentes";
inline constexpr std::string_view quantity = "Quantidade:";
inline constexpr std::string_view challengeRating = "Nível de Desafio:";
inline constexpr std::string_view addFoe = "Adicionar oponente";

// Removes the row it sits in.
inline constexpr std::string_view remove = "Remover";

inline constexpr std::string_view divisor = "Dividir por:";
// Shown in the empty "Dividir por" field, which divides by the party's size.
inline constexpr std::string_view divisorWhenEmpty = "tamanho do grupo";
inline constexpr std::string_view multiplier = "Multiplicar por:";
inline constexpr std::string_view calculate = "CALCULAR";
inline constexpr std::string_view result = "Resultado";

// What a new character's level and a new foe's rating start as, like the
// main form's fields.
inline constexpr std::string_view startLevel = "1";
inline constexpr std::string_view startChallengeRating = "1";

} // namespace award::encounter_captions
