// The wildlife and stable rules of the data check, each shown failing on a
// small fixture that breaks it.
#include "WildlifeRules.h"

#include "app/SObjectDescription.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace OrbinFramework;
using namespace wildlife_rules;

namespace {

// Gives each test an HGE instance and a scratch folder, so the art rules run against a real
// hgeResourceManager that has parsed a real script. Tests build script lines, pass them to Check
// with a rule, and look at the problems it returns.
class WildlifeRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        // Chosen before hgeCreate, so the instance is made with the null backend already in place.
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
        // The one picture the scripts in these tests load.
        dir.Write("sheet.tga", TinyTga(4, 4));
    }
    void TearDown() override { hge->Release(); }

    // The script's lines, with the one starting with `replaced` swapped.
    Problems Check(void (*rule)(hgeResourceManager&, Problems&), const std::vector<std::string>& lines) {
        // Each script opens with the "Sheet" texture, because the lines made by Anim refer to it
        // by that name.
        std::string script = "Texture \"Sheet\" { filename = \"" + dir.File("sheet.tga") + "\" }\n";
        for (const std::string& l : lines) script += l + "\n";
        dir.Write("w.res", script);
        // The manager reads its script from a file, so the text is written first; a later call
        // overwrites it. The manager is gone when Check returns, before TearDown releases HGE, and
        // the problems are plain strings that outlive it.
        hgeResourceManager rm(dir.File("w.res").c_str());
        Problems problems;
        rule(rm, problems);
        return problems;
    }

    // One animation line with 4 x 4 frames. `hotX` is there to make a single direction differ from
    // its activity.
    static std::string Anim(const std::string& name, int frames, bool loop, int hotX = 2) {
        return "Animation \"" + name + "\" { texture = \"Sheet\" rect = 0,0,4,4 hotspot = " + std::to_string(hotX) +
               ",2 frames = " + std::to_string(frames) + " fps = 10 mode = FORWARD," + (loop ? "LOOP" : "NOLOOP") +
               " }";
    }

    ScratchFolder dir;
    HGE* hge = nullptr;
};

// Along x, one string per row: the landed stable.
const char* const kStable[] = {
    "---------------------XTT", "---------------------TTT", "---TTTTTTTTTTTTTTT---TTT", "---TPPPPPPPPPPPPPT---GGG",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------",
    "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TPPPPPPPPPPPPPT------", "---TTTTTBBBTTTTTTT------"};

// Turns the rows as drawn into the column-first field of the description: the character at
// rows[r][c] goes to field[c][r]. It needs 16 rows of at least 24 characters, so an edit must not
// shorten a row.
SObjectDescription Stable(std::vector<std::string> rows) {
    SObjectDescription d;
    d.id = 35;
    d.field.assign(24, std::string(16, '-'));
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 24; ++c) d.field[c][r] = rows[r][c];
    d.fieldRows = 24;
    d.fieldRowLength = 16;
    return d;
}

// True when a problem contains the part, so the tests quote only the telling words of a message.
bool Has(const Problems& problems, const char* part) {
    return std::any_of(problems.begin(), problems.end(),
                       [part](const std::string& p) { return p.find(part) != std::string::npos; });
}

}  // namespace

