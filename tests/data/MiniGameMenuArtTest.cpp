// The mini-game menu's shipped art keeps its rules; each rule fails on a
// broken fixture.
#include "MiniGameMenuArt.h"
#include "RuleCaseSupport.h"

#include "frontend/MiniGameButtons.h"

#include <gtest/gtest.h>

namespace {

using rule_cases::Lines;

// The two scripts are joined into one text before parsing, so a sprite may be declared in either
// of them.
TEST(MiniGameMenuArt, ShippedArtKeepsTheRules) {
    const std::string root = std::string(TARVELO_BUILD_DIR) + "/data/Resource/";
    const SScriptArt art = ScriptArt(ReadWholeFile(root + "art.res") + ReadWholeFile(root + "main.res"));
    const std::vector<std::string> problems = CheckMiniGameMenuArt(art);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Every picture 80 x 64 (two halves of 64), a window of 780 x 440.
SScriptArt GoodMiniGameMenuArt() {
    // Names come from the layout table itself, so a button added there gets a picture here too.
    // The height of 128 is halved by the check to 64, and the window comes out at 507 x 382.8 once
    // scaled.
    SScriptArt art;
    art.sprites["WindowOptimal"] = {780, 440, 390, 220, 0, false};
    art.sprites["IconLock"] = {64, 64, 32, 32, 0, false};
    for (const auto& b : OrbinFramework::kMiniGameButtons) art.sprites[b.name] = {80, 128, 0, 0, 0, false};
    return art;
}

// A case may trip further rules as well, since the helper only looks for the expected words among
// the reported problems.
TEST(MiniGameMenuArt, EachRuleFailsOnABrokenFixture) {
    const std::vector<rule_cases::ArtCase<SScriptArt>> cases = {
        {"a picture missing", [](SScriptArt& a) { a.sprites.erase("ButtonMiniGameTails"); },
         "no sprite \"ButtonMiniGameTails\""},
        {"a picture wider than its hit box", [](SScriptArt& a) { a.sprites["ButtonMiniGameCompare"].w = 96; },
         "\"ButtonMiniGameCompare\" is larger than its hit box"},
        {"a half taller than its hit box", [](SScriptArt& a) { a.sprites["ButtonMiniGameSprout"].h = 170; },
         "\"ButtonMiniGameSprout\" is larger than its hit box"},
        // Gomoku and animals stand 95 px apart: their full hit boxes meet.
        {"two pictures overlapping",
         [](SScriptArt& a) {
             // The halves become 100 x 100 and 100 x 95. The expected message names animals first,
             // which relies on gomoku standing earlier in the layout table.
             a.sprites["ButtonMiniGameGomoku"] = {100, 200, 0, 0, 0, false};
             a.sprites["ButtonMiniGameAnimals"] = {100, 190, 0, 0, 0, false};
         },
         "\"ButtonMiniGameAnimals\" overlaps \"ButtonMiniGameGomoku\""},
        {"a picture outside the window",
         [](SScriptArt& a) { a.sprites["WindowOptimal"] = {500, 300, 250, 150, 0, false}; },
         "leaves the menu's window picture"},
        {"the lock too small", [](SScriptArt& a) { a.sprites["IconLock"] = {40, 40, 20, 20, 0, false}; },
         "\"IconLock\" is smaller than 56 px"},
        {"the lock missing", [](SScriptArt& a) { a.sprites.erase("IconLock"); }, "no sprite \"IconLock\""},
    };
    // The helper first requires the untouched fixture to pass, then breaks a fresh copy for each
    // case, so cases cannot affect one another.
    rule_cases::ExpectEachArtCaseReported<SScriptArt>(GoodMiniGameMenuArt(), cases, CheckMiniGameMenuArt);
}

}  // namespace
