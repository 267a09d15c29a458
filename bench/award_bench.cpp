#include "award/decimal_separator.hpp"
#include "award/listing.hpp"
#include "textbox/line_stream.hpp"
#include "textbox/output_box.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

award::FieldTexts range(std::int64_t highest, const char* rating = "1") {
    return {.lowestLevel = "1",
            .highestLevel = std::to_string(highest),
            .challengeRating = rating,
            .divisor = "7",
            .multiplier = "3"};
}

textbox::OutputBox listed(const award::FieldTexts& fields) {
    textbox::OutputBox box;
    award::listAwards(fields, box, award::DecimalSeparator());
    return box;
}

// Pressing the button: clear, convert five texts, list Lo..Hi.
void BM_ListAwards(benchmark::State& state) {
    const award::FieldTexts fields = range(state.range(0));
    textbox::OutputBox box;
    const award::DecimalSeparator separator;
    for (auto _ : state) {
        award::listAwards(fields, box, separator);
        benchmark::DoNotOptimize(box.lineCount());
    }
    state.counters["lines"] = static_cast<double>(box.lineCount());
    state.counters["segments"] = static_cast<double>(box.segments().size());
}
BENCHMARK(BM_ListAwards)->Arg(10)->Arg(100'000)->Arg(2'147'483'647)->Unit(benchmark::kMicrosecond);

// Text of arbitrary lines, as a view asks for the visible ones.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes a mutable State
void BM_LineAt(benchmark::State& state) {
    const textbox::OutputBox box = listed(range(2'147'483'647, "1000"));
    std::int64_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(box.line(index));
        index = (index + 1'234'567'891) % box.lineCount();
    }
}
BENCHMARK(BM_LineAt);

// Streaming text out of a long run, as the command-line front end does.
void BM_StreamLines(benchmark::State& state) {
    const textbox::OutputBox box = listed(range(2'147'483'647));
    std::vector<char> buffer(std::size_t{1} << 20);
    textbox::LineStream stream(box, 1'000'000'000);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        const std::size_t size = stream.read(buffer);
        benchmark::DoNotOptimize(buffer.data());
        bytes += static_cast<std::int64_t>(size);
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_StreamLines);

} // namespace
