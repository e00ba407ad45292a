// Precious stones: release, lying, relocation, carrying and finding, the
// world's list operations and the "stone" save element.
#include "world/WorldTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/SCommand.h"

#include <algorithm>
#include <memory>
#include <tinyxml.h>
#include <vector>

namespace world_test {
namespace {

// Stones are tested in a 60 by 50 world whose cells are 20 units wide. Time passes through whole
// frames, so the timers run as they would in play, except where a test calls OnTimer itself to get
// one check at a known moment.
class PreciousStoneTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world = MakeWorld(60, 50);
        // The view away from the island's corner: most cells are out of view.
        world->SetViewPosition(hgeVector(-800.0f, -600.0f));
    }
    // A picture already in the list is refused with null when the totem is above 0. Tests that
    // make several stones therefore use different textures or totem 0.
    CPuzzlePartEntity* Stone(const char* texture = "Sheet", hgeVector centre = hgeVector(20, 20), int totem = 1) {
        return world->AddPreciousStone(texture, centre, false, false, totem);
    }
    // The small margin keeps rounding in the sum from adding a frame: Run(5.5f) gives exactly 11
    // frames of 0.5 s.
    void Run(float seconds, float dt = 0.5f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(0, 0, {}, dt);
    }
    // With a shaman in the world, Show draws cells reachable from the shaman's; without one it
    // takes the nearest free cell to the centre.
    CHumanEntity* Shaman(const hgeVector& cell) {
        CHumanEntity* h = world->AddHuman(cell, world->NextHumanId(), 40, false, SAppearance(), "S", 1);
        h->SetShaman(true);
        return h;
    }
    // Save appends its element to the parent it is given, so a throwaway parent is used and its
    // first child printed. Stream printing leaves out line breaks and indents, which lets tests
    // compare one plain string.
    static std::string Print(CPuzzlePartEntity* stone) {
        TiXmlElement list("PreciousStone");
        stone->Save(&list);
        TiXmlPrinter printer;
        printer.SetStreamPrinting();
        list.FirstChildElement()->Accept(&printer);
        return printer.CStr();
    }
    CTerrainEntity* world = nullptr;
};

TEST_F(PreciousStoneTest, WaitsHiddenThenReleasesAndLiesSparkling) {
    CPuzzlePartEntity* stone = Stone();
    EXPECT_TRUE(stone->IsHidden());
    EXPECT_FLOAT_EQ(stone->layer, 9.5f);
    EXPECT_FALSE(stone->updatable);
    // The second argument is time already spent, so 10 - 4 = 6 s remain. The first frame after the
    // start is not counted: 5.5 s of frames count 5.0 and the stone stays hidden, one second more
    // makes 6.0 and it comes out.
    stone->StartShowTimer(10.0f, 4.0f);
    Run(5.5f);
    EXPECT_TRUE(stone->IsHidden());
    Run(1.0f);
    EXPECT_FALSE(stone->IsHidden());
    // Release swaps the timers: the release timer goes, and those for relocating and sparkling
    // start.
    EXPECT_EQ(stone->releaseTimer, nullptr);
    ASSERT_NE(stone->relocateTimer, nullptr);
    ASSERT_NE(stone->sparkleTimer, nullptr);
    ASSERT_NE(stone->sparkle, nullptr);
    // The sparkle is placed relative to the stone, and 10 is half a cell, so it sits in the cell's
    // middle.
    EXPECT_FLOAT_EQ(stone->sparkle->x, 10.0f);
    EXPECT_FLOAT_EQ(stone->sparkle->y, 10.0f);
    EXPECT_FLOAT_EQ(stone->x, stone->GetCell().x * 20.0f);
    EXPECT_TRUE(stone->IsLyingAt(stone->GetCell()));
    EXPECT_EQ(world->FindPreciousStoneAt(stone->GetCell()), stone);
    // A lying stone blocks its cell.
    EXPECT_FALSE(world->IsCellFree(int(stone->GetCell().x), int(stone->GetCell().y)));
}

