#include "ui/help_texts.hpp"

namespace tallyforge {

QString helpText() {
    return QStringLiteral(
        "O programa dá o XP do Nível de Desafio especificado para personagens de todos os níveis "
        "dentro do alcance especificado usando os campos Menor Nível e Maior Nível. XP para os "
        "níveis 1, 2 e 3 são iguais.");
}

QString aboutText() {
    return QStringLiteral(
        "Tallyforge 1.1. Autor: a equipe do Tallyforge, 2026. Você pode copiar, distribuir e "
        "modificar este programa, desde que dê o crédito ao autor.");
}

} // namespace tallyforge
