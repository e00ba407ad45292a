// Skins lying on the island: where a skin may move to, the timer that moves
// it only while unseen, and the cells it blocks.
#include "hud/IslandGameFixture.h"
#include "objects/StableFootprint.h"

#include "app/ObjectType.h"
#include "framework/entity/CTimer.h"
#include "objects/CStableEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"

#include <functional>

using namespace hud_test;

namespace {

// An 80 x 60 island seen from (0, 0): cells from x 40 or y 30 on lie off
// the screen. The shaman stands on screen at (10, 10).
class SkinsTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        objects_test::DescribeStable();
        Prepare();
    }

    // Called again for each case, since the cases wall off parts of the island. Seeding again
    // gives each case the same random series, however many numbers the one before it drew.
    void Prepare() {
        world->Reset();
        world->SetSize(80 * 20, 60 * 20);
        world->SetViewPosition(hgeVector(0, 0));
        shaman = world->AddHuman(hgeVector(10, 10), 1, 30, false, SAppearance(), "S", -1);
        shaman->SetShaman(true);
        engine->hge->Random_Seed(5);
    }

    // Walls every off-screen cell except those kept open.
    void WallOffScreen(const std::function<bool(int, int)>& keep) {
        for (int i = 0; i < 80; ++i)
            for (int j = 0; j < 60; ++j)
                if ((i >= 40 || j >= 30) && !keep(i, j)) world->cells.At(i, j).type = IMPASSABILITY;
    }

    // The same bounds as in WallOffScreen: 40 by 30 cells of 20 pixels, a view of 800 x 600.
    static bool OffScreen(const hgeVector& c) { return c.x >= 40 || c.y >= 30; }

    CHumanEntity* shaman = nullptr;
};

}  // namespace

// AddSkins looks for a place itself, so each case shapes the land first and then reads where the
// skin ended up. A skin that finds no place is parked at (-100, -100).
TEST_F(SkinsTest, MovesOnlyToAFreeHiddenReachablePlaceOutsideThePenElseParks) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool placed;
    };
    // The chequered case keeps cells whose i + j is even, so each has walls on its sides: being
    // free itself is not enough for a cell.
    const Case cases[] = {
        {"open land off the screen", [] {}, true},
        {"free land only on the screen", [this] { WallOffScreen([](int, int) { return false; }); },
         false},
        {"every hidden cell with an occupied neighbour",
         [this] { WallOffScreen([](int i, int j) { return (i + j) % 2 == 0; }); }, false},
        {"hidden land walled off from the shaman",
         [this] {
             // Row 25 and column 35 box the shaman into x 0..34, y 0..24. The hidden land stays
             // free but cannot be reached from (10, 10).
             for (int i = 0; i < 80; ++i) world->cells.At(i, 25).type = IMPASSABILITY;
             for (int j = 0; j < 25; ++j) world->cells.At(35, j).type = IMPASSABILITY;
         },
         false},
        {"hidden land only in the right half", [this] { WallOffScreen([](int i, int) { return i >= 40; }); }, true},
        {"hidden land only inside the pen",
         [this] {
             // Anchor (70, 35): the pen runs x 53..65, y 38..49; the gate is open.
             auto* stable = dynamic_cast<CStableEntity*>(world->CreateObject(STABLE, hgeVector(70, 35), false));
             ASSERT_NE(stable, nullptr);
             WallOffScreen([stable](int i, int j) { return stable->IsInside(hgeVector(float(i), float(j))); });
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prepare();
        c.arrange();
        CSkinesEntity* skin = world->AddSkins();
        const hgeVector at = skin->GetCell();
        if (c.placed) {
            EXPECT_TRUE(OffScreen(at));
            EXPECT_FALSE(skin->IsHidden());
        } else {
            EXPECT_EQ(at, hgeVector(-100, -100)) << "parked after 49 tries";
        }
    }
    Prepare();
    // Without a shaman no search takes place, so the skin is neither placed nor parked.
    shaman->SetShaman(false);
    EXPECT_EQ(world->AddSkins()->GetCell(), hgeVector(0, 0)) << "nothing without a shaman";
}

// Calls the timer handler directly instead of waiting out the 300 s. The skin in view must stay
// where it is, with its move event still set at 300 s.
TEST_F(SkinsTest, OnlyASkinOutOfViewMovesWhenItsTimeComes) {
    CSkinesEntity* seen = world->AddSkins();
    // SetCell overrides the place AddSkins chose: (20, 20) is on the screen, (60, 45) is off it.
    seen->SetCell(hgeVector(20, 20));
    CSkinesEntity* unseen = world->AddSkins();
    unseen->SetCell(hgeVector(60, 45));
    for (CSkinesEntity* s : {seen, unseen}) s->OnTimer(CSkinesEntity::kTimerId, CSkinesEntity::kMoveEvent);
    EXPECT_EQ(seen->GetCell(), hgeVector(20, 20));
    EXPECT_NE(unseen->GetCell(), hgeVector(60, 45));
    EXPECT_TRUE(OffScreen(unseen->GetCell()));
    EXPECT_FLOAT_EQ(seen->moveTimer->FindEvent(CSkinesEntity::kMoveEvent)->time, 300.0f);
}

TEST_F(SkinsTest, ALyingSkinBlocksItsCellAndAHiddenOneDoesNot) {
    CSkinesEntity* skin = world->AddSkins();
    skin->SetCell(hgeVector(50, 40));
    EXPECT_FALSE(world->IsCellFree(50, 40));
    // The area round (51, 41) takes in its diagonal neighbour (50, 40), so a skin blocks areas
    // that merely touch its cell.
    EXPECT_FALSE(world->IsAreaFree(51, 41));
    skin->hidden = true;
    EXPECT_TRUE(world->IsCellFree(50, 40));
    // Pausing the world must reach the skin as well, and resuming must release it.
    world->Pause();
    EXPECT_TRUE(skin->paused);
    world->Resume();
    EXPECT_FALSE(skin->paused);
}
