// The shipped puzzle level reads without a refusal and keeps the picture's
// rules; each rule fails on a broken fixture.
#include "PuzzleLevel.h"
#include "RuleCaseSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

using OrbinFramework::SPuzzlePart;

namespace {

using rule_cases::GamePath;
using rule_cases::Lines;
using rule_cases::PngSize;

// Follows the same files as the game data: the list names the level, the level names the textures,
// and the resource scripts give each texture's group and image file.
TEST(PuzzleLevel, TheShippedLevelReadsAndTilesItsPicture) {
    const std::string list = ReadWholeFile(GamePath("data/Location/puzzle.xml"));
    std::smatch first;
    // Only the first path in the list is taken, so any further levels are not covered here.
    ASSERT_TRUE(std::regex_search(list, first, std::regex(R"(<path>([^<]*)</path>)")));
    std::vector<SPuzzlePart> parts;
    std::string reason;
    ASSERT_TRUE(OrbinFramework::ReadPuzzleLevel(GamePath(first[1]), parts, reason)) << reason;
    const std::string script = ReadWholeFile(GamePath("data/Resource/art.res")) + ReadWholeFile(GamePath("data/Resource/main.res"));
    // The body runs up to the first closing brace, which fits declarations without nested braces.
    static const std::regex texture(R"re(Texture\s+"([^"]+)"\s*\{([^}]*)\})re");
    std::map<std::string, SPuzzleTexture> textures;
    for (std::sregex_iterator it(script.begin(), script.end(), texture), end; it != end; ++it) {
        // The matches in m point into this string, so it has to be a named variable that outlives
        // them.
        const std::string body = (*it)[2];
        std::smatch m;
        SPuzzleTexture t;
        static const std::regex group(R"(resgroup\s*=\s*(\d+))");
        static const std::regex filename(R"re(filename\s*=\s*"([^"]*)")re");
        // A declaration without a group keeps 0 and is then reported as not being in group 106, if
        // a piece uses it.
        if (std::regex_search(body, m, group)) t.group = std::stoi(m[1]);
        if (std::regex_search(body, m, filename)) {
            // The size is read from the image's own header. An unreadable file gives 0 x 0, which
            // the check also reports.
            const auto size = PngSize(m[1]);
            t.w = size.first;
            t.h = size.second;
        }
        textures[(*it)[1]] = t;
    }
    const std::vector<std::string> problems = CheckPuzzlePicture(parts, textures);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
    // Pins the number of pieces, because a smaller but complete grid would pass every rule above.
    EXPECT_EQ(20u, parts.size());
}

TEST(PuzzleLevel, EachRuleFailsOnABrokenFixture) {
    // A 2 x 2 picture of 80 x 80 pieces centred on the screen.
    std::vector<SPuzzlePart> good;
    std::map<std::string, SPuzzleTexture> textures;
    for (int ky = 0; ky < 2; ++ky)
        for (int kx = 0; kx < 2; ++kx) {
            const std::string name = "P" + std::to_string(kx) + std::to_string(ky);
            // Homes are centres, so the picture spans 320..480 by 220..380. The inner loop runs
            // over kx, which puts cell 0,1 at index 2 and cell 1,1 at index 3; the cases below
            // rely on that order.
            good.push_back({360.0f + 80.0f * kx, 260.0f + 80.0f * ky, kx, ky, name});
            textures[name] = {80, 80, 106};
        }
    ASSERT_TRUE(CheckPuzzlePicture(good, textures).empty()) << Lines(CheckPuzzlePicture(good, textures));
    using Parts = std::vector<SPuzzlePart>;
    using Textures = std::map<std::string, SPuzzleTexture>;
    // Moving piece 3 to kx 0 makes it collide with piece 2 in cell 0,1, while removing it leaves 3
    // cells of a 2 x 2 grid.
    const struct {
        const char* what;
        std::function<void(Parts&, Textures&)> breakIt;
        const char* line;
    } cases[] = {
        {"an undeclared texture", [](Parts&, Textures& t) { t.erase("P10"); }, "\"P10\" is not declared"},
        {"another group", [](Parts&, Textures& t) { t["P01"].group = 1; }, "not in group 106"},
        {"another size", [](Parts&, Textures& t) { t["P11"].w = 81; }, "differs in size"},
        {"a cell twice", [](Parts& p, Textures&) { p[3].kx = 0; }, "cell 0,1 twice"},
        {"a cell missing", [](Parts& p, Textures&) { p.pop_back(); }, "do not fill a 2 x 2 grid"},
        {"a home off the grid", [](Parts& p, Textures&) { p[2].x += 3.0f; }, "home off the grid"},
        {"the picture past the right edge",
         [](Parts& p, Textures&) {
             // All pieces shift together, so the grid stays intact and only the edge rule breaks:
             // the right edge goes from 480 to 880.
             for (auto& part : p) part.x += 400.0f;
         },
         "leaves 30..770"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Pieces and textures are both copied, since a case may change either of them.
        Parts parts = good;
        Textures t = textures;
        c.breakIt(parts, t);
        const std::vector<std::string> problems = CheckPuzzlePicture(parts, t);
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.line) != std::string::npos; }))
            << Lines(problems);
    }
}

}  // namespace
