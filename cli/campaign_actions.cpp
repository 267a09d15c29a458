/*
 * Turns a campaign command's word and option texts into the text to print. runCampaignAction picks
 * the path: words that only read take the store's standing or entries and format them, mostly
 * after a replay; export and import convert whole journals; any other word goes to recordCommand,
 * which builds a request and has the store preview or record it. Whether an option was given is
 * asked of `texts.given` through ifGiven, not judged by an empty text. Journals are passed by
 * value and moved into the replay, so a caller must be done with one before handing it over.
 */
#include "cli/campaign_actions.hpp"

#include "award/errors.hpp"
#include "campaign/book.hpp"
#include "campaign/campaign_file.hpp"
#include "campaign/commands.hpp"
#include "campaign/recap.hpp"
#include "campaign/report_html.hpp"
#include "campaign/request_text.hpp"
#include "campaign/texts.hpp"
#include "storage/sqlite_store.hpp"
#include "storage/storage_error.hpp"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>

namespace cli {

namespace {

using campaign::Entry;

// Tells an absent option from one given empty: "--xp=" yields an empty string, no --xp at all
// yields nullopt. `option` must be spelled as it is in `texts.given`, dashes included.
std::optional<std::string> ifGiven(const CampaignOptionTexts& texts, const std::string& text,
                                   std::string_view option) {
    const bool given =
        std::find(texts.given.begin(), texts.given.end(), option) != texts.given.end();
    return given ? std::optional<std::string>(text) : std::nullopt;
}

// Every line ends in a newline, the last one too, so results can be appended to one another as
// they are. No lines give an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append("\n");
    }
    return text;
}

campaign::Request requestOf(std::string_view word, const CampaignOptionTexts& texts) {
    if (word == "personagem") {
        return campaign::JoinRequest{texts.name, ifGiven(texts, texts.xp, "--xp"),
                                     ifGiven(texts, texts.level, "--nivel"),
                                     ifGiven(texts, texts.adjustment, "--ajuste")};
    }
    if (word == "retirar") {
        return campaign::RetireRequest{texts.name};
    }
    if (word == "encontro") {
        return campaign::EncounterRequest{
            campaign::foesFromList(texts.foes), campaign::namesFromList(texts.absent),
            ifGiven(texts, texts.allies, "--aliados"), ifGiven(texts, texts.divisor, "--div"),
            ifGiven(texts, texts.multiplier, "--mult")};
    }
    if (word == "premio") {
        std::optional<std::vector<std::string>> names;
        // Without --para, `names` stays nullopt, which is distinct from a list that was given but
        // holds no names.
        if (ifGiven(texts, texts.recipients, "--para")) {
            names = campaign::namesFromList(texts.recipients);
        }
        return campaign::StoryRequest{texts.xp, names};
    }
    if (word == "custo") {
        return campaign::CostRequest{texts.name, texts.xp};
    }
    if (word == "perda-de-nivel") {
        return campaign::LevelLossRequest{texts.name};
    }
    // Undo is what remains: any word not matched above ends here, so a new recording command needs
    // its own branch before this line.
    return campaign::UndoRequest{texts.entry};
}

// Records the command in one transaction and says what it did; with
// --previa, says what it would do and records nothing.
std::string recordCommand(std::string_view word, const CampaignOptionTexts& texts,
                          CampaignContext& context) {
    // "--data=" given empty is a date the core refuses, like any other.
    const campaign::Stamp stamp{ifGiven(texts, texts.date, "--data").value_or(context.today),
                                texts.note};
    // Built before the preview is decided, so that a preview and a recording work from the same
    // request and stamp.
    const campaign::Request request = requestOf(word, texts);
    // Only the presence of --previa counts here; its text is not looked at.
    if (ifGiven(texts, texts.preview, "--previa")) {
        const campaign::Step step = context.store.preview(request, stamp);
        return std::string(campaign::texts::previewHeading) + "\n" +
               joinedLines(campaign::texts::entryLines(step.effect));
    }
    const campaign::Step step = context.store.record(request, stamp);
    return joinedLines(campaign::texts::recordedLines(step.effect));
}

std::string characterLines(const std::vector<campaign::Character>& characters) {
    std::string text;
    for (const campaign::Character& character : characters) {
        text.append(campaign::texts::characterLine(character)).append("\n");
    }
    return text;
}

// The journal is moved into the replay: a large one is not copied again.
std::string partyLines(std::vector<Entry> journal) {
    return characterLines(campaign::replay(std::move(journal)).characters);
}

