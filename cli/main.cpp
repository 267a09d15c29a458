// tallyforge-cli: the window's listing command for terminals and scripts.

#include "award/decimal_separator.hpp"
#include "award/errors.hpp"
#include "award/line_stream.hpp"
#include "award/listing.hpp"
#include "award/output_box.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view programName = "tallyforge-cli";
constexpr int usageErrorStatus = 2;
constexpr std::array<std::string_view, 5> valueOptions{"--lo", "--hi", "--cr", "--div", "--mult"};

// The parser takes the argument after a value option as its value whatever it
// looks like ("--lo -5", "--lo ''"), but reads an empty "--lo=" as a missing
// value and then swallows the next argument. Handing it every value as a
// separate argument gives both spellings the same, literal meaning.
std::vector<std::string> separateOptionValues(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto option = std::find_if(valueOptions.begin(), valueOptions.end(), [&](auto name) {
            return arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=';
        });
        if (option != valueOptions.end()) {
            const std::string_view name = *option;
            args.emplace_back(name);
            args.emplace_back(arg.substr(name.size() + 1));
        } else {
            args.emplace_back(arg);
            // A value is never read as an option, even when it looks like one.
            if (std::find(valueOptions.begin(), valueOptions.end(), arg) != valueOptions.end() &&
                i + 1 < argc) {
                args.emplace_back(argv[++i]);
            }
        }
    }
    return args;
}

// Returns 0, or the errno of the failed write.
int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return 0;
}

// Streams the whole box in constant memory however long the listing; returns
// 0 or the errno of the failed write.
int writeBox(const award::OutputBox& box) {
    std::vector<char> buffer(std::size_t{1} << 20);
    award::LineStream stream(box);
    while (const std::size_t size = stream.read(buffer)) {
        if (const int error = writeAll(STDOUT_FILENO, buffer.data(), size); error != 0) {
            return error;
        }
    }
    return 0;
}

void reportError(std::string_view text) {
    std::cerr << programName << ": " << text << '\n';
}

int run(int argc, char** argv) {
    // A closed pipe shows up as EPIPE and ends the output quietly.
    std::signal(SIGPIPE, SIG_IGN);
    std::setlocale(LC_NUMERIC, "");
    const award::DecimalSeparator separator(std::localeconv()->decimal_point);

    award::FieldTexts fields;
    CLI::App app("Lista o XP que um personagem de cada nível ganha por derrotar um oponente do "
                 "Nível de Desafio dado, pela tabela de Runecairn 3.0.\n"
                 "Cada TEXTO é convertido como o campo da janela; uma opção omitida vale \"1\".",
                 std::string(programName));
    app.get_formatter()->label("Usage", "Uso");
    app.get_formatter()->label("OPTIONS", "OPÇÕES");
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    app.set_version_flag("--version", std::string(programName) + " " + TALLYFORGE_VERSION,
                         "Mostra a versão e sai");
    const auto addField = [&app](const char* name, std::string& text, const char* caption) {
        app.add_option(name, text, caption)->type_name("TEXTO");
    };
    addField("--lo", fields.lowestLevel, "Menor Nível");
    addField("--hi", fields.highestLevel, "Maior Nível");
    addField("--cr", fields.challengeRating, "Nível de Desafio");
    addField("--div", fields.divisor, "Dividir por");
    addField("--mult", fields.multiplier, "Multiplicar por");

    try {
        std::vector<std::string> args = separateOptionValues(argc, argv);
        std::reverse(args.begin(), args.end()); // CLI11 takes them last first
        app.parse(args);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        reportError(error.what());
        std::cerr << app.help();
        return usageErrorStatus;
    }

    award::OutputBox box;
    std::optional<std::string> failure;
    try {
        award::listAwards(fields, box, separator);
    } catch (const award::Exception& error) {
        failure = award::errorBoxText(error.message());
    }

    // A reader that went away (| head) wanted no more lines: not an error.
    if (const int error = writeBox(box); error != 0 && error != EPIPE) {
        reportError(std::string("não foi possível escrever a saída: ") + std::strerror(error));
        return 1;
    }
    if (failure) {
        reportError(*failure);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        // Only resource exhaustion gets here; say so rather than abort.
        reportError(std::string("erro interno: ") + error.what());
        return 1;
    }
}
