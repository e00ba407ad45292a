// The bricks field under every order of clicks and every length of frame:
// seeded random click sequences, clicks while a pair waits, on face-up,
// appearing and vanishing bricks, presses in one frame, frames from nothing
// to a second. After every step the field must be able to go on: a free brick
// can be picked, or the level is won or lost.
#include "minigames/bricks/BricksTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>

namespace bricks_test {
namespace {

// The first level's twelve bricks in four columns and three rows: 0-3 on
// top, 4-7 in the middle, 8-11 below.
std::string FirstLevelBricks() {
    std::string body = Unit('a', "BrickFace_1") + Unit('b', "BrickFace_2") + Unit('c', "BrickFace_3") +
                       Unit('d', "BrickFace_4") + Unit('e', "BrickFace_5") + Unit('w', "ItemWood") +
                       Unit('f', "BrickFace_6") + Unit('!', "BrickFaceBonus") + "<field x='342' y='234'>";
    const char rows[3][5] = {"awcb", "deac", "bwed"};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) body += Brick(rows[y][x], 52.0f * x, 66.0f * y, 0);
    return body;
}
std::string FirstLevel() { return "<level>" + FirstLevelBricks() + "</field></level>"; }
// Over it a pair (12, 13) that covers bricks 0-7, and a bonus brick (14)
// between them that covers 1, 2, 5 and 6 too; 8-14 are free.
std::string Heap() {
    return "<level>" + FirstLevelBricks() + Brick('f', 26, 33, 1) + Brick('f', 130, 33, 1) +
           Brick('!', 78, 33, 2, "banana") + "</field></level>";
}

struct SStep {
    enum Kind {
        Wait,          // one frame, no click
        Idle,          // frames of 1/60 s for dt seconds, no click
        Click,         // press in one frame, release in the next
        QuickClick,    // press and release in one frame
        DoubleClick,   // two presses and releases in one frame
        TwoInOneFrame  // brick and other pressed with no time between
    };
    Kind kind;
    // Index in the level file; the click goes where that brick lies. -1: a
    // free partner of the first pick when there is one, else `other`.
    int brick;
    int other;
    float dt;  // each frame of the step
};

std::string Describe(const std::vector<SStep>& steps) {
    static const char* const kNames[] = {"wait", "idle", "click", "quick", "double", "two"};
    std::ostringstream out;
    for (const SStep& s : steps) {
        out << "{" << kNames[s.kind] << " " << s.brick;
        if (s.kind == SStep::TwoInOneFrame) out << "+" << s.other;
        out << " " << s.dt << "} ";
    }
    return out.str();
}

// From nothing to a second; short frames most often.
const float kFrames[] = {0.0f, 0.004f, 0.016f, 0.016f, 0.033f, 0.05f, 0.05f, 0.1f, 0.2f, 0.31f, 0.45f, 0.75f, 1.0f};

std::vector<SStep> RandomSteps(uint32_t seed, int count, int bricks) {
    std::mt19937 draw(seed);
    auto below = [&](int n) { return static_cast<int>(draw() % static_cast<uint32_t>(n)); };
    std::vector<SStep> steps;
    for (int i = 0; i < count; ++i) {
        const int roll = below(20);
        const SStep::Kind kind = roll < 3    ? SStep::Wait
                                 : roll < 4  ? SStep::Idle
                                 : roll < 15 ? SStep::Click
                                 : roll < 17 ? SStep::QuickClick
                                 : roll < 18 ? SStep::DoubleClick
                                             : SStep::TwoInOneFrame;
        const int brick = kind == SStep::Click && below(3) == 0 ? -1 : below(bricks);
        steps.push_back({kind, brick, below(bricks), kFrames[below(static_cast<int>(std::size(kFrames)))]});
    }
    return steps;
}

class BricksTimingTest : public BricksTest {
protected:
    std::string ExtraResources() const override {
        std::string script = BricksTest::ExtraResources();
        for (const char* s : {"BrickFace_3", "BrickFace_4", "BrickFace_5", "BrickFace_6", "BrickFaceBonus"})
            script += std::string("Texture \"") + s + "\" { filename = \"" + folder.File("hint.tga") + "\" }\n" +
                      "Sprite \"" + s + "\" { texture = \"tile\" rect = 0, 0, 56, 60 hotspot = 28,30 }\n";
        return script;
    }

