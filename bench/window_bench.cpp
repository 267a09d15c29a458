// The window with the longest listing the fields allow: how long "GERAR!"
// takes to fill and paint the output box, what it costs in memory, and how
// quickly Ctrl+End and a copy at the size limit answer. Runs offscreen.
#include "award/output_box.hpp"
#include "process_memory.hpp"
#include "ui/application.hpp"
#include "ui/unit1.hpp"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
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

void BM_PasteMegabyteIntoField(benchmark::State& state) {
    TForm1& window = form();
    const QString pasted(1 << 20, QLatin1Char('9'));
    for (auto _ : state) {
        window.EditHiLevel->setText(QStringLiteral("1"));
        window.EditHiLevel->selectAll();
        window.EditHiLevel->insert(pasted);
        window.EditHiLevel->repaint();
    }
    state.counters["visible"] = window.EditHiLevel->isVisible() ? 1 : 0;
    window.EditHiLevel->setText(QStringLiteral("1"));
}
BENCHMARK(BM_PasteMegabyteIntoField)->Unit(benchmark::kMillisecond);

// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_TypeIntoMegabyteField(benchmark::State& state) {
    TForm1& window = form();
    window.EditHiLevel->setText(QString(1 << 20, QLatin1Char('9')));
    window.EditHiLevel->setFocus();
    for (auto _ : state) {
        pressKey(window.EditHiLevel, Qt::Key_Backspace, Qt::NoModifier);
        window.EditHiLevel->repaint();
    }
    window.EditHiLevel->setText(QStringLiteral("1"));
}
BENCHMARK(BM_TypeIntoMegabyteField)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyAtTheLimit(benchmark::State& state) {
    tallyforge::OutputView view;
    view.box().appendUndetermined(3, 2 + tallyforge::OutputView::maxCopyLines);
    view.refresh();
    view.selectAll();
    for (auto _ : state) {
        view.copy();
    }
    state.counters["bytes"] =
        static_cast<double>(QGuiApplication::clipboard()->text().toUtf8().size());
}
BENCHMARK(BM_CopyAtTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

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
