// Objects of the shipped island as the player sees them: every palm's own
// picture with the fruit and crown drawn over it, the shaman hut's framed
// site and a field's site at the view's edges. Wherever the picture shows on
// top (no member, no small thing and no other picture drawn over it), a click
// takes it: the selected member chops, gathers or builds there.
#include "app/IslandSessionTest.h"

#include "app/SBuildState.h"
#include "app/TextureAlphaReader.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "objects/CPalmEntity.h"
#include "world/ClickOrderTable.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace island_session;

// The part of a palm a player sees at a point: the crown is drawn over the
// fruit, the fruit over the trunk, which is the palm's own picture.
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

// Whether the picture, drawn at the anchor with the scales and no turn, has
// a texel with alpha at the screen point.
bool InkAt(hgeSprite* s, float anchorX, float anchorY, float sx, float sy, float x, float y) {
    if (!s || sx == 0.0f || sy == 0.0f) return false;
    hgeRect box;
    s->GetBoundingBoxEx(anchorX, anchorY, 0.0f, sx, sy, &box);
    if (!box.TestPoint(x, y)) return false;
    float tx, ty, width, height;
    s->GetTextureRect(&tx, &ty, &width, &height);
    float u = (x - box.x1) / std::fabs(sx);
    const float v = (y - box.y1) / std::fabs(sy);
    if (sx < 0.0f) u = width - u;
    HGE* hge = hgeCreate(HGE_VERSION);
    const HTEXTURE tex = s->GetTexture();
    TextureAlphaReader alpha;
    alpha.bits = hge->Texture_LockAlpha(tex, &alpha.pitch, &alpha.width, &alpha.height);
    const bool ink = alpha.At(std::floor(tx + u), std::floor(ty + v)) > 0;
    if (alpha.bits) hge->Texture_UnlockAlpha(tex);
    hge->Release();
    return ink;
}

// The part of the palm drawn on top at the point, among those whose ink
// lies there.
SPart PartSeenAt(CPalmEntity* palm, float x, float y) {
    if (palm->leaves && palm->leaves->animation && !palm->leaves->IsHidden()) {
        const CEntity::SAbsTransform t = palm->leaves->GetAbsoluteTransform();
        if (InkAt(palm->leaves->animation, t.x, t.y, t.sx, t.sy, x, y)) return SPart::kCrown;
    }
    if (!palm->IsRegrowing()) {
        const CEntity::SAbsTransform t = palm->GetAbsoluteTransform();
        for (const CPalmEntity::SFruitSprite& f : palm->fruitSprites)
            if (InkAt(f.sprite, t.x + t.sx * f.x, t.y + t.sy * f.y, t.sx, t.sy, x, y)) return SPart::kFruit;
    }
    return SPart::kTrunk;
}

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

    // No member's body, no small thing, no other picture's ink
    // drawn over the object at the point.
    bool ShowsOnTop(CObject* object, float x, float y) {
        MouseAt(x, y);
        CTerrainEntity* world = World();
        int type = NONE;
        if (world->FindMemberToSelect() || world->FindItemUnderMouse(nullptr, type)) return false;
        for (CObject* o : world->objects)
            if (o != object && o->order > object->order && !o->IsHidden() && o->IsMouseOver()) return false;
        return true;
    }

    // The screen points, 4 px apart, where the palm's picture shows on top,
    // with the part of the palm drawn there.
    std::vector<SSeenPoint> PointsSeen(CPalmEntity* palm) {
        std::vector<SSeenPoint> points;
        for (float dy = 20; dy >= -220; dy -= 4)
            for (float dx = -100; dx <= 100; dx += 4) {
                const float x = palm->GetAbsoluteX() + dx, y = palm->GetAbsoluteY() + dy;
                if (x < 30 || x >= 770 || y < 30 || y >= 420) continue;
                if (palm->HitTestSpriteAt(palm->sprite, x, y) && ShowsOnTop(palm, x, y))
                    points.push_back({x, y, PartSeenAt(palm, x, y)});
            }
        return points;
    }
};

// One click on each part the player sees over the palm's picture: its
// trunk, its fruit while it bears any, and its crown.
TEST_F(SeenPartsClickEndToEndTest, EveryPalmTakesTheOrderWhereverItsPictureShowsOnTopAndOnEachPartOverIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    CHumanEntity* shaman = world->FindShaman();
    ASSERT_NE(shaman, nullptr);
    std::vector<CPalmEntity*> palms;
    for (CObject* o : world->objects)
        if (auto* palm = dynamic_cast<CPalmEntity*>(o)) palms.push_back(palm);
    ASSERT_GE(palms.size(), 9u);
    int fruitPalms = 0;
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
            if (click.target == palm && click.type == palm->GetType()) continue;
            if (++misses <= 3)
                ADD_FAILURE() << "the " << NameOf(p.part) << " at " << p.x << ", " << p.y << " is not taken";
        }
        EXPECT_EQ(misses, 0);

        const bool bearsFruit = !palm->fruitSprites.empty() && !palm->IsRegrowing();
        fruitPalms += bearsFruit;
        for (SPart part : {SPart::kTrunk, SPart::kFruit, SPart::kCrown}) {
            if (part == SPart::kFruit && !bearsFruit) continue;
            SCOPED_TRACE(NameOf(part));
            std::vector<hgeVector> ofPart;
            for (const SSeenPoint& p : points)
                if (p.part == part) ofPart.push_back(hgeVector(p.x, p.y));
            bool clicked = false;
            ClickFirstFreePoint(ofPart, shaman, StateFor(palm->GetType()), palm->cell, clicked);
            EXPECT_TRUE(clicked) << "the part shows over the palm's picture somewhere";
        }
    }
    EXPECT_GT(fruitPalms, 0) << "no palm bears fruit";
}

TEST_F(SeenPartsClickEndToEndTest, TheShamanHutSiteTakesTheClickOnItsFrame) {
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
    std::vector<hgeVector> ink;
    for (float dy = 40; dy >= -220; dy -= 4)
        for (float dx = -110; dx <= 110; dx += 4) {
            const float x = site->GetAbsoluteX() + dx, y = site->GetAbsoluteY() + dy;
            if (x < 30 || x >= 770 || y < 30 || y >= 420) continue;
            if (site->HitTestSpriteAt(site->sprite, x, y) && ShowsOnTop(site, x, y)) ink.push_back(hgeVector(x, y));
        }
    ASSERT_FALSE(ink.empty());
    int misses = 0;
    for (const hgeVector& p : ink) {
        MouseAt(p.x, p.y);
        const SClickTarget click = world->FindClickTarget();
        if (click.target == site) continue;
        if (++misses <= 3) ADD_FAILURE() << "the site at " << p.x << ", " << p.y << " is not taken";
    }
    EXPECT_EQ(misses, 0);
    bool clicked = false;
    ClickFirstFreePoint(ink, shaman, BUILD_STATE, site->cell, clicked);
    EXPECT_TRUE(clicked);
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
    ASSERT_NE(site->sprite, nullptr);
    hgeRect drawn;
    site->sprite->GetBoundingBoxEx(site->GetAbsoluteX(), site->GetAbsoluteY(), 0.0f, site->hscale, site->vscale,
                                   &drawn);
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
            if (click.target == site) continue;
            if (++misses <= 3) ADD_FAILURE() << "the site at " << p.x << ", " << p.y << " is not taken";
        }
        EXPECT_EQ(misses, 0) << "of " << seen.size();
        bool clicked = false;
        ClickFirstFreePoint(seen, shaman, BUILD_STATE, site->cell, clicked);
        EXPECT_TRUE(clicked);
    }
}

}  // namespace