std::string historyLines(std::vector<Entry> journal) {
    const campaign::Book book = campaign::replay(std::move(journal));
    std::string text;
    for (const campaign::EntryEffect& effect : book.history) {
        text.append(joinedLines(campaign::texts::entryLines(effect)));
    }
    return text;
}

std::string recapText(storage::SqliteStore& store, const CampaignOptionTexts& texts) {
    // A bound is set only when its option was given, so the selection passed on still shows which
    // ones the user left out.
    campaign::NightSelection selection;
    if (ifGiven(texts, texts.date, "--data")) {
        selection.date = texts.date;
    }
    if (ifGiven(texts, texts.from, "--desde")) {
        selection.from = campaign::readEntryNumber(texts.from);
    }
    if (ifGiven(texts, texts.to, "--ate")) {
        selection.to = campaign::readEntryNumber(texts.to);
    }
    // A night among the latest entries is replayed from the checkpoint
    // before it: a long campaign's file is not read whole for one evening.
    if (const std::optional<campaign::TailReplay> tail = store.nightTail(selection)) {
        return joinedLines(campaign::recapLines(campaign::recapOf(*tail, selection)));
    }
    // Reached when the store has no tail to offer for this selection: the whole journal is
    // replayed, and the recap goes through the same recapLines.
    const campaign::Book book = campaign::replay(store.entries());
    return joinedLines(campaign::recapLines(campaign::recapOf(book, selection)));
}

std::string reportText(std::vector<Entry> journal, const CampaignOptionTexts& texts,
                       const CampaignContext& context) {
    // The current time stands in only when --gerado-em is absent; given empty, the empty text is
    // what the report receives.
    campaign::ReportOptions options{
        .generatedAt = ifGiven(texts, texts.generatedAt, "--gerado-em").value_or(context.now),
        .character = ifGiven(texts, texts.name, "--personagem")};
    return campaign::reportHtml(campaign::replay(std::move(journal)), options);
}

// At most one byte past what an import takes, so that a bigger file is
// refused by the reader without being held whole.
std::string importedText(const std::string& file) {
    // With an error code, is_directory returns false on failure instead of throwing, so a missing
    // file goes on to the open below and is reported there with the system's reason.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        throw storage::StorageError("Não foi possível ler " + storage::quotedPath(file) +
                                    ": é uma pasta");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw storage::StorageError("Não foi possível ler " + storage::quotedPath(file) + ": " +
                                    storage::systemErrorText(errno));
    }
    std::string text(campaign::maxImportBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Only bad() is an error here. A file shorter than the buffer also sets the end and fail bits,
    // and that is the ordinary case.
    if (in.bad()) {
        throw storage::StorageError("Não foi possível ler " + storage::quotedPath(file));
    }
    // Cuts the zero filling to the bytes read: a 10-byte file leaves 10 characters, an empty file
    // an empty text.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace

bool isExportFormat(std::string_view format) {
    return format == "json" || format == "csv";
}

std::string runCampaignAction(std::string_view word, const CampaignOptionTexts& texts,
                              CampaignContext& context) {
    if (word == "grupo") {
        // The standing every recording keeps; a file without a current one
        // is replayed.
        if (const std::optional<campaign::Standing> standing = context.store.standing()) {
            return characterLines(standing->characters);
        }
        return partyLines(context.store.entries());
    }
    if (word == "historico") {
        return historyLines(context.store.entries());
    }
    if (word == "resumo") {
        return recapText(context.store, texts);
    }
    if (word == "relatorio") {
        return reportText(context.store.entries(), texts, context);
    }
    if (word == "exportar") {
        const std::vector<Entry> journal = context.store.entries();
        // Only "csv" is tested, so any other format comes out as JSON; isExportFormat is what
        // tells the accepted words from the rest.
        return texts.format == "csv" ? campaign::exportCsv(journal) : campaign::exportJson(journal);
    }
    if (word == "importar") {
        // The file is read and parsed in full before the store is called, so a failure in either
        // step leaves the store untouched.
        std::vector<Entry> journal = campaign::importJson(importedText(texts.importFile));
        context.store.importEntries(journal);
        // The party printed is replayed from the imported journal, not read back from the store.
        // The move must come after importEntries, which still needs the entries.
        return partyLines(std::move(journal));
    }
    // Words not handled above are taken as recording commands, so a new command that only reads
    // must return before this line.
    return recordCommand(word, texts, context);
}

} // namespace cli