TEST_F(WildlifeRulesTest, DinosaurArtFollowsTheNamingRuleAndPlaysOnce) {
    // Builds the 12 lines of a complete kind 1, with the line for `broken` replaced by `with`, or
    // left out when `with` is empty. Two empty strings change nothing, since no name is empty.
    auto kindOne = [](const std::string& broken, const std::string& with) {
        std::vector<std::string> lines;
        const std::pair<const char*, std::vector<const char*>> activities[] = {
            {"WalkBody", {"Left", "Up", "Down", "LeftUp", "LeftDown"}},
            {"FeedTreeBody", {"Left"}},
            {"FeedGroundBody", {"Left", "Up", "Down", "LeftUp", "LeftDown"}},
            {"LayEggBody", {"Down"}}};
        for (const auto& [activity, directions] : activities)
            for (const char* d : directions) {
                const std::string name = std::string("Dino1_") + activity + d;
                if (name == broken) {
                    if (!with.empty()) lines.push_back(with);
                } else {
                    lines.push_back(Anim(name, 12, false));
                }
            }
        return lines;
    };
    // The lambda captures nothing, so it converts to the function pointer Check takes; it fixes
    // the kind to 1.
    auto rule = [](hgeResourceManager& rm, Problems& p) { CheckDinoArt(rm, 1, p); };
    EXPECT_TRUE(Check(rule, kindOne("", "")).empty());
    // The hot spot case breaks "Down" and not "Left": "Left" is looked up first and sets the
    // measure, so a change there would be reported for the four other walking directions.
    const struct {
        const char* what;
        std::string broken, with;
        const char* line;
    } cases[] = {
        {"a name missing", "Dino1_LayEggBodyDown", "", "is not declared"},
        {"a meal that loops", "Dino1_FeedTreeBodyLeft", Anim("Dino1_FeedTreeBodyLeft", 12, true), "must play once"},
        {"a short ground meal", "Dino1_FeedGroundBodyUp", Anim("Dino1_FeedGroundBodyUp", 10, false),
         "at least 11 frames"},
        {"a direction off the activity's hot spot", "Dino1_WalkBodyDown", Anim("Dino1_WalkBodyDown", 12, false, 3),
         "size or hot spot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Problems p = Check(rule, kindOne(c.broken, c.with));
        // Exactly one problem shows that the break sets off no other rule, and it makes p[0] valid
        // below.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(Has(p, c.line)) << p[0];
        EXPECT_TRUE(Has(p, c.broken.c_str()));
    }
}

TEST_F(WildlifeRulesTest, TheFlyerLoopsAndTheGoldAndEggAreTextures) {
    // The gold needs two lines with the same name, one a sprite and one a texture; the manager
    // looks them up by kind, so the sprite alone does not satisfy the rule.
    const std::string fly = Anim("PterodactylAnimFly", 8, true);
    const std::string gold = "Sprite \"PterodactylPart\" { texture = \"Sheet\" rect = 0,0,4,4 }";
    const std::string goldTexture = "Texture \"PterodactylPart\" { filename = \"" + dir.File("sheet.tga") + "\" }";
    const std::string egg = "Texture \"StableNestEgg\" { filename = \"" + dir.File("sheet.tga") + "\" }";
    EXPECT_TRUE(Check(CheckSkyAndNestArt, {fly, gold, goldTexture, egg}).empty());
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* line;
    } cases[] = {
        {"a flyer played once", {Anim("PterodactylAnimFly", 8, false), gold, goldTexture, egg}, "PterodactylAnimFly"},
        {"the gold only a sprite", {fly, gold, egg}, "PterodactylPart"},
        {"no egg texture", {fly, gold, goldTexture}, "StableNestEgg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Problems p = Check(CheckSkyAndNestArt, c.lines);
        // Each case spoils one resource and must give one line, although the flyer's and the
        // gold's rules each test two conditions.
        ASSERT_EQ(p.size(), 1u);
        EXPECT_TRUE(Has(p, c.line)) << p[0];
    }
}

TEST_F(WildlifeRulesTest, ParticleFilesMustKeepEmittingLongEnough) {
    // A record of the right size in which only the lifetime at offset 8 is set, the one value the
    // rule reads.
    auto psi = [](float lifetime) {
        std::string bytes(128, '\0');
        std::memcpy(&bytes[8], &lifetime, 4);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
        bool fine;
    } cases[] = {
        {"endless", psi(-1.0f), true},
        {"long enough", psi(8.0f), true},
        {"too short", psi(2.0f), false},
        {"not a particle record", "short", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Problems p;
        // With 7.5 s asked for, 8 s passes and 2 s fails, -1 passes as endless, and the five bytes
        // of "short" fail on size before any lifetime is read.
        CheckEmitsFor("trail.psi", c.bytes, 7.5f, p);
        EXPECT_EQ(p.empty(), c.fine);
    }
}

TEST_F(WildlifeRulesTest, TheStableFootprintKeepsItsPenGateAndWayToTheEgg) {
    const std::vector<std::string> landed(std::begin(kStable), std::end(kStable));
    Problems none;
    CheckStableFootprint(Stable(landed), none);
    // The message is evaluated only on failure, when there is a first problem to print.
    EXPECT_TRUE(none.empty()) << none[0];
    // Each case overwrites cells from (column, row) onwards. The fence fills row 9 from wall to
    // wall, between the decoy at row 13 and the egg at row 5: both places stay in the pen, but the
    // second half of the way is cut.
    const struct {
        const char* what;
        int row, column;
        const char* with;
        const char* line;
    } cases[] = {
        {"the anchor one column left", 0, 20, "XX", "first 'X'"},
        {"a hole in the wall", 8, 3, "-", "not closed"},
        {"a gate of two cells", 15, 10, "T", "one run"},
        {"the egg cell against a wall", 6, 10, "TTT", "egg cell is not in the pen"},
        {"a fence across the pen", 9, 4, "TTTTTTTTTTTTT", "no 3 x 3 way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows = landed;
        // Replaces as many characters as it puts in, so the row keeps its 24 columns.
        rows[c.row].replace(c.column, std::strlen(c.with), c.with);
        Problems p;
        CheckStableFootprint(Stable(rows), p);
        // Other problems are allowed here: a gate of two cells, for example, is also too narrow
        // for the 3 x 3 dinosaur.
        EXPECT_TRUE(Has(p, c.line)) << (p.empty() ? "no problem" : p[0]);
    }
}

TEST_F(WildlifeRulesTest, TheChainEndsWithEndGame) {
    Problems p;
    CheckChainEnd("task_13.xml", {"OPEN_BUILD", "END_GAME"}, p);
    EXPECT_TRUE(p.empty());
    // The list is not cleared between calls. The good chain added nothing, and the misplaced
    // END_GAME and the empty command list add one line each, which makes the 2 expected below.
    CheckChainEnd("task_13.xml", {"END_GAME", "OPEN_BUILD"}, p);
    CheckChainEnd("task_14.xml", {}, p);
    EXPECT_EQ(p.size(), 2u);
}