    // The bricks in file order; a brick that has gone is null.
    std::vector<CBrickEntity*> Alive(const std::vector<CBrickEntity*>& made) const {
        std::vector<CBrickEntity*> out;
        for (CBrickEntity* b : made)
            out.push_back(std::count(field->bricks.begin(), field->bricks.end(), b) ? b : nullptr);
        return out;
    }
    // A pick whose brick vanishes (a bonus brick) is dropped at the next update.
    bool PairWaits() const {
        return field->firstPick && !field->firstPick->vanishing && field->secondPick && !field->secondPick->vanishing;
    }
    bool Pickable(const CBrickEntity* b) const {
        return field->active && !PairWaits() && b && !b->vanishing && !b->selected && b->IsFree();
    }
    bool CanGoOn() const {
        if (!field->active) return true;
        for (const CBrickEntity* b : field->bricks)
            if (Pickable(b)) return true;
        return false;
    }
    void Press(float px, float py, std::initializer_list<std::pair<int, bool>> keys, float dt) {
        Frame(px, py, keys, 0, dt);
        lastFrame = dt;
    }

    // Plays the steps on a new level; returns what went wrong, or "".
    std::string Play(const std::vector<SStep>& steps, const std::string& level = Heap()) {
        WriteLevels({level});
        screen = Open(0);
        field = FieldOf(screen);
        if (!field || field->bricks.empty()) return "the level did not load";
        const std::vector<CBrickEntity*> made = field->bricks;
        std::vector<std::pair<float, float>> places;
        for (CBrickEntity* b : made) places.push_back({b->GetAbsoluteX(), b->GetAbsoluteY()});
        // Frame lengths since nothing could be picked.
        std::vector<float> waiting;
        auto check = [&](const std::string& after) -> std::string {
            if (CanGoOn()) {
                waiting.clear();
                return "";
            }
            waiting.push_back(lastFrame);
            // A pair is compared 0.7 s after its second pick and a match
            // vanishes in 0.6 s; the trail's end, the comparison and the
            // removal may each come one frame late.
            std::vector<float> longest = waiting;
            std::sort(longest.begin(), longest.end(), std::greater<float>());
            longest.resize(std::min<size_t>(longest.size(), 3));
            float allowed = 1.3f, waited = 0;
            for (float dt : longest) allowed += dt;
            for (float dt : waiting) waited += dt;
            if (waited > allowed + 1e-3f) {
                std::ostringstream why;
                why << "nothing can be picked for " << waited << " s after " << after << "; picks "
                    << (field->firstPick ? 1 : 0) + (field->secondPick ? 1 : 0) << ", bricks " << field->bricks.size();
                return why.str();
            }
            return "";
        };
        for (size_t i = 0; i < steps.size() && field->active; ++i) {
            const SStep& s = steps[i];
            const std::vector<CBrickEntity*> alive = Alive(made);
            int index = s.brick < 0 ? s.other : s.brick;
            for (size_t j = 0; s.brick < 0 && field->firstPick && j < alive.size(); ++j)
                if (alive[j] && alive[j] != field->firstPick && alive[j]->key == field->firstPick->key &&
                    Pickable(alive[j]))
                    index = static_cast<int>(j);
            CBrickEntity* target = alive[static_cast<size_t>(index)];
            const float px = target ? target->GetAbsoluteX() : places[static_cast<size_t>(index)].first;
            const float py = target ? target->GetAbsoluteY() : places[static_cast<size_t>(index)].second;
            const bool couldPick = Pickable(target);
            const std::string at = "step " + std::to_string(i + 1);
            switch (s.kind) {
                case SStep::Wait:
                    Press(-100, -100, {}, s.dt);
                    break;
                case SStep::Idle:
                    for (float t = 0; t < s.dt; t += 1.0f / 60) {
                        Press(-100, -100, {}, 1.0f / 60);
                        if (std::string why = check(at); !why.empty()) return why;
                    }
                    break;
                case SStep::Click:
                    Press(px, py, {{HGEK_LBUTTON, true}}, s.dt);
                    if (std::string why = check(at); !why.empty()) return why;
                    Press(px, py, {{HGEK_LBUTTON, false}}, s.dt);
                    break;
                case SStep::QuickClick:
                    Press(px, py, {{HGEK_LBUTTON, true}, {HGEK_LBUTTON, false}}, s.dt);
                    break;
                case SStep::DoubleClick:
                    Press(px, py,
                          {{HGEK_LBUTTON, true}, {HGEK_LBUTTON, false}, {HGEK_LBUTTON, true}, {HGEK_LBUTTON, false}},
                          s.dt);
                    break;
                case SStep::TwoInOneFrame:
                    if (CBrickEntity* other = alive[static_cast<size_t>(s.other)]) other->OnLeftButton(true);
                    Press(px, py, {{HGEK_LBUTTON, true}, {HGEK_LBUTTON, false}}, s.dt);
                    break;
            }
            if (s.kind == SStep::Click && couldPick && field->active && !target->selected)
                return at + ": a free face-down brick was clicked and not picked";
            if (std::string why = check(at); !why.empty()) return why;
        }
        // Left alone, a waiting field settles.
        for (int i = 0; i < 120 && field->active; ++i) {
            Press(-100, -100, {}, 0.05f);
            if (std::string why = check("the last step"); !why.empty()) return why;
        }
        return "";
    }
    void Leave() {
        if (auto* window = Find<CWinMiniGameScreen>("WinScreen"))
            window->OnButtonPressed("OK");
        else
            screen->OnButtonPressed("Back");
        Seconds(1.5f);
        for (auto* s : Live<CStartBrickScreen>()) s->Kill();
        Frame();
    }

