// tallyforge-cli: the window's listing command for terminals and scripts.

#include "award/decimal_separator.hpp"
#include "award/encounter.hpp"
#include "award/errors.hpp"
#include "award/line_stream.hpp"
#include "award/listing.hpp"
#include "award/output_box.hpp"
#include "award/product_texts.hpp"
#include "cli/encounter_command.hpp"
#include "cli/terminal_quoting.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <functional>
#include <iconv.h>
#include <iostream>
#include <langinfo.h>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view programName = "tallyforge-cli";
constexpr int failureStatus = 1;
constexpr int usageErrorStatus = 2;
constexpr std::array<std::string_view, 5> valueOptions{"--lo", "--hi", "--cr", "--div", "--mult"};

// What is wrong with the command line, worded as GNU tools word it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using cli::quoted;

enum class Request { list, help, version };

struct CommandLine {
    Request request = Request::list;
    // Each value option as a name and its literal value: the parser takes the
    // argument after a value option as its value whatever it looks like, but
    // reads an empty "--lo=" as a missing value; two separate arguments give
    // both spellings the same meaning.
    std::vector<std::string> parserArgs;
};

// Checks the arguments in order, as getopt does, so the first wrong one is
// the one named and "--help" before it still wins. Anything the parser would
// reject is rejected here first, in Portuguese.
CommandLine readCommandLine(int argc, char** argv,
                            std::span<const std::string_view> optionsWithValues = valueOptions) {
    CommandLine line;
    bool operandsOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!operandsOnly && arg == "--") {
            operandsOnly = true;
            continue;
        }
        if (operandsOnly || arg == "-" || !arg.starts_with('-')) {
            throw UsageError("operando extra " + quoted(arg));
        }
        if (arg == "-h" || arg == "--help") {
            line.request = Request::help;
            return line;
        }
        if (arg == "--version") {
            line.request = Request::version;
            return line;
        }
        const std::string_view name = arg.substr(0, arg.find('='));
        if (name == "--help" || name == "--version") {
            throw UsageError("a opção " + quoted(name) + " não permite um argumento");
        }
        if (std::find(optionsWithValues.begin(), optionsWithValues.end(), name) ==
            optionsWithValues.end()) {
            throw UsageError("opção não reconhecida " + quoted(arg));
        }
        line.parserArgs.emplace_back(name);
        if (name.size() < arg.size()) {
            line.parserArgs.emplace_back(arg.substr(name.size() + 1));
        } else if (i + 1 < argc) {
            line.parserArgs.emplace_back(argv[++i]);
        } else {
            throw UsageError("a opção " + quoted(arg) + " requer um argumento");
        }
    }
    return line;
}

// The character set a locale's texts are written in, empty when the locale
// cannot be loaded.
std::string charsetOf(const char* localeName) {
    const locale_t locale = ::newlocale(LC_CTYPE_MASK, localeName, locale_t{});
    if (locale == locale_t{}) {
        return {};
    }
    std::string charset = ::nl_langinfo_l(CODESET, locale);
    ::freelocale(locale);
    return charset;
}

std::optional<std::string> toUtf8(std::string text, const std::string& charset) {
    if (charset == "UTF-8") {
        return text;
    }
    iconv_t converter = ::iconv_open("UTF-8", charset.c_str());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's own failure value
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    // No character takes more than four bytes in UTF-8 or less than one in any charset.
    std::string converted(4 * text.size(), '\0');
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = converted.data();
    std::size_t outLeft = converted.size();
    const bool done =
        ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    if (!done) {
        return std::nullopt;
    }
    converted.resize(converted.size() - outLeft);
    return converted;
}

// The locale's decimal point in UTF-8, which the program writes whatever the
// locale's character set; "." when it cannot be converted.
std::string localeDecimalSeparator() {
    const char* numericLocale = std::setlocale(LC_NUMERIC, "");
    std::string point = std::localeconv()->decimal_point;
    if (numericLocale == nullptr) {
        return point;
    }
    // The numeric category's own character set, which LC_CTYPE need not share.
    return toUtf8(point, charsetOf(numericLocale)).value_or(".");
}

// Returns 0, or the errno of the failed write.
int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t done = ::write(fd, data.data(), data.size());
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data.remove_prefix(static_cast<std::size_t>(done));
    }
    return 0;
}

// Streams the whole box in constant memory however long the listing; returns
// 0 or the errno of the failed write.
int writeBox(const award::OutputBox& box) {
    std::vector<char> buffer(std::size_t{1} << 20);
    award::LineStream stream(box);
    while (const std::size_t size = stream.read(buffer)) {
        if (const int error = writeAll(STDOUT_FILENO, {buffer.data(), size}); error != 0) {
            return error;
        }
    }
    return 0;
}

void reportError(std::string_view text) {
    std::cerr << programName << ": " << text << '\n';
}

