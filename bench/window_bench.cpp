// The window with the longest listing the fields allow: how long "GERAR!"
// takes to fill and paint the output box, what it costs in memory, how
// quickly Ctrl+End and a copy at the size limit answer, what a screen reader's
// questions cost, how long a refused huge paste blocks, and how long the
// encounter window's "CALCULAR" takes for a large party. Runs offscreen unless
// QT_QPA_PLATFORM says otherwise (xcb for a paste from another program).
#include "process_memory.hpp"
#include "textbox/output_box.hpp"
#include "ui/application.hpp"
#include "ui/encounter_window.hpp"
#include "ui/field_length_limit.hpp"
#include "ui/output_view.hpp"
#include "ui/unit1.hpp"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// Made on first use, destroyed in main() while the application still exists.
std::unique_ptr<TForm1> benchWindow;

TForm1& form() {
    if (!benchWindow) {
        benchWindow = std::make_unique<TForm1>();
        benchWindow->show();
        benchWindow->Memo1->viewport()->repaint();
    }
    return *benchWindow;
}

void pressKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
}

void setLongestRange(TForm1& window) {
    window.EditLoLevel->setText(QStringLiteral("1"));
    window.EditHiLevel->setText(QStringLiteral("2147483647"));
}

void BM_GenerateLongestListingAndPaint(benchmark::State& state) {
    TForm1& window = form();
    setLongestRange(window);
    const long rssBefore = statusKiloBytes("VmRSS");
    const long peakBefore = statusKiloBytes("VmHWM");
    // The first press pays for whatever is set up lazily; it counts too.
    QElapsedTimer firstPress;
    firstPress.start();
    window.Button1->click();
    window.Memo1->viewport()->repaint();
    state.counters["first_press_ms"] = static_cast<double>(firstPress.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        window.Button1->click();
        window.Memo1->viewport()->repaint();
    }
    state.counters["lines"] = static_cast<double>(window.Memo1->box().lineCount());
    state.counters["rss_growth_kB"] = static_cast<double>(statusKiloBytes("VmRSS") - rssBefore);
    state.counters["peak_growth_kB"] = static_cast<double>(statusKiloBytes("VmHWM") - peakBefore);
    if (window.Memo1->box().lineCount() != 2147483645) {
        state.SkipWithError("the listing does not hold every level");
    }
}
BENCHMARK(BM_GenerateLongestListingAndPaint)->Unit(benchmark::kMillisecond);

void BM_CtrlEndOnLongestListing(benchmark::State& state) {
    TForm1& window = form();
    setLongestRange(window);
    window.Button1->click();
    tallyforge::OutputView* view = window.Memo1;
    for (auto _ : state) {
        pressKey(view, Qt::Key_Home, Qt::ControlModifier);
        pressKey(view, Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
    }
    // The line above the empty one at the end must be on screen.
    const std::int64_t last = window.Memo1->box().lineCount() - 1;
    const int rows = view->viewport()->height() / view->fontMetrics().height();
    const bool shown = view->topLine() <= last && last < view->topLine() + rows &&
                       window.Memo1->box().line(last) == "Nível 2147483647: XP indeterminado";
    if (!shown) {
        state.SkipWithError("Ctrl+End does not show the last line");
    }
}
BENCHMARK(BM_CtrlEndOnLongestListing)->Unit(benchmark::kMillisecond);

// Answers every message box as soon as it shows and notes when it showed:
// the time from an input to its box is how long the window was unresponsive.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer() { qApp->installEventFilter(this); }
    ~BoxAnswerer() override { qApp->removeEventFilter(this); }
    BoxAnswerer(const BoxAnswerer&) = delete;
    BoxAnswerer& operator=(const BoxAnswerer&) = delete;
    BoxAnswerer(BoxAnswerer&&) = delete;
    BoxAnswerer& operator=(BoxAnswerer&&) = delete;

    int shown = 0;
    qint64 shownAtNs = 0;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                ++shown;
                shownAtNs = clock.nsecsElapsed();
                QTimer::singleShot(0, box, &QDialog::accept);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void typeNine(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_9, Qt::NoModifier, QStringLiteral("9"));
    QCoreApplication::sendEvent(target, &release);
}

double millisecondsSince(const QElapsedTimer& clock, qint64 startNs, qint64 endNs) {
    Q_UNUSED(clock);
    return static_cast<double>(endNs - startNs) / 1e6;
}