    CBricksScreen* screen = nullptr;
    CBricksField* field = nullptr;
    float lastFrame = 0;
};

TEST_F(BricksTimingTest, RandomClicksAndFrameLengthsNeverLeaveTheFieldStuck) {
    int won = 0;
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        const std::vector<SStep> steps = RandomSteps(seed, 70, 15);
        const std::string why = Play(steps);
        if (!why.empty()) {
            ADD_FAILURE() << "seed " << seed << ": " << why << "\n" << Describe(steps);
            break;
        }
        won += !field->active && field->bricks.empty();
        Leave();
    }
    // The sequences reach the end of a level, not only its start.
    EXPECT_GT(won, 0);
}

TEST_F(BricksTimingTest, ClickSequencesThatOnceStuckTheFieldGoOn) {
    using K = SStep;
    const struct {
        const char* what;
        std::vector<SStep> steps;
        std::string level;
    } cases[] = {
        // The clicks of the report on the first level (pairs 0-1 and 2-3
        // fast, 4 and 5 one at a time, then 0-1, 2-3, 6-7, 8-9), with a
        // stall of 0.75 s after the last pick.
        {"the report's clicks and a stall",
         {{K::Idle, 0, 0, 1.1f}, {K::Click, 0, 0, 0.016f}, {K::Click, 1, 0, 0.016f}, {K::Idle, 0, 0, 0.8f},
          {K::Click, 2, 0, 0.016f}, {K::Click, 3, 0, 0.016f}, {K::Idle, 0, 0, 0.8f}, {K::Click, 4, 0, 0.016f},
          {K::Idle, 0, 0, 0.5f}, {K::Click, 5, 0, 0.016f}, {K::Idle, 0, 0, 0.8f}, {K::Click, 0, 0, 0.016f},
          {K::Click, 1, 0, 0.016f}, {K::Idle, 0, 0, 0.8f}, {K::Click, 2, 0, 0.016f}, {K::Click, 3, 0, 0.016f},
          {K::Idle, 0, 0, 0.8f}, {K::Click, 6, 0, 0.016f}, {K::Click, 7, 0, 0.016f}, {K::Idle, 0, 0, 0.8f},
          {K::Click, 8, 0, 0.016f}, {K::Click, 9, 0, 0.016f}, {K::Wait, 0, 0, 0.75f}},
         FirstLevel()},
        // The same, shrunk: a frame that jumps from before 0.4 s after a pick
        // to beyond 0.7 s.
        {"a long frame right after the second pick",
         {{K::Wait, 0, 0, 1.1f}, {K::Click, 8, 0, 0.016f}, {K::Click, 9, 0, 0.016f}, {K::Wait, 0, 0, 0.75f}}, Heap()},
        {"a long frame right after the first pick",
         {{K::Wait, 0, 0, 1.1f}, {K::Click, 10, 0, 0.016f}, {K::Wait, 0, 0, 0.75f}, {K::Click, 11, 0, 0.016f}}, Heap()},
        {"a frame from 0.39 s to 0.72 s after a pick",
         {{K::Wait, 0, 0, 1.1f}, {K::Click, 8, 0, 0.016f}, {K::Click, 9, 0, 0.016f}, {K::Wait, 0, 0, 0.37f},
          {K::Wait, 0, 0, 0.33f}},
         Heap()},
        {"two picks in one frame, then a long frame",
         {{K::Wait, 0, 0, 1.1f}, {K::TwoInOneFrame, 10, 11, 0.016f}, {K::Wait, 0, 0, 1.0f}}, Heap()},
        {"a bonus brick picked before a long frame",
         {{K::Wait, 0, 0, 1.1f}, {K::Click, 14, 0, 0.016f}, {K::Wait, 0, 0, 1.0f}, {K::Click, 12, 0, 0.016f}}, Heap()},
        {"picks on appearing bricks, then a long frame",
         {{K::Click, 8, 0, 0.1f}, {K::Click, 9, 0, 0.1f}, {K::Wait, 0, 0, 0.45f}}, Heap()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Play(c.steps, c.level), "");
        Leave();
    }
}

