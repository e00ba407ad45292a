// What a sprout piece shows while the sprout grows through it: the corner
// grass grows from the side the sprout came in by to the side it leaves by,
// and the straight grass, the seed and the end cell reveal the part grown
// so far from the entry side, read from the null backend's clip records.
#include "SproutTestSupport.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/hge/MathConstants.h"
#include "framework/hge/hgeAnimation.h"

#include <cmath>

namespace sprout_test {
namespace {

using hge_test::DrawRecord;

const char* SideName(int side) {
    switch (side) {
        case CPieceEntity::SIDE_NORTH: return "north";
        case CPieceEntity::SIDE_SOUTH: return "south";
        case CPieceEntity::SIDE_EAST: return "east";
        case CPieceEntity::SIDE_WEST: return "west";
    }
    return "none";
}

// The two grass animations told apart by their frame counts.
class SproutDrawingTest : public SproutTest {
protected:
    std::string ExtraResources() const override {
        std::string script = SproutTest::ExtraResources();
        const std::string one = "\"SproutTurnGrassAnim2\" { texture = \"cell\" rect = 0, 0, 60, 60 frames = 1";
        const size_t at = script.find(one);
        if (at != std::string::npos) script[at + one.size() - 1] = '2';
        return script;
    }

    // The cell side a point of the art lands on once drawn with the
    // entity's absolute angle and mirrors: scale first, then turn (the
    // engine's order), then the nearest of the four edge middles.
    static int DrawnSide(const CEntity& e, float ax, float ay) {
        const CEntity::SAbsTransform t = e.GetAbsoluteTransform();
        const float x = ax * t.sx, y = ay * t.sy;
        const float c = std::cos(t.angle), s = std::sin(t.angle);
        const float dx = x * c - y * s, dy = x * s + y * c;
        if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? CPieceEntity::SIDE_EAST : CPieceEntity::SIDE_WEST;
        return dy > 0 ? CPieceEntity::SIDE_SOUTH : CPieceEntity::SIDE_NORTH;
    }

