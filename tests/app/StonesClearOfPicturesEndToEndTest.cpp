// A precious stone never lies under a picture that takes the click meant for
// it: an object made over a lying stone (a site placed there, a building
// finished from its site) moves the stone out in the same frame, to a spot
// a member can reach where a click picks the stone.
#include "app/IslandSessionTest.h"

#include "framework/hge/hgeSprite.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/ClickOrderTable.h"
#include "world/CNet.h"

namespace {

using namespace island_session;

class StonesClearOfPicturesEndToEndTest : public IslandSessionTest {
protected:
    // The screen point of the middle of the stone's picture.
    static hgeVector Middle(const CPuzzlePartEntity* stone) {
        hgeRect box;
        stone->sprite->GetBoundingBoxEx(stone->GetAbsoluteX(), stone->GetAbsoluteY(), 0.0f, stone->hscale,
                                        stone->vscale, &box);
        return hgeVector((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2);
    }
    CObject* TopObjectAt(const hgeVector& p) {
        app->mouseX = p.x;
        app->mouseY = p.y;
        return TopObjectUnderMouse();
    }
    // Open ground near the shaman, where the stone lies in the open.
    bool LayInTheOpen(CPuzzlePartEntity* stone) {
        CTerrainEntity* world = World();
        const hgeVector shaman = world->FindShaman()->GetCell();
        for (int d = 6; d < 30; ++d)
            for (const hgeVector& o : {hgeVector(d, 0), hgeVector(-d, 0), hgeVector(0, d), hgeVector(d, d),
                                       hgeVector(-d, d), hgeVector(0, -d)}) {
                const hgeVector c = shaman + o;
                if (!world->IsAreaFree(int(c.x), int(c.y)) || !world->net->IsReachable(c, shaman)) continue;
                stone->Place(c);
                if (TopObjectAt(Middle(stone)) == nullptr) return true;
            }
        return false;
    }
    CObject* Make(int type, const hgeVector& anchor, bool site) {
        return World()->CreateObject(GetGameData()->GetObjectDescriptionByType(type)->id, anchor, site);
    }
};

TEST_F(StonesClearOfPicturesEndToEndTest, AnObjectMadeOverALyingStoneMovesItOutAtOnceWhereAClickPicksIt) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    ASSERT_FALSE(world->preciousStones.empty());
    CPuzzlePartEntity* stone = world->preciousStones.front();
    ASSERT_NE(stone->sprite, nullptr);
    const std::string texture = stone->texture;
    const hgeVector shaman = world->FindShaman()->GetCell();
    const struct {
        const char* what;
        int type;
        bool site;
        // When set, the first type stands clear of the stone and grows into
        // this one, as a finished construction replaces its site.
        int grownType;
    } cases[] = {
        {"the kindergarten's site placed over it", KINDER_GARTEN_BASIS_1, true, NONE},
        {"the water tower's site placed over it", WATER_TOWER_BASIS_1, true, NONE},
        {"a hut", HUT_1, false, NONE},
        {"a palm", PALM_3_BANAN, false, NONE},
        {"a rock", STONE, false, NONE},
        {"a site that grows into the kindergarten over it", KINDER_GARTEN_BASIS_1, true, KINDER_GARTEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LayInTheOpen(stone));
        const hgeVector lay = stone->GetCell();
        world->CenterViewOn(lay * 20.0f);
        Frames(1);
        const hgeVector middle = Middle(stone);
        CObject* over = nullptr;
        hgeVector anchor;
        // Pictures reach far to the left of their anchor; a tree's rises above
        // it, a site lies below it.
        for (int dj = -10; dj <= 10 && !over; ++dj)
            for (int di = -2; di <= 20 && !over; ++di) {
                anchor = lay + hgeVector(float(di), float(dj));
                CObject* made = Make(c.type, anchor, c.site);
                if (!made) continue;
                const bool covers = TopObjectAt(middle) == made;
                if (c.grownType != NONE && !covers && stone->GetCell() == lay) {
                    world->RemoveObjectAt(anchor);
                    made = Make(c.grownType, anchor, false);
                    if (made && TopObjectAt(middle) == made) over = made;
                } else if (covers && c.grownType == NONE) {
                    over = made;
                }
                if (over) break;
                world->RemoveObjectAt(anchor);
                stone->Place(lay);
            }
        ASSERT_NE(over, nullptr) << "no anchor near the stone puts the picture over it";

        // No frame has run since the object was made.
        EXPECT_NE(stone->GetCell(), lay) << "the stone moved out";
        EXPECT_FALSE(stone->IsHidden());
        EXPECT_TRUE(world->net->IsReachable(stone->GetCell(), shaman));
        EXPECT_LE((stone->GetCell() - lay).Length(), 12.0f) << "to a spot near where it lay";
        const hgeVector now = Middle(stone);
        app->mouseX = now.x;
        app->mouseY = now.y;
        const SClickTarget click = world->FindClickTarget();
        const auto* picked = dynamic_cast<const CPuzzlePartEntity*>(click.target);
        ASSERT_NE(picked, nullptr) << "a click on the stone picks it";
        EXPECT_EQ(picked->texture, texture);
        EXPECT_EQ(click.type, PRECIOUS_STONE);
        world->RemoveObjectAt(anchor);
    }
}

// Animals are no pictures that take a click: a dinosaur standing or walking
// over a lying stone leaves it where it lies, and a click there picks it.
TEST_F(StonesClearOfPicturesEndToEndTest, ADinosaurOverALyingStoneNeitherMovesItNorTakesItsClick) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    ASSERT_FALSE(world->preciousStones.empty());
    CPuzzlePartEntity* stone = world->preciousStones.front();
    ASSERT_NE(stone->sprite, nullptr);
    ASSERT_TRUE(LayInTheOpen(stone));
    const hgeVector lay = stone->GetCell();
    world->CenterViewOn(lay * 20.0f);
    Frames(1);
    ASSERT_NE(world->AddDinosaur(lay, 0), nullptr);
    // A minute of game time while the dinosaur stands and walks about.
    for (int i = 0; i < 60 * 40; ++i) {
        ASSERT_NO_FATAL_FAILURE(Frames(1));
        ASSERT_EQ(stone->GetCell(), lay) << "the stone stays after " << i << " frames";
    }
    const hgeVector middle = Middle(stone);
    app->mouseX = middle.x;
    app->mouseY = middle.y;
    const SClickTarget click = world->FindClickTarget();
    EXPECT_EQ(click.target, stone);
    EXPECT_EQ(click.type, PRECIOUS_STONE);
}

}  // namespace
