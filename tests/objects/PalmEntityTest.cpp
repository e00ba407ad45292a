/*
 * Checks palms from creation to the island file: the look each type gets, the fruit load, the
 * regrowth after the last fruit is gathered, and saving and loading. Most tests put a palm
 * straight into the entity manager with no world, so crowns and regrowth timers must run from the
 * manager's steps alone. The load and the timer work together: a load that falls to zero starts a
 * 60 s regrowth, which hides the fruit and ends by restoring the full load of 30. Only the island
 * file test builds worlds, to show that the factory picks the class and the load survives the
 * trip.
 */
#include "ObjectsTestSupport.h"

#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CPalmEntity.h"

#include <set>
#include <tinyxml.h>

namespace objects_test {
namespace {

// Describes the palm types and a stone, and makes palms that the manager owns, so tests never
// delete them.
class PalmTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        // Each type number doubles as its description id, which lets Palm look a description up by
        // type. The loop relies on the palm types being consecutive from PALM_1_EMPTY to
        // PALM_3_COCO.
        for (int type = PALM_1_EMPTY; type <= PALM_3_COCO; ++type) Describe(type, type, {"X", "G"});
        Describe(56, STONE, {"X"});
    }

    // A palm on no world, owned by the entity manager.
    CPalmEntity* Palm(int type, float order = 2.0f, hgeVector at = hgeVector(100, 200)) {
        auto* palm = new CPalmEntity(GetGameData()->GetObjectDescriptionById(type), order, at);
        Manager()->Add(palm);
        return palm;
    }

    // Tells which crown was chosen: the support header cuts the three animations from rows 0, 4
    // and 8 of the sheet.
    static float RectTop(const CAnimEntity& crown) {
        float x, y, w, h;
        crown.animation->GetTextureRect(&x, &y, &w, &h);
        return y;
    }
};

