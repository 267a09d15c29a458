/*
 * Holds the tables of the listing, encounter and difficulty commands, gathers the views of all
 * commands, and splits list options into the texts the award code takes. The tables are
 * function-local statics, built on first use and kept until exit, which is what allows views of
 * their texts to be handed around. Nothing here converts a level or a rating to a number.
 */
#include "cli/commands.hpp"

#include "award/difficulty.hpp"
#include "cli/campaign_commands.hpp"
#include "cli/form_captions.hpp"

#include <algorithm>
#include <iterator>

namespace cli {

// The empty name makes the help show the program's name alone. No row is required, and fill()
// leaves the member of an omitted option untouched, so the default for it is whatever the
// FieldTexts passed in already holds.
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
            "--help; para a dificuldade de um encontro antes dele: tallyforge-cli dificuldade "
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

namespace {

// The text is assembled at run time, while an option row keeps only a view of it. The static
// string gives that view something lasting to refer to; returning a temporary would leave both
// tables with dangling descriptions. In its example, 2:4,6,4:1/2 means two foes of ND 4, one of ND
// 6 and four of ND 1/2.
const std::string& foesHelp() {
    static const std::string help =
        "Os oponentes, separados por vírgulas, cada um\n[QUANTIDADE:]ND, com ND inteiro ou uma "
        "fração p/q,\n" +
        award::fractionBoundsText() + ", e QUANTIDADE 1 se omitida: 2:4,6,4:1/2";
    return help;
}

// A character with a level adjustment counts at its NEP, as the rules say.
constexpr std::string_view partyHelp =
    "Os níveis dos personagens, em ordem, separados por\nvírgulas (de quem tem ajuste de nível, "
    "o NEP, Nível\nEfetivo de Personagem): 5,5,6,4";

// Shared by the encounter and difficulty tables. A malformed level or list is a status 1 here,
// since status 2 is kept for mistakes in the arguments themselves, such as an unknown option.
constexpr std::string_view exitStatusFooter =
    "Status de saída: 0 se tudo deu certo, 1 se um texto, o cálculo ou a escrita falhou, 2 se os "
    "argumentos estão errados.";

} // namespace

// Both lists are required, while --div and --mult may be left out; their fallbacks appear only as
// help text, and the table supplies no value. The description is joined into a std::string, which
// the table owns.
const Command<EncounterOptionTexts>& encounterCommand() {
    using Texts = EncounterOptionTexts;
    static const Command<Texts> command{
        .name = "encontro",
        .description = std::string(award::encounterSummary) +
                       "\n"
                       "Cada TEXTO e cada item das listas é convertido como um campo da janela; "
                       "espaços em volta dos itens são ignorados, e se uma opção se repete, vale "
                       "a última.",
        .footer = exitStatusFooter,
        .options = {
            {{"--grupo", "NÍVEIS", partyHelp, true}, &Texts::party},
            {{"--oponentes", "LISTA", foesHelp(), true}, &Texts::foes},
            {{"--div", "TEXTO", "Dividir por (omitida: o número de personagens)"}, &Texts::divisor},
            {{"--mult", "TEXTO", "Multiplicar por (omitida: 1)"}, &Texts::multiplier},
        }};
    return command;
}

// Uses the same list rows and help texts as the encounter command, so one pair of lists can be
// given to either. It has no --div or --mult, and passing one is a usage error.
const Command<DifficultyOptionTexts>& difficultyCommand() {
    using Texts = DifficultyOptionTexts;
    static const Command<Texts> command{
        .name = "dificuldade",
        .description = std::string(award::difficultySummary) +
                       "\n"
                       "As listas são lidas como as de tallyforge-cli encontro; se uma opção se "
                       "repete, vale a última.",
        .footer = exitStatusFooter,
        .options = {
            {{"--grupo", "NÍVEIS", partyHelp, true}, &Texts::party},
            {{"--oponentes", "LISTA", foesHelp(), true}, &Texts::foes},
        }};
    return command;
}

// The order is the listing, encounter, difficulty, the campaign group and then the group's
// commands, 17 views in all with the present 13 campaign commands. The result can be kept by the
// caller: its option rows are copies, and the texts they view belong to static tables. A new
// top-level command has to be added to this list by hand.
std::vector<CommandView> commandViews() {
    std::vector<CommandView> views{listingCommand().view(), encounterCommand().view(),
                                   difficultyCommand().view(), campaignCommand().view()};
    const auto& campaign = campaignCommands();
    std::transform(campaign.begin(), campaign.end(), std::back_inserter(views),
                   [](const Command<CampaignOptionTexts>& command) { return command.view(); });
    return views;
}

// Only the two lists are taken apart; divisor and multiplier pass through as typed, so an omitted
// one arrives with the value it had in the options.
award::EncounterTexts encounterTexts(const EncounterOptionTexts& options) {
    award::EncounterTexts texts;
    texts.party = award::splitList(options.party);
    texts.foes = foeTexts(options.foes);
    texts.divisor = options.divisor;
    texts.multiplier = options.multiplier;
    return texts;
}

// Gives one element per list item, in the order typed: "4:1/2,6" becomes two elements, not five,
// because a quantity stays within its item. The vector is sized first so that transform can assign
// into existing elements.
std::vector<award::FoeTexts> foeTexts(std::string_view list) {
    const std::vector<std::string> items = award::splitList(list);
    std::vector<award::FoeTexts> foes(items.size());
    std::transform(items.begin(), items.end(), foes.begin(),
                   [](const std::string& item) { return award::foeFromItem(item); });
    return foes;
}

} // namespace cli
