// Set-up of the bricks tests: the kit's test engine with brick art, the
// game's sounds and strings, one profile, and level files written into the
// scratch folder and listed under the bricks id.
#pragma once

#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "minigames/bricks/BricksLevelStart.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CBricksParser.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "platform/os/StdRandom.h"
#include "world/MiniGameLaunchers.h"

#include <string>
#include <vector>

namespace bricks_test {

using namespace OrbinFramework;

// A unit element.
inline std::string Unit(char key, const std::string& texture) {
    return std::string("<unit><char>") + key + "</char><texture>" + texture + "</texture><type>t</type></unit>";
}
// An empty content leaves the content element out altogether instead of writing an empty one.
// Coordinates go through std::to_string, so 52 is written as 52.000000.
inline std::string Brick(char key, float x, float y, float z, const std::string& content = "") {
    return std::string("<brick><char>") + key + "</char><posx>" + std::to_string(x) + "</posx><posy>" +
           std::to_string(y) + "</posy><posz>" + std::to_string(z) + "</posz>" +
           (content.empty() ? "" : "<content>" + content + "</content>") + "</brick>";
}

// A test calls WriteLevels first, then Open with an index into those levels, and from there moves
// the game only through frames, by Seconds and the click helpers.
class BricksTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        for (const char* sound : {"BrickSelect", "BrickYesCombi", "BrickNoCombi", "BrickDes", "GameOver"})
            engine->audio->LoadSound(sound, folder.File("tiny.wav"), 1.0f);
        folder.Write("bricks.txt", "[HGESTRINGTABLE]\nTEXT_MATCH3_WOOD_BONUS=\"wood\"\nGAME_OVER=\"lost\"\n"
                                   "TEXT_MATCH3_BANANAS_BONUS=\"banana\"\nTEXT_MATCH3_LEVEL_NOT_READ=\"unread\"\n"
                                   "LEVEL_COMPLETE_RESOURCE=\"paid\"\nTEXT_MATCH3_LEVEL=\"Level\"\n");
        // The table is read from disk here, so the file has to be written before this call.
        engine->strings->Load(folder.File("bricks.txt"));
        GetGameData()->LoadProfiles();
        // Progress() follows the current player without a null check, so the profile must exist
        // before the hint is switched off.
        AddProfiles({"ann"}, "ann");
        Progress()->hint = false;
        // A group can be held more than once, so it is released until the counter reports it
        // unused; a hold left by an earlier test would otherwise carry over.
        for (int group : {345, 111})
            while (GetResourceGroupCounter()->IsInUse(group)) GetResourceGroupCounter()->Release(group);
        // Two separate generators are in play, and both need a fixed seed for a run to repeat.
        StdSrand(5);
        engine->hge->Random_Seed(5);
    }
    void TearDown() override {
        ClearMiniGameLaunchers();
        KitTest::TearDown();
        // Looked at only after the base teardown: a brick still in this static list by then has
        // outlived its test.
        EXPECT_TRUE(CBrickEntity::AllBricks.empty());
    }
    // A derived fixture can append its own art to this script, as long as it keeps the base text,
    // which defines the tile texture the sprites are cut from.
    std::string ExtraResources() const override {
        std::string script = "Texture \"tile\" { filename = \"" + folder.File("hint.tga") + "\" }\n";
        // The hotspot is half the size (50 x 64 gives 25,32), so a brick is drawn centred on its
        // position and a click there lands in its middle.
        for (const char* s : {"Brick", "BrickBack"})
            script += std::string("Sprite \"") + s + "\" { texture = \"tile\" rect = 0, 0, 50, 64 hotspot = 25,32 }\n";
        for (const char* s : {"ItemWood", "BrickFace_1", "BrickFace_2"})
            script += std::string("Texture \"") + s + "\" { filename = \"" + folder.File("hint.tga") + "\" }\n" +
                      "Sprite \"" + s + "\" { texture = \"tile\" rect = 0, 0, 56, 60 hotspot = 28,30 }\n";
        for (const char* s : {"BrickBackground", "BrickStartBackground", "Crayon", "Part01"})
            script += std::string("Sprite \"") + s + "\" { texture = \"tile\" rect = 0, 0, 64, 64 hotspot = 32,32 }\n";
        for (int i = 1; i <= 5; ++i)
            script += "Animation \"Brick_Icon_" + std::to_string(i) +
                      "\" { texture = \"tile\" rect = 0, 0, 16, 16 frames = 3 fps = 1 hotspot = 8,8 }\n";
        return script;
    }
    // Hands out the player's own record, so a write through it changes the profile.
    static SLevelProgress* Progress() {
        return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_BRICK);
    }
    // The position in the vector becomes the file number and the place on the map: level 0 is
    // brick_0.xml at x 120, level 2 is brick_2.xml at x 360. A second call overwrites files of the
    // same number.
    void WriteLevels(const std::vector<std::string>& levels) {
        std::string list = "<levels>";
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string file = "brick_" + std::to_string(i) + ".xml";
            folder.Write(file, levels[i]);
            list += "<level><path>" + folder.File(file) + "</path><x>" + std::to_string(120 + 120 * i) +
                    "</x><y>300</y></level>";
        }
        folder.Write("brick_list.xml", list + "</levels>");
        GetGameData()->LoadLevelList(folder.File("brick_list.xml"), MAGIC_PLACE_BRICK);
    }
    CBricksScreen* Open(int level) {
        CBricksScreen* screen = OpenBricksLevel(level);
        // A frame of no length with the mouse off the field: the new screen gets a frame without
        // game time passing or a brick being touched.
        Frame(-100, -100, {}, 0, 0.0f);
        return screen;
    }
    CBricksField* FieldOf(CBricksScreen* screen) { return BricksFieldOf(screen); }
    void Seconds(float s, float step = 0.05f) {
        // Rounds to the nearest whole number of frames: 1 s in steps of 0.3 gives 3 frames, or 0.9
        // s, and less than half a step plays none. Plain truncation could drop a frame when the
        // division falls just short.
        for (int i = 0; i < static_cast<int>(s / step + 0.5f); ++i) Frame(-100, -100, {}, 0, step);
    }
    // Press and release come in two frames of zero length, so a click costs no game time and
    // timers stay where they were.
    void ClickAt(float x, float y) {
        Frame(x, y, {{HGEK_LBUTTON, true}}, 0, 0.0f);
        Frame(x, y, {{HGEK_LBUTTON, false}}, 0, 0.0f);
    }
    // The position is read once, before the press, so the release goes to the same point even if
    // the brick has moved; the brick must not be null.
    void Click(CBrickEntity* brick) { ClickAt(brick->GetAbsoluteX(), brick->GetAbsoluteY()); }
};

}  // namespace bricks_test
