// On the shipped island the left grey rock stands beside palms: wherever the
// rock's picture is under the mouse and no picture drawn over it is, the
// click takes the rock, and the selected member quarries it, also while it
// carries wood from a palm.
#include "app/IslandSessionTest.h"

#include "tribe/StructGather.h"
#include "world/ClickOrderTable.h"

#include <memory>
#include <vector>

namespace {

using namespace island_session;

class RockClickEndToEndTest : public IslandSessionTest {
protected:
    // The leftmost rock of the island.
    CObject* LeftRock() const {
        CObject* rock = nullptr;
        for (CObject* o : World()->objects)
            if (o->GetType() == STONE && (!rock || o->cell.x < rock->cell.x)) rock = o;
        return rock;
    }
    // Screen points of the rock's picture.
    std::vector<hgeVector> PointsOfPicture(CObject* rock) {
        std::vector<hgeVector> points;
        for (float dy = 20; dy >= -120; dy -= 5)
            for (float dx = -120; dx <= 120; dx += 5) {
                const hgeVector p(rock->GetAbsoluteX() + dx, rock->GetAbsoluteY() + dy);
                if (p.x < 30 || p.x >= 770 || p.y < 30 || p.y >= 420) continue;
                hge_test::SetMouse(p.x, p.y);
                Frames(1);
                if (rock->IsMouseOver()) points.push_back(p);
            }
        return points;
    }
    // The rock's picture under the mouse with no picture of a higher order there.
    bool RockOnTop(CObject* rock) const {
        if (!rock->IsMouseOver()) return false;
        for (CObject* o : World()->objects)
            if (o != rock && o->order > rock->order && o->IsMouseOver()) return false;
        return true;
    }
};

TEST_F(RockClickEndToEndTest, TheRockOnTopIsQuarriedByAnIdleOrACarryingMember) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    CObject* rock = LeftRock();
    ASSERT_NE(rock, nullptr);
    world->SetViewPosition(hgeVector(400.0f - rock->cell.x * 20.0f, 250.0f - rock->cell.y * 20.0f));
    Frames(2);
    const std::vector<hgeVector> points = PointsOfPicture(rock);
    ASSERT_FALSE(points.empty());
    for (const hgeVector& p : points) {
        hge_test::SetMouse(p.x, p.y);
        Frames(1);
        const SClickTarget click = world->FindClickTarget();
        if (RockOnTop(rock)) {
            EXPECT_EQ(click.target, rock) << "the rock is seen at " << p.x << ", " << p.y;
            EXPECT_EQ(click.type, STONE);
        }
    }

    CHumanEntity* shaman = world->FindShaman();
    ASSERT_NE(shaman, nullptr);
    const struct {
        const char* what;
        bool carryingWood;
    } cases[] = {
        {"an idle member", false},
        {"a member carrying wood from a palm", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shaman->ClearCommands();
        shaman->MoveToCell(rock->cell + hgeVector(5, 5));
        if (c.carryingWood) {
            shaman->StructGather::Set(CHOP_STATE, 1.5f);
            auto deliver = std::make_unique<SCommand>(0, TAKE_GATHER_STATE, rock->cell + hgeVector(-30, 0));
            shaman->GiveCommand(deliver);
        }
        shaman->SetSelected(true);
        hgeVector at(-1, -1);
        for (const hgeVector& p : points) {
            hge_test::SetMouse(p.x, p.y);
            Frames(1);
            if (RockOnTop(rock) && !shaman->IsMouseOverBody()) {
                at = p;
                break;
            }
        }
        ASSERT_GE(at.x, 0.0f) << "the rock is on top somewhere";
        ClickAt(at.x, at.y);
        ASSERT_FALSE(shaman->commands.empty());
        EXPECT_EQ(shaman->commands.front()->state, QUARRY_STONE);
        EXPECT_EQ(shaman->commands.front()->target, rock->cell);
        hge_test::SetMouse(700, 100);
        EXPECT_TRUE(RunUntil([&] { return shaman->StructGather::state == QUARRY_STONE; }, 30.0f))
            << "the member quarries the rock";
        EXPECT_EQ(shaman->commands.front()->state, QUARRY_STONE);
    }
}

}  // namespace
