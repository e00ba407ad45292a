// The start-up check of the whole installation against its list (every file
// of data/ and app.ini read and hashed, today about 1,550 files and 21 MB)
// beside the cheaper part of it: the list read and each file opened and its
// kind and size looked at, no byte read. The check must stay well under the
// first logo's three seconds. Run from the build folder or bench/.
#include "framework/engine/CInstallationManifest.h"
#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using OrbinFramework::CInstallationManifest;

namespace {

// The listed files, read once outside the timed loops.
std::vector<CInstallationManifest::Entry> Listed(benchmark::State& state) {
    struct stat st;
    if (::stat(CInstallationManifest::FileName, &st) != 0 &&
        ::chdir((PathResolver::ExeFolder() + "..").c_str()) != 0)
        std::abort();
    std::string text, why;
    std::vector<CInstallationManifest::Entry> entries;
    if (RegularFile::ReadAll(CInstallationManifest::FileName, CInstallationManifest::MaxFileBytes, &text, &why) !=
            RegularFile::Read ||
        !CInstallationManifest::Parse(text, &entries, &why))
        state.SkipWithError("no list of the installation: build the game first");
    return entries;
}

void Count(benchmark::State& state, const std::vector<CInstallationManifest::Entry>& entries) {
    double bytes = 0;
    for (const auto& e : entries) bytes += static_cast<double>(e.size);
    state.counters["files"] = static_cast<double>(entries.size());
    state.counters["MB"] = bytes / (1024 * 1024);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_CheckWholeInstallation(benchmark::State& state) {
    const auto entries = Listed(state);
    // Warm: the files come from the page cache, as at a second start.
    if (CInstallationManifest::Check().Found()) state.SkipWithError("the installation does not match its list");
    for (auto _ : state) benchmark::DoNotOptimize(CInstallationManifest::Check());
    Count(state, entries);
}
BENCHMARK(BM_CheckWholeInstallation)->Unit(benchmark::kMillisecond);

void BM_ListReadAndFilesOpenedOnly(benchmark::State& state) {
    const auto entries = Listed(state);
    for (auto _ : state) {
        std::string text, why;
        std::vector<CInstallationManifest::Entry> read;
        RegularFile::ReadAll(CInstallationManifest::FileName, CInstallationManifest::MaxFileBytes, &text, &why);
        CInstallationManifest::Parse(text, &read, &why);
        for (const auto& e : read) benchmark::DoNotOptimize(RegularFile::Check(e.path, e.size, &why));
    }
    Count(state, entries);
}
BENCHMARK(BM_ListReadAndFilesOpenedOnly)->Unit(benchmark::kMillisecond);

// The hash alone on bytes in memory.
void BM_HashOnly(benchmark::State& state) {
    const std::string bytes(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        ContentHash h;
        h.Add(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(h.Value());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes.size()) * state.iterations());
}
BENCHMARK(BM_HashOnly)->Arg(21 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