// Taking a stone hides it, which ends what belongs to lying on the ground: relocation and sparkle.
// The carry timer has to survive, since it is what brings the stone back if the carrier is lost.
TEST_F(PreciousStoneTest, HideKeepsTheCarryAndReleaseTimers) {
    CPuzzlePartEntity* stone = Stone();
    stone->Place(hgeVector(3, 4));
    // A release timer is started on a stone that already lies, so that hiding meets both kinds of
    // timer at once.
    stone->StartShowTimer(50.0f, 0.0f);
    stone->StartCarry();
    EXPECT_TRUE(stone->IsHidden());
    EXPECT_EQ(stone->relocateTimer, nullptr);
    EXPECT_EQ(stone->sparkleTimer, nullptr);
    EXPECT_EQ(stone->sparkle, nullptr);
    EXPECT_NE(stone->carryTimer, nullptr);
    EXPECT_NE(stone->releaseTimer, nullptr);
}

// The cases share one stone and run in order. "waiting" has to come first, because it needs a
// stone that was never placed; the later ones call Place again to undo what the case before left.
TEST_F(PreciousStoneTest, IsLyingOnlyWhenShownNotFoundNotTaken) {
    CPuzzlePartEntity* stone = Stone();
    const hgeVector at(7, 8);
    const struct {
        const char* what;
        void (*prepare)(CPuzzlePartEntity*, const hgeVector&);
        bool lying;
    } cases[] = {
        {"waiting", [](CPuzzlePartEntity* s, const hgeVector& c) { s->SetCell(c); }, false},
        {"lying", [](CPuzzlePartEntity* s, const hgeVector& c) { s->Place(c); }, true},
        {"taken", [](CPuzzlePartEntity* s, const hgeVector& c) { s->Place(c); s->StartCarry(); }, false},
        {"found", [](CPuzzlePartEntity* s, const hgeVector& c) { s->Place(c); s->MarkFound(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(stone, at);
        EXPECT_EQ(stone->IsLyingAt(at), c.lying);
        // The cell is compared exactly: half a cell off is not a match and is not rounded.
        EXPECT_FALSE(stone->IsLyingAt(hgeVector(7.5f, 8)));
    }
}

// The periods go up by 100 s per stone in list order. A found stone is skipped without using up a
// step, so "c" gets 200 and not 300, and a stone of another totem gets no timer.
TEST_F(PreciousStoneTest, OpenGivesTheTotemsUnfoundStonesStaggeredPeriods) {
    CPuzzlePartEntity* s[4] = {Stone("a"), Stone("b"), Stone("c"), Stone("d")};
    CPuzzlePartEntity* other = Stone("e", hgeVector(20, 20), 2);
    // The flag is set directly rather than through MarkFound, so nothing but the flag can make the
    // stone be skipped.
    s[1]->found = true;
    world->OpenPreciousStones(1);
    EXPECT_EQ(s[1]->releaseTimer, nullptr);
    EXPECT_EQ(other->releaseTimer, nullptr);
    const float periods[] = {100, 200, 300};
    CPuzzlePartEntity* opened[] = {s[0], s[2], s[3]};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(opened[n]->releaseTimer, nullptr);
        EXPECT_FLOAT_EQ(opened[n]->releaseTimer->FindEvent(101)->time, periods[n]);
    }
}

// The frames before and after the pause make 60 + 40.5 = 100.5 s, or 100 without the uncounted
// first frame, enough for release without the 30 s in between. Had Resume restarted the timer,
// about 40 of the 100 s would have run and the stone would still be hidden.
TEST_F(PreciousStoneTest, WorldPauseNeverRestartsTheReleaseTimer) {
    CPuzzlePartEntity* stone = Stone();
    stone->StartShowTimer(100.0f, 0.0f);
    Run(60.0f);
    world->Pause();
    Run(30.0f);
    world->Resume();
    Run(40.5f);
    EXPECT_FALSE(stone->IsHidden());
}

TEST_F(PreciousStoneTest, WithoutShamanPlacesOnTheNearestFreeCell) {
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 50; ++j) world->cells.At(i, j).type = IMPASSABILITY;
    // The one open cell lies three columns from the centre, so the answer does not depend on how
    // ties are broken.
    world->cells.At(23, 20).type = NONE;
    CPuzzlePartEntity* stone = Stone();
    stone->Show();
    EXPECT_EQ(stone->GetCell(), hgeVector(23, 20));
    // Nothing free at all: the centre itself.
    world->cells.At(23, 20).type = IMPASSABILITY;
    stone->Show();
    EXPECT_EQ(stone->GetCell(), hgeVector(20, 20));
}

// A stone comes out on open ground: never where a building's picture lies,
// whether the building is drawn over the stone or the stone over it.
TEST_F(PreciousStoneTest, ComesOutBesideABuildingsPictureNeverUnderOrOnIt) {
    enum { kPictureId = 901 };
    Describe(kPictureId, HUT_1, {"X"});
    for (float step : {-1.0f, 1.0f}) {
        SCOPED_TRACE(step < 0 ? "the stone drawn on the picture" : "the picture drawn over the stone");
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 50; ++j) world->cells.At(i, j).type = IMPASSABILITY;
        CObject* building = world->CreateObject(kPictureId, hgeVector(23, 20), false);
        ASSERT_NE(building, nullptr);
        // Open ground around the nearest spot, under the picture, and a
        // farther one in the clear.
        for (int i : {22, 23, 24, 29, 30, 31})
            for (int j = 19; j <= 21; ++j) world->cells.At(i, j).type = NONE;
        // A new texture for each round and totem 0 keep the list from refusing the stone.
        CPuzzlePartEntity* stone = Stone(step < 0 ? "a" : "b", hgeVector(20, 20), 0);
        // The drawing order is set relative to the stone's: one below puts the stone on top of the
        // picture, one above puts it underneath.
        building->SetOrder(stone->order + step);
        // The ground itself must count as free here; otherwise the stone could avoid this cell for
        // a reason that has nothing to do with the picture.
        ASSERT_TRUE(world->IsAreaFree(23, 20));
        stone->Show();
        // This is the middle of the farther patch, ten columns from the centre, although the patch
        // around column 23 is just three away.
        EXPECT_EQ(stone->GetCell(), hgeVector(30, 20));
        // A stone is removed by its centre, not by the cell it came to lie on, which is (30, 20)
        // by now.
        world->RemovePreciousStoneAt(stone->centre);
        world->RemoveObjectAt(hgeVector(23, 20));
    }
}

