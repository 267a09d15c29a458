// tallyforge-cli: the window's listing command for terminals and scripts.

#include "award/decimal_separator.hpp"
#include "award/difficulty.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "award/listing.hpp"
#include "award/product_texts.hpp"
#include "cli/campaign_commands.hpp"
#include "cli/campaign_run.hpp"
#include "cli/cli_output.hpp"
#include "cli/command_help.hpp"
#include "cli/command_line.hpp"
#include "cli/commands.hpp"
#include "cli/locale_separator.hpp"
#include "cli/terminal_quoting.hpp"
#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

using cli::failureStatus;
using cli::isWriteFailure;
using cli::programName;
using cli::reportError;
using cli::reportWriteError;
using cli::writeAll;

// Streams the whole box in constant memory however long the listing; returns
// 0 or the errno of the failed write.
int writeBox(const textbox::OutputBox& box) {
    std::vector<char> buffer(std::size_t{1} << 20);
    textbox::LineStream stream(box);
    while (const std::size_t size = stream.read(buffer)) {
        if (const int error = writeAll(STDOUT_FILENO, {buffer.data(), size}); error != 0) {
            return error;
        }
    }
    return 0;
}

// Both failures are reported when both happen: the write error first, then
// the listing's own error, which always comes after whatever was written.
int listAndWrite(const std::function<void(textbox::OutputBox&)>& list) {
    textbox::OutputBox box;
    std::optional<std::string> failure;
    try {
        list(box);
    } catch (...) {
        // The message echoes the field text; the window shows it as typed.
        failure = cli::escapedForTerminal(award::errorBoxText(award::currentExceptionMessage()));
    }
    int status = 0;
    if (const int error = writeBox(box); isWriteFailure(error)) {
        reportWriteError("a saída", error);
        status = failureStatus;
    }
    if (failure) {
        reportError(*failure);
        status = failureStatus;
    }
    return status;
}

// Runs `command` on the arguments after its name: its help, the version,
// a usage error, or `list` with the texts the options give.
template <class Texts>
int runCommand(const cli::Command<Texts>& command, std::span<char* const> args,
               const std::function<void(const Texts&, textbox::OutputBox&)>& list) {
    const cli::CommandView view = command.view();
    std::string name(programName);
    if (!command.name.empty()) {
        name.append(" ").append(command.name);
    }
    Texts texts;
    try {
        const cli::CommandLine line = cli::readCommandLine(args, view);
        switch (line.request) {
        case cli::Request::help:
            return cli::writeText(cli::commandHelp(programName, view), "a ajuda");
        case cli::Request::version:
            return cli::writeVersion();
        case cli::Request::run:
            break;
        }
        cli::fill(command, line, texts);
    } catch (const cli::UsageError& error) {
        return cli::reportUsageError(error.what(), name);
    }
    return listAndWrite([&](textbox::OutputBox& box) { list(texts, box); });
}

int run(int argc, char** argv) {
    // A closed pipe shows up as EPIPE and ends the output quietly.
    std::signal(SIGPIPE, SIG_IGN);
    const award::DecimalSeparator separator(cli::localeDecimalSeparator());
    const std::span<char* const> args(argv + 1, static_cast<std::size_t>(std::max(argc, 1) - 1));
    if (!args.empty() && args.front() == cli::campaignCommand().name) {
        return cli::runCampaign(args.subspan(1));
    }
    if (!args.empty() && args.front() == cli::encounterCommand().name) {
        return runCommand<cli::EncounterOptionTexts>(
            cli::encounterCommand(), args.subspan(1),
            [&](const cli::EncounterOptionTexts& texts, textbox::OutputBox& box) {
                award::listEncounter(cli::encounterTexts(texts), box, separator);
            });
    }
    if (!args.empty() && args.front() == cli::difficultyCommand().name) {
        return runCommand<cli::DifficultyOptionTexts>(
            cli::difficultyCommand(), args.subspan(1),
            [&](const cli::DifficultyOptionTexts& texts, textbox::OutputBox& box) {
                box.clear();
                const award::DifficultyLines lines = award::difficultyLines(
                    award::splitList(texts.party), cli::foeTexts(texts.foes), separator);
                for (const std::string* line :
                     {&lines.encounterLevel, &lines.partyLevel, &lines.difficulty}) {
                    box.append(*line);
                }
            });
    }
    return runCommand<award::FieldTexts>(
        cli::listingCommand(), args, [&](const award::FieldTexts& fields, textbox::OutputBox& box) {
            award::listAwards(fields, box, separator);
        });
}

} // namespace

int main(int argc, char** argv) {
    // Only resource exhaustion gets here; say so rather than abort.
    try {
        return run(argc, argv);
    } catch (...) {
        reportError(award::errorBoxText(award::currentExceptionMessage()));
    }
    return failureStatus;
}
