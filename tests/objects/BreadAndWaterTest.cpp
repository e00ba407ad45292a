// The well and the water tower's drops, ripples and shimmer; the maize
// field's growth, the mill's grinding and the oven's baking with their
// badges and save elements.
#include "objects/ObjectsTestSupport.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "objects/CAmoebaEntity.h"
#include "objects/CDropletEntity.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CSkinWellEntity.h"
#include "objects/CWaterTowerEntity.h"
#include "objects/CWellEntity.h"

#include <tinyxml.h>

namespace objects_test {
namespace {

// Runs the water, field, mill and oven objects in simulated time and checks their stages, timers,
// badges and child entities. Make puts each object into the world that SetUp has created, and Run
// then advances it. The time spans are mostly chosen to stop just before and just after an event,
// so changing a duration in an object means changing the spans here. Saving is tested by writing
// one object into an XML element and loading a second object from it, or by loading an element
// built by hand.
class BreadAndWaterTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        world = MakeWorld();
    }
    template <typename T>
    T* Make() {
        auto* o = new T(nullptr, 0.0f, hgeVector(200, 200));
        // The parent, the world pointer and the manager's list are set separately: the constructor
        // gets a null parent here, so a new kind of object needs all three steps.
        o->AttachTo(world);
        o->world = world;
        Manager()->Add(o);
        return o;
    }
    int Ripples(CEntity* parent) const {
        int n = 0;
        // A dead ripple can still be among the children, so it is left out. The cast also passes
        // over the falling drops and other children.
        for (CEntity* c : parent->children) n += dynamic_cast<CSkinWellEntity*>(c) && !c->dead;
        return n;
    }
    // A missing badge, a badge without a detail and an empty text all give "", so callers can
    // compare without testing for null.
    static std::string BadgeText(CPanelSmileEntity* badge) { return badge && badge->detail ? badge->detail->text : ""; }
    template <typename T>
    void RoundTrip(T* from, T* to) {
        TiXmlElement e("object");
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(from->Save(&e));
        ASSERT_TRUE(to->Load(&e));
    }
    CTerrainEntity* world = nullptr;
};

TEST_F(BreadAndWaterTest, WellDropsLandAtSevenTenthsThenAtOneSecondAndKeepTwoFalling) {
    CWellEntity* well = Make<CWellEntity>();
    ASSERT_EQ(well->droplets.size(), 2u);
    CDropletEntity* slow = well->droplets[0];
    CDropletEntity* fast = well->droplets[1];
    EXPECT_FLOAT_EQ(fast->x, -38.0f);
    EXPECT_FLOAT_EQ(fast->y, -50.0f);
    // The steps add up to 0.65, 0.75 and 1.05 s, on either side of the landings at 0.7 and 1 s.
    Run(0.65f, 0.05f);
    EXPECT_EQ(Ripples(well), 0);
    Run(0.1f, 0.05f);
    EXPECT_EQ(Ripples(well), 1);
    EXPECT_TRUE(fast->dead);
    EXPECT_FALSE(slow->dead);
    Run(0.3f, 0.05f);
    EXPECT_TRUE(slow->dead);
    EXPECT_EQ(Ripples(well), 2);
    for (CEntity* c : well->children)
        if (auto* ripple = dynamic_cast<CSkinWellEntity*>(c)) {
            EXPECT_FLOAT_EQ(ripple->x, -38.0f);
            EXPECT_FLOAT_EQ(ripple->y, 30.0f);
        }
    // A ripple lives 2.5 s; the list stays at two drops however long it runs.
    Run(30.0f, 0.05f);
    // Landed drops leave the list and new ones take their place, so its size must not grow with
    // time.
    EXPECT_EQ(well->droplets.size(), 2u);
    // Two landings a second, each ripple 2.5 s.
    EXPECT_LE(Ripples(well), 6);
}