// The box is the centre plus and minus 20, cut to the grid: 5 - 20 becomes 0 on the left, and 57 +
// 20 becomes 59, the last column, on the right. Rows run from 25 - 20 = 5 to 25 + 20 = 45.
TEST_F(PreciousStoneTest, WithShamanPicksAFreeReachableCellInTheClampedBox) {
    Shaman(hgeVector(40, 30));
    const struct {
        const char* what;
        hgeVector centre;
        int minI, maxI, minJ, maxJ;
    } cases[] = {
        {"near the left edge", {5, 25}, 0, 25, 5, 45},
        {"near the right edge", {57, 25}, 37, 59, 5, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPuzzlePartEntity* stone = Stone("x", c.centre, 0);
        // The cell is drawn at random, so one good draw would prove little.
        for (int n = 0; n < 30; ++n) {
            stone->Show();
            const hgeVector at = stone->GetCell();
            EXPECT_GE(at.x, c.minI);
            EXPECT_LE(at.x, c.maxI);
            EXPECT_GE(at.y, c.minJ);
            EXPECT_LE(at.y, c.maxJ);
        }
    }
    // A walled-in shaman: no draw is reachable, so the net's nearest free
    // cell around the centre.
    for (int i = 38; i <= 42; ++i)
        for (int j = 28; j <= 32; ++j)
            if (i == 38 || i == 42 || j == 28 || j == 32) world->cells.At(i, j).type = IMPASSABILITY;
    // The box around (10, 10) ends at column 30 and row 30, while the ring starts at column 38, so
    // it holds no cell that the shaman can reach.
    CPuzzlePartEntity* stone = Stone("y", hgeVector(10, 10), 0);
    hgeVector nearest;
    ASSERT_TRUE(world->net->FindNearestFreeCell(hgeVector(10, 10), nearest));
    stone->Show();
    EXPECT_EQ(stone->GetCell(), nearest);
}

// The relocation floods once from the shaman; a search per draw, as the
// draws were first written, must pick the same cell from the same draws.
TEST_F(PreciousStoneTest, RelocationPicksWhatASearchPerDrawPicks) {
    CHumanEntity* shaman = Shaman(hgeVector(40, 30));
    // A wall with one gap high up: the left half is reachable only the long way,
    // and a pocket at the bottom left not at all.
    for (int j = 0; j < 50; ++j)
        if (j != 3) world->cells.At(30, j).type = IMPASSABILITY;
    // This row meets the wall at column 30, which seals off columns 0 to 29 of rows 36 to 49.
    for (int i = 0; i < 30; ++i) world->cells.At(i, 35).type = IMPASSABILITY;
    // The reference pick. Candidates are listed column by column, and that order matters: a random
    // number is an index into the list, so another order would give other cells from the same
    // seed.
    auto plainPick = [&](const hgeVector& centre, bool lying) {
        const int a = int(centre.x), b = int(centre.y);
        std::vector<hgeVector> candidates;
        for (int i = std::max(a - 20, 0); i <= std::min(a + 20, 59); ++i)
            for (int j = std::max(b - 20, 0); j <= std::min(b + 20, 49); ++j) candidates.emplace_back(i, j);
        // At most 21 draws. A refused candidate is erased, so it cannot come up again and the
        // range of the next draw shrinks by one; a change to either would shift the following
        // picks.
        for (int draw = 0; draw < 21 && !candidates.empty(); ++draw) {
            const int n = engine->hge->Random_Int(0, int(candidates.size()) - 1);
            const hgeVector c = candidates[size_t(n)];
            // A stone already lying must not jump into view, hence the extra condition; a hidden
            // one may come out on a visible cell.
            if (world->IsAreaFree(int(c.x), int(c.y)) &&
                !(lying && world->IsPointOnScreen(hgeVector(c.x * 20, c.y * 20))) &&
                world->net->IsReachable(c, shaman->cell))
                return c;
            candidates.erase(candidates.begin() + n);
        }
        // near starts as the centre, which is the answer expected when no free cell exists at all.
        hgeVector near = centre;
        world->net->FindNearestFreeCell(centre, near);
        return near;
    };
    const struct {
        const char* what;
        hgeVector centre;
        bool lying;
    } cases[] = {
        {"released across the wall", {28, 30}, false},
        {"lying across the wall", {28, 30}, true},
        {"released in the pocket", {10, 45}, false},
        {"released beside the shaman", {45, 30}, false},
    };
    // Counts the picks that left the centre. Without it the comparison could pass with both sides
    // simply staying put; more than half of the 4 x 20 = 80 picks must move.
    int moved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPuzzlePartEntity* stone = Stone(c.what, c.centre, 0);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(seed);
            // Both picks see the stone where it was: lying at the centre, or hidden.
            if (c.lying)
                stone->Place(c.centre);
            else
                stone->Hide();
            engine->hge->Random_Seed(seed);
            // The reference has to run before Show, because Show moves the stone and a lying stone
            // blocks its own cell.
            const hgeVector expected = plainPick(c.centre, c.lying);
            // Seeding again rewinds the generator, so Show gets the same numbers that the
            // reference has just used.
            engine->hge->Random_Seed(seed);
            stone->Show();
            EXPECT_EQ(expected, stone->GetCell());
            moved += expected != c.centre;
        }
    }
    EXPECT_GT(moved, 40);
}