// The steps a person takes with a huge clipboard: paste ten megabytes into a
// field (refused, with a message), type a key, paste the most a field takes,
// type at its end (refused), press "GERAR!" and get the error box, clear the
// field. Each counter is how long one step kept the window from answering.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_HugePasteTypeAndPress(benchmark::State& state) {
    TForm1& window = form();
    QLineEdit* field = window.EditHiLevel;
    const QString tenMegabytes(10 << 20, QLatin1Char('9'));
    const QString atLimit(tallyforge::FieldLengthLimit::maxFieldLength, QLatin1Char('9'));
    BoxAnswerer answerer;
    double slowest = 0;
    for (auto _ : state) {
        field->setText(QStringLiteral("1"));
        field->setFocus();
        QCoreApplication::processEvents();
        const long rssBefore = statusKiloBytes("VmRSS");
        answerer.clock.start();
        // Each step: the input, then whatever it queued (a box) until the
        // window is idle and painted again.
        const auto step = [&](const char* name, const std::function<void()>& input) {
            const qint64 start = answerer.clock.nsecsElapsed();
            input();
            QCoreApplication::processEvents();
            window.repaint();
            const double ms =
                millisecondsSince(answerer.clock, start, answerer.clock.nsecsElapsed());
            state.counters[name] = ms;
            slowest = std::max(slowest, ms);
        };
        step("paste_10MB_ms", [&] {
            QGuiApplication::clipboard()->setText(tenMegabytes);
            pressKey(field, Qt::Key_V, Qt::ControlModifier);
        });
        step("type_ms", [&] { typeNine(field); });
        step("paste_at_limit_ms", [&] {
            QGuiApplication::clipboard()->setText(atLimit);
            field->selectAll();
            pressKey(field, Qt::Key_V, Qt::ControlModifier);
        });
        step("type_at_limit_ms", [&] {
            field->end(false);
            typeNine(field);
        });
        step("backspace_at_limit_ms", [&] { pressKey(field, Qt::Key_Backspace, Qt::NoModifier); });
        step("press_to_error_box_ms", [&] { window.Button1->click(); });
        step("clear_ms", [&] {
            field->selectAll();
            pressKey(field, Qt::Key_Delete, Qt::NoModifier);
            QGuiApplication::clipboard()->clear();
        });
        state.counters["rss_growth_after_clear_kB"] =
            static_cast<double>(statusKiloBytes("VmRSS") - rssBefore);
    }
    state.counters["slowest_step_ms"] = slowest;
    state.counters["boxes"] = answerer.shown;
    // The conversion error; a refused paste or key shows a notice, no box.
    if (answerer.shown != static_cast<int>(state.iterations())) {
        state.SkipWithError("a step did not show its message box");
    }
    field->setText(QStringLiteral("1"));
}
BENCHMARK(BM_HugePasteTypeAndPress)->Unit(benchmark::kMillisecond)->Iterations(3);

