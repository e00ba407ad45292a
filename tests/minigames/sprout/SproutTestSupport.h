// Set-up of the sprout tests: the kit's test engine with 60-px pieces,
// the game's sounds and strings, one profile, and level files written
// into the scratch folder and listed under the sprout's id.
#pragma once

#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "minigames/sprout/CMiniGame_1_Screen.h"
#include "minigames/sprout/CPieceEntity.h"
#include "minigames/sprout/CStartSproutScreen.h"
#include "platform/os/StdRandom.h"
#include "world/MiniGameLaunchers.h"

#include <string>
#include <vector>

namespace sprout_test {

using namespace OrbinFramework;

// Gives each sprout test a prepared engine, a current player and fixed random seeds, then lets it
// drive the game frame by frame. A test first writes its level texts with WriteLevels, which
// registers them for the sprout, then opens one by index with OpenLevel, and moves it on with
// ClickAt and Seconds. The base fixture's scratch folder and engine are shared by all these steps,
// so the base set-up has to run first.
class SproutTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (const char* sound : {"Turn", "GameOver"}) engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        folder.Write("sprout.txt", "[HGESTRINGTABLE]\nTEXT_START_SPROUT_GAME=\"rules\"\nGAME_OVER=\"lost\"\n"
                                   "TEXT_HINT_LEVELS_COMPLETE_SPROUT=\"all done\"\nTEXT_MATCH3_WOOD_BONUS=\"wood\"\n"
                                   "TEXT_MATCH3_LEVEL_NOT_READ=\"unread\"\nTEXT_SCORE=\"Score\"\n");
        engine->strings->Load(folder.File("sprout.txt"));
        GetGameData()->LoadProfiles();
        AddProfiles({"ann"}, "ann");
        Progress()->hint = false;
        while (GetResourceGroupCounter()->IsInUse(113)) GetResourceGroupCounter()->Release(113);
        // Both generators get a fixed seed, so random choices repeat from run to run.
        StdSrand(7);
        engine->hge->Random_Seed(7);
    }
    void TearDown() override {
        ClearMiniGameLaunchers();
        KitTest::TearDown();
    }
    // Every picture is the same 60 x 60 cell with its hotspot in the middle, so a piece at (100,
    // 200) covers 70..130 by 170..230. Derived fixtures patch this script by searching for its
    // exact text and leave it unchanged when nothing matches, so a change in spacing or wording
    // here silently drops their replacements.
    std::string ExtraResources() const override {
        std::string script = "Texture \"cell\" { filename = \"" + folder.File("hint.tga") + "\" }\n";
        for (const char* s : {"SproutLine", "SproutLineGrass", "SproutTurn", "SproutStone", "SproutSeed",
                              "StartFlower_1", "StartFlower_2", "BackgroundSprout", "StartSproutBackground",
                              "IndicatorBuildWood", "Clouds", "StartSproutStalk"})
            script += std::string("Sprite \"") + s + "\" { texture = \"cell\" rect = 0, 0, 60, 60 hotspot = 30,30 }\n";
        for (const char* a : {"SproutTurnGrassAnim", "SproutTurnGrassAnim2", "ButterflyFly", "ButterflyFly_1",
                              "ButterflyFly_2", "ButterflyFly_3", "ButterflyFly_4", "ButterflyFly_5"})
            script += std::string("Animation \"") + a +
                      "\" { texture = \"cell\" rect = 0, 0, 60, 60 frames = 1 fps = 4 hotspot = 30,30 }\n";
        return script;
    }
    static SLevelProgress* Progress() {
        return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_SPROUT);
    }
    // Lists the given level texts under the sprout's id, one file each.
    void WriteLevels(const std::vector<std::string>& levels) {
        // Level i goes to its own file and sits 100 further right than the one before: index 0
        // gives level_0.xml at x 100, index 2 gives x 300. A second call reuses the same file
        // names.
        std::string list = "<levels>";
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string file = "level_" + std::to_string(i) + ".xml";
            folder.Write(file, levels[i]);
            list += "<level><path>" + folder.File(file) + "</path><x>" + std::to_string(100 + 100 * i) +
                    "</x><y>300</y></level>";
        }
        folder.Write("sprout_list.xml", list + "</levels>");
        GetGameData()->LoadLevelList(folder.File("sprout_list.xml"), MAGIC_PLACE_SPROUT);
    }
    CMiniGame_1_Screen* OpenLevel(int level) {
        OpenSproutLevel(level);
        // A frame of zero length with the mouse off the screen runs before the lookup, without
        // spending game time.
        Frame(-100, -100, {}, 0, 0.0f);
        return Find<CMiniGame_1_Screen>("sprout");
    }
    // Game time in fixed steps.
    void Seconds(float s, float step = 0.05f) {
        // Adding 0.5 rounds to the nearest whole number of frames, so a quotient just under 40 for
        // 2 s at 0.05 still gives 40. Less than half a step runs no frame.
        for (int i = 0; i < static_cast<int>(s / step + 0.5f); ++i) Frame(-100, -100, {}, 0, step);
    }
    void ClickAt(float x, float y) {
        // Press and release come in separate frames, both of zero length, so a click leaves the
        // game time unchanged.
        Frame(x, y, {{HGEK_LBUTTON, true}}, 0, 0.0f);
        Frame(x, y, {{HGEK_LBUTTON, false}}, 0, 0.0f);
    }
};

}  // namespace sprout_test
