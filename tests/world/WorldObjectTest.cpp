/*
 * Tests the objects that stand on the island: how they choose and draw a sprite, notice the mouse,
 * are saved, loaded and deleted, and how build work uses up stock. An object takes its type,
 * sprite and footprint from a description, so tests describe the types first and then create
 * objects through a world or directly. Drawing tests set the mouse, clear the recorded draws,
 * render and read the records back. The last tests call ApplyBuildWork on a bare build state and
 * cargo, with no world at all.
 */
#include "WorldTestSupport.h"

#include "app/SBuildState.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/hge/hgeSprite.h"
#include "world/BuildWork.h"

#include <tinyxml.h>

using namespace world_test;

namespace {

// Counts the lines recorded since the last ClearDraws, so a test has to clear the records just
// before the Render it wants to measure. An object's outline is made of lines and its sprite of
// quads, which keeps the two apart.
int LineCount() {
    int lines = 0;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Line) ++lines;
    return lines;
}

}  // namespace

TEST_F(WorldTest, ObjectSpriteIsTheResourceOrACutRectangle) {
    SObjectDescription* whole = Describe(1, HUT_1, {"X"});
    SObjectDescription* cut = Describe(2, HUT_2, {"X"});
    // The values are left, top, width and height. The height of 0 does not stop the rectangle from
    // being used, and with it the hot spot comes from the description, (5, 6), instead of the
    // resource's (2, 3).
    cut->textureRect.Set(16, 0, 64, 0);
    cut->hot_x = 5;
    cut->hot_y = 6;
    SObjectDescription* missing = Describe(3, HUT_3, {"X"}, "NoSuchSprite");
    struct Case {
        const char* what;
        SObjectDescription* description;
        bool hasSprite;
        float rect[4];
        float hot[2];
    };
    const Case cases[] = {
        {"whole resource with its own hot spot", whole, true, {0, 0, 32, 16}, {2, 3}},
        {"rectangle with the description's hot spot", cut, true, {16, 0, 64, 0}, {5, 6}},
        {"no such sprite resource", missing, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CObject object(c.description, 1.5f, hgeVector(40, 60));
        EXPECT_EQ(object.descriptionId, c.description->id);
        EXPECT_EQ(object.GetType(), c.description->type);
        EXPECT_FLOAT_EQ(object.layer, 10.0f);
        EXPECT_FLOAT_EQ(object.order, 1.5f);
        EXPECT_EQ(hgeVector(object.x, object.y), hgeVector(40, 60));
        EXPECT_EQ(object.world, nullptr) << "no game running";
        ASSERT_EQ(object.sprite != nullptr, c.hasSprite);
        // An object without a sprite must still take a hit test and a Render. The mouse is put
        // exactly on its position, so the miss cannot come from distance.
        if (!object.sprite) {
            engine->mouseX = 40;
            engine->mouseY = 60;
            EXPECT_FALSE(object.IsMouseOver());
            hge_test::ClearDraws();
            object.Render();
            EXPECT_TRUE(hge_test::Draws().empty());
            continue;
        }
        float r[4], hot[2];
        object.sprite->GetTextureRect(&r[0], &r[1], &r[2], &r[3]);
        object.sprite->GetHotSpot(&hot[0], &hot[1]);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r[i], c.rect[i]);
        EXPECT_FLOAT_EQ(hot[0], c.hot[0]);
        EXPECT_FLOAT_EQ(hot[1], c.hot[1]);
    }
    // An object made without a description has no type and no sprite, and -1 stands for no
    // resource group; the layer is the same as for described ones.
    CObject bare;
    EXPECT_EQ(bare.GetType(), NONE);
    EXPECT_EQ(bare.sprite, nullptr);
    EXPECT_EQ(bare.resourceGroup, -1);
    EXPECT_FLOAT_EQ(bare.layer, 10.0f);
}