TEST_F(BreadAndWaterTest, TowerRipplesAtHalfScaleAndItsShimmerStaysInItsBox) {
    engine->hge->Random_Seed(7);
    CWaterTowerEntity* tower = Make<CWaterTowerEntity>();
    ASSERT_NE(tower->shimmer, nullptr);
    EXPECT_FLOAT_EQ(tower->shimmer->x, -20.0f);
    EXPECT_FLOAT_EQ(tower->shimmer->y, -115.0f);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        // The shimmer is read from the tower afresh in each round, so no pointer is kept across a
        // Run. Twelve rounds of 2.6 s cover about 31 s of random places and sizes.
        const CAmoebaEntity* s = tower->shimmer;
        EXPECT_GE(s->shimmer->x, -15.0f);
        EXPECT_LE(s->shimmer->x, 15.0f);
        EXPECT_GE(s->shimmer->y, -5.0f);
        EXPECT_LE(s->shimmer->y, 5.0f);
        EXPECT_GE(s->peakAlpha, 0.2f);
        EXPECT_LE(s->peakAlpha, 0.9f);
        EXPECT_GE(s->peakScale, 0.2f);
        EXPECT_LE(s->peakScale, 0.5f);
        Run(2.6f, 0.1f);
    }
    for (CEntity* c : tower->children)
        if (auto* ripple = dynamic_cast<CSkinWellEntity*>(c)) {
            EXPECT_FLOAT_EQ(ripple->GetScaleX(), 0.5f);
            EXPECT_FLOAT_EQ(ripple->x, 50.0f);
        }
}

TEST_F(BreadAndWaterTest, FieldStagesCapAtRipeAndGrowEveryTwoMinutes) {
    CGardenEntity* field = Make<CGardenEntity>();
    EXPECT_FALSE(field->updatable);
    const struct {
        const char* what;
        int value;
        int stage;
        bool timer;
    } cases[] = {{"bare", 0, 0, true}, {"half grown", 2, 2, true}, {"ripe", 3, 3, false},
                 {"seven", 7, 3, false}, {"negative", -1, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cast turns -1 into the largest unsigned value, which is above 3 and so is capped at
        // ripe just like 7.
        field->SetStage(static_cast<unsigned>(c.value));
        EXPECT_EQ(field->stage, c.stage);
        // A ripe field has no growth timer, as there is no further stage to reach.
        EXPECT_EQ(field->growthTimer != nullptr, c.timer);
        EXPECT_EQ(field->ripe->IsHidden(), c.stage != 3);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("loaded ") + c.what);
        // Stage 1 is not the expected result of any case, so the stage found after Load must have
        // come from the element.
        field->SetStage(1);
        TiXmlElement loaded("object");
        auto* garden = new TiXmlElement("garden");
        garden->SetAttribute("state", c.value);
        loaded.LinkEndChild(garden);
        ASSERT_TRUE(field->Load(&loaded));
        EXPECT_EQ(field->stage, c.stage);
    }
    // Loaded at stage 1 with 100 s gone: stage 2 after 20 s, ripe 120 s later.
    TiXmlElement e("object");
    auto* g = new TiXmlElement("garden");
    g->SetAttribute("state", 1);
    // The attribute holds the time already passed in the stage, not the time left: 100 + 19 = 119
    // s is still stage 1, and 121 s is past the two minutes.
    g->SetAttribute("time", "100");
    e.LinkEndChild(g);
    ASSERT_TRUE(field->Load(&e));
    Run(19.0f, 0.5f);
    EXPECT_EQ(field->stage, 1);
    Run(2.0f, 0.5f);
    EXPECT_EQ(field->stage, 2);
    // Stage 2 began about 1 s before this run, so 120 s more carries it past its own two minutes.
    Run(120.0f, 0.5f);
    EXPECT_TRUE(field->IsRipe());
    field->Harvest();
    EXPECT_EQ(field->stage, 0);
    CGardenEntity* copy = Make<CGardenEntity>();
    Run(10.0f, 0.5f);
    RoundTrip(field, copy);
    EXPECT_EQ(copy->stage, 0);
    // The elapsed time has gone through XML text, so it is compared with a margin.
    EXPECT_NEAR(copy->growthTimer->time, field->growthTimer->time, 1e-3f);
}

