// Shared set-up of the gomoku board and screen tests: the mini-game test
// set-up with gomoku's sounds, a small resource script (egg, nest, chips,
// win animations, line pieces) and strings; a listener recording the
// board's messages.
#pragma once

#include "minigames/kit/MiniGameTest.h"

#include "framework/gui/CQuestionListener.h"
#include "platform/hge/HgeTest.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace gomoku_test {

using namespace OrbinFramework;

constexpr float kStep = 0.01f;

const char* const kLineSprites[] = {"EW", "EW_2", "SN", "SN_2", "SW_NE", "SW_NE_2", "SE_NW", "SE_NW_2"};

class MessageLog : public CQuestionListener {
public:
    void OnAnswer(const std::string& name, bool yes) override { messages.push_back(name + (yes ? "+" : "")); }
    std::vector<std::string> messages;
};

class GomokuTest : public minigame_test::MiniGameTest {
protected:
    std::vector<std::string> Sounds() const override {
        return {"ButtonPress", "MouseOver", "Hatch_egg_mini", "Eggs_Collect", "Eggs_Collect_2", "LevelComplete"};
    }
    std::string Strings() const override { return strings; }
    std::string ResourceScript() override {
        folder.Write("pic.tga", TinyTga(48, 54));
        const std::string pic = folder.File("pic.tga");
        std::string script = "Texture \"pic\" { filename = \"" + pic + "\" }\n";
        for (const char* texture : {"Shock", "WindowOptimal"})
            script += std::string("Texture \"") + texture + "\" { filename = \"" + pic + "\" }\n";
        // Egg boxes 40 x 50 centred: cells 48 x 54 apart leave gaps between them.
        for (const char* sprite : {"ButtonWhite", "BackgroundGomoku", "Nest", "Dinosaur_Egg", "Dinosaur_1_egg_up",
                                   "Dinosaur_2_egg_up"})
            script += std::string("Sprite \"") + sprite +
                      "\" { texture = \"pic\" rect = 0, 0, 40, 50 hotspot = 20, 25 }\n";
        // Line pieces told apart by their widths 11..18.
        int width = 10;
        for (const char* line : kLineSprites)
            script += std::string("Sprite \"") + line + "\" { texture = \"pic\" rect = 0, 0, " +
                      std::to_string(++width) + ", 8 }\n";
        for (const char* anim : {"Dinosaur_1_win", "Dinosaur_2_win"})
            script += std::string("Animation \"") + anim +
                      "\" { texture = \"pic\" rect = 0, 0, 40, 50 frames = 4 fps = 10 hotspot = 20, 25 }\n";
        return script;
    }

    void Frame(float dt = kStep, std::initializer_list<std::pair<int, bool>> keys = {}) {
        hge_test::SetMouse(mouseX, mouseY);
        StepHeadlessFrame(*engine, mouseX, mouseY, keys, dt);
        EndSounds();
    }
    void RunFor(float seconds, float dt = kStep) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
    // A left click at (x, y): the button goes down in one frame, up in the next.
    void Click(float x, float y) {
        mouseX = x;
        mouseY = y;
        Frame(kStep, {{HGEK_LBUTTON, true}});
        Frame(kStep, {{HGEK_LBUTTON, false}});
    }

    std::string strings =
        "[HGESTRINGTABLE]\nGOMOKU_NAME=\"Choose\"\nTEXT_START_MINI_GAME_1=\"rules\"\n"
        "WIN_MINI_GAME_GOMOKU_1=\"Well played! \"\nWIN_MINI_GAME_GOMOKU_2=\"Eggs collected: \"\n"
        "WIN_MINI_GAME_GOMOKU_3=\"(one for every egg in your rows of five).\"\nQ_ESCAPE_MINI_GAME=\"Leave?\"\n";
};

}  // namespace gomoku_test