TEST_F(PreciousStoneTest, ALyingStoneNeverMovesOntoOrFromAVisibleCell) {
    Shaman(hgeVector(40, 30));
    CPuzzlePartEntity* stone = Stone("z", hgeVector(45, 35), 0);
    stone->Place(hgeVector(45, 35));
    // In view: the check leaves it.
    stone->OnTimer(CPuzzlePartEntity::kRelocateTimerId, 101);
    EXPECT_EQ(stone->GetCell(), hgeVector(45, 35));
    for (int n = 0; n < 40; ++n) {
        world->SetViewPosition(hgeVector(-800.0f, -600.0f));
        // The stone goes back to an unseen cell before every check; left where the last round put
        // it, later rounds would start from other places.
        stone->Place(hgeVector(5, 5));
        stone->OnTimer(CPuzzlePartEntity::kRelocateTimerId, 101);
        const hgeVector at = stone->GetCell();
        // A stone that stayed put says nothing about where it may move, so the round is skipped.
        if (at == hgeVector(5, 5)) continue;
        EXPECT_FALSE(world->IsPointOnScreen(hgeVector(at.x * 20, at.y * 20)));
    }
}

// The stone does not keep its carrier. Whether it is being carried is read from the humans'
// gathering state and orders, and the carry timer repeats that question until the stone is found
// or comes back.
TEST_F(PreciousStoneTest, ALostCarrierBringsTheStoneBackAndAFoundOneStaysAway) {
    CHumanEntity* carrier = world->AddHuman(hgeVector(3, 3), world->NextHumanId(), 30, false, SAppearance(), "C", 2);
    CPuzzlePartEntity* stone = Stone();
    stone->Place(hgeVector(4, 4));
    stone->StartCarry();
    // Two things mark a carrier: this gathering state and a TAKE_GATHER_STATE order. The order is
    // queued behind a walk below, so it must be recognised when it is not at the front.
    carrier->StructGather::state = CURTSEY_PRECIOUS_STONE;
    carrier->commands.push_back(std::make_unique<SCommand>(0, WALK_STATE, hgeVector(1, 1)));
    carrier->commands.push_back(std::make_unique<SCommand>(0, TAKE_GATHER_STATE, hgeVector(1, 1)));
    EXPECT_TRUE(stone->IsBeingCarried());
    // The timer is called by hand while the carrier is still on the way: the check must leave the
    // stone taken and hidden.
    stone->OnTimer(CPuzzlePartEntity::kCarryTimerId, 101);
    EXPECT_TRUE(stone->taken);
    EXPECT_TRUE(stone->IsHidden());
    EXPECT_EQ(world->FindTakenPreciousStone(), stone);

    // The gathering state stays as it was; losing the orders is enough to end the carrying.
    carrier->commands.clear();
    EXPECT_FALSE(stone->IsBeingCarried());
    // Long enough for the carry timer to check once, after which it clears taken, shows the stone
    // and ends itself.
    Run(5.5f);
    EXPECT_FALSE(stone->taken);
    EXPECT_FALSE(stone->IsHidden());
    EXPECT_EQ(stone->carryTimer, nullptr);

    stone->StartCarry();
    // Being found stops the carry timer. If it kept running, its next check would meet no carrier
    // and put the stone back on the island.
    stone->MarkFound();
    EXPECT_TRUE(stone->found);
    EXPECT_EQ(stone->carryTimer, nullptr);
    EXPECT_TRUE(world->AreTotemStonesFound(1));
    Run(10.0f);
    EXPECT_TRUE(stone->IsHidden());
}