TEST_F(BreadAndWaterTest, MillGrindsOneCornEveryTwentyFiveSecondsWithoutRestarts) {
    CMillEntity* mill = Make<CMillEntity>();
    EXPECT_EQ(mill->grindTimer, nullptr);
    EXPECT_TRUE(mill->blades->IsPaused());
    mill->SetWheat(1);
    EXPECT_FALSE(mill->blades->IsPaused());
    Run(20.0f, 0.5f);
    CTimer* grind = mill->grindTimer;
    // One corn is still in the mill, so this sets two. If the delivery restarted the timer, the
    // first meal would come at 45 s instead of 25 s.
    mill->SetWheat(mill->corn + 1);  // a delivery while grinding
    EXPECT_EQ(mill->grindTimer, grind);
    Run(5.5f, 0.5f);
    EXPECT_EQ(mill->corn, 1);
    EXPECT_EQ(mill->meal, 1);
    // The run ends at 51 s in all, just after the second corn is due at 50 s.
    Run(25.5f, 0.5f);
    EXPECT_EQ(mill->corn, 0);
    EXPECT_EQ(mill->meal, 2);
    EXPECT_EQ(mill->grindTimer, nullptr);
    EXPECT_TRUE(mill->blades->IsPaused());
    EXPECT_EQ(BadgeText(mill->mealBadge), "2*");
    // A negative count is held at zero, and at zero the badge is removed rather than left empty.
    mill->SetMeal(-3);
    EXPECT_EQ(mill->meal, 0);
    EXPECT_EQ(mill->mealBadge, nullptr);

    mill->SetWheat(2);
    mill->SetMeal(1);
    CMillEntity* copy = Make<CMillEntity>();
    RoundTrip(mill, copy);
    EXPECT_EQ(copy->corn, 2);
    EXPECT_EQ(copy->meal, 1);
    // Loading corn sets the grinding going again without a further SetWheat.
    EXPECT_NE(copy->grindTimer, nullptr);
}

TEST_F(BreadAndWaterTest, OvenBadgesCountTheWaitingMealsAndTheBread) {
    COvenEntity* oven = Make<COvenEntity>();
    // The meal badge leaves out one meal, the one being baked: 3 shows "2*" and 1 shows nothing.
    // Bread is counted in full, so 4 shows "4*". Negative counts become zero.
    const struct {
        int meal, bread;
        const char* mealText;
        const char* breadText;
    } cases[] = {{1, 0, "", ""}, {3, 0, "2*", ""}, {0, 4, "", "4*"}, {-2, -1, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meal);
        oven->SetMeal(c.meal);
        oven->SetBread(c.bread);
        EXPECT_GE(oven->meal, 0);
        EXPECT_GE(oven->bread, 0);
        EXPECT_EQ(BadgeText(oven->mealBadge), c.mealText);
        EXPECT_EQ(BadgeText(oven->breadBadge), c.breadText);
    }
    // Loaded with bread and no meal: nothing bakes.
    TiXmlElement e("object");
    auto* o = new TiXmlElement("oven");
    o->SetAttribute("Meal", 0);
    // The bread count is stored under the attribute "Patty", a name that Load depends on.
    o->SetAttribute("Patty", 4);
    e.LinkEndChild(o);
    COvenEntity* loaded = Make<COvenEntity>();
    ASSERT_TRUE(loaded->Load(&e));
    Run(1.0f);
    EXPECT_FALSE(loaded->IsBaking());
    EXPECT_EQ(loaded->bread, 4);
    EXPECT_EQ(BadgeText(loaded->breadBadge), "4*");
}

}  // namespace
}  // namespace objects_test