// Compares a new palm of each type with its row. Only bare palms offer work offsets, and a
// description of another type still gives a working palm with a default crown position and no
// fruit.
TEST_F(PalmTest, EachTypeGetsItsFruitCrownAndWorkOffsets) {
    struct Case {
        const char* what;
        int type;
        // 0 for bananas, 1 for coconuts and 2 for a bare palm.
        int kind;
        const char* fruit;  // null: none
        hgeVector fruitAt;
        hgeVector leavesAt;
        std::vector<hgeVector> offsets;
    };
    const hgeVector none;
    const Case cases[] = {
        {"small bare", PALM_1_EMPTY, 2, nullptr, none, {0, -130}, {{-4, 0}, {3, 0}}},
        {"small banana", PALM_1_BANAN, 0, "Banan", {5, -50}, {0, -130}, {}},
        {"small coconut", PALM_1_COCO, 1, "Coco", {-10, -30}, {0, -130}, {}},
        {"middle bare", PALM_2_EMPTY, 2, nullptr, none, {5, -130}, {{-4, 0}, {4, 0}}},
        {"middle banana", PALM_2_BANAN, 0, "Banan", {5, -60}, {5, -130}, {}},
        {"middle coconut", PALM_2_COCO, 1, "Coco", {0, -40}, {5, -130}, {}},
        {"tall bare", PALM_3_EMPTY, 2, nullptr, none, {10, -130}, {{-4, 0}, {4, 0}}},
        {"tall banana", PALM_3_BANAN, 0, "Banan", {5, -60}, {10, -130}, {}},
        {"tall coconut", PALM_3_COCO, 1, "Coco", {10, -40}, {10, -130}, {}},
        {"a description that is no palm", STONE, 12, nullptr, none, {0, -180}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPalmEntity* palm = Palm(c.type);
        EXPECT_EQ(c.kind, palm->GetFruitKind());
        // Bare palms start with the full load as well, so the load alone does not tell whether
        // there is fruit; the kind does.
        EXPECT_EQ(30.0f, palm->GetFruitLoad());
        EXPECT_FALSE(palm->IsRegrowing());
        if (c.fruit) {
            ASSERT_EQ(1u, palm->fruitSprites.size());
            EXPECT_EQ(engine->resources->GetSprite(c.fruit), palm->fruitSprites[0].sprite);
            EXPECT_EQ(c.fruitAt, hgeVector(palm->fruitSprites[0].x, palm->fruitSprites[0].y));
        } else {
            EXPECT_TRUE(palm->fruitSprites.empty());
        }
        ASSERT_NE(nullptr, palm->leaves);
        ASSERT_NE(nullptr, palm->leavesShadow);
        EXPECT_EQ(palm, palm->leaves->parent);
        EXPECT_EQ(c.leavesAt, hgeVector(palm->leaves->x, palm->leaves->y));
        // The shadow lies 120 below the crown: for the small palm the crown is at (0, -130) and
        // the shadow at (0, -10).
        EXPECT_EQ(c.leavesAt + hgeVector(0, 120), hgeVector(palm->leavesShadow->x, palm->leavesShadow->y));
        // Both orders derive from the palm's own 2: the crown is 0.0001 above it, just in front of
        // the trunk, and the shadow 50 below it.
        EXPECT_FLOAT_EQ(2.0001f, palm->leaves->order);
        EXPECT_FLOAT_EQ(-48.0f, palm->leavesShadow->order);
        // Black at alpha 0x40, about a quarter opaque.
        EXPECT_EQ(0x40000000u, palm->leavesShadow->colour);
        EXPECT_EQ(RectTop(*palm->leaves), RectTop(*palm->leavesShadow)) << "one crown for both";
        EXPECT_TRUE(palm->leaves->animation->IsPlaying());
        // Starts with a junk entry to prove that GetGatherCells replaces the list and does not
        // append to it.
        std::vector<hgeVector> offsets = {hgeVector(9, 9)};
        palm->GetGatherCells(offsets);
        EXPECT_EQ(c.offsets, offsets);
    }
    // Lives on the stack and never joins the manager, which would otherwise delete it.
    CPalmEntity bare(nullptr, 0.0f, hgeVector(0, 0));
    std::vector<hgeVector> offsets = {hgeVector(9, 9)};
    bare.GetGatherCells(offsets);
    EXPECT_TRUE(offsets.empty()) << "no description, no offsets";
}

TEST_F(PalmTest, CrownsAreChosenAtRandomAndSway) {
    std::set<float> seen;
    // If the three crowns are equally likely, the chance that 60 palms miss one of them is about 3
    // * (2/3)^60, below one in a billion.
    for (int n = 0; n < 60; ++n) seen.insert(RectTop(*Palm(PALM_2_EMPTY)->leaves));
    EXPECT_EQ((std::set<float>{0, 4, 8}), seen) << "all three crowns turn up";
    CPalmEntity* palm = Palm(PALM_1_EMPTY);
    const int first = palm->leaves->animation->GetFrame();
    Run(0.02f, 0.01f);  // taken into the manager's list, then the first step only starts it
    // One step of 0.12 s at 10 frames a second moves the two-frame animation on by one frame. A
    // step of about 0.2 s would bring it back to where it began.
    Run(0.12f, 0.12f);
    EXPECT_NE(first, palm->leaves->animation->GetFrame()) << "the crown plays with no world or play root";
}

// Follows one palm from laden to gathered out and back, including a regrowth restarted while the
// first is still running.
TEST_F(PalmTest, GatheredOutPalmRegrowsAMinuteLaterAndHidesItsFruitMeanwhile) {
    CPalmEntity* palm = Palm(PALM_1_BANAN);
    palm->SetAlpha(0.5f);
    hge_test::ClearDraws();
    palm->Render();
    auto quads = DrawnQuads();
    // The crown and its shadow are entities of their own, so the palm's Render draws just these
    // two quads. The fruit's corner is the palm's place plus its offset: (100 + 5, 200 - 50).
    // Alpha 0.5 gives 0x7F.
    ASSERT_EQ(2u, quads.size()) << "trunk and fruit";
    EXPECT_FLOAT_EQ(105.0f, quads[1].v[0].x);
    EXPECT_FLOAT_EQ(150.0f, quads[1].v[0].y);
    EXPECT_EQ(0x7FFFFFFFu, quads[1].v[0].col);

    // Gathering can overshoot: 0.05 less 0.1 is below zero, which must be stored as 0 and start
    // the regrowth.
    palm->SetFruitLoad(0.05f - 0.1f);
    EXPECT_EQ(0.0f, palm->GetFruitLoad());
    ASSERT_TRUE(palm->IsRegrowing());
    EXPECT_EQ(palm, palm->regrowthTimer->parent);
    hge_test::ClearDraws();
    palm->Render();
    EXPECT_EQ(1u, DrawnQuads().size()) << "no fruit while regrowing";

    CTimer* first = palm->regrowthTimer;
    Run(10.0f);
    palm->StartRegrowth(0.0f);
    EXPECT_TRUE(first->dead) << "a new regrowth replaces the running one";
    // The old timer had 50 s left, so a load still at 0 after 59.5 s also shows that it no longer
    // acts. The next second passes the 60 s mark.
    Run(59.5f);
    EXPECT_EQ(0.0f, palm->GetFruitLoad());
    Run(1.0f);
    EXPECT_EQ(30.0f, palm->GetFruitLoad());
    EXPECT_FALSE(palm->IsRegrowing());

    palm->SetFruitLoad(55.0f);
    EXPECT_EQ(55.0f, palm->GetFruitLoad()) << "no upper bound";
}

// Loads palms from hand-made elements first, then saves one in mid-regrowth and reads it back, and
// last checks which keys a laden and a bare palm write.
TEST_F(PalmTest, FruitPalmsSaveAndLoadTheirLoadAndRegrowth) {
    struct Case {
        const char* what;
        int type;
        const char* cargo;         // null: attribute left out
        const char* regeneration;  // null: attribute left out
        float load;
        // Seconds already spent, not seconds left: 42.5 means 17.5 s to go, and 75 is cut to 60.
        float timerAt;  // below 0: no regrowth
    };
    const Case cases[] = {
        {"laden", PALM_2_COCO, "12.5", nullptr, 12.5f, -1},
        {"42.5 s into its regrowth", PALM_1_BANAN, "0", "42.5", 0, 42.5f},
        {"negative load starts the regrowth", PALM_1_BANAN, "-3", nullptr, 0, 0},
        {"a regrowth time replaces that", PALM_1_BANAN, "-3", "10", 0, 10},
        {"regrowth past its end is clamped", PALM_3_COCO, "0", "75", 0, 60},
        {"no cargo keeps the full load", PALM_1_COCO, nullptr, nullptr, 30, -1},
        {"gathered out without a regrowth time regrows", PALM_1_BANAN, "0", nullptr, 0, 0},
        {"an unreadable load keeps the full load", PALM_1_BANAN, "lots", nullptr, 30, -1},
        {"a load past the full one is kept", PALM_1_BANAN, "45", nullptr, 45, -1},
        {"a huge load is read as the largest count", PALM_1_BANAN, "1e308", nullptr, float(kMaxSavedCount), -1},
        {"a bare palm reads neither key", PALM_1_EMPTY, "5", "10", 30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiXmlElement e("object");
        e.SetAttribute("i", 3);
        // Absent attributes are left off the element, since a missing key and an empty one are
        // different input.
        if (c.cargo) e.SetAttribute("cargo", c.cargo);
        if (c.regeneration) e.SetAttribute("regeneration_fruit", c.regeneration);
        CPalmEntity* palm = Palm(c.type);
        EXPECT_TRUE(palm->Load(&e));
        EXPECT_EQ(c.load, palm->GetFruitLoad());
        EXPECT_EQ(c.timerAt >= 0, palm->IsRegrowing());
        if (palm->IsRegrowing()) {
            EXPECT_FLOAT_EQ(c.timerAt, palm->regrowthTimer->time);
        }
    }

    CPalmEntity* regrowing = Palm(PALM_1_BANAN);
    regrowing->SetFruitLoad(-1);
    regrowing->regrowthTimer->SetTime(42.5f);
    TiXmlElement saved("object");
    ASSERT_TRUE(regrowing->Save(&saved));
    EXPECT_STREQ("0", saved.Attribute("cargo"));
    EXPECT_STREQ("42.5", saved.Attribute("regeneration_fruit"));
    CPalmEntity* loaded = Palm(PALM_1_BANAN);
    loaded->Load(&saved);
    // 60 less 42.5 leaves 17.5 s. After 17.25 s the palm must still be regrowing; another 0.5 s
    // takes it past the end.
    Run(17.25f);
    EXPECT_TRUE(loaded->IsRegrowing());
    Run(0.5f);
    EXPECT_EQ(30.0f, loaded->GetFruitLoad()) << "17.5 s after loading";

    TiXmlElement laden("object");
    Palm(PALM_2_BANAN)->Save(&laden);
    EXPECT_STREQ("30", laden.Attribute("cargo"));
    EXPECT_EQ(nullptr, laden.Attribute("regeneration_fruit"));
    TiXmlElement bare("object");
    Palm(PALM_3_EMPTY)->Save(&bare);
    EXPECT_EQ(nullptr, bare.Attribute("cargo"));
    EXPECT_NE(nullptr, bare.Attribute("id")) << "the object's own keys stay";
}

// Uses the world's factory and a real file: palm types become CPalmEntity and the stone does not,
// and a partial load of 7.5 comes back exactly in a second world.
TEST_F(PalmTest, TheWorldMakesPalmsForThePalmTypesAndTheyKeepTheirLoadThroughTheIslandFile) {
    CTerrainEntity* world = MakeWorld(12, 8);
    auto* palm = dynamic_cast<CPalmEntity*>(world->CreateObject(PALM_3_BANAN, hgeVector(4, 2), false));
    ASSERT_NE(nullptr, palm);
    EXPECT_EQ(nullptr, dynamic_cast<CPalmEntity*>(world->CreateObject(56, hgeVector(8, 2), false)));
    palm->SetFruitLoad(7.5f);
    const std::string path = folder.File("island.xml");
    ASSERT_TRUE(world->Save(path));
    CTerrainEntity* other = MakeWorld();
    ASSERT_TRUE(other->Load(path));
    auto* back = dynamic_cast<CPalmEntity*>(other->GetObjectAt(4, 2));
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(7.5f, back->GetFruitLoad());
}

// The smaller y sorts first, whatever x says: the higher palm has the larger x. An entity must not
// sort before itself, as a sort's comparison has to be strict.
TEST_F(PalmTest, DecorationsSortByHeightOnScreen) {
    CPalmEntity* high = Palm(PALM_1_EMPTY, 0, hgeVector(300, 100));
    CPalmEntity* low = Palm(PALM_1_EMPTY, 0, hgeVector(10, 400));
    EXPECT_TRUE(CompareEntityY(high, low));
    EXPECT_FALSE(CompareEntityY(low, high));
    EXPECT_FALSE(CompareEntityY(low, low));
}

}  // namespace
}  // namespace objects_test