TEST_F(WorldTest, HitTestReadsTheTexelAlphaUnderTheMouse) {
    Describe(1, HUT_1, {"X"});
    SObjectDescription* half = Describe(2, HUT_2, {"X"}, "Half");
    SObjectDescription* beyond = Describe(3, HUT_3, {"X"});
    // Spans texels 16 to 48, wider than the texture. A mouse 10 into the box reads texel 26, which
    // exists; 20 into it would be texel 36, past the edge, and has to count as a miss.
    beyond->textureRect.Set(16, 0, 32, 16);
    // "Sheet" is drawn at (100, 100) with hot spot (2, 3): its box starts at (98, 97).
    CObject sheet(GetGameData()->GetObjectDescriptionById(1), 1, hgeVector(100, 100));
    CObject mirrored(half, 1, hgeVector(100, 100));
    // A scale of -1 flips the sprite about its hot spot, so the box runs from x = 84 to 100 and
    // its columns are read in reverse.
    mirrored.SetScaleX(-1.0f);
    CObject overhang(beyond, 1, hgeVector(100, 100));
    struct Case {
        const char* what;
        CObject* object;
        float mx, my;
        bool hit;
    };
    // The offset from the box's left edge is cut down to a whole texel: 15.5 reads column 15,
    // which is transparent, and 16.2 reads column 16, whose alpha of 1 is enough for a hit. An
    // offset of 32 is already outside, as the right edge does not belong to the box.
    const Case cases[] = {
        {"transparent texel", &sheet, 98 + 15.5f, 100, false},
        {"alpha 1 is a hit", &sheet, 98 + 16.2f, 100, true},
        {"opaque texel", &sheet, 98 + 31.9f, 112, true},
        {"right of the box", &sheet, 98 + 32, 100, false},
        {"above the box", &sheet, 110, 96.9f, false},
        {"mirrored: left edge of the box reads the rectangle's last column", &mirrored, 84, 105, true},
        {"mirrored: right edge reads its first column (alpha 1)", &mirrored, 99.9f, 105, true},
        {"rectangle past the texture's edge", &overhang, 100 + 20, 105, false},
        {"rectangle inside the texture", &overhang, 100 + 10, 105, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->mouseX = c.mx;
        engine->mouseY = c.my;
        EXPECT_EQ(c.object->IsMouseOver(), c.hit);
    }
}

TEST_F(WorldTest, ObjectDrawsWhiteThenBlinksWithAFadingColourAdd) {
    Describe(1, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld();
    CObject* object = world->CreateObject(1, hgeVector(5, 5), false);
    object->SetAlpha(0.5f);
    // Keeps the mouse off the object.
    engine->mouseX = -50;
    hge_test::ClearDraws();
    object->Render();
    auto quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    // White at half alpha: (int)(0.5 * 255) = 127, or 0x7F.
    EXPECT_EQ(quads[0].v[0].col, 0x7FFFFFFFu);
    EXPECT_EQ(quads[0].blend, BLEND_DEFAULT);

    object->StartBlink();
    CTimer* timer = object->blinkTimer;
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->parent, object);
    // The timer is set by hand to the middle of the 0.4 flash. The added grey is then half of 51,
    // cut to 25 (0x19 in each channel), while the alpha stays at 0x7F.
    timer->time = 0.2f;
    hge_test::ClearDraws();
    object->Render();
    quads = DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].v[0].col, 0x7F191919u) << "grey (int)((1 - 0.2 / 0.4) * 51) = 25";
    EXPECT_EQ(quads[0].blend, BLEND_COLORADD | BLEND_ALPHABLEND | BLEND_NOZWRITE);
    EXPECT_EQ(object->sprite->GetBlendMode(), BLEND_DEFAULT) << "restored after the draw";

    // The old timer is marked dead but can still be read through the local pointer, while
    // blinkTimer moves on to the new one.
    object->StartBlink();
    EXPECT_TRUE(timer->dead) << "a new flash replaces the running one";
    // At most 30 frames of 0.05 make 1.5, well beyond the flash's 0.4. The object must drop its
    // pointer when the timer ends; the limit keeps a timer that never ends from hanging the test.
    for (int i = 0; i < 30 && object->blinkTimer; ++i) Frame(-50, -50, {}, 0.05f);
    EXPECT_EQ(object->blinkTimer, nullptr);
}

