#pragma once

#include "award/product_identity.hpp"
#include "textbox/copy_limit.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// The texts and limits that the window, the page and the command line all
// show. They reach the page through the WebAssembly module as JSON
// (productTextsJson), so nothing reads them out of this source.
namespace award {

// The "?" menu's two messages.
inline constexpr std::string_view helpText =
    "O programa dá o XP do Nível de Desafio especificado para personagens de todos os níveis "
    "dentro do alcance especificado usando os campos Menor Nível e Maior Nível. XP para os "
    "níveis 1, 2 e 3 são iguais.";

inline constexpr std::string_view aboutText =
    "Tallyforge 1.1. Autor: a equipe do Tallyforge, 2026. Você pode copiar, distribuir e "
    "modificar este programa, desde que dê o crédito ao autor.";

// Why a copy of `lines` lines was refused, `limit` being the most one copy
// takes (maxCopyLines, or a front end's smaller bound).
std::string tooLargeToCopyText(std::int64_t lines, std::int64_t limit = textbox::maxCopyLines);

// The longest text a field of the window takes, and what it says when an edit
// would go beyond it.
inline constexpr std::int64_t maxFieldLength = 10'000;
std::string fieldTooLongText();

// A count as the program's Portuguese texts write it: "1.000.000".
std::string groupedDigits(std::int64_t value);

// Everything above as one JSON object, for the page's build and its tests.
std::string productTextsJson();

} // namespace award
