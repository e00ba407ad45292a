// The build menu: its buttons, locks and costs, the hut it picks, the swing
// hint, and how it opens and closes.
#include "objects/BuildTestSupport.h"

#include "app/HintId.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CBuildScreen.h"
#include "objects/CButtonBuildEntity.h"
#include "objects/CSwingEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CMouseBuildHut.h"
#include "world/CMouseBuildObject.h"
#include "world/CMouseBuildSwing.h"

#include <functional>

namespace objects_test {
namespace {

// Opens the build menu through the play screen's "Build" button and follows a press from there to
// the cursor that places the building. While the menu is on the stack the island is paused; a
// building button sets the world's build cursor and lets the menu fade out. SetUp replaces the
// costs in the game data, allows all four buildings and turns hints off, so tests about hints must
// turn them on and queue the hint before opening the menu. An open hint panel holds back OK and
// Enter but not the building buttons.
class BuildMenuTest : public BuildTest {
protected:
    void SetUp() override {
        BuildTest::SetUp();
        // Costs: each description's build cost is its id in wood, half in stones.
        for (SObjectDescription* d : GetGameData()->objectDescriptions) {
            // With costs made from ids, the totals show which descriptions a button adds up: HUT_1
            // costs 9 + 11 = 20 wood. Stones are halved for each description before adding, so
            // they come to 4 + 5 = 9 and not 10.
            d->buildCost.Wood = d->id;
            d->buildCost.Stones = d->id / 2;
            // Only descriptions whose type is SWING cost a skin. The swing button adds up ids 49
            // and 51 and expects one skin, not two.
            d->buildCost.Skines = d->type == SWING ? 1 : 0;
        }
        Player()->use_hint = false;
        for (int type : {HUT_1, HUT_DEPOT_EAT, HUT_DEPOT_WOOD, SWING}) Player()->SetBuildPermission(type, true);
    }
    CBuildScreen* Open() {
        screen->OnButtonPressed("Build");
        // One second lets the menu fade in completely; the swing hint waits for that.
        Run(1.0f);
        return Find<CBuildScreen>();
    }
    CButtonBuildEntity* Button(CBuildScreen* menu, const std::string& name) {
        for (CButtonBuildEntity* b : menu->buttons)
            if (b->name == name) return b;
        // Most callers use the result without a test for null, so the name must match a button
        // exactly.
        return nullptr;
    }
};

TEST_F(BuildMenuTest, OpensOverTheIslandWithItsFourButtons) {
    CBuildScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->layer, 35.0f);
    EXPECT_TRUE(OnStack(menu));
    EXPECT_TRUE(world->IsPaused());
    // The rows stand in the order of menu->buttons, which are compared by index. The sums keep the
    // two description ids visible.
    const struct {
        const char* name;
        float x, y, iconScale;
        const char* caption;
        int wood, stones, skins;
    } rows[] = {
        {"HUT_1", -130, -110, 0.45f, "TEXT_BUILDING_HUT_1", 9 + 11, 4 + 5, 0},
        {"HUT_DEPOT_EAT", 130, -110, 0.35f, "TEXT_BUILDING_HUT_FOOD_STOTAGE", 21 + 23, 10 + 11, 0},
        {"HUT_DEPOT_WOOD", -130, 80, 0.35f, "TEXT_BUILDING_HUT_WOOD_STOTAGE", 24 + 26, 12 + 13, 0},
        {"SWING", 130, 80, 0.65f, "TEXT_BUILDING_SWING", 49 + 51, 24 + 25, 1},
    };
    ASSERT_EQ(menu->buttons.size(), 4u);
    for (size_t n = 0; n < 4; ++n) {
        SCOPED_TRACE(rows[n].name);
        CButtonBuildEntity* b = menu->buttons[n];
        EXPECT_EQ(b->name, rows[n].name);
        EXPECT_FLOAT_EQ(b->x, rows[n].x);
        EXPECT_FLOAT_EQ(b->y, rows[n].y);
        EXPECT_FLOAT_EQ(b->iconScale, rows[n].iconScale);
        EXPECT_EQ(b->captionKey, rows[n].caption);
        EXPECT_EQ(b->GetTotalWood(), rows[n].wood);
        EXPECT_EQ(b->GetTotalStones(), rows[n].stones);
        EXPECT_EQ(b->GetTotalSkins(), rows[n].skins);
        EXPECT_NE(b->icon, nullptr);
        EXPECT_FALSE(b->IsLocked());
    }
    CMyButtonEntity* ok = menu->okButton;
    EXPECT_FLOAT_EQ(ok->x, 0.0f);
    EXPECT_FLOAT_EQ(ok->y, 200.0f);
    EXPECT_FLOAT_EQ(ok->hitRect.x2 - ok->hitRect.x1, 130.0f);
    EXPECT_FLOAT_EQ(ok->hitRect.y2 - ok->hitRect.y1, 60.0f);
    EXPECT_EQ(ok->captionKey, "OK");
    EXPECT_FLOAT_EQ(ok->captionOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(ok->captionOffsetY, 5.0f);
    EXPECT_FLOAT_EQ(ok->captionScale, 0.8f);
    EXPECT_FLOAT_EQ(ok->order, 5.0f);
    EXPECT_EQ(ok->hotKeys, std::vector<int>({HGEK_ENTER}));
    const CSpriteEntity* background = nullptr;
    // The background has no name to find it by, so it is picked out by its draw order. The exact
    // float comparison relies on the menu using the same -0.1f.
    for (CEntity* child : menu->window->children)
        if (auto* sprite = dynamic_cast<CSpriteEntity*>(child); sprite && sprite->order == -0.1f) background = sprite;
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->GetScaleX(), 0.9f);
    EXPECT_FLOAT_EQ(background->GetScaleY(), 1.18f);
}

TEST_F(BuildMenuTest, ATypeWithoutDescriptionHasNoPictureAndCostsNothing) {
    CButtonBuildEntity button("TOTEM_1", nullptr);
    button.SetObjectType("TOTEM_1", 0.5f);
    EXPECT_EQ(button.icon, nullptr);
    EXPECT_EQ(button.descriptionId, 0);
    EXPECT_EQ(button.GetTotalWood() + button.GetTotalStones() + button.GetTotalSkins(), 0);
}

TEST_F(BuildMenuTest, ALockedButtonIgnoresTheMouseAndDrawsPlateAndLockOnly) {
    // The permission is taken away before Open, so the menu comes up with the swing already
    // locked.
    Player()->SetBuildPermission(SWING, false);
    CBuildScreen* menu = Open();
    CButtonBuildEntity* swing = Button(menu, "SWING");
    ASSERT_TRUE(swing->IsLocked());
    swing->OnMouseOver(true);
    EXPECT_FALSE(swing->highlighted);
    swing->OnLeftButton(true);
    EXPECT_FALSE(swing->pressed);
    // Half a second gives a wrongly accepted press time to act before the menu is looked up again.
    Run(0.5f);
    EXPECT_EQ(Find<CBuildScreen>(), menu);
    // The frames run so far have drawn quads too, so the record is emptied to count this Render
    // call alone.
    hge_test::ClearDraws();
    swing->Render();
    int quads = 0;
    for (const auto& d : hge_test::Draws()) quads += d.kind == hge_test::DrawRecord::Quad;
    // One quad for the plate and one for the lock; the building's icon would make a third.
    EXPECT_EQ(quads, 2);
    // No swing hint for a swing the player may not build.
    EXPECT_EQ(world->GetActiveHint(), nullptr);
}

TEST_F(BuildMenuTest, HoverAndPressScaleTheButtonUntilTheMenuIsGone) {
    CBuildScreen* menu = Open();
    CButtonBuildEntity* depot = Button(menu, "HUT_DEPOT_WOOD");
    depot->OnMouseOver(true);
    EXPECT_TRUE(depot->highlighted);
    depot->OnLeftButton(true);
    EXPECT_TRUE(depot->pressed);
    depot->OnLeftButton(false);
    // Once the press has been accepted, neither the release nor the mouse leaving puts the button
    // back, so it keeps its pressed look while the menu fades.
    EXPECT_TRUE(depot->pressed);
    depot->OnMouseOver(false);
    EXPECT_TRUE(depot->highlighted);
    EXPECT_TRUE(menu->closeWhenFaded);
    ASSERT_NE(world->buildCursor, nullptr);
    // 24 is the first of the two ids whose costs the wood store button adds up, 24 and 26.
    EXPECT_EQ(world->buildCursor->descriptionId, 24);
    // Layer 15 is below the menu's 35, so the cursor lies under the menu while that fades out.
    EXPECT_FLOAT_EQ(world->buildCursor->GetAbsoluteLayer(), 15.0f);
    // While it fades it stays on the stack: the island waits.
    Run(0.2f);
    EXPECT_TRUE(OnStack(menu));
    EXPECT_TRUE(world->IsPaused());
    Run(1.0f);
    EXPECT_EQ(Find<CBuildScreen>(), nullptr);
    EXPECT_FALSE(world->IsPaused());
}

TEST_F(BuildMenuTest, TheHutButtonBuildsTheKindTheIslandHasLeastOf) {
    // A tie goes to the earlier kind: with counts 1, 0, 0 the second and third huts tie at zero
    // and HUT_2 is chosen, and with 2, 1, 1 it is HUT_2 again.
    const struct {
        const char* what;
        int hut1, hut2, hut3, stages;
        int chosen;
    } cases[] = {
        {"none yet", 0, 0, 0, 0, HUT_1},
        {"one of the first", 1, 0, 0, 0, HUT_2},
        {"one of the first two", 1, 1, 0, 0, HUT_3},
        {"one of each", 1, 1, 1, 0, HUT_1},
        {"stages do not count", 0, 0, 0, 2, HUT_1},
        {"second ties with third", 2, 1, 1, 0, HUT_2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->Reset();
        int column = 5;
        auto place = [&](int id, int count) {
            // The column is shared by reference and runs on from one call to the next, so four
            // huts stand at 5, 11, 17 and 23 and do not share a place.
            for (int n = 0; n < count; ++n, column += 6) world->CreateObject(id, hgeVector(float(column), 5), false);
        };
        place(9, c.hut1);
        place(12, c.hut2);
        place(15, c.hut3);
        // Id 10 is an unfinished stage. Two of them leave all three counts at zero, so the first
        // kind is still chosen.
        place(10, c.stages);
        EXPECT_EQ(CBuildScreen::ChooseHutType(), c.chosen);
    }
    CBuildScreen* menu = Open();
    Button(menu, "HUT_1")->OnLeftButton(true);
    ASSERT_NE(dynamic_cast<CMouseBuildHut*>(world->buildCursor), nullptr);
    // The world still holds the last case, 2, 1, 1, so the button named HUT_1 starts a cursor for
    // id 12, the second kind of hut.
    EXPECT_EQ(world->buildCursor->descriptionId, 12);
}

TEST_F(BuildMenuTest, OkAndEnterCloseOnlyWithoutAHintPanel) {
    CBuildScreen* menu = Open();
    // The counter is set by hand to stand for an open hint panel, without opening one.
    CHintGlobalScreen::OpenCount = 1;
    Frame(400, 300, {{HGEK_ENTER, true}});
    Frame(400, 300, {{HGEK_ENTER, false}});
    EXPECT_FALSE(menu->closeWhenFaded);
    // A building button still starts the cursor and closes the menu.
    Button(menu, "HUT_DEPOT_EAT")->OnLeftButton(true);
    EXPECT_TRUE(menu->closeWhenFaded);
    // The counter is static and would outlast this menu, holding back the Enter press below and
    // the tests that follow.
    CHintGlobalScreen::OpenCount = 0;
    Run(1.0f);

    menu = Open();
    Frame(400, 300, {{HGEK_ENTER, true}});
    EXPECT_TRUE(menu->closeWhenFaded);
    Run(1.0f);
    EXPECT_EQ(Count<CBuildScreen>(), 0);
}

TEST_F(BuildMenuTest, SwingHintOpensAboveTheMenuAtFullAlphaAndTheSwingPressClosesIt) {
    Player()->use_hint = true;
    // The hint is queued before the menu opens, and use_hint is set because SetUp has turned it
    // off.
    world->pendingHints.push_back(HINT_FAST_BUILD_SWING);
    screen->OnButtonPressed("Build");
    CBuildScreen* menu = Find<CBuildScreen>();
    ASSERT_NE(menu, nullptr);
    Frame(400, 300, {}, 0.1f);
    EXPECT_EQ(world->GetActiveHint(), nullptr);  // still fading in
    Run(1.0f);
    CHintGlobalScreen* hint = world->GetActiveHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->hintId, HINT_FAST_BUILD_SWING);
    // One layer above the menu, so the hint is drawn over the button it is about.
    EXPECT_FLOAT_EQ(hint->GetAbsoluteLayer(), menu->GetAbsoluteLayer() + 1.0f);
    Button(menu, "SWING")->OnLeftButton(true);
    EXPECT_NE(dynamic_cast<CMouseBuildSwing*>(world->buildCursor), nullptr);
    // No frame has run since the press: the hint closes inside the button's own handler.
    EXPECT_EQ(world->GetActiveHint(), nullptr);
}

TEST_F(BuildMenuTest, TheSwingHintNeedsOnlyTheSwingAllowed) {
    Player()->use_hint = true;
    world->pendingHints.push_back(HINT_FAST_BUILD_SWING);
    // Makes sure that the island has no kindergarten, so the hint below cannot depend on one.
    ASSERT_EQ(world->CountObjectsOfType(KINDER_GARTEN), 0);
    CBuildScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(world->GetActiveHint(), nullptr);
    EXPECT_EQ(world->GetActiveHint()->hintId, HINT_FAST_BUILD_SWING);
}

// While the swing hint is open, OK and Enter do nothing and Escape is no key
// of the menu: only a building closes it.
TEST_F(BuildMenuTest, WithTheSwingHintOpenOnlyABuildingClosesTheMenu) {
    const struct {
        const char* what;
        std::function<void(CBuildScreen*)> press;
    } cases[] = {
        {"OK clicked",
         [this](CBuildScreen* menu) {
             // The middle of the OK button's hit rectangle serves as the mouse position, so the
             // click takes the real input path instead of calling a handler.
             const auto& r = menu->okButton->hitRect;
             Frame((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, {{HGEK_LBUTTON, true}});
             Frame((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, {{HGEK_LBUTTON, false}});
         }},
        {"Enter", [this](CBuildScreen*) { Frame(400, 300, {{HGEK_ENTER, true}}); }},
        {"Escape", [this](CBuildScreen*) { Frame(400, 300, {{HGEK_ESCAPE, true}}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is rebuilt by hand so each case gets a new island and menu. The hint
        // settings must follow SetUp, which turns hints off, and pointers from the previous case
        // must not be used after this.
        TearDown();
        SetUp();
        Player()->use_hint = true;
        world->pendingHints.push_back(HINT_FAST_BUILD_SWING);
        CBuildScreen* menu = Open();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(world->GetActiveHint(), nullptr);
        c.press(menu);
        Run(1.0f);
        EXPECT_FALSE(menu->closeWhenFaded);
        EXPECT_EQ(Find<CBuildScreen>(), menu);
        ASSERT_NE(world->GetActiveHint(), nullptr);
        EXPECT_EQ(world->GetActiveHint()->hintId, HINT_FAST_BUILD_SWING);
        // Shows that the refused input has not left the menu stuck: a building still closes it,
        // and the hint goes with it.
        Button(menu, "SWING")->OnLeftButton(true);
        EXPECT_TRUE(menu->closeWhenFaded);
        EXPECT_EQ(world->GetActiveHint(), nullptr);
    }
}

// The swing's own hints: the select hint at the swing, closed by selecting
// it; then the delete hint over the destroy button, its pointer at (0, 50).
TEST_F(BuildMenuTest, TheSwingPointsAtItselfThenAtTheDestroyButton) {
    Player()->use_hint = true;
    // Both hints are queued from the start, but the second can show only after the first has been
    // closed by selecting the swing.
    world->pendingHints = {HINT_FAST_SELECT_SWING, HINT_FAST_DELETE_SWING};
    auto* swing = dynamic_cast<CSwingEntity*>(world->CreateObject(49, hgeVector(20.0f, 15.0f), false));
    ASSERT_NE(swing, nullptr);
    Run(3.0f);
    CHintGlobalScreen* select = world->GetActiveHint();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->hintId, HINT_FAST_SELECT_SWING);
    EXPECT_EQ(select->anchor, swing);
    // Selecting comes before the panel: it closes the first hint, and the panel then brings the
    // destroy button that the second one points at.
    swing->SetSelected(true);
    screen->OpenObjectPanel(swing);
    Run(2.0f);
    ASSERT_NE(screen->destroyButton, nullptr);
    auto* remove = Find<CHintGlobalScreen>();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->hintId, HINT_FAST_DELETE_SWING);
    ASSERT_NE(remove->pointer, nullptr);
    EXPECT_FLOAT_EQ(remove->pointer->x, 0.0f);
    EXPECT_FLOAT_EQ(remove->pointer->y, 50.0f);
}

TEST_F(BuildMenuTest, AStoneReleaseRunsOnAcrossTheMenu) {
    CPuzzlePartEntity* stone = world->AddPreciousStone("", hgeVector(30, 30), false, false, 1);
    // The three seconds are split by the menu: two pass before it opens and the rest after it
    // closes. A timer that started again from zero would have at most two seconds at the end, and
    // the stone would still be hidden.
    stone->StartShowTimer(3.0f, 0.0f);
    Run(2.0f);
    Open();
    // Hints are off in this test, so Enter is free to close the menu and let the island go on.
    Frame(400, 300, {{HGEK_ENTER, true}});
    Run(2.0f);
    EXPECT_FALSE(stone->IsHidden());
}

}  // namespace
}  // namespace objects_test
