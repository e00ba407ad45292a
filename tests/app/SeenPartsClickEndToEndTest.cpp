// Objects of the shipped island as the player sees them: every palm with
// its trunk, fruit and crown, and the shaman hut's framed site with the
// open triangle of its A-frame. Wherever a part shows on top (no member, no
// small thing and no other picture's ink drawn over it), the world outlines
// that object and a click takes it: the selected member chops, gathers or
// builds there.
#include "app/IslandSessionTest.h"

#include "app/SBuildState.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CPalmEntity.h"
#include "world/ClickOrderTable.h"

#include <memory>
#include <vector>

namespace {

using namespace island_session;

enum class SPart { kTrunk, kFruit, kCrown };

const char* NameOf(SPart part) {
    switch (part) {
        case SPart::kTrunk: return "trunk";
        case SPart::kFruit: return "fruit";
        default: return "crown";
    }
}

struct SSeenPoint {
    float x, y;
    SPart part;
};

class SeenPartsClickEndToEndTest : public IslandSessionTest {
protected:
    static int StateFor(int type) {
        switch (type) {
            case PALM_1_BANAN:
            case PALM_2_BANAN:
            case PALM_3_BANAN: return GATHER_FRUITS_BANANAS;
            case PALM_1_COCO:
            case PALM_2_COCO:
            case PALM_3_COCO: return GATHER_FRUITS_COCO;
            default: return CHOP_STATE;
        }
    }

    // With the shaman selected, a click on the first point no member is
    // picked at gives it the order of that state on the target cell;
    // clicked stays false when a member stood on every point.
    void ClickFirstFreePoint(const std::vector<hgeVector>& points, CHumanEntity* shaman, int state,
                             const hgeVector& target, bool& clicked) {
        CTerrainEntity* world = World();
        for (const hgeVector& p : points) {
            hge_test::SetMouse(p.x, p.y);
            Frames(1);
            if (world->FindMemberToSelect()) continue;
            shaman->ClearCommands();
            shaman->SetSelected(true);
            ClickAt(p.x, p.y);
            ASSERT_FALSE(shaman->commands.empty()) << "clicked at " << p.x << ", " << p.y;
            EXPECT_EQ(shaman->commands.front()->state, state) << "clicked at " << p.x << ", " << p.y;
            EXPECT_EQ(shaman->commands.front()->target, target);
            clicked = true;
            return;
        }
    }

    void MouseAt(float x, float y) {
        app->mouseX = x;
        app->mouseY = y;
    }

    // The part of the palm whose ink lies under the mouse; false for none.
    static bool InkOfPartAt(CPalmEntity* palm, float x, float y, SPart& part) {
        auto ink = [&](hgeSprite* s, float ax, float ay) {
            return s && palm->HitTestPartAt(s, ax, ay, x, y) && !palm->hitOnClearPart;
        };
        if (palm->leaves && ink(palm->leaves->animation, palm->leaves->GetAbsoluteX(), palm->leaves->GetAbsoluteY())) {
            part = SPart::kCrown;
            return true;
        }
        if (!palm->IsRegrowing())
            for (const CPalmEntity::SFruitSprite& f : palm->fruitSprites)
                if (ink(f.sprite, palm->GetAbsoluteX() + f.x, palm->GetAbsoluteY() + f.y)) {
                    part = SPart::kFruit;
                    return true;
                }
        if (ink(palm->sprite, palm->GetAbsoluteX(), palm->GetAbsoluteY())) {
            part = SPart::kTrunk;
            return true;
        }
        return false;
    }

    // No member's body, no small thing, no other picture's ink
    // drawn over the object at the point.
    bool ShowsOnTop(CObject* object, float x, float y) {
        MouseAt(x, y);
        CTerrainEntity* world = World();
        int type = NONE;
        if (world->FindMemberToSelect() || world->FindItemUnderMouse(nullptr, type)) return false;
        for (CObject* o : world->objects)
            if (o != object && o->order > object->order && !o->IsHidden() && o->IsMouseOver() && !o->hitOnClearPart)
                return false;
        return true;
    }