TEST_F(WorldTest, HighlightOutlinesOnlyUnderTheMouseAndNotWhilePaused) {
    Describe(1, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld();
    CObject* object = world->CreateObject(1, hgeVector(5, 5), false);
    // The world joins the manager's update from the next frame on.
    Frame(0, 0);
    // Drawn at (100, 100), hot spot (2, 3).
    struct Case {
        const char* what;
        float mx;
        bool paused;
        bool outlined;
    };
    // The box starts at x = 98, so the mouse reads column 20, which is opaque, or column 5, which
    // is transparent. The paused case repeats the opaque spot, so the pause alone makes the
    // difference.
    const Case cases[] = {
        {"over an opaque texel", 98 + 20, false, true},
        {"over a transparent texel", 98 + 5, false, false},
        {"paused world", 98 + 20, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->paused = c.paused;
        // The world's frame finds what the mouse is over.
        Frame(c.mx, 100);
        // Cleared after the frame, so that just this Render's lines are counted.
        hge_test::ClearDraws();
        object->Render();
        EXPECT_EQ(LineCount() > 0, c.outlined);
    }
    world->paused = false;
    object->SetAlpha(0.5f);
    Frame(118, 100);
    hge_test::ClearDraws();
    object->Render();
    // Starts from whether there are lines at all; otherwise an outline that was not drawn would
    // pass as one of the right colour.
    bool allWhite77 = LineCount() > 0;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Line && d.color != 0x4DFFFFFFu) allWhite77 = false;
    EXPECT_TRUE(allWhite77) << "white at (int)(0.5 * 155) = 77";
}

TEST_F(WorldTest, ResourceGroupsAreCountedApartFromTheMiniGames) {
    SObjectDescription* d = Describe(1, HUT_1, {"X"});
    d->res_group = 7;
    // Made with new so that the test decides when each user of group 7 goes. The group has to stay
    // in use until the second one is deleted.
    auto* first = new CObject(d, 1, hgeVector(0, 0));
    EXPECT_TRUE(CObject::ResourceGroupUses().IsInUse(7));
    // The mini-games' counter has its own group 7, which an island object must not mark as used.
    EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(7));
    auto* second = new CObject(d, 1, hgeVector(0, 0));
    delete first;
    EXPECT_TRUE(CObject::ResourceGroupUses().IsInUse(7));
    delete second;
    EXPECT_FALSE(CObject::ResourceGroupUses().IsInUse(7));
    // The count has been down to zero; a new object must bring the group into use again.
    CObject third(d, 1, hgeVector(0, 0));
    EXPECT_TRUE(CObject::ResourceGroupUses().IsInUse(7));
}

TEST_F(WorldTest, ObjectSavesItsCellIdAndBuildStateAndLoadsThemBack) {
    Describe(10, HUT_1_BASIS_1, {"X"});
    SObjectDescription* next = Describe(11, HUT_1_BASIS_2, {"X"});
    // The site's own type is the first stage, but its build state belongs to the stage it will
    // become. That is why the id read back below is 11 and not 10.
    next->buildCost.Wood = 6;
    CTerrainEntity* world = MakeWorld();
    CObject* site = world->CreateObject(10, hgeVector(7.0f, 3.0f), true);
    site->buildState->Building = 0.5f;
    site->buildState->WoodTimer = 3;
    TiXmlElement saved("object");
    ASSERT_TRUE(site->Save(&saved));
    EXPECT_STREQ(saved.Attribute("i"), "7");
    EXPECT_STREQ(saved.Attribute("j"), "3");
    EXPECT_STREQ(saved.Attribute("id"), "10");
    ASSERT_NE(saved.FirstChildElement("build_obj"), nullptr);

    // Created with no build state, so the values after Load can come from the saved element alone.
    CObject* loaded = world->CreateObject(10, hgeVector(7, 3), false);
    ASSERT_TRUE(loaded->Load(&saved));
    ASSERT_NE(loaded->buildState, nullptr);
    EXPECT_FLOAT_EQ(loaded->buildState->Building, 0.5f);
    EXPECT_EQ(loaded->buildState->WoodTimer, 3);
    EXPECT_EQ(loaded->buildState->id, 11);

    // A finished object writes no build_obj child, and loading an element without one leaves the
    // build state null.
    TiXmlElement plain("object");
    CObject* finished = world->CreateObject(10, hgeVector(1, 1), false);
    ASSERT_TRUE(finished->Save(&plain));
    EXPECT_EQ(plain.FirstChildElement(), nullptr);
    ASSERT_TRUE(finished->Load(&plain));
    EXPECT_EQ(finished->buildState, nullptr);
}

