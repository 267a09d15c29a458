/*
 * Takes a campaign command from its arguments to an exit status. The arguments are read in two
 * passes, the group's options up to the command word and then the command's own, and help, version
 * or a usage error ends the run before the store is opened. After that the action runs against the
 * store and returns its output as a string, which is printed only once the action has succeeded.
 */
#include "cli/campaign_run.hpp"

#include "award/errors.hpp"
#include "cli/campaign_actions.hpp"
#include "cli/campaign_commands.hpp"
#include "cli/cli_output.hpp"
#include "cli/command_help.hpp"
#include "cli/commands.hpp"
#include "cli/terminal_quoting.hpp"
#include "storage/campaign_path.hpp"
#include "storage/sqlite_store.hpp"

#include <algorithm>
#include <array>
#include <ctime>
#include <optional>
#include <string>

namespace cli {

namespace {

// A command named and read: its table, its texts, and the file.
struct CampaignRequest {
    // Points into the static command list, so it is not owned. It stays null until the command
    // word is recognized, and is set whenever readRequest() returns nullopt.
    const Command<CampaignOptionTexts>* command = nullptr;
    CampaignOptionTexts texts;
    // Unset means the default path. An empty --arquivo is refused while reading, so a set value is
    // never empty.
    std::optional<std::string> file;
};

std::string commandPath(std::string_view name) {
    return std::string(programName) + " " + std::string(name);
}

// The local time as `format` writes it: "%Y-%m-%d", the date entries keep.
std::string localTime(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // "%Y-%m-%d %H:%M" needs 16 characters plus the terminator. A format whose result exceeds 32
    // bytes makes strftime return 0 and leaves the contents unspecified, so enlarge the array
    // before using a longer one.
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), format, &local);
    return text.data();
}

// What the tables cannot say: options that exclude each other, and the
// formats an export writes.
void checkCombination(const Command<CampaignOptionTexts>& command,
                      const CampaignOptionTexts& texts) {
    // Looks for the option's name, not for a non-empty text, so `--data=` still counts as given
    // and conflicts with --desde.
    const auto given = [&](std::string_view option) {
        return std::find(texts.given.begin(), texts.given.end(), option) != texts.given.end();
    };
    if (given("--data") && given("--desde")) {
        throw UsageError("as opções '--data' e '--desde' não podem ser dadas juntas");
    }
    if (given("--ate") && !given("--desde")) {
        throw UsageError("a opção '--ate' vem com '--desde'");
    }
    // --formato is required, so fill() has already refused a command line without it; what is left
    // to catch is an empty or unknown value.
    if (command.name == "campanha exportar" && !isExportFormat(texts.format)) {
        throw UsageError("formato desconhecido " + cli::quoted(texts.format) + ": json ou csv");
    }
}

// Reads the group's options and then the command's. Returns the exit status
// instead when the arguments asked for help or the version, or are wrong.
std::optional<int> readRequest(std::span<char* const> args, CampaignRequest& request) {
    const Command<CampaignFileTexts>& group = campaignCommand();
    // Kept outside the try block for the handler, and switched to the command's name once that is
    // known. The hint after an error thus points to the help of the table being read: the group's
    // for a bad --arquivo, the command's for a bad --xp.
    std::string name(group.name);
    try {
        const CommandLine groupLine = readCommandLine(args, group.view());
        if (groupLine.request == Request::help) {
            return writeText(commandHelp(programName, group.view()), "a ajuda");
        }
        if (groupLine.request == Request::version) {
            return writeVersion();
        }
        CampaignFileTexts file;
        fill(group, groupLine, file);
        // --arquivo is the group's only option, so any value at all means it was given. A second
        // group option would need a check by row here.
        if (!groupLine.values.empty()) {
            if (file.file.empty()) {
                throw UsageError("o nome do arquivo da campanha está vazio");
            }
            request.file = file.file;
        }
        if (!groupLine.commandWord) {
            throw UsageError("falta o COMANDO");
        }
        const std::size_t word = *groupLine.commandWord;
        request.command = campaignCommand(args[word]);
        if (request.command == nullptr) {
            throw UsageError("comando desconhecido " + quoted(args[word]));
        }
        name = request.command->name;
        const CommandView view = request.command->view();
        // Resumes right after the command word. For `--arquivo x.sqlite custo --xp 5` the word is
        // at index 2, so the command reads from index 3.
        const CommandLine line = readCommandLine(args.subspan(word + 1), view);
        if (line.request == Request::help) {
            return writeText(commandHelp(programName, view), "a ajuda");
        }
        if (line.request == Request::version) {
            return writeVersion();
        }
        fill(*request.command, line, request.texts);
        // Views of the names can be kept after the local view is gone, as the names are literals
        // in the static tables.
        for (const auto& [row, value] : line.values) {
            request.texts.given.push_back(view.options[row].name);
        }
        checkCombination(*request.command, request.texts);
    } catch (const UsageError& error) {
        return reportUsageError(error.what(), commandPath(name));
    }
    return std::nullopt;
}

} // namespace

int runCampaign(std::span<char* const> args) {
    CampaignRequest request;
    // Tests whether there is a status, not its value: help that printed well returns 0 and must
    // still stop the run here.
    if (const std::optional<int> status = readRequest(args, request)) {
        return *status;
    }
    std::string output;
    try {
        storage::SqliteStore store(request.file ? std::filesystem::path(*request.file)
                                                : storage::defaultCampaignPath());
        CampaignContext context{store, localTime("%Y-%m-%d"), localTime("%Y-%m-%d %H:%M")};
        const std::string_view name = request.command->name;
        output = runCampaignAction(name.substr(name.rfind(' ') + 1), request.texts, context);
    } catch (...) {
        // Names, notes and paths are echoed: nothing in them may drive the terminal.
        reportError(escapedForTerminal(award::errorBoxText(award::currentExceptionMessage())));
        return failureStatus;
    }
    // Reached only when the action returned normally, so a refused command prints nothing on
    // standard output.
    return writeText(output, "a saída");
}

} // namespace cli