    // The screen points, 4 px apart, where a part of the palm shows on top.
    std::vector<SSeenPoint> PointsSeen(CPalmEntity* palm) {
        std::vector<SSeenPoint> points;
        for (float dy = 20; dy >= -220; dy -= 4)
            for (float dx = -100; dx <= 100; dx += 4) {
                const float x = palm->GetAbsoluteX() + dx, y = palm->GetAbsoluteY() + dy;
                if (x < 30 || x >= 770 || y < 30 || y >= 420) continue;
                SPart part;
                if (InkOfPartAt(palm, x, y, part) && ShowsOnTop(palm, x, y)) points.push_back({x, y, part});
            }
        return points;
    }
};

TEST_F(SeenPartsClickEndToEndTest, EveryPalmIsOutlinedAndTakesTheOrderWhereverAPartOfItShowsOnTop) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    CHumanEntity* shaman = world->FindShaman();
    ASSERT_NE(shaman, nullptr);
    std::vector<CPalmEntity*> palms;
    for (CObject* o : world->objects)
        if (auto* palm = dynamic_cast<CPalmEntity*>(o)) palms.push_back(palm);
    ASSERT_GE(palms.size(), 9u);
    for (CPalmEntity* palm : palms) {
        SCOPED_TRACE(::testing::Message() << "palm type " << palm->GetType() << " at " << palm->cell.x << ", "
                                          << palm->cell.y);
        world->SetViewPosition(hgeVector(400.0f - palm->cell.x * 20.0f, 300.0f - palm->cell.y * 20.0f));
        Frames(2);
        const std::vector<SSeenPoint> points = PointsSeen(palm);
        int misses = 0;
        for (const SSeenPoint& p : points) {
            MouseAt(p.x, p.y);
            const SClickTarget click = world->FindClickTarget();
            if (click.target == palm && world->FindHoverTarget() == palm && click.type == palm->GetType()) continue;
            if (++misses <= 3)
                ADD_FAILURE() << "the " << NameOf(p.part) << " at " << p.x << ", " << p.y << " is not taken";
        }
        EXPECT_EQ(misses, 0);

        // One click on each part the palm shows.
        for (SPart part : {SPart::kTrunk, SPart::kFruit, SPart::kCrown}) {
            if (part == SPart::kFruit && palm->fruitSprites.empty()) continue;
            SCOPED_TRACE(NameOf(part));
            std::vector<hgeVector> ofPart;
            for (const SSeenPoint& p : points)
                if (p.part == part) ofPart.push_back(hgeVector(p.x, p.y));
            bool clicked = false;
            ClickFirstFreePoint(ofPart, shaman, StateFor(palm->GetType()), palm->cell, clicked);
            EXPECT_TRUE(clicked) << "the part shows somewhere";
        }
    }
}

// The framed site's triangle between the A-frame's poles and above its
// beam is clear texels that the frame's ink encloses.
TEST_F(SeenPartsClickEndToEndTest, TheShamanHutSiteTakesTheClickOnItsFrameAndWithinItsTriangle) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    CObject* site = world->FindObjectOfType(HUT_SHAMAN_BASIS_2);
    ASSERT_NE(site, nullptr);
    ASSERT_NE(site->buildState, nullptr);
    CHumanEntity* shaman = world->FindShaman();
    ASSERT_NE(shaman, nullptr);
    // The others build, as the first task has them, walking round the site.
    site->buildState->MaxBuilding = 1.0e6f;
    for (CHumanEntity* h : world->humans) {
        if (h == shaman) continue;
        auto order = std::make_unique<SCommand>(1, BUILD_STATE, site->cell);
        h->GiveCommand(order);
    }
    RunUntil([&] {
        int building = 0;
        for (CHumanEntity* h : world->humans) building += h->activity == BUILD_STATE;
        return building >= 2;
    }, 60.0f);
    world->SetViewPosition(hgeVector(400.0f - site->cell.x * 20.0f, 330.0f - site->cell.y * 20.0f));
    Frames(2);
    std::vector<hgeVector> ink, clear;
    for (float dy = 40; dy >= -220; dy -= 4)
        for (float dx = -110; dx <= 110; dx += 4) {
            const float x = site->GetAbsoluteX() + dx, y = site->GetAbsoluteY() + dy;
            if (x < 30 || x >= 770 || y < 30 || y >= 420) continue;
            if (!site->HitTestSpriteAt(site->sprite, x, y)) continue;
            const bool onClear = site->hitOnClearPart;
            if (!ShowsOnTop(site, x, y)) continue;
            (onClear ? clear : ink).push_back(hgeVector(x, y));
        }
    ASSERT_FALSE(ink.empty());
    ASSERT_FALSE(clear.empty()) << "the frame encloses clear texels";
    int misses = 0;
    for (const std::vector<hgeVector>* points : {&ink, &clear})
        for (const hgeVector& p : *points) {
            MouseAt(p.x, p.y);
            const SClickTarget click = world->FindClickTarget();
            if (click.target == site && world->FindHoverTarget() == site) continue;
            if (++misses <= 3) ADD_FAILURE() << "the site at " << p.x << ", " << p.y << " is not taken";
        }
    EXPECT_EQ(misses, 0);

    const struct {
        const char* what;
        const std::vector<hgeVector>& points;
    } cases[] = {{"on the frame", ink}, {"within the triangle", clear}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool clicked = false;
        ClickFirstFreePoint(c.points, shaman, BUILD_STATE, site->cell, clicked);
        EXPECT_TRUE(clicked);
    }
}

