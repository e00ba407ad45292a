// Small, thin and crowded targets on the shipped island, clicked as a player
// clicks them: the lasso lying on the ground, the stable's decoy, a skin and
// a totem's scaffold take a click on their drawn texels; the members working
// in front of the scaffold take a click on their bodies, and the scaffold
// beside them sends a selected member.
#include "minigames/kit/TotemGameSession.h"

#include "app/TextureAlphaReader.h"
#include "objects/CLassoEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CToolsEntity.h"
#include "world/SPointerRect.h"

#include <vector>

namespace {

using namespace totem_games;

class SmallTargetsEndToEndTest : public TotemGameSession {
protected:
    struct SPoint {
        float x, y;
    };

    // The screen points over the object's picture on texels with alpha,
    // nearest the picture's middle first.
    std::vector<SPoint> PointsWithin(const CObject* o, const hgeSprite* s) const {
        std::vector<SPoint> points;
        float tx, ty, w, h;
        s->GetTextureRect(&tx, &ty, &w, &h);
        hgeRect box;
        s->GetBoundingBoxEx(o->GetAbsoluteX(), o->GetAbsoluteY(), o->GetAbsoluteAngle(), o->hscale, o->vscale, &box);
        TextureAlphaReader alpha;
        alpha.bits = app->hge->Texture_LockAlpha(s->GetTexture(), &alpha.pitch, &alpha.width, &alpha.height);
        if (!alpha.bits) return points;
        auto opaque = [&](int c, int r) { return alpha.At(tx + float(c), ty + float(r)) > 0; };
        for (int r = 0; r < int(h); ++r)
            for (int c = 0; c < int(w); ++c)
                if (opaque(c, r)) points.push_back({box.x1 + float(c) + 0.5f, box.y1 + float(r) + 0.5f});
        app->hge->Texture_UnlockAlpha(s->GetTexture());
        const float mx = (box.x1 + box.x2) / 2, my = (box.y1 + box.y2) / 2;
        std::stable_sort(points.begin(), points.end(), [&](const SPoint& a, const SPoint& b) {
            return std::hypot(a.x - mx, a.y - my) < std::hypot(b.x - mx, b.y - my);
        });
        return points;
    }

    bool OnAnyBody(float x, float y) {
        app->mouseX = x;
        app->mouseY = y;
        for (CHumanEntity* h : World()->humans)
            if (h->IsMouseOverBody()) return true;
        return false;
    }

    // The first of the points where no member stands and no other picture
    // lies in front; false when there is none.
    bool FreePoint(const std::vector<SPoint>& points, const CObject* o, SPoint& found) {
        for (const SPoint& p : points) {
            if (p.x < 10 || p.x > 790 || p.y < 10 || p.y > 460 || OnAnyBody(p.x, p.y)) continue;
            const CObject* top = TopObjectUnderMouse();
            if (top && top != o && top != o->parent) continue;
            found = p;
            return true;
        }
        return false;
    }

    static int FrontState(const CHumanEntity* h) { return h->commands.empty() ? -1 : h->commands.front()->state; }

