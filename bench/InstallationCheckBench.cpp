// The start-up check of the whole installation against its list (every file
// of data/ and app.ini read and hashed, today about 1,550 files and 16 MB)
// beside the least any such check does: a plain loop over the parsed list
// that opens each file in one folder, takes its size, reads it in one call
// and hashes it. The check stays within 1.3 times that loop, and well under
// the first logo's three seconds. Run from the build folder or bench/.
#include "framework/engine/CInstallationManifest.h"
#include "platform/os/ContentHash.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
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

// The baseline: the list already parsed, each file opened relative to one
// open folder (no link followed, never waiting), one fstat, one read of its
// size plus one byte, one XXH3 call. No message, no identity, no fallback.
void BM_PlainLoopOverTheList(benchmark::State& state) {
    const auto entries = Listed(state);
    uint64_t largest = 0;
    for (const auto& e : entries) largest = std::max(largest, e.size);
    const std::unique_ptr<char[]> buffer(new char[largest + 1]);
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) state.SkipWithError("the folder cannot be opened");
    for (auto _ : state) {
        size_t wrong = 0;
        for (const auto& e : entries) {
            if (!e.hashed) continue;
            const int fd = ::openat(folder, e.path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            struct stat st;
            if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
                static_cast<uint64_t>(st.st_size) != e.size ||
                ::read(fd, buffer.get(), e.size + 1) != static_cast<ssize_t>(e.size) ||
                ContentHash::Of(buffer.get(), e.size) != e.hash)
                ++wrong;
            if (fd >= 0) ::close(fd);
        }
        if (wrong != 0) state.SkipWithError("the installation does not match its list");
        benchmark::DoNotOptimize(wrong);
    }
    ::close(folder);
    Count(state, entries);
}
BENCHMARK(BM_PlainLoopOverTheList)->Unit(benchmark::kMillisecond);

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
