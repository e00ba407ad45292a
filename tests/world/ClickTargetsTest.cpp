// What a left click takes and what is outlined under the mouse: a picture
// on its texels with alpha only, a member before the building site it
// stands in front of, and the outline on every picture under the mouse.
#include "ClickTestSupport.h"

#include "app/HumanState.h"
#include "app/ToolType.h"
#include "world/CToolsEntity.h"

#include <functional>

using namespace tribe_test;

namespace {

// A square picture whose rim is opaque and whose middle is clear; `gap`
// clears a passage from the middle through the right-hand rim.
std::string RingTga(int size, int rim, bool gap) {
    std::string tga = TinyTga(size, size);
    for (int row = 0; row < size; ++row)
        for (int col = 0; col < size; ++col) {
            const bool middle = row >= rim && row < size - rim && col >= rim && col < size - rim;
            const bool passage = gap && row >= rim && row < size - rim && col >= rim;
            tga[18 + (row * size + col) * 4 + 3] = middle || passage ? '\0' : '\xFF';
        }
    return tga;
}

class ClickTargetsTest : public ClickTest {
protected:
    void SetUp() override {
        folder.Write("ring.tga", RingTga(20, 4, false));
        folder.Write("open_ring.tga", RingTga(20, 4, true));
        folder.Write("big_ring.tga", RingTga(80, 6, false));
        ClickTest::SetUp();
        world->SetSize(40 * 20, 30 * 20);
        for (int tool = 0; tool <= 6; ++tool) world->player->SetTool(tool, true);
    }

    // The lasso lies as a closed ring, the basket as a ring open to its right.
    std::string ResourceScript() const override {
        return ClickTest::ResourceScript() + "Texture \"ring\" { filename = \"" + folder.File("ring.tga") +
               "\" }\nTexture \"open_ring\" { filename = \"" + folder.File("open_ring.tga") +
               "\" }\nSprite \"ToolsLassoMini\" { texture = \"ring\" rect = 0, 0, 20, 20 hotspot = 10, 10 }\n"
               "Sprite \"ToolsBasketMini\" { texture = \"open_ring\" rect = 0, 0, 20, 20 hotspot = 10, 10 }\n"
               "Texture \"big_ring\" { filename = \"" + folder.File("big_ring.tga") +
               "\" }\nSprite \"BigRing\" { texture = \"big_ring\" rect = 0, 0, 80, 80 hotspot = 30, 50 }\n";
    }

    void Step(float x, float y, std::initializer_list<std::pair<int, bool>> keys = {}) {
        StepHeadlessFrame(*engine, x, y, keys, 1.0f / 60.0f);
    }
    void LeftClick(float x, float y) {
        Step(x, y, {{HGEK_LBUTTON, true}});
        Step(x, y, {{HGEK_LBUTTON, false}});
    }

    // A site of the type at the cell, its picture the 40 x 40 block.
    CObject* Site(int type, int i, int j) {
        CObject* site = Object(type, i, j);
        site->BeginConstruction(type);
        world->player->SetBuildPermission(type, true);
        return site;
    }

    static CHumanEntity* Still(CHumanEntity* h) {
        h->Pause();
        return h;
    }
    static int FrontState(const CHumanEntity* h) { return h->commands.empty() ? -1 : h->commands.front()->state; }
    static hgeVector FrontTarget(const CHumanEntity* h) {
        return h->commands.empty() ? hgeVector(-1, -1) : h->commands.front()->target;
    }

    // Whether the object draws its outline now.
    static bool Outlined(CObject* o) {
        hge_test::ClearDraws();
        o->Render();
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Line) return true;
        return false;
    }
    // The world objects that draw their outline now.
    std::vector<const CObject*> OutlinedObjects() {
        std::vector<const CObject*> outlined;
        for (CObject* o : world->objects)
            if (Outlined(o)) outlined.push_back(o);
        return outlined;
    }
};

// A member at cell (i, j) stands at (20 i + 10, 20 (j - 2)); its body's
// rectangle reaches 10 px left and right, 30 px up and 10 px down.