    // The grown members nearest the cell, nearest first.
    std::vector<CHumanEntity*> GrownMembersNearest(const hgeVector& cell) const {
        std::vector<CHumanEntity*> members;
        for (CHumanEntity* h : World()->humans)
            if (h->GetAge() >= CHumanEntity::kChildAge) members.push_back(h);
        std::sort(members.begin(), members.end(), [&](const CHumanEntity* a, const CHumanEntity* b) {
            return (a->GetCell() - cell).Length() < (b->GetCell() - cell).Length();
        });
        return members;
    }
};

TEST_F(SmallTargetsEndToEndTest, EachSmallTargetTakesAClickOnItsDrawnTexels) {
    ASSERT_NO_FATAL_FAILURE(ContinueAt(chain_storage::ChainPoint::Eggs, [](SPlayerProfile& p) {
        p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));
        p.SetTool(TOOLS_MOLOT, true);
        p.SetBuildPermission(TOTEM_2_BASIS_2, true);
        p.Cargo.Wood = 200;
        p.Cargo.Stones = 200;
    }));
    CTerrainEntity* world = World();
    ASSERT_TRUE(chain_storage::ReplaceFirst(*world, {TOTEM_2_BASIS_1, TOTEM_2_BASIS_2}, TOTEM_2_BASIS_2, true));
    CObject* scaffold = world->FindObjectOfType(TOTEM_2_BASIS_2);
    ASSERT_NE(scaffold, nullptr);
    ASSERT_NE(world->stable, nullptr);
    CLassoEntity* decoy = world->stable->GetLasso();
    ASSERT_TRUE(decoy->IsShown()) << "the lasso is owned";
    ASSERT_FALSE(world->skins.empty());
    CSkinesEntity* skin = world->skins.front();
    CToolsEntity* lasso = world->FindOrAddTool(TOOLS_LASSO);

    struct Case {
        const char* what;
        CObject* target;
        // The clicked entity when it is part of another.
        CObject* taker;
        int state;
        // The order leads to the taker's cell (the decoy's first to the bananas).
        bool toTaker;
        // Laid on open ground in view before the click.
        bool lay;
    };
    const Case cases[] = {
        {"on the lasso's loop", lasso, lasso, CURTSEY_TOOLS, true, true},
        {"on the decoy's ring", decoy, world->stable, GATHER_BANAN_FOR_DECOY, false, false},
        {"on the scaffold's beams", scaffold, scaffold, BUILD_STATE, true, false},
        {"on a skin", skin, skin, CURTSEY_SKINS, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const hgeVector at = c.taker->GetCell();
        CHumanEntity* member = nullptr;
        for (CHumanEntity* h : GrownMembersNearest(at))
            if (TryClickOnBody(h)) {
                member = h;
                break;
            }
        ASSERT_NE(member, nullptr);
        member->ClearCommands();
        if (c.lay) {
            const hgeVector ground = OpenGroundNear(member);
            ASSERT_GE(ground.x, 0.0f);
            if (c.target == lasso) lasso->ShowAt(ground);
            else skin->SetCell(ground);
        } else {
            world->CenterViewOn(hgeVector(c.target->GetAbsoluteX() - world->GetAbsoluteX(),
                                          c.target->GetAbsoluteY() - world->GetAbsoluteY()));
        }
        Frames(2);
        SPoint p{};
        ASSERT_TRUE(FreePoint(PointsWithin(c.target, c.target->sprite), c.target, p))
            << "a drawn point, free of members and pictures in front";
        hge_test::SetMouse(p.x, p.y);
        Frames(1);
        EXPECT_TRUE(c.target->IsMouseOver()) << "under the mouse at " << p.x << ", " << p.y;
        ClickAt(p.x, p.y);
        EXPECT_TRUE(member->selected);
        EXPECT_EQ(FrontState(member), c.state) << "clicked at " << p.x << ", " << p.y;
        if (c.toTaker && !member->commands.empty()) {
            EXPECT_EQ(member->commands.front()->target, c.taker->GetCell());
        }
        member->SetSelected(false);
    }
}

