#pragma once

#include <string_view>

// The campaign views' own words, one home for the window and the page, so
// the two show the same. A field's caption ends in ':'; its accessible name
// is the caption without it. What an entry did is worded by the rules' texts.
namespace campaign::view_texts {

inline constexpr std::string_view menu = "Campanha";
inline constexpr std::string_view newCampaign = "Nova campanha…";
inline constexpr std::string_view openCampaign = "Abrir campanha…";
inline constexpr std::string_view showWindow = "Janela da campanha";
inline constexpr std::string_view recentCampaigns = "Recentes";
inline constexpr std::string_view noRecentCampaigns = "Nenhuma campanha recente";
inline constexpr std::string_view campaignFiles = "Campanha (*.sqlite);;Todos os arquivos (*)";
inline constexpr std::string_view jsonFiles = "JSON (*.json);;Todos os arquivos (*)";
inline constexpr std::string_view csvFiles = "CSV (*.csv);;Todos os arquivos (*)";

inline constexpr std::string_view title = "Campanha";
inline constexpr std::string_view characters = "Personagens:";
inline constexpr std::string_view journal = "Histórico (mais recente primeiro):";
inline constexpr std::string_view journalName = "Histórico";
inline constexpr std::string_view status = "Último registro";

inline constexpr std::string_view nameHeader = "Nome";
inline constexpr std::string_view levelHeader = "Nível";
inline constexpr std::string_view xpHeader = "XP";
inline constexpr std::string_view toNextLevelHeader = "XP para o próximo nível";
inline constexpr std::string_view retired = " (retirado da campanha)";
// A level that moved in the latest entry, marked until the next one.
inline constexpr std::string_view levelUpMark = "▲";
inline constexpr std::string_view levelDownMark = "▼";
inline constexpr std::string_view levelUpText = "subiu de nível na última entrada";
inline constexpr std::string_view levelDownText = "desceu de nível na última entrada";

inline constexpr std::string_view entryHeader = "Entrada";
inline constexpr std::string_view resultHeader = "Resultado";

inline constexpr std::string_view join = "Novo personagem…";
inline constexpr std::string_view retire = "Retirar…";
inline constexpr std::string_view encounter = "Encontro…";
inline constexpr std::string_view storyAward = "Prêmio…";
inline constexpr std::string_view cost = "Custo de XP…";
inline constexpr std::string_view levelLoss = "Perda de nível…";
inline constexpr std::string_view undo = "Desfazer";
inline constexpr std::string_view exportJson = "Exportar JSON…";
inline constexpr std::string_view exportCsv = "Exportar CSV…";
inline constexpr std::string_view importJson = "Importar…";
inline constexpr std::string_view commands = "Comandos";

// The recap of the night, the report for the players and the chart.
inline constexpr std::string_view recap = "Resumo da noite";
inline constexpr std::string_view report = "Relatório…";
inline constexpr std::string_view characterReport = "Relatório do personagem…";
inline constexpr std::string_view chart = "Progressão";
inline constexpr std::string_view copyAsText = "Copiar como texto";
inline constexpr std::string_view copied = "Resumo copiado.";
inline constexpr std::string_view close = "Fechar";
inline constexpr std::string_view whichCharacter = "Relatório de qual personagem?";
inline constexpr std::string_view htmlFiles = "HTML (*.html);;Todos os arquivos (*)";
inline constexpr std::string_view reportSaved = "Relatório gravado em";

// The encounter window's command that records its fight in the campaign.
inline constexpr std::string_view recordEncounter = "Registrar na campanha";

// The commands' forms: their titles, then their fields' captions.
inline constexpr std::string_view joinTitle = "Novo personagem";
inline constexpr std::string_view retireTitle = "Retirar personagem";
inline constexpr std::string_view encounterTitle = "Registrar encontro";
inline constexpr std::string_view storyAwardTitle = "Prêmio de história";
inline constexpr std::string_view costTitle = "Custo de XP";
inline constexpr std::string_view levelLossTitle = "Perda de nível";
inline constexpr std::string_view undoTitle = "Desfazer entrada";

inline constexpr std::string_view nameField = "Nome:";
inline constexpr std::string_view startXpField = "XP inicial:";
inline constexpr std::string_view startXpWhenEmpty = "o mínimo do nível 1";
inline constexpr std::string_view startLevelField = "Ou nível inicial:";
inline constexpr std::string_view adjustmentField = "Ajuste de nível:";
inline constexpr std::string_view foesField = "Oponentes ([QUANTIDADE:]ND, separados por vírgula):";
inline constexpr std::string_view presentField = "Presentes (desmarque os ausentes):";
inline constexpr std::string_view alliesField = "Aliados fora da campanha:";
inline constexpr std::string_view divisorField = "Dividir por:";
inline constexpr std::string_view divisorWhenEmpty = "presentes + aliados";
inline constexpr std::string_view multiplierField = "Multiplicar por:";
inline constexpr std::string_view xpField = "XP:";
inline constexpr std::string_view recipientsField = "Para:";
inline constexpr std::string_view noteField = "Nota:";
inline constexpr std::string_view dateField = "Data (AAAA-MM-DD):";
inline constexpr std::string_view entryField = "Entrada:";

// An export or an import whose file the system refused; the file's name and
// the system's reason follow.
inline constexpr std::string_view cannotWrite = "Não foi possível gravar o arquivo";
inline constexpr std::string_view cannotRead = "Não foi possível ler o arquivo";
// What the status line says once an export or an import is done; the file's
// name follows.
inline constexpr std::string_view exportedTo = "Campanha exportada em";
inline constexpr std::string_view importedFrom = "Campanha importada de";
inline constexpr std::string_view importTitle = "Importar campanha (JSON)";
inline constexpr std::string_view newCampaignFile = "Nova campanha.sqlite";

// The page's notice where the browser keeps nothing (some private windows).
inline constexpr std::string_view onlyUntilClosed =
    "Este navegador não guarda dados desta página: a campanha dura até a página ser fechada.";

// The page's campaign kept by a newer version of the page: refused, not
// changed, and no second campaign is started over it.
inline constexpr std::string_view newerCampaign =
    "A campanha guardada neste navegador foi gravada por uma versão mais nova do Tallyforge "
    "e não pode ser aberta por esta página. Ela não foi alterada: abra-a na versão mais nova.";

// The page keeps several campaigns in the browser, one open at a time.
inline constexpr std::string_view campaignChoice = "Campanha:";
inline constexpr std::string_view campaignList = "Campanhas deste navegador";
// The name a campaign gets until the user gives it one; a number follows.
inline constexpr std::string_view defaultCampaignName = "Campanha ";
inline constexpr std::string_view newCampaignTitle = "Nova campanha";
inline constexpr std::string_view campaignNameField = "Nome da campanha:";
inline constexpr std::string_view createCampaign = "Criar";
inline constexpr std::string_view renameCampaign = "Renomear…";
inline constexpr std::string_view renameCampaignTitle = "Renomear campanha";
inline constexpr std::string_view renameConfirm = "Renomear";
inline constexpr std::string_view deleteCampaign = "Excluir campanha…";
inline constexpr std::string_view deleteCampaignTitle = "Excluir campanha";
inline constexpr std::string_view deleteWarning =
    "A campanha e todas as suas entradas serão apagadas deste navegador. "
    "Para guardá-la, exporte-a antes.";
inline constexpr std::string_view deleteConfirm = "Excluir";
// Said once the view shows another campaign, or an import: the campaign's
// name and its number of entries follow ("Campanha aberta: Mesa, 12
// entradas.").
inline constexpr std::string_view campaignOpened = "Campanha aberta: ";
inline constexpr std::string_view campaignImported = "Campanha importada: ";
inline constexpr std::string_view oneEntry = " entrada";
inline constexpr std::string_view severalEntries = " entradas";
inline constexpr std::string_view campaignDeleted = "Campanha excluída: ";
// Said of a name ticked or unticked in a form's list, before what the
// form's preview then shows.
inline constexpr std::string_view ticked = "marcado";
inline constexpr std::string_view unticked = "desmarcado";
inline constexpr std::string_view deletedElsewhere =
    "A campanha foi excluída em outra aba: nada foi registrado. "
    "Confira a campanha aberta e tente de novo.";
inline constexpr std::string_view changedElsewhere =
    "A campanha recebeu entradas em outra aba: confira-a antes de excluí-la.";

inline constexpr std::string_view record = "Registrar";
inline constexpr std::string_view cancel = "Cancelar";
// An undo is confirmed, not recorded: its form shows what it takes back.
inline constexpr std::string_view confirm = "Confirmar";
// The undo's form names the entry it takes back, whole.
inline constexpr std::string_view undoneEntry = "Entrada a desfazer:";
// What a form's preview is called for a screen reader.
inline constexpr std::string_view previewName = "Prévia";

} // namespace campaign::view_texts
