#pragma once

#include <string_view>

// The encounter view's own texts, one home for the window and the page (which
// gets them through its WebAssembly binding), so the two show the same words.
// A field's caption ends in ':'; its accessible name is the caption without
// it, as on the main form; the lists' names are their own. Rows are named by
// characterName and foeName.
namespace award::encounter_captions {

inline constexpr std::string_view menu = "Encontro";
inline constexpr std::string_view command = "Calcular XP do encontro…";
inline constexpr std::string_view title = "Encontro";
inline constexpr std::string_view summary =
    "O XP que cada personagem do grupo ganha pelos oponentes derrotados: o XP do seu nível "
    "contra cada oponente, vezes a quantidade, dividido por \"Dividir por\" (vazio: o tamanho "
    "do grupo), multiplicado por \"Multiplicar por\" e somado.";
inline constexpr std::string_view summaryName = "O que o encontro calcula";

inline constexpr std::string_view party = "Grupo (um nível por personagem):";
inline constexpr std::string_view partyName = "Grupo";
inline constexpr std::string_view level = "Nível";
inline constexpr std::string_view addCharacter = "Adicionar personagem";
// Removes the current row of the party, or its last row.
inline constexpr std::string_view removeCharacter = "Remover personagem";

inline constexpr std::string_view foes = "Oponentes derrotados:";
inline constexpr std::string_view foesName = "Oponentes";
inline constexpr std::string_view quantity = "Quantidade";
inline constexpr std::string_view challengeRating = "Nível de Desafio";
inline constexpr std::string_view addFoe = "Adicionar oponente";
inline constexpr std::string_view removeFoe = "Remover oponente";

inline constexpr std::string_view divisor = "Dividir por:";
// Shown in the empty "Dividir por" field, which divides by the party's size.
inline constexpr std::string_view divisorWhenEmpty = "tamanho do grupo";
inline constexpr std::string_view multiplier = "Multiplicar por:";
inline constexpr std::string_view calculate = "CALCULAR";
inline constexpr std::string_view result = "Resultado:";
// Named apart from the main form's box, which a page shows at the same time.
inline constexpr std::string_view resultName = "Resultado do encontro";

// Said once, in the window's status line, when the settings file cannot be
// written or could not be read.
inline constexpr std::string_view entriesNotKept =
    "As entradas do encontro não podem ser guardadas: ficam nesta janela até o programa fechar.";
inline constexpr std::string_view settingsReplaced =
    "O arquivo de configuração não pôde ser lido: as entradas voltaram ao padrão e ele foi "
    "substituído.";

// What a new character's level and a new foe's rating start as, like the
// main form's fields.
inline constexpr std::string_view startLevel = "1";
inline constexpr std::string_view startChallengeRating = "1";

} // namespace award::encounter_captions