TEST_F(SmallTargetsEndToEndTest, AWorkersBodyTakesTheClickAndTheScaffoldBesideSendsTheSelected) {
    ASSERT_NO_FATAL_FAILURE(ContinueAt(chain_storage::ChainPoint::FirstTotem, [](SPlayerProfile& p) {
        p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));
        p.SetTool(TOOLS_MOLOT, true);
        p.SetBuildPermission(TOTEM_1_BASIS_2, true);
        p.Cargo.Wood = 200;
        p.Cargo.Stones = 200;
        p.Cargo.Skines = 200;
    }));
    CTerrainEntity* world = World();
    CObject* scaffold = world->FindObjectOfType(TOTEM_1_BASIS_2);
    ASSERT_NE(scaffold, nullptr);
    ASSERT_NE(scaffold->buildState, nullptr);
    std::vector<CHumanEntity*> members = GrownMembersNearest(scaffold->cell);
    ASSERT_GE(members.size(), 4u);
    // Three of the nearest are sent to build; the two or three that take
    // it up work in front of the scaffold.
    std::vector<CHumanEntity*> sent(members.begin(), members.begin() + 3);
    // A stage far too long to finish while the test runs: the scaffold stays
    // as it is however long the builders need to arrive.
    scaffold->buildState->MaxBuilding = 1.0e6f;
    for (CHumanEntity* w : sent) {
        auto order = std::make_unique<SCommand>(1, BUILD_STATE, scaffold->cell);
        ASSERT_TRUE(w->GiveCommand(order));
    }
    std::vector<CHumanEntity*> workers;
    RunUntil(
        [&] {
            workers.clear();
            for (CHumanEntity* w : sent)
                if (w->activity == BUILD_STATE) workers.push_back(w);
            return workers.size() == sent.size();
        },
        90.0f);
    ASSERT_GE(workers.size(), 2u) << "members build";
    CHumanEntity* fourth = members[3];

    world->CenterViewOn(scaffold->cell * CTerrainEntity::kCellSize);
    Frames(2);
    // The point of the scaffold nearest its middle where a worker stands in front.
    SPoint p{};
    bool found = false;
    for (const SPoint& q : PointsWithin(scaffold, scaffold->sprite)) {
        if (!OnAnyBody(q.x, q.y) || TopObjectUnderMouse() != scaffold) continue;
        p = q;
        found = true;
        break;
    }
    ASSERT_TRUE(found) << "a worker stands in front of the scaffold";

    // Nobody selected: the click selects the worker in front.
    for (CHumanEntity* h : world->humans) h->SetSelected(false);
    hge_test::SetMouse(p.x, p.y);
    Frames(1);
    ClickAt(p.x, p.y);
    int picked = 0;
    for (CHumanEntity* h : world->humans) picked += h->selected ? 1 : 0;
    EXPECT_EQ(picked, 1);
    bool workerPicked = false;
    for (CHumanEntity* w : workers) workerPicked = workerPicked || w->selected;
    EXPECT_TRUE(workerPicked) << "a worker in front is selected";
    for (CHumanEntity* w : workers) EXPECT_EQ(FrontState(w), BUILD_STATE) << "and keeps building";

    // The fourth member selected: a click on a worker's body still selects
    // the worker; the scaffold's picture beside the workers sends the fourth.
    ASSERT_TRUE(TryClickOnBody(fourth));
    fourth->ClearCommands();
    world->CenterViewOn(scaffold->cell * CTerrainEntity::kCellSize);
    Frames(2);
    hge_test::SetMouse(p.x, p.y);
    Frames(1);
    ClickAt(p.x, p.y);
    EXPECT_FALSE(fourth->selected);
    workerPicked = false;
    for (CHumanEntity* w : workers) workerPicked = workerPicked || w->selected;
    EXPECT_TRUE(workerPicked) << "the worker in front is selected";
    EXPECT_TRUE(fourth->commands.empty()) << "and the fourth got no order";

    ASSERT_TRUE(TryClickOnBody(fourth));
    fourth->ClearCommands();
    world->CenterViewOn(scaffold->cell * CTerrainEntity::kCellSize);
    Frames(2);
    SPoint beside{};
    found = false;
    for (const SPoint& q : PointsWithin(scaffold, scaffold->sprite)) {
        if (OnAnyBody(q.x, q.y) || TopObjectUnderMouse() != scaffold) continue;
        beside = q;
        found = true;
        break;
    }
    ASSERT_TRUE(found) << "the scaffold shows beside its workers";
    hge_test::SetMouse(beside.x, beside.y);
    Frames(1);
    EXPECT_TRUE(scaffold->IsMouseOver()) << "the scaffold is under the mouse beside its workers";
    ClickAt(beside.x, beside.y);
    EXPECT_TRUE(fourth->selected);
    for (CHumanEntity* w : workers) EXPECT_FALSE(w->selected);
    EXPECT_EQ(FrontState(fourth), BUILD_STATE);
    if (!fourth->commands.empty()) {
        EXPECT_EQ(fourth->commands.front()->target, scaffold->cell);
    }
}

// Skins and precious stones lie behind every building: one whose middle a
// picture covers can be neither seen nor clicked there.
TEST_F(SmallTargetsEndToEndTest, NoSkinOrPreciousStoneOfTheStartingIslandLiesUnderAPicture) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    std::vector<std::pair<std::string, hgeVector>> items;
    for (CSkinesEntity* skin : world->skins) items.emplace_back("skin", skin->GetCell());
    for (CPuzzlePartEntity* stone : world->preciousStones) items.emplace_back(stone->texture, stone->GetCell());
    ASSERT_FALSE(items.empty());
    for (const auto& [what, cell] : items) {
        const float x = world->GetAbsoluteX() + (cell.x + 0.5f) * CTerrainEntity::kCellSize;
        const float y = world->GetAbsoluteY() + (cell.y + 0.5f) * CTerrainEntity::kCellSize;
        for (CObject* o : world->objects)
            EXPECT_FALSE(o->HitTestSpriteAt(o->sprite, x, y))
                << what << " at " << cell.x << ", " << cell.y << " under object type " << o->GetType() << " at "
                << o->cell.x << ", " << o->cell.y;
    }
}

}  // namespace