void reportWriteError(std::string_view what, int error) {
    reportError("não foi possível escrever " + std::string(what) + ": " + std::strerror(error));
}

// A reader that went away (| head) wanted no more: not an error.
bool isWriteFailure(int error) {
    return error != 0 && error != EPIPE;
}

int writeText(std::string_view text, std::string_view what) {
    if (const int error = writeAll(STDOUT_FILENO, text); isWriteFailure(error)) {
        reportWriteError(what, error);
        return failureStatus;
    }
    return 0;
}

std::unique_ptr<CLI::App> makeParser(award::FieldTexts& fields) {
    auto parser = std::make_unique<CLI::App>(
        "Lista o XP que um personagem de cada nível ganha por derrotar um oponente do Nível de "
        "Desafio dado, pela tabela de Runecairn 3.0.\n"
        "Cada TEXTO é convertido como o campo da janela; uma opção omitida vale \"1\", e se "
        "uma opção se repete, vale a última.\n"
        "Para o XP de cada personagem de um grupo após um encontro: tallyforge-cli encontro "
        "--help.",
        std::string(programName));
    parser->get_formatter()->label("Usage", "Uso");
    parser->get_formatter()->label("OPTIONS", "OPÇÕES");
    parser->footer("Status de saída: 0 se tudo deu certo, 1 se um campo, o cálculo ou a escrita "
                   "falhou, 2 se os argumentos estão errados.");
    parser->option_defaults()->group("Opções");
    parser->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    parser->set_version_flag("--version", "", "Mostra a versão e sai");
    const auto addField = [&parser](const char* name, std::string& text, const char* caption) {
        parser->add_option(name, text, caption)
            ->type_name("TEXTO")
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    addField("--lo", fields.lowestLevel, "Menor Nível");
    addField("--hi", fields.highestLevel, "Maior Nível");
    addField("--cr", fields.challengeRating, "Nível de Desafio");
    addField("--div", fields.divisor, "Dividir por");
    addField("--mult", fields.multiplier, "Multiplicar por");
    return parser;
}

int writeVersion() {
    return writeText(std::string(programName) + " " + std::string(award::version) + "\n",
                     "a versão");
}

// `command` is the program with its subcommand, if any.
int reportUsageError(std::string_view message, std::string_view command) {
    reportError(message);
    std::cerr << "Tente '" << command << " --help' para mais informações.\n";
    return usageErrorStatus;
}

// Fills the fields from the arguments; returns the exit status when there is
// nothing to list (help, version, a usage error).
std::optional<int> parse(CLI::App& parser, int argc, char** argv) {
    CommandLine line;
    try {
        line = readCommandLine(argc, argv);
    } catch (const UsageError& error) {
        return reportUsageError(error.what(), programName);
    }
    switch (line.request) {
    case Request::help:
        return writeText(parser.help(), "a ajuda");
    case Request::version:
        return writeVersion();
    case Request::list:
        break;
    }
    std::reverse(line.parserArgs.begin(), line.parserArgs.end()); // taken last first
    parser.parse(line.parserArgs);
    return std::nullopt;
}

// Both failures are reported when both happen: the write error first, then
// the listing's own error, which always comes after whatever was written.
int listAndWrite(const std::function<void(award::OutputBox&)>& list) {
    award::OutputBox box;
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

int runEncounter(int argc, char** argv, const award::DecimalSeparator& separator) {
    const std::string command = std::string(programName) + " " + std::string(cli::encounterCommand);
    CommandLine line;
    try {
        line = readCommandLine(argc - 1, argv + 1, cli::encounterOptions);
    } catch (const UsageError& error) {
        return reportUsageError(error.what(), command);
    }
    switch (line.request) {
    case Request::help:
        return writeText(cli::encounterHelp(), "a ajuda");
    case Request::version:
        return writeVersion();
    case Request::list:
        break;
    }
    const cli::EncounterArguments arguments = cli::encounterArguments(line.parserArgs);
    if (!arguments.missingOption.empty()) {
        return reportUsageError("falta a opção " + quoted(arguments.missingOption), command);
    }
    return listAndWrite(
        [&](award::OutputBox& box) { award::listEncounter(arguments.texts, box, separator); });
}

int run(int argc, char** argv) {
    // A closed pipe shows up as EPIPE and ends the output quietly.
    std::signal(SIGPIPE, SIG_IGN);
    const award::DecimalSeparator separator(localeDecimalSeparator());
    if (argc > 1 && argv[1] == cli::encounterCommand) {
        return runEncounter(argc, argv, separator);
    }
    award::FieldTexts fields;
    const std::unique_ptr<CLI::App> parser = makeParser(fields);
    if (const std::optional<int> status = parse(*parser, argc, argv)) {
        return *status;
    }
    return listAndWrite([&](award::OutputBox& box) { award::listAwards(fields, box, separator); });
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
