/*
 * Renders a command's --help by describing its table to a CLI11 app that is used for formatting
 * only and never parses arguments. UsageFormatter replaces two parts of the stock layout: option
 * rows, to align accented text, and the usage line, which it builds directly from the table.
 */
#include "cli/command_help.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstddef>
#include <memory>

namespace cli {

namespace {

// How many columns a UTF-8 text takes: one a character.
std::size_t columnsOf(std::string_view text) {
    // Skips UTF-8 continuation bytes, those of the form 10xxxxxx. "NÍVEIS" is 7 bytes, but the
    // second byte of "Í" is not counted, which gives 6 columns.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

// CLI11's help, but the usage line names each option with its value (the
// required ones bare, the others in brackets) rather than "[OPTIONS]", and
// the columns are counted in characters, not bytes, so "NÍVEIS" lines up.
class UsageFormatter : public CLI::Formatter {
public:
    explicit UsageFormatter(const CommandView& command) : command_(command) {}

    std::string make_option(const CLI::Option* option, bool isPositional) const override {
        std::string text = "  " + make_option_name(option, isPositional) + make_option_opts(option);
        const std::size_t width = get_column_width();
        const std::size_t columns = columnsOf(text);
        // With a width of 30, a 29-column option gets one space before its description, while one
        // of 30 or more moves the description to the next line, so the two never touch.
        if (columns >= width) {
            text.append("\n").append(width, ' ');
        } else {
            text.append(width - columns, ' ');
        }
        // Indents after every line break in the description, which keeps hand-broken lines under
        // the first one.
        for (const char c : make_option_desc(option)) {
            text += c;
            if (c == '\n') {
                text.append(width, ' ');
            }
        }
        return text + "\n";
    }

    // Ignores the app and reads the table, because the required mark is not passed on to CLI11. A
    // required --xp appears as `--xp=N`, an optional note as `[--nota=TEXTO]` and a flag as
    // `[--previa]`.
    std::string make_usage(const CLI::App* /*app*/, std::string name) const override {
        std::string usage = get_label("Usage") + ": " + name;
        for (const OptionView& option : command_.options) {
            const std::string word =
                option.flag ? std::string(option.name)
                            : std::string(option.name) + "=" + std::string(option.valueName);
            usage += option.required ? " " + word : " [" + word + "]";
        }
        if (!command_.operand.empty()) {
            usage.append(" ").append(command_.operand);
        }
        if (!command_.commands.empty()) {
            usage += " COMANDO [OPÇÕES]";
        }
        return usage + "\n";
    }

private:
    // Not a copy: the view must outlive the formatter. That holds in commandHelp(), where app and
    // formatter are locals and the view belongs to the caller.
    const CommandView& command_;
};

} // namespace

std::string commandHelp(std::string_view programName, const CommandView& command) {
    std::string name(programName);
    if (!command.name.empty()) {
        name.append(" ").append(command.name);
    }
    CLI::App app(std::string(command.description), name);
    auto formatter = std::make_shared<UsageFormatter>(command);
    formatter->label("Usage", "Uso");
    app.formatter(formatter);
    app.footer(std::string(command.footer));
    // Comes before the options are added, as CLI11 copies these defaults into each option when it
    // is created.
    app.option_defaults()->group("Opções");
    app.set_help_flag(std::string(shortHelpOption) + "," + std::string(helpOption),
                      "Mostra esta ajuda e sai");
    app.set_version_flag(std::string(versionOption), "", "Mostra a versão e sai");
    for (const OptionView& option : command.options) {
        // Added as a flag so that the help shows no value word after it.
        if (option.flag) {
            app.add_flag(std::string(option.name))->description(std::string(option.description));
            continue;
        }
        app.add_option(std::string(option.name))
            ->description(std::string(option.description))
            ->type_name(std::string(option.valueName));
    }
    for (const CommandSummary& summary : command.commands) {
        app.add_subcommand(std::string(summary.name), std::string(summary.description))
            ->group("Comandos");
    }
    return app.help();
}

} // namespace cli
