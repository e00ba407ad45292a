// The nesting guard and the checksum over documents of the same number of
// elements, flat and nested: both cost the same per element however deep the
// nesting (TiXmlPrinter, the old checksum, grows with depth x size; it runs
// beside them as the baseline).
#include "framework/xml/CheckXmlNesting.h"
#include "framework/xml/ComputeXmlChecksum.h"

#include <benchmark/benchmark.h>

#include <string>
#include <tinyxml.h>

using namespace OrbinFramework;

namespace {

const int kElements = 4096;

// kElements elements in chains `depth` deep.
std::string Chains(int depth) {
    std::string text = "<r>";
    for (int made = 0; made < kElements; made += depth) {
        for (int k = 0; k < depth; ++k) text += "<a>";
        for (int k = 0; k < depth; ++k) text += "</a>";
    }
    return text + "</r>";
}

void BM_NestingGuard(benchmark::State& state) {
    const std::string text = Chains(static_cast<int>(state.range(0)));
    std::string why;
    for (auto _ : state) benchmark::DoNotOptimize(CheckXmlNesting(text.data(), text.size(), why));
    state.counters["elements_per_ms"] =
        benchmark::Counter(double(kElements) * state.iterations() / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NestingGuard)->Arg(1)->Arg(64);

// range(1): 0 the checksum, 1 TiXmlPrinter's text summed.
void BM_Checksum(benchmark::State& state) {
    TiXmlDocument doc;
    doc.Parse(Chains(static_cast<int>(state.range(0))).c_str());
    const TiXmlElement& root = *doc.RootElement();
    for (auto _ : state) {
        if (state.range(1) == 0) {
            benchmark::DoNotOptimize(ComputeXmlChecksum(root));
        } else {
            TiXmlPrinter printer;
            root.Accept(&printer);
            benchmark::DoNotOptimize(printer.Size());
        }
    }
    state.counters["elements_per_ms"] =
        benchmark::Counter(double(kElements) * state.iterations() / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Checksum)->Args({1, 0})->Args({64, 0})->Args({1, 1})->Args({64, 1});

}  // namespace