// Ctrl+C of the most lines a copy takes: the time is how long the window
// does not answer; paste_ms is how long making the text takes when a program
// pastes it (on X11 the window serves the paste from its event loop).
void BM_CopyAtTheLimit(benchmark::State& state) {
    tallyforge::OutputView view;
    textbox::OutputBox box;
    box.appendUndetermined(3, 2 + tallyforge::OutputView::maxCopyLines);
    view.setBox(std::move(box));
    view.selectAll();
    for (auto _ : state) {
        view.copy();
    }
    QElapsedTimer paste;
    paste.start();
    const QString text = QGuiApplication::clipboard()->text();
    state.counters["paste_ms"] = static_cast<double>(paste.nsecsElapsed()) / 1e6;
    state.counters["bytes"] = static_cast<double>(text.toUtf8().size());
}
BENCHMARK(BM_CopyAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

// A screen reader following the caret down a long listing, one line a key
// press: after each move it asks for the caret, the text's length, the caret's
// line, the attribute run there, the selection and the caret's place on the
// screen. Argument 0 makes the line window afresh for every question, as the
// box did before it kept it; 1 asks the box's accessible interface.
void BM_ScreenReaderFollowsCaret(benchmark::State& state) {
    tallyforge::OutputView view;
    view.resize(169, 153);
    view.show();
    textbox::OutputBox box;
    box.appendUndetermined(3, 2'000'000'000);
    view.setBox(std::move(box));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTextInterface* text = accessible->textInterface();
    const bool cached = state.range(0) == 1;
    int start = 0;
    int end = 0;
    const auto ask = [&] {
        if (cached) {
            const int caret = text->cursorPosition();
            benchmark::DoNotOptimize(text->characterCount());
            benchmark::DoNotOptimize(
                text->textAtOffset(caret, QAccessible::LineBoundary, &start, &end));
            benchmark::DoNotOptimize(text->attributes(caret, &start, &end));
            benchmark::DoNotOptimize(text->selectionCount());
            benchmark::DoNotOptimize(text->characterRect(caret));
            return;
        }
        const auto window = [&] {
            return tallyforge::AccessibleWindow::of(view);
        };
        const int caret = window().offsetOf(view.selection().cursor);
        benchmark::DoNotOptimize(window().text.size());
        const QString all = window().text;
        benchmark::DoNotOptimize(all.indexOf(QLatin1Char('\n'), caret));
        benchmark::DoNotOptimize(window().text.size());
        benchmark::DoNotOptimize(view.selection().isEmpty());
        benchmark::DoNotOptimize(view.characterRect(window().positionAt(caret)));
    };
    std::int64_t moves = 0;
    for (auto _ : state) {
        pressKey(&view, Qt::Key_Down, Qt::NoModifier);
        ask();
        ++moves;
    }
    state.counters["line"] = static_cast<double>(view.selection().cursor.line);
    state.counters["window_lines"] =
        static_cast<double>(tallyforge::AccessibleWindow::of(view).lineStarts.size());
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_ScreenReaderFollowsCaret)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A paste of `range(0)` MB from another program (xclip) refused by a field:
// the time is how long the window does not answer, rss_growth_kB what it
// keeps afterwards, peak_over_start_kB how far the process's peak rose above
// its resident memory before the pastes. Needs QT_QPA_PLATFORM=xcb, a display
// and xclip.
void BM_RefusedPasteFromAnotherProgram(benchmark::State& state) {
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    if (QGuiApplication::platformName() != QLatin1String("xcb") || xclip.isEmpty()) {
        state.SkipWithError("needs QT_QPA_PLATFORM=xcb, a display and xclip");
        return;
    }
    QTemporaryFile file;
    if (!file.open()) {
        state.SkipWithError("no temporary file");
        return;
    }
    const QByteArray megabyte(1 << 20, '9');
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        file.write(megabyte);
    }
    file.flush();
    QProcess owner;
    owner.start(xclip, {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                        QStringLiteral("clipboard"), QStringLiteral("-i"), file.fileName()});
    QClipboard* clipboard = QGuiApplication::clipboard();
    QElapsedTimer waited;
    waited.start();
    while (clipboard->ownsClipboard() || !clipboard->mimeData()->hasText()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (waited.elapsed() > 10'000) {
            state.SkipWithError("xclip did not take the clipboard");
            return;
        }
    }
    TForm1& window = form();
    QLineEdit* field = window.EditHiLevel;
    field->setText(QStringLiteral("1"));
    field->setFocus();
    QCoreApplication::processEvents();
    const long rssBefore = statusKiloBytes("VmRSS");
    double firstMs = -1;
    double slowestMs = 0;
    for (auto _ : state) {
        QElapsedTimer blocked;
        blocked.start();
        pressKey(field, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        const double ms = static_cast<double>(blocked.nsecsElapsed()) / 1e6;
        firstMs = firstMs < 0 ? ms : firstMs;
        slowestMs = std::max(slowestMs, ms);
    }
    // The first press asks the owner; later ones may find the answer known.
    state.counters["first_press_ms"] = firstMs;
    state.counters["slowest_ms"] = slowestMs;
    state.counters["rss_growth_kB"] = static_cast<double>(statusKiloBytes("VmRSS") - rssBefore);
    // The process's peak: meaningful when this benchmark runs alone.
    state.counters["peak_over_start_kB"] =
        static_cast<double>(statusKiloBytes("VmHWM") - rssBefore);
    if (field->text() != QStringLiteral("1")) {
        state.SkipWithError("the paste was not refused");
    }
    owner.kill();
    owner.waitForFinished();
}
BENCHMARK(BM_RefusedPasteFromAnotherProgram)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// "CALCULAR" for a party of 100 mixed levels against 100 foe rows (whole and
// fractional ratings, some undetermined for some levels), until the result
// box is painted: it should fit in one frame of 16 ms.
void BM_EncounterCalculateAndPaint(benchmark::State& state) {
    const QTemporaryDir settings;
    tallyforge::EncounterWindow window(settings.filePath(QStringLiteral("encounter.conf")));
    award::EncounterTexts encounter;
    for (int i = 0; i < 100; ++i) {
        encounter.party.push_back(std::to_string(1 + i % 20));
        encounter.foes.push_back({.quantity = std::to_string(1 + i % 7),
                                  .challengeRating = i % 5 == 0 ? "1/" + std::to_string(2 + i % 9)
                                                                : std::to_string(1 + i % 25)});
    }
    window.showTexts(encounter);
    window.show();
    window.repaint();
    for (auto _ : state) {
        window.CalculateButton->click();
        window.ResultView->viewport()->repaint();
    }
    state.counters["lines"] = static_cast<double>(window.ResultView->box().lineCount());
    if (window.ResultView->box().lineCount() != 100) {
        state.SkipWithError("the result box does not hold one line per character");
    }
}
BENCHMARK(BM_EncounterCalculateAndPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // cppcheck-suppress unreadVariable ; it is the application while it lives
    tallyforge::Application application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchWindow.reset();
    return 0;
}
