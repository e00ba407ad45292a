// Shared by the data rule tests: problem lists printed one per line, shipped
// files found and read whole, and tables of cases that each break one rule of a fixture
// that keeps them all.
#pragma once

#include "support/FileText.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rule_cases {

using Problems = std::vector<std::string>;

inline std::string Lines(const Problems& problems) {
    std::string s;
    for (const std::string& p : problems) s += "\n  " + p;
    return s;
}

inline bool Says(const Problems& problems, const std::string& words) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(words) != std::string::npos; });
}

// A game path ("data\\Location\\puzzle.xml") in the build folder.
inline std::string GamePath(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return std::string(TARVELO_BUILD_DIR) + "/" + path;
}

// The width and height in a PNG header's first 24 bytes; 0 x 0 when short.
inline std::pair<int, int> PngSize(const std::string& gamePath) {
    std::ifstream in(GamePath(gamePath), std::ios::binary);
    std::string b(24, '\0');
    if (!in.read(&b[0], 24)) return {0, 0};
    auto At = [&](size_t i) {
        return (static_cast<unsigned char>(b[i]) << 24) | (static_cast<unsigned char>(b[i + 1]) << 16) |
               (static_cast<unsigned char>(b[i + 2]) << 8) | static_cast<unsigned char>(b[i + 3]);
    };
    return {static_cast<int>(At(16)), static_cast<int>(At(20))};
}

// File path (below the scratch folder) -> contents.
using Files = std::map<std::string, std::string>;

inline void WriteFiles(const ScratchFolder& dir, const Files& files) {
    for (const auto& [path, text] : files) dir.Write(path, text);
}

// Replaces `from` by `to` in one file of the fixture.
struct FileCase {
    const char* what;
    std::string file;
    std::string from, to;
    const char* expected;
};

// Each case alone must give exactly one problem, the expected one; the good
// files are written back after each.
inline void ExpectEachFileCaseAlone(const ScratchFolder& dir, const Files& good, const std::vector<FileCase>& cases,
                                    const std::function<Problems()>& check) {
    WriteFiles(dir, good);
    ASSERT_TRUE(check().empty()) << Lines(check());
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        Files broken = good;
        std::string& text = broken[c.file];
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        WriteFiles(dir, broken);
        const Problems problems = check();
        WriteFiles(dir, good);
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

// Breaks a copy of a good in-memory fixture.
template <class Art>
struct ArtCase {
    const char* what;
    std::function<void(Art&)> breakIt;
    const char* line;
};

// Each case must be reported (among whatever else it breaks).
template <class Art>
void ExpectEachArtCaseReported(const Art& good, const std::vector<ArtCase<Art>>& cases,
                               const std::function<Problems(const Art&)>& check) {
    ASSERT_TRUE(check(good).empty()) << Lines(check(good));
    for (const ArtCase<Art>& c : cases) {
        SCOPED_TRACE(c.what);
        Art art = good;
        c.breakIt(art);
        const Problems problems = check(art);
        EXPECT_TRUE(Says(problems, c.line)) << Lines(problems);
    }
}

}  // namespace rule_cases
