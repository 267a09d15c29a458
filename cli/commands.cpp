#include "cli/commands.hpp"

#include "cli/campaign_commands.hpp"
#include "cli/form_captions.hpp"

#include <algorithm>
#include <iterator>

namespace cli {

const Command<award::FieldTexts>& listingCommand() {
    using award::FieldTexts;
    static const Command<FieldTexts> command{
        .name = {},
        .description =
            "Lista o XP que um personagem de cada nível ganha por derrotar um oponente do Nível de "
            "Desafio dado, pela tabela de Runecairn 3.0.\n"
            "Cada TEXTO é convertido como o campo da janela; uma opção omitida vale \"1\", e se "
            "uma opção se repete, vale a última.\n"
            "Para o XP de cada personagem de um grupo após um encontro: tallyforge-cli encontro "
            "--help.",
        .footer = "Status de saída: 0 se tudo deu certo, 1 se um campo, o cálculo ou a escrita "
                  "falhou, 2 se os argumentos estão errados.",
        .options = {
            {{"--lo", "TEXTO", form_captions::lowestLevel}, &FieldTexts::lowestLevel},
            {{"--hi", "TEXTO", form_captions::highestLevel}, &FieldTexts::highestLevel},
            {{"--cr", "TEXTO", form_captions::challengeRating}, &FieldTexts::challengeRating},
            {{"--div", "TEXTO", form_captions::divisor}, &FieldTexts::divisor},
            {{"--mult", "TEXTO", form_captions::multiplier}, &FieldTexts::multiplier},
        }};
    return command;
}

const Command<EncounterOptionTexts>& encounterCommand() {
    using Texts = EncounterOptionTexts;
    static const std::string foesHelp =
        "Os oponentes, separados por vírgulas, cada um\n[QUANTIDADE:]ND, com ND inteiro ou uma "
        "fração p/q,\n" +
        award::fractionBoundsText() + ", e QUANTIDADE 1 se omitida: 2:4,6,4:1/2";
    static const Command<Texts> command{
        .name = "encontro",
        .description = std::string(award::encounterSummary) +
                       "\n"
                       "Cada TEXTO e cada item das listas é convertido como um campo da janela; "
                       "espaços em volta dos itens são ignorados, e se uma opção se repete, vale "
                       "a última.",
        .footer = "Status de saída: 0 se tudo deu certo, 1 se um texto, o cálculo ou a escrita "
                  "falhou, 2 se os argumentos estão errados.",
        .options = {
            {{"--grupo", "NÍVEIS",
              "Os níveis dos personagens, em ordem, separados por\nvírgulas: 5,5,6,4", true},
             &Texts::party},
            {{"--oponentes", "LISTA", foesHelp, true}, &Texts::foes},
            {{"--div", "TEXTO", "Dividir por (omitida: o número de personagens)"}, &Texts::divisor},
            {{"--mult", "TEXTO", "Multiplicar por (omitida: 1)"}, &Texts::multiplier},
        }};
    return command;
}

std::vector<CommandView> commandViews() {
    std::vector<CommandView> views{listingCommand().view(), encounterCommand().view(),
                                   campaignCommand().view()};
    const auto& campaign = campaignCommands();
    std::transform(campaign.begin(), campaign.end(), std::back_inserter(views),
                   [](const Command<CampaignOptionTexts>& command) { return command.view(); });
    return views;
}

award::EncounterTexts encounterTexts(const EncounterOptionTexts& options) {
    award::EncounterTexts texts;
    texts.party = award::splitList(options.party);
    for (const std::string& item : award::splitList(options.foes)) {
        texts.foes.push_back(award::foeFromItem(item));
    }
    texts.divisor = options.divisor;
    texts.multiplier = options.multiplier;
    return texts;
}

} // namespace cli
