/*
 * Declares the option tables of the campaign commands and looks them up by word. Builder functions
 * each return a Command whose rows pair an option's help with the CampaignOptionTexts member its
 * value goes to, and the same rows later drive parsing, --help and the usage line.
 * campaignCommands() builds the list once, and campaignCommand() derives the group's summary from
 * it, so a new command has to be added to that list to be found or shown. Values stay plain text
 * here: numbers, dates and names are not checked.
 */
#include "cli/campaign_commands.hpp"

#include <algorithm>

namespace cli {

namespace {

using Texts = CampaignOptionTexts;

// Shared by the group and its commands. The statuses it promises are the ones the runner returns:
// 1 is failureStatus and 2 is usageErrorStatus, so a change to either must be made here too.
constexpr std::string_view footer =
    "Status de saída: 0 se a entrada foi registrada (ou o pedido atendido), 1 se a campanha a "
    "recusou ou o arquivo não pôde ser lido ou gravado (nada é registrado), 2 se os argumentos "
    "estão errados.";

// The trailing true marks the row required, so fill() throws UsageError when --nome is left out.
// The row keeps only a view of the description, so pass a literal or other text that outlives the
// table.
ValueOption<Texts> nameOption(std::string_view description) {
    return {{"--nome", "NOME", description, true}, &Texts::name};
}

// Optional in the commands that list it: left out, Texts::note stays empty, and only Texts::given
// tells that from an explicit `--nota=`.
ValueOption<Texts> noteOption() {
    return {{"--nota", "TEXTO", "Uma nota guardada com a entrada, como foi dada"}, &Texts::note};
}

// Only the help mentions today. An omitted --data leaves Texts::date empty, and the current date
// travels separately, in the CampaignContext built by runCampaign().
ValueOption<Texts> dateOption(std::string_view description = "A data da entrada (omitida: hoje)") {
    return {{"--data", "AAAA-MM-DD", description}, &Texts::date};
}

// Every recording command can first say what it would do.
ValueOption<Texts> previewOption() {
    // The last two values are required = false and flag = true. A flag's value is read as an empty
    // string, so Texts::preview looks the same whether or not --previa was given; its presence has
    // to be looked up in Texts::given.
    return {{"--previa", "", "Mostra o que seria registrado, sem registrar nada", false, true},
            &Texts::preview};
}

// A recording command's own options, then the date and the preview every one takes.
std::vector<ValueOption<Texts>> recording(std::vector<ValueOption<Texts>> options,
                                          ValueOption<Texts> date = dateOption()) {
    // Appending keeps the shared rows last in the help and the usage line, after the command's
    // own. Row order matters in one more way: parsed values refer to their option by its index in
    // this vector.
    options.push_back(date);
    options.push_back(previewOption());
    return options;
}

// Only --nome is required; the table has no way to relate --xp, --nivel and --ajuste to each
// other. By the help's rule, `--nivel=3 --ajuste=2` asks for the minimum XP of NEP 5. Line breaks
// inside descriptions are placed by hand, and the help formatter indents what follows each one to
// the description column.
Command<Texts> join() {
    return {
        .name = "campanha personagem",
        .description = "Junta um personagem à campanha, com XP (ou no limiar de um nível).",
        .footer = footer,
        .options = recording(
            {nameOption("O nome, único na campanha toda"),
             {{"--xp", "N", "O XP com que entra (omitidas --xp e --nivel: o\nmínimo do nível 1)"},
              &Texts::xp},
             {{"--nivel", "L", "O nível de classe com que entra, no XP mínimo\ndo NEP L + A"},
              &Texts::level},
             {{"--ajuste", "A",
               "O ajuste de nível, de 0 a 20 (omitida: 0); as\nregras contam o NEP, nível "
               "de classe + A"},
              &Texts::adjustment}})};
}

// With the rows recording() adds, the usage line reads `--nome=NOME [--data=AAAA-MM-DD]
// [--previa]`.
Command<Texts> retire() {
    return {.name = "campanha retirar",
            .description = "Retira um personagem da campanha; o nome continua reservado.",
            .footer = footer,
            .options = recording({nameOption("Um personagem ativo")})};
}

// Each list is one argument with commas inside, because a repeated option replaces the earlier
// value instead of adding to it. Only --oponentes is required. The date row is passed explicitly
// to give --data a wording of its own; it still sets Texts::date. The extra braces are the vector,
// then the row, then its OptionView.
Command<Texts> encounter() {
    return {
        .name = "campanha encontro",
        .description = "Registra um encontro: cada personagem presente ganha o XP do encontro "
                       "pelo nível que tinha antes dele, um nível por vez.",
        .footer = footer,
        .options = recording(
            {{{"--oponentes", "LISTA",
               "Os oponentes, separados por vírgulas, cada um\n[QUANTIDADE:]ND, como em "
               "'tallyforge-cli encontro'",
               true},
              &Texts::foes},
             {{"--ausentes", "NOMES",
               "Os personagens ativos que não estavam, separados\npor vírgulas"},
              &Texts::absent},
             {{"--aliados", "N", "Aliados fora da campanha que levaram uma parte\n(omitida: 0)"},
              &Texts::allies},
             {{"--div", "N", "Dividir por (omitida: presentes mais aliados)"}, &Texts::divisor},
             {{"--mult", "N", "Multiplicar por, 0 ou mais (omitida: 1)"}, &Texts::multiplier},
             noteOption()},
            dateOption("A data do encontro (omitida: hoje)"))};
}

// Writes to Texts::xp, as joining and cost do. Sharing a member works because a request fills its
// texts from one command's table only.
Command<Texts> storyAward() {
    return {.name = "campanha premio",
            .description = "Dá um prêmio de XP da história a cada personagem nomeado, um nível "
                           "por vez.",
            .footer = footer,
            .options =
                recording({{{"--xp", "N", "O XP de cada um, 0 ou mais", true}, &Texts::xp},
                           {{"--para", "NOMES",
                             "Os personagens, separados por vírgulas (omitida:\ntodos os ativos)"},
                            &Texts::recipients},
                           noteOption()})};
}

// Here --xp is required, unlike in joining, where the help gives a fallback for leaving it out.
Command<Texts> cost() {
    return {.name = "campanha custo",
            .description = "Gasta XP de um personagem (magias, itens), sem baixar o nível dele.",
            .footer = footer,
            .options = recording({nameOption("Um personagem ativo"),
                                  {{"--xp", "N", "O XP gasto", true}, &Texts::xp},
                                  noteOption()})};
}

// Takes no amount, as the new XP follows from the level lost. The level 2 minimum is stated only
// as help text; the table cannot enforce it.
Command<Texts> levelLoss() {
    return {.name = "campanha perda-de-nivel",
            .description = "Tira um nível de um personagem (dreno, morte): o XP passa ao meio do "
                           "nível anterior.",
            .footer = footer,
            .options =
                recording({nameOption("Um personagem ativo, de nível 2 ou mais"), noteOption()})};
}

// An undo is itself a recorded entry, hence the note, date and preview rows. To restore what was
// undone, the same command is given the number of the undo entry.
Command<Texts> undo() {
    return {.name = "campanha desfazer",
            .description = "Desfaz uma entrada anterior acrescentando outra; desfazer um "
                           "desfazer restaura a entrada.",
            .footer = footer,
            .options = recording(
                {{{"--entrada", "N", "O número da entrada", true}, &Texts::entry}, noteOption()})};
}

// Only reads the campaign, so it skips recording(): --data and --previa are unrecognized options
// here and end with status 2.
Command<Texts> party() {
    return {.name = "campanha grupo",
            .description = "Mostra cada personagem: XP, nível e o XP que falta para o próximo.",
            .footer = footer,
            .options = {}};
}

// With no options and no operand in the table, an extra word such as `historico 5` is refused as a
// surplus operand.
Command<Texts> history() {
    return {.name = "campanha historico",
            .description = "Mostra cada entrada e o que deu a cada personagem.",
            .footer = footer,
            .options = {}};
}

// Here --data selects entries instead of dating a new one, so the row is written out rather than
// taken from dateOption(). That --data excludes --desde, and that --ate needs --desde, is enforced
// by checkCombination(), which spells these names out again: rename them in both places.
Command<Texts> recap() {
    return {.name = "campanha resumo",
            .description = "Resume uma noite: o que cada personagem ganhou, os níveis, o total e "
                           "o que falta para o próximo nível; depois as entradas da noite.",
            .footer = footer,
            .options = {
                {{"--data", "AAAA-MM-DD",
                  "As entradas desta data (omitidas --data e --desde:\na última data "
                  "com entradas)"},
                 &Texts::date},
                {{"--desde", "N", "As entradas a partir da entrada N"}, &Texts::from},
                {{"--ate", "M", "Com --desde: até a entrada M (omitida: a última)"}, &Texts::to}}};
}

// --personagem fills the same Texts::name as --nome does elsewhere, but is optional: left out, the
// name stays empty and the report covers the whole party.
Command<Texts> report() {
    return {
        .name = "campanha relatorio",
        .description = "Escreve na saída padrão o relatório da campanha, um arquivo HTML "
                       "que basta a si mesmo: o grupo, o gráfico da progressão, o resumo da "
                       "última noite e o diário.",
        .footer = footer,
        .options = {
            {{"--gerado-em", "TEXTO", "O carimbo \"gerado em\" (omitida: a data e a hora\nlocais)"},
             &Texts::generatedAt},
            {{"--personagem", "NOME", "Só este personagem: o relatório para o seu\njogador"},
             &Texts::name}}};
}

// "json|csv" is only the word shown for the value. The value itself is checked by
// checkCombination(), which recognizes this command by its full name, so changing .name here would
// silently skip that check.
Command<Texts> exportJournal() {
    return {.name = "campanha exportar",
            .description = "Escreve a campanha inteira na saída padrão.",
            .footer = footer,
            .options = {{{"--formato", "json|csv",
                          "json: o diário e os totais, para importar;\ncsv: uma linha por "
                          "entrada e personagem",
                          true},
                         &Texts::format}}};
}

// The one campaign command with an operand. Set operand and operandText together: a non-empty
// operand makes the argument required, while operandText says where fill() stores it, and without
// it the value would be dropped.
Command<Texts> importJournal() {
    return {.name = "campanha importar",
            .description = "Lê uma campanha exportada em JSON para um arquivo de campanha que "
                           "ainda não existe ou está vazio, conferindo os totais.",
            .footer = footer,
            .options = {},
            .operand = "ARQUIVO",
            .operandText = &Texts::importFile};
}

// The word a command is called by: its name after the group's.
std::string_view word(std::string_view name) {
    // "campanha perda-de-nivel" gives "perda-de-nivel", since only spaces separate words. A name
    // without a space comes back whole: rfind returns npos, and npos + 1 wraps to 0.
    return name.substr(name.rfind(' ') + 1);
}

} // namespace

// Built on the first call and kept until the program ends, so references, pointers and views into
// it stay valid. Other code relies on that, so the vector must not be changed or returned by
// value.
const std::vector<Command<CampaignOptionTexts>>& campaignCommands() {
    static const std::vector<Command<Texts>> commands{
        join(),  retire(),  encounter(), storyAward(), cost(),          levelLoss(),    undo(),
        party(), history(), recap(),     report(),     exportJournal(), importJournal()};
    return commands;
}

const Command<CampaignFileTexts>& campaignCommand() {
    static const Command<CampaignFileTexts> command = [] {
        Command<CampaignFileTexts> group{
            .name = "campanha",
            .description = "O livro de XP de uma campanha: cada personagem, cada encontro e "
                           "prêmio, pelas regras, guardados num arquivo SQLite.\n"
                           "Cada comando é uma transação: um comando recusado não registra "
                           "nada. Ajuda de um comando: tallyforge-cli campanha COMANDO --help.",
            .footer = footer,
            .options = {{{"--arquivo", "ARQUIVO",
                          "O arquivo da campanha (omitida:\n$XDG_DATA_HOME/tallyforge/"
                          "campanha.sqlite)"},
                         &CampaignFileTexts::file}}};
        // The summary holds views of the name and of the description, a std::string owned by the
        // static list. Looping by reference is essential: a copied member would leave the
        // description view dangling after each pass.
        for (const Command<Texts>& member : campaignCommands()) {
            group.commands.push_back({word(member.name), member.description});
        }
        return group;
    }();
    return command;
}

// Matches the last word exactly, including case, so "Custo" or "campanha custo" finds nothing. The
// pointer returned refers to the static list and is not the caller's to delete.
const Command<CampaignOptionTexts>* campaignCommand(std::string_view name) {
    const auto& commands = campaignCommands();
    const auto found = std::find_if(commands.begin(), commands.end(), [name](const auto& command) {
        return word(command.name) == name;
    });
    return found == commands.end() ? nullptr : &*found;
}

} // namespace cli