// How long a wrong second brick shows its face, in game time, for frames of
// each length: never less than 0.7 s after it was picked.
TEST_F(BricksTimingTest, AWrongSecondBrickShowsItsFaceForSevenTenthsOfASecond) {
    const struct {
        const char* what;
        float gap;    // from the first pick to the second
        float frame;  // every frame's length
    } cases[] = {
        {"60 frames a second, picked together", 0.0f, 1.0f / 60},
        {"60 frames a second, the first trail done", 1.0f, 1.0f / 60},
        {"20 frames a second", 0.2f, 0.05f},
        {"10 frames a second", 0.5f, 0.1f},
        {"frames of 0.3 s", 0.0f, 0.3f},
        {"frames of 0.5 s", 0.0f, 0.5f},
        {"frames of 0.8 s", 0.0f, 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteLevels({FirstLevel()});
        screen = Open(0);
        field = FieldOf(screen);
        Seconds(1.1f);
        CBrickEntity* first = field->bricks[0];   // 'a'
        CBrickEntity* second = field->bricks[1];  // 'w'
        const float w = second->face->sprite->GetWidth() * 0.8f;
        auto faceDrawn = [&] {
            hge_test::ClearDraws();
            Manager()->Render();
            for (const hge_test::DrawRecord& r : hge_test::Draws()) {
                if (r.kind != hge_test::DrawRecord::Quad || (r.quad.v[0].col >> 24) == 0) continue;
                const float x0 = r.quad.v[0].x, x1 = r.quad.v[1].x;
                const float cx = (r.quad.v[0].x + r.quad.v[2].x) / 2, cy = (r.quad.v[0].y + r.quad.v[2].y) / 2;
                if (std::fabs(x1 - x0 - w) < 0.5f && std::fabs(cx - second->GetAbsoluteX() + 1) < 1 &&
                    std::fabs(cy - second->GetAbsoluteY() + 1) < 1)
                    return true;
            }
            return false;
        };
        ClickAt(first->GetAbsoluteX(), first->GetAbsoluteY());
        if (c.gap > 0) Seconds(c.gap, c.frame);
        Frame(second->GetAbsoluteX(), second->GetAbsoluteY(), {{HGEK_LBUTTON, true}}, 0, c.frame);
        ASSERT_TRUE(second->selected);
        // Each picture stays on screen until the next frame's, one frame later.
        float shown = 0;
        for (int i = 0; i < 100 && faceDrawn(); ++i) {
            shown += c.frame;
            Frame(second->GetAbsoluteX(), second->GetAbsoluteY(), {{HGEK_LBUTTON, false}}, 0, c.frame);
        }
        EXPECT_GE(shown, 0.7f - 1e-4f);
        // The trail ends in the frame that passes 0.7 s; the pair is compared
        // in the next one.
        EXPECT_LE(shown, 0.7f + 2 * c.frame + 1e-4f);
        EXPECT_FALSE(second->selected);
        EXPECT_EQ(Played("BrickNoCombi"), 1);
        Leave();
    }
}

}  // namespace
}  // namespace bricks_test
