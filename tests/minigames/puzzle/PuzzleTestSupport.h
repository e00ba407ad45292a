// Shared set-up of the puzzle field and screen tests: the mini-game test
// set-up with the puzzle's sounds, a small resource script (80 x 80 piece
// texture, background, Skip) and strings; a listener counting the field's
// reports.
#pragma once

#include "minigames/kit/MiniGameTest.h"

#include "minigames/kit/CFieldListener.h"
#include "platform/hge/HgeTest.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace puzzle_test {

using namespace OrbinFramework;

constexpr float kStep = 0.01f;

class ReportCount : public CFieldListener {
public:
    void OnFieldClosed() override { ++closed; }
    void OnLevelComplete() override { ++complete; }
    int closed = 0;
    int complete = 0;
};

class PuzzleTest : public minigame_test::MiniGameTest {
protected:
    std::vector<std::string> Sounds() const override {
        return {"ButtonPress", "MouseOver", "PuzzleRotate", "PuzzleCoupling", "LevelComplete"};
    }
    std::string ResourceScript() override {
        folder.Write("piece.tga", TinyTga(80, 80));
        const std::string piece = folder.File("piece.tga");
        return "Texture \"Piece\" { filename = \"" + piece + "\" }\n"
               "Texture \"Background_Puzzle\" { filename = \"" + piece + "\" }\n"
               "Texture \"WindowOptimal\" { filename = \"" + piece + "\" }\n"
               "Sprite \"ButtonWhite\" { texture = \"Piece\" rect = 0, 0, 80, 80 }\n";
    }
    std::string Strings() const override {
        return "[HGESTRINGTABLE]\nTEXT_START_MINI_GAME_3=\"rules\"\nQ_ESCAPE_MINI_GAME=\"Leave?\"\n"
               "LEVELCOMPLETE=\"Level complete!\"\nLEVEL_COMPLETE_SKILL=\" Your tribe gains %d experience.\"\n"
               "SKIP=\"Skip\"\nEXIT=\"Exit\"\nOK=\"OK\"\n";
    }

    // One update and one render, as the game loop runs them.
    // Buttons go down or up where the mouse is now.
    void Frame(float dt = kStep, std::initializer_list<std::pair<int, bool>> keys = {}) {
        hge_test::SetMouse(mouseX, mouseY);
        for (const auto& k : keys) hge_test::PushKey(k.first, k.second);
        engine->mouseX = mouseX;
        engine->mouseY = mouseY;
        Manager()->Update(dt);
        Manager()->Render();
        hge_test::EndFrame();
        EndSounds();
    }
    void RunFor(float seconds, float dt = kStep) {
        for (float t = 0; t < seconds - dt / 2; t += dt) Frame(dt);
    }
    void MoveMouse(float x, float y) {
        mouseX = x;
        mouseY = y;
    }
    void Press(int button, float x, float y) {
        MoveMouse(x, y);
        Frame(kStep, {{button, true}});
    }
    void Release(int button) { Frame(kStep, {{button, false}}); }

    // What a player's hand does between two frames, in order: a press or a
    // release of a button, or a move (button 0), each at its own place.
    struct SStep {
        int button;
        bool down;
        float x, y;
    };
    // One slow frame that sees all the steps at once.
    void FrameOf(const std::vector<SStep>& steps) {
        for (const SStep& s : steps) {
            hge_test::PushMouseMove(s.x, s.y);
            if (s.button) hge_test::PushKey(s.button, s.down);
            mouseX = s.x;
            mouseY = s.y;
        }
        Frame();
    }
    // A left-button drag from (ax, ay) by way of (mx, my) to (ex, ey), and
    // the ways frames of any speed may see its steps.
    struct SDragFraming {
        const char* what;
        std::vector<std::vector<SStep>> frames;
    };
    static std::vector<SDragFraming> DragFramings(float ax, float ay, float mx, float my, float ex, float ey) {
        const SStep press{HGEK_LBUTTON, true, ax, ay}, toMiddle{0, false, mx, my}, toEnd{0, false, ex, ey},
            release{HGEK_LBUTTON, false, ex, ey};
        return {
            {"a frame for each step", {{press}, {toMiddle}, {toEnd}, {release}}},
            {"the press and the first move in one frame", {{press, toMiddle}, {toEnd}, {release}}},
            {"the last move and the release in one frame", {{press}, {toMiddle}, {toEnd, release}}},
            {"the whole drag in one frame", {{press, toMiddle, toEnd, release}}},
        };
    }
};

}  // namespace puzzle_test