TEST_F(WorldTest, DeleteQuestionRemovesTheObjectOnlyOnYes) {
    Describe(9, HUT_1, {"X"});
    CTerrainEntity* world = MakeWorld();
    CObject* hut = world->CreateObject(9, hgeVector(2, 2), false);
    hut->AskDelete();
    // The question is looked for among the manager's screens after a frame has run.
    Frame(0, 0);
    ASSERT_FALSE(Manager()->screens.empty());
    auto* question = dynamic_cast<CQuestionScreen*>(Manager()->screens.back());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->name, "delete");
    EXPECT_FLOAT_EQ(question->layer, 43.0f);
    EXPECT_EQ(question->textKey, "Q_HUT_DELETE");
    EXPECT_EQ(question->listener, hut);

    // Both parts of the answer count: the right question with a no, and another question with a
    // yes, each leave the hut standing.
    hut->OnAnswer("delete", false);
    hut->OnAnswer("other", true);
    EXPECT_EQ(world->GetObjectAt(2, 2), hut);
    hut->OnAnswer("delete", true);
    EXPECT_EQ(world->GetObjectAt(2, 2), nullptr);
    // The cell is emptied at once, while the object itself is just marked dead and can still be
    // read here.
    EXPECT_TRUE(hut->dead);
}

TEST_F(WorldTest, FootprintRectangleUnderTheMouse) {
    Describe(9, HUT_1, {"-X", "--"});
    CTerrainEntity* world = MakeWorld();
    CObject* hut = world->CreateObject(9, hgeVector(5, 5), false);
    // First 'X' at entry 0, character 1: the rectangle covers cells (5..6, 4..5).
    struct Case {
        float mx, my;
        bool inside;
    };
    // At 20 pixels a cell the rectangle runs from (100, 80) to (140, 120). The first two points
    // lie inside near opposite corners; the others are 5 pixels above it and 5 to its right.
    const Case cases[] = {{105, 85, true}, {135, 115, true}, {105, 75, false}, {145, 85, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + "," + std::to_string(c.my));
        engine->mouseX = c.mx;
        engine->mouseY = c.my;
        EXPECT_EQ(hut->IsMouseCellInFootprint(), c.inside);
    }
    CObject loose(GetGameData()->GetObjectDescriptionById(9), 1, hgeVector(0, 0));
    EXPECT_FALSE(loose.IsMouseCellInFootprint()) << "no world";
}

TEST_F(WorldTest, BuildStepNeedsARunningGame) {
    Describe(10, HUT_1_BASIS_1, {"X"});
    Describe(11, HUT_1_BASIS_2, {"X"});
    ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
    // There is wood in stock, so a shortage is not what stops the step below.
    GetGameData()->GetCurrentPlayer()->Cargo.Wood = 10;
    CTerrainEntity* world = MakeWorld();
    CObject* site = world->CreateObject(10, hgeVector(2, 2), true);
    std::string message;
    EXPECT_EQ(site->BuildStep(1.0f, message), nullptr);
    EXPECT_FLOAT_EQ(site->buildState->Building, 0.0f);
    // The refused step leaves the site in its cell: it neither advances nor turns into the next
    // stage.
    EXPECT_EQ(world->GetObjectAt(2, 2), site);
    CObject finished(GetGameData()->GetObjectDescriptionById(11), 1, hgeVector(0, 0));
    EXPECT_EQ(finished.BuildStep(1.0f, message), nullptr) << "no build state";
}

