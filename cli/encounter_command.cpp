/*
 * Turns the option pairs of the encounter command into the texts an encounter is read from, and
 * holds its help text. The pairs are scanned once, and the two list options are split only after
 * both are known to be present. Numbers are not checked here: texts go on as typed.
 */
#include "cli/encounter_command.hpp"

#include <cstddef>
#include <optional>

namespace cli {

// Callers must look at missingOption first: when it is set, the party and foe lists are still
// empty, though a divisor or multiplier may be filled in.
EncounterArguments encounterArguments(const std::vector<std::string>& namesAndValues) {
    std::optional<std::string_view> party;
    std::optional<std::string_view> foes;
    EncounterArguments arguments;
    // Comparing i + 1 keeps an empty vector from wrapping below zero and skips a last name that
    // has no value.
    for (std::size_t i = 0; i + 1 < namesAndValues.size(); i += 2) {
        const std::string_view name = namesAndValues[i];
        const std::string& value = namesAndValues[i + 1];
        if (name == "--grupo") {
            party = value;
        } else if (name == "--oponentes") {
            foes = value;
        } else if (name == "--div") {
            arguments.texts.divisor = value;
        } else if (name == "--mult") {
            arguments.texts.multiplier = value;
        }
    }
    // Tests whether the option was given, not whether its text is empty, so an empty value passes.
    if (!party) {
        arguments.missingOption = "--grupo";
        return arguments;
    }
    if (!foes) {
        arguments.missingOption = "--oponentes";
        return arguments;
    }
    arguments.texts.party = award::splitList(*party);
    for (const std::string& item : award::splitList(*foes)) {
        arguments.texts.foes.push_back(award::foeFromItem(item));
    }
    return arguments;
}

std::string encounterHelp() {
    return std::string(award::encounterSummary) +
           "\n"
           "Cada TEXTO e cada item das listas é convertido como um campo da janela; espaços em "
           "volta dos itens são ignorados, e se uma opção se repete, vale a última.\n"
           "Uso: tallyforge-cli encontro --grupo=NÍVEIS --oponentes=LISTA [--div=TEXTO] "
           "[--mult=TEXTO]\n"
           "\n"
           "Opções:\n"
           "  -h,--help                   Mostra esta ajuda e sai\n"
           "  --grupo NÍVEIS              Os níveis dos personagens, em ordem, separados por\n"
           "                              vírgulas: 5,5,6,4\n"
           "  --oponentes LISTA           Os oponentes, separados por vírgulas, cada um\n"
           "                              [QUANTIDADE:]ND, com ND inteiro ou uma fração p/q,\n"
           "                              1 ≤ p < q ≤ 10, e QUANTIDADE 1 se omitida: 2:4,6,4:1/2\n"
           "  --div TEXTO                 Dividir por (omitida: o número de personagens)\n"
           "  --mult TEXTO                Multiplicar por (omitida: 1)\n"
           "\n"
           "Status de saída: 0 se tudo deu certo, 1 se um texto, o cálculo ou a escrita falhou, "
           "2 se os argumentos estão errados.\n";
}

} // namespace cli