// The refusal looks at the picture across totems: "a" of totem 1 also keeps out "a" of totem 2.
// Totem 0 is exempt and may repeat it.
TEST_F(PreciousStoneTest, WorldListRefusesADuplicatePictureOnlyAboveTotemZero) {
    EXPECT_NE(Stone("a", hgeVector(1, 1), 1), nullptr);
    EXPECT_EQ(Stone("a", hgeVector(2, 2), 2), nullptr);
    EXPECT_NE(Stone("a", hgeVector(3, 3), 0), nullptr);
    Stone("b", hgeVector(4, 4), 2);
    EXPECT_FALSE(world->AreTotemStonesFound(2));
    // A totem without stones counts as found, since nothing of it is still missing.
    EXPECT_TRUE(world->AreTotemStonesFound(3));
    // This takes out the totem 0 stone by its centre, leaving "a" of totem 1 and "b" of totem 2.
    world->RemovePreciousStoneAt(hgeVector(3, 3));
    EXPECT_EQ(world->preciousStones.size(), 2u);
    world->RemovePreciousStonesOfTotem(1);
    ASSERT_EQ(world->preciousStones.size(), 1u);
    EXPECT_EQ(world->preciousStones[0]->GetTexture(), "b");
}

TEST_F(PreciousStoneTest, SaveAndLoadKeepWaitingLyingAndCarriedStones) {
    CPuzzlePartEntity* waiting = Stone("w", hgeVector(20, 21));
    waiting->StartShowTimer(100.0f, 0.0f);
    // The timer joins the update in the frame after it is added.
    Run(40.5f);
    // The whole text is compared, so attribute order and number format are fixed as well. The
    // saved current value lets a loaded stone wait for the rest of its time instead of the full
    // period.
    EXPECT_EQ(Print(waiting),
              "<stone totem=\"1\" texture=\"w\" center_x=\"20\" center_y=\"21\" pos_x=\"0\" pos_y=\"0\" find=\"0\" "
              "take=\"0\" show=\"0\"><TimeStart time_value=\"100\" time_cur_value=\"40\" /></stone>");
    CPuzzlePartEntity* lying = Stone("l");
    lying->Place(hgeVector(6, 7));
    CPuzzlePartEntity* carried = Stone("c");
    carried->Place(hgeVector(9, 9));
    carried->StartCarry();

    for (CPuzzlePartEntity* s : {waiting, lying, carried}) {
        SCOPED_TRACE(s->GetTexture());
        TiXmlElement list("PreciousStone");
        s->Save(&list);
        // The copy starts with totem 0 to get past the duplicate check, and Load then gives it the
        // original's texture and totem.
        CPuzzlePartEntity* copy = world->AddPreciousStone("", hgeVector(0, 0), false, false, 0);
        ASSERT_TRUE(copy->Load(list.FirstChildElement("stone")));
        // A carried stone's cell is not read back: it returns near its centre.
        if (s != carried) {
            EXPECT_EQ(Print(copy), Print(s));
        }
        EXPECT_EQ(copy->taken, s->taken);
        EXPECT_EQ(copy->IsHidden(), s->IsHidden());
        // The carry timer must be running again after loading, or a stone whose carrier is gone
        // would stay hidden for good.
        EXPECT_EQ(copy->carryTimer != nullptr, s->carryTimer != nullptr);
    }
    // The loaded waiting stone is released 60 s after loading.
    CPuzzlePartEntity* loaded = world->preciousStones[3];
    // Index 3 is the first copy, behind the three originals. Its 100 - 40 = 60 s are bracketed by
    // 59 and 61.
    Run(59.0f);
    EXPECT_TRUE(loaded->IsHidden());
    Run(2.0f);
    EXPECT_FALSE(loaded->IsHidden());
}

