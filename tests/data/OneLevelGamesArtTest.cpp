// The one-level games' shipped art keeps its rules; each rule fails on a
// broken fixture.
#include "OneLevelGamesArt.h"
#include "RuleCaseSupport.h"

#include <gtest/gtest.h>

namespace {

using rule_cases::Lines;

// Both resource scripts are parsed as one text, so it does not matter which of them declares a
// sprite or an animation.
TEST(OneLevelGamesArt, ShippedArtKeepsTheRules) {
    const std::string root = std::string(TARVELO_BUILD_DIR) + "/data/Resource/";
    const SScriptArt art = ScriptArt(ReadWholeFile(root + "art.res") + ReadWholeFile(root + "main.res"));
    const std::vector<std::string> problems = CheckOneLevelGamesArt(art);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// Every size stays below its limit: tracks 84 of 94 px, stones 120 of 126, rings 60 of 64. All
// eight stones share one size, as the check compares them with each other.
SScriptArt GoodOneLevelGamesArt() {
    SScriptArt art;
    art.sprites["BgAnimals"] = art.sprites["CompareBG"] = {800, 600, 400, 300, 0, false};
    for (int n = 1; n <= 6; ++n) {
        art.sprites["AnimalsBttnFoot_" + std::to_string(n)] = {84, 84, 42, 42, 0, false};
        art.sprites["AnimalsBttnFootLight_" + std::to_string(n)] = {84, 84, 42, 42, 0, false};
        // Rings end at 6, so a kCompareSpotCount above that would make this fixture fail before
        // any case is tried.
        art.sprites["Circle_" + std::to_string(n)] = {60, 60, 30, 30, 0, false};
    }
    art.sprites["TailsBG"] = {800, 600, 400, 300, 0, false};
    for (const char* rc : {"00", "01", "02", "10", "12", "20", "21", "22"}) {
        art.sprites[std::string("TailsStone_") + rc] = {120, 120, 60, 60, 0, false};
        // Gems go into the animations map, since the check looks for them there and not among the
        // sprites.
        art.animations[std::string("TailsGem_") + rc] = {150, 150, 75, 75, 6, true};
    }
    art.animations["TailsGemCenter"] = {150, 150, 75, 75, 6, true};
    return art;
}

// The expected words are only fragments, and one change may cause several messages. Enlarging
// stone 00 to 130 px breaks the size limit and also makes it the reference size, so the seven
// other stones are reported as different.
TEST(OneLevelGamesArt, EachRuleFailsOnABrokenFixture) {
    const std::vector<rule_cases::ArtCase<SScriptArt>> cases = {
        {"a light missing", [](SScriptArt& a) { a.sprites.erase("AnimalsBttnFootLight_4"); }, "AnimalsBttnFootLight_4"},
        {"a track too wide", [](SScriptArt& a) { a.sprites["AnimalsBttnFoot_2"].w = 100; }, "wider than 94"},
        {"the compare picture missing", [](SScriptArt& a) { a.sprites.erase("CompareBG"); }, "\"CompareBG\""},
        {"a stone too large", [](SScriptArt& a) { a.sprites["TailsStone_00"] = {130, 130, 65, 65, 0, false}; },
         "larger than 126"},
        {"stones of two sizes", [](SScriptArt& a) { a.sprites["TailsStone_21"] = {110, 110, 55, 55, 0, false}; },
         "not the size of the other stones"},
        {"a gem piece missing", [](SScriptArt& a) { a.animations.erase("TailsGem_12"); }, "TailsGem_12"},
        {"a ring too large", [](SScriptArt& a) { a.sprites["Circle_3"].w = 70; }, "larger than 64"},
        // Right spots 1 and 4 lie 116 px apart; rings of 130 px press areas meet.
        {"press areas overlapping", [](SScriptArt& a) { a.sprites["Circle_4"] = {130, 130, 65, 65, 0, false}; },
         "overlaps"},
    };
    // The good art must give no message at all before the cases run, so a message found later
    // comes from the change the case made.
    rule_cases::ExpectEachArtCaseReported<SScriptArt>(GoodOneLevelGamesArt(), cases, CheckOneLevelGamesArt);
}

}  // namespace