TEST_F(WorldTest, BuildWorkTakesWholeUnitsInStepsAndCarriesFractions) {
    struct Case {
        const char* what;
        float work;
        int steps;
        int woodStock;
        // Wood expected to leave the stock at each step. The state is kept from step to step
        // within a case, because the unspent fraction lives in it.
        std::vector<int> takenPerStep;
        float building;
    };
    // A quarter of the work owes 10 * 0.25 = 2.5 wood: 2 are taken and 0.5 is kept, so the next
    // step owes 3.0 and takes 3. Steps beyond the full amount take nothing more, and the work done
    // stays at 1.0.
    const Case cases[] = {
        {"tenths take one each", 0.1f, 10, 50, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1.0f},
        {"never more than ten", 0.1f, 12, 50, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}, 1.0f},
        {"quarters take 2, 3, 2, 3", 0.25f, 4, 50, {2, 3, 2, 3}, 1.0f},
        {"no work takes nothing", 0.0f, 3, 50, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SBuildState state;
        state.MaxWood = 10;
        state.MaxBuilding = 1.0f;
        SCargo stock;
        stock.Wood = c.woodStock;
        for (int step = 0; step < c.steps; ++step) {
            const int before = stock.Wood;
            std::string message;
            EXPECT_TRUE(ApplyBuildWork(state, stock, c.work, message));
            EXPECT_EQ(before - stock.Wood, c.takenPerStep[step]) << "step " << step;
            EXPECT_EQ(message, "");
        }
        // Compared with a tolerance, since adding 0.1f ten times need not give exactly 1.
        EXPECT_NEAR(state.Building, c.building, 1e-5f);
    }
}

TEST_F(WorldTest, BuildWorkStopsAtTheFirstMissingMaterial) {
    struct Case {
        const char* what;
        int wood, stones, skins;
        const char* message;
        int woodLeft;
    };
    // Units are taken in passes, one of each material still owed, and a pass checks all of them
    // before it takes any. With 5 wood and no stones the first pass fails and the wood stays at 5.
    // With 1 wood the first pass succeeds, the second finds none, and what the first took is not
    // given back.
    const Case cases[] = {
        {"no wood", 0, 5, 5, "IdeasNoWood", 0},
        {"wood but no stones: nothing taken in that pass", 5, 0, 5, "IdeasNoStones", 5},
        {"no skins", 5, 5, 0, "IdeasNoSkines", 5},
        {"wood runs out in the second pass: the first unit stays taken", 1, 5, 5, "IdeasNoWood", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SBuildState state;
        state.MaxWood = 4;
        state.MaxStones = 2;
        state.MaxSkines = 2;
        state.MaxBuilding = 1.0f;
        // The wood owed is 0.25 + 4 * 0.5 = 2.25, so two whole units. A failed step must leave
        // this field as it was, although units may already have left the stock.
        state.Wood = 0.25f;
        SCargo stock;
        stock.Wood = c.wood;
        stock.Stones = c.stones;
        stock.Skines = c.skins;
        std::string message;
        // Half the work: 2 wood, 1 stone and 1 skin owed.
        EXPECT_FALSE(ApplyBuildWork(state, stock, 0.5f, message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(stock.Wood, c.woodLeft);
        // No work is credited when a material is missing, even after a pass that took units.
        EXPECT_FLOAT_EQ(state.Building, 0.0f);
        EXPECT_FLOAT_EQ(state.Wood, 0.25f) << "fractions are not carried";
    }
}

TEST_F(WorldTest, BuildWorkEndsOnDamagedStages) {
    struct Case {
        const char* what;
        float maxBuilding;
        float maxWood;
        int woodTimer;
        int woodLeft;
    };
    // Work is divided by MaxBuilding, so 0 or 1e-30 makes the amount owed infinite or about 1e30.
    // Taking 1 from such a float does not change it, so the loop has to end by the units still to
    // take: 10 - 10 = 0 leaves the stock at 50, and 10 - 4 = 6 leaves 44.
    const Case cases[] = {
        {"no work needed: every unit owed at once, all already taken", 0.0f, 10, 10, 50},
        {"a huge amount owed, all already taken", 1e-30f, 10, 10, 50},
        {"no work needed, units still to take: taken up to the maximum", 0.0f, 10, 4, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SBuildState state;
        state.MaxBuilding = c.maxBuilding;
        state.MaxWood = c.maxWood;
        // Despite its name, WoodTimer holds the number of units already taken, and it ends at
        // MaxWood in each case.
        state.WoodTimer = c.woodTimer;
        SCargo stock;
        stock.Wood = 50;
        std::string message;
        EXPECT_TRUE(ApplyBuildWork(state, stock, 0.1f, message));
        EXPECT_EQ(stock.Wood, c.woodLeft);
        EXPECT_EQ(state.WoodTimer, 10);
        // What is kept for the next step must be a fraction of one unit; an infinite or huge
        // remainder would fail here.
        EXPECT_LT(state.Wood, 1.0f);
    }
}