// Load accepts all of these elements and repairs the values: 1e30 becomes the last column 59, -7
// becomes 0, and text that is no number reads as 0. A lying cell off the grid is not clamped; the
// stone looks for a new place.
TEST_F(PreciousStoneTest, DamagedStoneElementsReadSafely) {
    const struct {
        const char* what;
        const char* xml;
        bool hidden;
        hgeVector centre;
    } cases[] = {
        {"no attributes", "<stone/>", true, {0, 0}},
        {"centre far off the grid is clamped", "<stone center_x=\"1e30\" center_y=\"-7\"/>", true, {59, 0}},
        {"a lying cell off the grid relocates",
         "<stone center_x=\"10\" center_y=\"10\" pos_x=\"900\" pos_y=\"3\" show=\"1\"/>", false, {10, 10}},
        {"not a number", "<stone center_x=\"nan\" center_y=\"abc\" show=\"1\" pos_x=\"2\" pos_y=\"2\"/>", false,
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TiXmlDocument doc;
        doc.Parse(c.xml);
        CPuzzlePartEntity* stone = world->AddPreciousStone("", hgeVector(0, 0), false, false, 0);
        ASSERT_TRUE(stone->Load(doc.FirstChildElement()));
        EXPECT_EQ(stone->IsHidden(), c.hidden);
        EXPECT_EQ(stone->centre, c.centre);
        // A stone that is shown must end on a real cell, whatever its element said.
        if (!c.hidden) {
            EXPECT_TRUE(world->IsCellInGrid(int(stone->GetCell().x), int(stone->GetCell().y)));
        }
    }
}

}  // namespace
}  // namespace world_test