TEST_F(ClickTargetsTest, APictureTakesAClickOnlyOnItsTexelsWithAlpha) {
    CHumanEntity* taker = Still(Human(30, 25));
    CToolsEntity* lasso = world->FindOrAddTool(TOOLS_LASSO);
    CToolsEntity* basket = world->FindOrAddTool(TOOLS_BASKET);
    // Each covers its cell: the lasso (200..219, 200..219), the basket (280..299, 200..219).
    lasso->ShowAt(hgeVector(10, 10));
    basket->ShowAt(hgeVector(14, 10));
    struct Case {
        const char* what;
        float x, y;
        const CObject* taken;
    };
    const Case cases[] = {
        {"the clear middle of a closed ring", 210, 210, nullptr},
        {"the closed ring's rim", 201, 210, lasso},
        {"the clear middle of a ring open to its edge", 290, 210, nullptr},
        {"the open ring's rim", 281, 210, basket},
        {"beside the rings", 250, 210, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        taker->ClearCommands();
        taker->SetSelected(true);
        Step(c.x, c.y);
        EXPECT_EQ(Outlined(lasso), c.taken == lasso);
        EXPECT_EQ(Outlined(basket), c.taken == basket);
        LeftClick(c.x, c.y);
        if (c.taken) {
            EXPECT_EQ(FrontState(taker), CURTSEY_TOOLS);
            EXPECT_EQ(FrontTarget(taker), c.taken->GetCell());
        } else {
            EXPECT_EQ(FrontState(taker), WALK_STATE);
        }
    }
}

TEST_F(ClickTargetsTest, AClickOnAMemberInFrontOfABuildingSiteSelectsIt) {
    // The site's picture (100..139, 100..139); the worker's body in front of
    // it (120..140, 90..130), the idler's body over a finished hut's picture
    // (300..339, 100..139) at (320..340, 90..130).
    CObject* site = Site(HUT_1_BASIS_2, 5, 5);
    CObject* hut = Object(HUT_2, 15, 5);
    CHumanEntity* worker = Still(Human(6, 8));
    CHumanEntity* idler = Still(Human(16, 8));
    CHumanEntity* builder = Still(Human(30, 25));
    struct Case {
        const char* what;
        CHumanEntity* selected;
        float x, y;
        // The member the click selects, else the builder's order.
        CHumanEntity* picked;
        int state;
        const CObject* outlined;
    };
    const Case cases[] = {
        {"nothing selected: the member in front of the site is selected", nullptr, 130, 110, worker, -1, site},
        {"a member selected: the worker's legs over the site", builder, 130, 127, worker, -1, site},
        {"a member selected: the worker's body over the site", builder, 130, 110, worker, -1, site},
        {"a member selected: the worker's head above the site", builder, 130, 95, worker, -1, nullptr},
        {"the worker selected itself: picked again, no order", worker, 130, 110, worker, -1, site},
        {"a member selected: a finished building does not hide the member in front", builder, 330, 110, idler, -1,
         hut},
        {"a member selected: the site where no one stands", builder, 105, 135, nullptr, BUILD_STATE, site},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (CHumanEntity* h : world->humans) {
            h->SetSelected(h == c.selected);
            h->ClearCommands();
        }
        Step(c.x, c.y);
        const std::vector<const CObject*> outlined = OutlinedObjects();
        EXPECT_EQ(outlined.size(), c.outlined ? 1u : 0u) << "the picture under the mouse is outlined";
        if (c.outlined && !outlined.empty()) {
            EXPECT_EQ(outlined.front(), c.outlined);
        }
        LeftClick(c.x, c.y);
        CHumanEntity* sent = c.selected;
        if (c.picked) {
            for (CHumanEntity* h : world->humans) EXPECT_EQ(h->selected, h == c.picked);
            if (sent) {
                EXPECT_TRUE(sent->commands.empty()) << "no order with the pick";
            }
        } else {
            ASSERT_NE(sent, nullptr);
            EXPECT_TRUE(sent->selected);
            EXPECT_EQ(FrontState(sent), c.state);
            EXPECT_EQ(FrontTarget(sent), site->GetCell());
            for (CHumanEntity* h : world->humans) {
                if (h != sent) {
                    EXPECT_FALSE(h->selected);
                }
            }
        }
    }
    EXPECT_FALSE(hut->selected);
}

}  // namespace

// A palm in front whose clear middle, enclosed by its ink, lies over a rock:
// the clear middle is no part of the palm, so the click takes the rock
// there; the palm's own ink takes the palm.
TEST_F(ClickTargetsTest, AnObjectSeenThroughTheClearPartOfOneInFrontTakesTheClick) {
    CHumanEntity* worker = Still(Human(30, 25));
    // The rock's block (200..239, 200..239); the palm's ring (150..229, 190..269) stands in front.
    CObject* rock = Object(STONE, 10, 10);
    CObject* palm = Object(PALM_1_EMPTY, 9, 12, "BigRing");
    ASSERT_GT(palm->order, rock->order);
    struct Case {
        const char* what;
        float x, y;
        const CObject* taken;
        int state;
    };
    const Case cases[] = {
        {"the rock within the palm's clear middle", 215, 220, rock, QUARRY_STONE},
        {"the palm's ink over the rock", 226, 220, palm, CHOP_STATE},
        {"the palm's ink beside the rock", 152, 220, palm, CHOP_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        worker->ClearCommands();
        worker->SetSelected(true);
        Step(c.x, c.y);
        EXPECT_EQ(palm->IsMouseOver(), c.taken == palm);
        EXPECT_EQ(Outlined(palm), c.taken == palm);
        LeftClick(c.x, c.y);
        EXPECT_EQ(FrontState(worker), c.state);
        EXPECT_EQ(FrontTarget(worker), c.taken->GetCell());
    }
}
