// One listing of N lines shown in one kind of text box, offscreen, measured
// from the press of the button to the painted box: our output box, or one of
// two straightforward QPlainTextEdit boxes kept as baselines for comparison.
//   listing_compare tallyforge|plain-lines|plain-joined N
// prints "milliseconds=… rss_growth_kb=… peak_growth_kb=…".
#include "award/decimal_separator.hpp"
#include "award/listing.hpp"
#include "process_memory.hpp"
#include "textbox/output_box.hpp"
#include "ui/output_view.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Levels 3 to N + 2: N lines, as "GERAR!" lists them.
award::FieldTexts fieldsFor(long long lines) {
    return {.lowestLevel = "1",
            .highestLevel = std::to_string(lines + 2),
            .challengeRating = "5",
            .divisor = "1",
            .multiplier = "1"};
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fputs("usage: listing_compare tallyforge|plain-lines|plain-joined LINES\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    const long long lines = std::atoll(argv[2]);

    tallyforge::OutputView ours;
    QPlainTextEdit plain;
    plain.setReadOnly(true);
    QAbstractScrollArea& box = mode == "tallyforge" ? static_cast<QAbstractScrollArea&>(ours)
                                                    : static_cast<QAbstractScrollArea&>(plain);
    box.resize(169, 153);
    box.show();
    box.viewport()->repaint();

    const auto fill = [&](long long count) {
        // Every box is filled from the same listing, the one ours shows.
        textbox::OutputBox listing;
        award::listAwards(fieldsFor(count), listing, award::DecimalSeparator());
        const auto lineAt = [&listing](std::int64_t index) {
            return QString::fromStdString(listing.line(index));
        };
        if (mode == "tallyforge") {
            ours.setBox(std::move(listing));
        } else if (mode == "plain-lines") {
            // What a direct port does: one append per level.
            plain.clear();
            for (std::int64_t i = 0; i < listing.lineCount(); ++i) {
                plain.appendPlainText(lineAt(i));
            }
        } else {
            QStringList all;
            all.reserve(static_cast<qsizetype>(listing.lineCount()));
            for (std::int64_t i = 0; i < listing.lineCount(); ++i) {
                all.append(lineAt(i));
            }
            plain.setPlainText(all.join(QLatin1Char('\n')));
        }
        box.viewport()->repaint();
    };
    if (mode != "tallyforge" && mode != "plain-lines" && mode != "plain-joined") {
        std::fprintf(stderr, "unknown box: %s\n", mode.c_str());
        return 2;
    }
    // A first short listing loads fonts and glyphs, which every box pays once.
    fill(10);

    const long rssBefore = statusKiloBytes("VmRSS");
    const long peakBefore = statusKiloBytes("VmHWM");
    QElapsedTimer timer;
    timer.start();
    fill(lines);
    const double milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("milliseconds=%.4f rss_growth_kb=%ld peak_growth_kb=%ld\n", milliseconds,
                statusKiloBytes("VmRSS") - rssBefore, statusKiloBytes("VmHWM") - peakBefore);
    return 0;
}