    struct SShown {
        int clips = 0;       // clip rectangles set (resets not counted)
        int x0, y0, x1, y1;  // the last clip met with the cell
        int quads = 0;
    };
    // Draws the piece alone and reads what the backend was told.
    SShown Draw(CPieceEntity& piece) {
        hge_test::ClearDraws();
        piece.Render();
        SShown shown{0, 0, 0, 0, 0, 0};
        for (const DrawRecord& r : hge_test::Draws()) {
            if (r.kind == DrawRecord::Quad) ++shown.quads;
            if (r.kind != DrawRecord::Clip || (r.clip[2] == 0 && r.clip[3] == 0)) continue;
            ++shown.clips;
            // The clip met with the 60 x 60 cell around (100, 200).
            shown.x0 = std::max(r.clip[0], 70);
            shown.y0 = std::max(r.clip[1], 170);
            shown.x1 = std::min(r.clip[0] + r.clip[2], 130);
            shown.y1 = std::min(r.clip[1] + r.clip[3], 230);
        }
        return shown;
    }
};

TEST_F(SproutDrawingTest, CornerGrassGrowsFromTheEntrySideToTheExitSide) {
    // Every corner kind, entered by either of its sides: the eight cases.
    for (int kind = 2; kind <= 5; ++kind)
        for (bool swapped : {false, true}) {
            auto* piece = new CPieceEntity(CPieceEntity::ROLE_PATH, kind);
            Manager()->Add(piece);
            piece->SetPosition(100.0f, 200.0f);
            if (swapped) piece->SwapSides();
            SCOPED_TRACE(std::string(SideName(piece->entry)) + " to " + SideName(piece->exit));
            ASSERT_NE(piece->cornerGrass, nullptr);
            piece->Grow(0.1f);
            const hgeAnimation* grass = piece->cornerGrass->animation;
            ASSERT_NE(grass, nullptr);
            // "SproutTurnGrassAnim" runs from the south edge to the west edge,
            // "SproutTurnGrassAnim2" from the north edge to the east edge.
            const bool second = grass->GetFrames() == 2;
            EXPECT_EQ(SideName(DrawnSide(*piece->cornerGrass, 0.0f, second ? -30.0f : 30.0f)), SideName(piece->entry));
            EXPECT_EQ(SideName(DrawnSide(*piece->cornerGrass, second ? 30.0f : -30.0f, 0.0f)), SideName(piece->exit));
            EXPECT_FALSE(piece->cornerGrass->hidden);
            piece->Kill();
            Frame();
        }
}

TEST_F(SproutDrawingTest, GrassShowsThePartGrownFromTheEntrySide) {
    // The cell spans 70..130 x 170..230; the visible part of the grass.
    const struct {
        const char* what;
        int role, kind;
        bool swapped;
        float growth;
        int clips, x0, y0, x1, y1;
        bool grassDrawn;
    } cases[] = {
        {"north-south from the north, nothing grown", CPieceEntity::ROLE_PATH, 0, false, 0.0f, 0, 0, 0, 0, 0, false},
        {"north-south from the north, half", CPieceEntity::ROLE_PATH, 0, false, 0.5f, 1, 70, 170, 130, 200, true},
        {"north-south from the south, half", CPieceEntity::ROLE_PATH, 0, true, 0.5f, 1, 70, 200, 130, 230, true},
        {"east-west from the east, half", CPieceEntity::ROLE_PATH, 1, false, 0.5f, 1, 100, 170, 130, 230, true},
        {"east-west from the west, half", CPieceEntity::ROLE_PATH, 1, true, 0.5f, 1, 70, 170, 100, 230, true},
        {"east-west from the west, a trace", CPieceEntity::ROLE_PATH, 1, true, 0.001f, 1, 70, 170, 71, 230, true},
        {"east-west from the west, grown", CPieceEntity::ROLE_PATH, 1, true, 1.0f, 0, 0, 0, 0, 0, true},
        {"the seed, half", CPieceEntity::ROLE_SEED, 0, false, 0.5f, 2, 70, 200, 130, 230, true},
        {"the seed, grown", CPieceEntity::ROLE_SEED, 0, false, 1.0f, 2, 70, 170, 130, 230, true},
        {"the end cell, nothing grown", CPieceEntity::ROLE_END, 0, false, 0.0f, 0, 0, 0, 0, 0, false},
        // Stem and flower share the way up: 45 of the cell's 60 px shown.
        {"the end cell, half", CPieceEntity::ROLE_END, 0, false, 0.5f, 2, 70, 185, 130, 230, true},
        {"the end cell, grown", CPieceEntity::ROLE_END, 0, false, 1.0f, 1, 70, 170, 130, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* piece = new CPieceEntity(c.role, c.kind);
        Manager()->Add(piece);
        piece->SetPosition(100.0f, 200.0f);
        if (c.role == CPieceEntity::ROLE_END) piece->flowerSprite = "StartFlower_1";
        if (c.swapped) piece->SwapSides();
        piece->growth = c.growth;
        const SShown shown = Draw(*piece);
        EXPECT_EQ(shown.clips, c.clips);
        if (c.clips) {
            EXPECT_EQ(shown.x0, c.x0);
            EXPECT_EQ(shown.y0, c.y0);
            EXPECT_EQ(shown.x1, c.x1);
            EXPECT_EQ(shown.y1, c.y1);
        }
        // The path piece draws its own picture first; grass comes on top.
        const int base = c.role == CPieceEntity::ROLE_PATH ? 1 : 0;
        EXPECT_EQ(shown.quads > base, c.grassDrawn) << shown.quads << " quads";
        piece->Kill();
        Frame();
    }
}

// The flower of a level told apart by its own size, 40 x 50.
class SproutGoalTest : public SproutTest {
protected:
    std::string ExtraResources() const override {
        std::string script = SproutTest::ExtraResources();
        const std::string flower = "\"StartFlower_1\" { texture = \"cell\" rect = 0, 0, 60, 60 hotspot = 30,30 }";
        const size_t at = script.find(flower);
        if (at != std::string::npos)
            script.replace(at, flower.size(), "\"StartFlower_1\" { texture = \"cell\" rect = 0, 0, 40, 50 hotspot = 20,25 }");
        return script;
    }
};

// The end cell draws nothing until the sprout reaches it; then its flower
// rises on the cell's top edge.
TEST_F(SproutGoalTest, TheFlowerShowsOnlyOnceTheSproutReachesTheEndCell) {
    WriteLevels({"<level><size w='1' h='3'/><unit k='|' n='NORTH_SOUTH'/><coord x='400' y='300'/>"
                 "<field>E|S</field></level>"});
    CMiniGame_1_Screen* screen = OpenLevel(0);
    ASSERT_NE(screen, nullptr);
    const CPieceEntity* end = screen->grid[0][0];
    ASSERT_NE(end, nullptr);
    ASSERT_EQ(end->role, CPieceEntity::ROLE_END);
    EXPECT_EQ(end->flowerSprite, "StartFlower_1");
    // The flower's box: centred on the cell's top edge (the cell is 60 high).
    const float cx = end->GetAbsoluteX(), cy = end->GetAbsoluteY() - 30.0f;
    auto flowerAlpha = [&]() {
        hge_test::ClearDraws();
        Manager()->Render();
        int alpha = -1;
        for (const DrawRecord& r : hge_test::Draws()) {
            if (r.kind != DrawRecord::Quad) continue;
            float x0 = r.quad.v[0].x, x1 = x0, y0 = r.quad.v[0].y, y1 = y0;
            for (const hgeVertex& v : r.quad.v) {
                x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
            }
            if (std::fabs(x1 - x0 - 40.0f) < 0.5f && std::fabs(y1 - y0 - 50.0f) < 0.5f &&
                std::fabs((x0 + x1) / 2 - cx) < 0.5f && std::fabs((y0 + y1) / 2 - cy) < 0.5f)
                alpha = std::max(alpha, static_cast<int>(r.quad.v[0].col >> 24));
        }
        return alpha;
    };
    Seconds(2.0f);  // faded in
    EXPECT_FALSE(screen->started);
    EXPECT_EQ(end->growth, 0.0f);
    EXPECT_EQ(flowerAlpha(), -1) << "no flower before the sprout comes";
    ClickAt(5, 590);
    Seconds(3.0f);  // half the seed and the one piece: the sprout is not there yet
    EXPECT_EQ(end->growth, 0.0f);
    EXPECT_EQ(flowerAlpha(), -1);
    Seconds(3.5f);  // two thirds into the end cell
    EXPECT_GT(end->growth, 0.5f);
    EXPECT_EQ(flowerAlpha(), 255);
}

}  // namespace
}  // namespace sprout_test