// A field's site cut by an edge of the view (the bar's top is the bottom
// one): every point of it that shows on top takes the click as it does
// with the whole site in view, and the selected member goes to build.
TEST_F(SeenPartsClickEndToEndTest, ASiteCutByAnEdgeOfTheViewTakesTheClickOnItsVisiblePart) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    CObject* site = world->FindObjectOfType(GARTEN_BASIS_1);
    ASSERT_NE(site, nullptr);
    ASSERT_NE(site->buildState, nullptr);
    world->player->SetBuildPermission(GARTEN_BASIS_1, true);
    CHumanEntity* shaman = world->FindShaman();
    ASSERT_NE(shaman, nullptr);
    const hgeVector whole(400.0f - site->cell.x * 20.0f, 250.0f - site->cell.y * 20.0f);
    world->SetViewPosition(whole);
    Frames(2);
    hgeRect drawn;
    ASSERT_TRUE(site->GetDrawnRect(drawn));
    // The site's own points relative to its anchor, with all of it in view.
    std::vector<hgeVector> ownPoints;
    for (float y = drawn.y1 + 2; y < drawn.y2; y += 4)
        for (float x = drawn.x1 + 2; x < drawn.x2; x += 4)
            if (site->HitTestSpriteAt(site->sprite, x, y) && ShowsOnTop(site, x, y))
                ownPoints.push_back(hgeVector(x - site->GetAbsoluteX(), y - site->GetAbsoluteY()));
    ASSERT_FALSE(ownPoints.empty());
    const float halfW = (drawn.x2 - drawn.x1) / 2, halfH = (drawn.y2 - drawn.y1) / 2;
    const struct {
        const char* what;
        hgeVector shift;  // moves the drawn box from its whole place to half over the edge
    } edges[] = {
        {"left", hgeVector(-halfW - drawn.x1, 0)},
        {"top", hgeVector(0, -halfH - drawn.y1)},
        {"right", hgeVector(800 + halfW - drawn.x2, 0)},
        {"bottom, under the bar", hgeVector(0, CTerrainEntity::kHudTop + halfH - drawn.y2)},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.what);
        world->SetViewPosition(whole + e.shift);
        ASSERT_EQ(hgeVector(world->x, world->y), whole + e.shift) << "the view reaches there";
        Frames(2);
        std::vector<hgeVector> seen;
        for (const hgeVector& d : ownPoints) {
            const float x = site->GetAbsoluteX() + d.x, y = site->GetAbsoluteY() + d.y;
            if (x < 0 || x >= 800 || y < 0 || y >= CTerrainEntity::kHudTop || !ShowsOnTop(site, x, y)) continue;
            seen.push_back(hgeVector(x, y));
        }
        ASSERT_FALSE(seen.empty()) << "a part of the site shows";
        int misses = 0;
        for (const hgeVector& p : seen) {
            MouseAt(p.x, p.y);
            const SClickTarget click = world->FindClickTarget();
            if (click.target == site && world->FindHoverTarget() == site) continue;
            if (++misses <= 3) ADD_FAILURE() << "the site at " << p.x << ", " << p.y << " is not taken";
        }
        EXPECT_EQ(misses, 0) << "of " << seen.size();
        bool clicked = false;
        ClickFirstFreePoint(seen, shaman, BUILD_STATE, site->cell, clicked);
        EXPECT_TRUE(clicked);
    }
}

}  // namespace
