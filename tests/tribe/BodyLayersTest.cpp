/*
 * Checks how a body layer turns sex, age, layer name, type number, state and facing into the one
 * animation direction it shows, and how the basket layer adds the carried item on top. Layer and
 * Basket create the entities, SetActivity or SetBasket chooses what they display, and Shown
 * collects the directions that are not hidden, so that names and mirroring can be compared.
 * GetAnimation is asked after the state has been shown, since directions are built on first
 * showing. Further tests cover rewinding, the saved basket item and names without art.
 */
#include "TribeTestSupport.h"

#include "app/HumanState.h"
#include "framework/hge/hgeAnimation.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CAnimStateBody.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <tinyxml.h>

using namespace tribe_test;

namespace {

// The directions of a layer (and of the basket's overlay) that are shown now.
std::vector<CAnimEntity*> Shown(const CPartBodyEntity& layer) {
    std::vector<CAnimEntity*> shown;
    std::vector<const CAnimStateBody*> activities(std::begin(layer.slots), std::end(layer.slots));
    // The overlay is kept outside the slots and is appended last, so in the basket tests shown[0]
    // is the basket and shown[1] the item.
    if (auto* basket = dynamic_cast<const CBodyBacketEntity*>(&layer)) activities.push_back(basket->itemOverlay);
    for (const CAnimStateBody* a : activities) {
        if (!a) continue;
        // A direction that has not been built yet, or has no art, is null and counts as not shown.
        for (CAnimEntity* d : a->directions)
            if (d && !d->IsHidden()) shown.push_back(d);
    }
    return shown;
}

class BodyLayersTest : public TribeTest {
protected:
    // The layer is left at its initial facing of 0, left, which the tests that set no facing rely
    // on.
    CPartBodyEntity* Layer(bool male, float age, const std::string& name, int n, DWORD colour = 0xFF806040) {
        auto* layer = Add(new CPartBodyEntity);
        layer->LoadAnimations(male, age, name, n, colour);
        return layer;
    }
    CBodyBacketEntity* Basket(bool male) {
        auto* basket = Add(new CBodyBacketEntity);
        basket->LoadAnimations(male);
        return basket;
    }
};

TEST_F(BodyLayersTest, NamesFollowSexAgeLayerTypeStateAndFacing) {
    const struct {
        const char* what;
        bool male;
        // The change to child art lies at 10: an age of 9.9 gives the "Baby12" names, exactly 10
        // the adult ones.
        float age;
        const char* layer;
        int n;
        // Several states share one activity. DEATH and NONE_STATE show "Stamp", and
        // EAT_HEALTH_GRASS shows "Eat". While carrying, hair and flower use their walking art, but
        // the dress has carrying art of its own.
        int state;
        // Facings 0, 2, 3, 4 and 6 are left, up, down, left-up and left-down and have their own
        // art. Facings 1, 5 and 7 mirror 0, 4 and 6 with an hscale of -1.
        int facing;
        // Built from sex, activity, layer, type and direction: a man, walking, "Dress", 2 and left
        // give "ManWalkDress_2_Left". Body, bone and flower carry no number, and neither does a
        // child's hair, even with type 2.
        const char* name;
        float hscale;
    } cases[] = {
        {"man walking left", true, 20, "Body", 0, WALK_STATE, 0, "ManWalkBodyLeft", 1},
        {"woman drinking up-left", false, 20, "Body", 0, DRINK_STATE, 4, "WomanDrinkBodyLeftUp", 1},
        {"river drinking mirrored", false, 20, "Body", 0, DRINK_FROM_RIVER, 7, "WomanDrinkBodyLeftDown", -1},
        {"dress part after the activity", true, 20, "Dress", 2, WALK_STATE, 0, "ManWalkDress_2_Left", 1},
        {"hair part after the activity", false, 20, "Hair", 2, CHOP_STATE, 0, "WomanChopHair_2_Left", 1},
        {"bone while standing", true, 20, "Bone", 0, STAMP, 3, "ManStampBoneDown", 1},
        {"carry shows the walking hair", true, 20, "Hair", 1, TAKE_GATHER_STATE, 6, "ManWalkHair_1_LeftDown", 1},
        {"carry shows the walking flower", false, 20, "Flower", 0, TAKE_GATHER_STATE, 2, "WomanWalkFlowerUp", 1},
        {"carry has its own dress", true, 20, "Dress", 1, TAKE_GATHER_STATE, 3, "ManCarryDress_1_Down", 1},
        {"chop mirrored to the right", true, 20, "Body", 0, CHOP_STATE, 1, "ManChopBodyLeft", -1},
        {"healing grass eats", true, 20, "Body", 0, EAT_HEALTH_GRASS, 5, "ManEatBodyLeftUp", -1},
        {"coco gathers fruit", false, 20, "Body", 0, GATHER_FRUITS_COCO, 0, "WomanGatherFruitBodyLeft", 1},
        {"maize gathers fruit", true, 20, "Body", 0, PLANT_COLLECT_STATE, 1, "ManGatherFruitBodyLeft", -1},
        {"quarry", true, 20, "Body", 0, QUARRY_STONE, 0, "ManQuarryStoneBodyLeft", 1},
        {"build", false, 20, "Body", 0, BUILD_STATE, 6, "WomanBuildBodyLeftDown", 1},
        {"divert is intercourse", true, 20, "Body", 0, DIVERT_STATE, 3, "ManIntercourseBodyDown", 1},
        {"death stands", false, 20, "Body", 0, DEATH, 2, "WomanStampBodyUp", 1},
        {"nothing stands", true, 20, "Body", 0, NONE_STATE, 3, "ManStampBodyDown", 1},
        {"thinking child stands", true, 20, "Body", 0, CHILD_THINK, 0, "ManStampBodyLeft", 1},
        {"curtsey", false, 20, "Body", 0, CURTSEY_DOWN, 7, "WomanCurtseyBodyLeftDown", -1},
        {"fishing", false, 20, "Body", 0, FISH_STATE, 0, "WomanFishBodyLeft", 1},
        {"exactly 10 is an adult body", true, 10, "Body", 0, WALK_STATE, 0, "ManWalkBodyLeft", 1},
        {"child body without sex word", true, 9.9f, "Body", 0, WALK_STATE, 3, "Baby12WalkBodyDown", 1},
        {"child hair with sex word", false, 5, "Hair", 2, SUCK_DUMMY, 0, "WomanBaby12SuckDummyHairLeft", 1},
        {"child standing mirrored", false, 0.01f, "Body", 0, STAMP, 5, "Baby12StampBodyLeftUp", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPartBodyEntity* layer = Layer(c.male, c.age, c.layer, c.n);
        layer->facing = c.facing;
        // 4 is HGEANIM_LOOP.
        EXPECT_TRUE(layer->SetActivity(c.state, 4));
        const auto shown = Shown(*layer);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->name, c.name);
        EXPECT_EQ(shown[0]->hscale, c.hscale);
        EXPECT_EQ(layer->state, c.state);
        // Removes the layer so that it does not go on living beside those of the later cases.
        layer->Kill();
    }
}

TEST_F(BodyLayersTest, ChildBodyIsTintedAndChildHairNeverIs) {
    CPartBodyEntity* body = Layer(true, 5, "Body", 0, 0xFF806040);
    CPartBodyEntity* hair = Layer(true, 5, "Hair", 2, 0xFF112233);
    CPartBodyEntity* dress = Layer(true, 5, "Dress", 1, 0xFF112233);
    CPartBodyEntity* bone = Layer(true, 5, "Bone", 0, 0xFFFFFFFF);
    CPartBodyEntity* adultHair = Layer(true, 20, "Hair", 2, 0xFF112233);
    // A direction is built when first shown: facing 0 is left, 2 up.
    auto colourShown = [](CPartBodyEntity* layer, int state, int facing) {
        layer->facing = facing;
        layer->SetActivity(state, 0);
        const CAnimEntity* a = layer->GetAnimation(state, facing);
        // GetAnimation may return null, which becomes colour 0 and so fails the comparison instead
        // of crashing.
        return a ? a->colour : 0u;
    };
    EXPECT_EQ(colourShown(body, STAMP, 0), 0xFF806040u);
    // The layer was given 0xFF112233, but a child's hair keeps plain white. The same colour does
    // reach the adult's hair below.
    EXPECT_EQ(colourShown(hair, WALK_STATE, 2), 0xFFFFFFFFu);
    EXPECT_EQ(colourShown(adultHair, WALK_STATE, 2), 0xFF112233u);
    // A child has no dress or bone art at all, so these layers are left without a single activity.
    for (auto* layer : {dress, bone})
        for (auto* slot : layer->slots) EXPECT_EQ(slot, nullptr);
    // A child has only standing, walking and the dummy; an adult never the dummy.
    int childSlots = 0;
    for (auto* slot : body->slots) childSlots += slot != nullptr;
    EXPECT_EQ(childSlots, 3);
    // The slot itself is missing, so asking an adult for the dummy finds no activity.
    EXPECT_EQ(adultHair->slots[CPartBodyEntity::SLOT_SUCK_DUMMY], nullptr);
}

TEST_F(BodyLayersTest, StatesAndFacingsWithoutAnAnimationShowNothing) {
    const struct {
        const char* what;
        float age;
        int state;
        int facing;
        // Tells whether the layer has the activity, not whether something is shown. Chopping
        // exists but has no upward direction, so it is found and still shows nothing.
        bool found;
    } cases[] = {
        {"chop has no up", 20, CHOP_STATE, 2, true},
        {"drink has no down", 20, DRINK_STATE, 3, true},
        {"fishing only left", 20, FISH_STATE, 6, true},
        {"sleeping", 20, SLEEPING_STATE, 0, false},
        {"kindergarten walk", 20, WALK_KINDERGARTEN_STATE, 0, false},
        {"swing", 20, SWING_STATE, 0, false},
        {"picking grass", 20, CURTSEY_GRASS, 0, false},
        {"in love", 20, IN_LOVE_STATE, 0, false},
        {"sex", 20, SEX_STATE, 0, false},
        {"adult has no dummy", 20, SUCK_DUMMY, 0, false},
        {"child does not chop", 5, CHOP_STATE, 0, false},
        {"facing out of range", 20, WALK_STATE, 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPartBodyEntity* layer = Layer(true, c.age, "Body", 0);
        layer->facing = c.facing;
        // Standing is shown first, so an empty result below means that the old picture was hidden,
        // not merely that nothing had been shown yet.
        layer->SetActivity(STAMP, 4);
        EXPECT_EQ(layer->SetActivity(c.state, 4), c.found);
        EXPECT_TRUE(Shown(*layer).empty());
        // A state without an activity is not remembered: the layer falls back to NONE_STATE.
        EXPECT_EQ(layer->state, c.found ? c.state : static_cast<int>(NONE_STATE));
        layer->Kill();
    }
}

TEST_F(BodyLayersTest, AStateWithoutActivityShowsStandingAtTheNextTurn) {
    CPartBodyEntity* layer = Layer(false, 30, "Body", 0);
    layer->SetActivity(SLEEPING_STATE, 4);
    EXPECT_TRUE(Shown(*layer).empty());
    // The failed SLEEPING_STATE left the layer in NONE_STATE, whose activity is standing, so
    // turning shows the standing art for facing 6.
    layer->SetDirection(6);
    const auto shown = Shown(*layer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name, "WomanStampBodyLeftDown");
}

TEST_F(BodyLayersTest, RewindDependsOnTheState) {
    CPartBodyEntity* layer = Layer(true, 30, "Body", 0);
    auto frameOf = [&](int state) { return layer->GetAnimation(state, 0)->animation->GetFrame(); };
    const struct {
        const char* what;
        int state;
        int mode;
        int again;  // mode of the second show
        bool rewound;
    } cases[] = {
        {"walking goes on", WALK_STATE, 4, 4, false},
        {"standing goes on", STAMP, 4, 4, false},
        {"a new mode rewinds", WALK_STATE, 4, 0, true},
        {"chop restarts", CHOP_STATE, 4, 4, true},
        {"eating restarts", EAT_STATE, 0, 0, true},
        {"fishing restarts", FISH_STATE, 4, 4, true},
        {"bowing down restarts", CURTSEY_DOWN, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        layer->SetActivity(c.state, c.mode);
        // Started by hand so that the following updates move the frame on from 0.
        layer->GetAnimation(c.state, 0)->animation->Play();
        Frames(4, 0.1f);
        const int before = frameOf(c.state);
        // If the animation were still at frame 0, going on and rewinding would look the same.
        ASSERT_GT(before, 0);
        layer->SetActivity(c.state, c.again);
        // Walking and standing keep their frame when shown again in the same mode, so that
        // repeated calls do not make them stutter. A changed mode rewinds even walking, as in the
        // row from 4 to 0, while the other listed states restart each time.
        EXPECT_EQ(frameOf(c.state), c.rewound ? 0 : before);
    }
    // Bowing up plays the bow backwards from its last frame.
    layer->SetActivity(CURTSEY_UP, 1);
    // Mode 1 is HGEANIM_REV, for which a rewind goes to the last frame, so the bow begins at
    // kFrames - 1 and counts down.
    EXPECT_EQ(frameOf(CURTSEY_UP), kFrames - 1);
    // Bowing up has no art of its own: it uses the same slot as bowing down, with the mode
    // reversed.
    EXPECT_EQ(layer->slots[CPartBodyEntity::SLOT_CURTSEY]->mode, HGEANIM_REV);
    Frames(3, 0.1f);
    EXPECT_LT(frameOf(CURTSEY_UP), kFrames - 1);
}

TEST_F(BodyLayersTest, BasketShowsTheItemInStepWithTheBody) {
    CPartBodyEntity* body = Layer(true, 30, "Body", 0);
    CBodyBacketEntity* basket = Basket(true);
    body->facing = basket->facing = 6;
    body->SetActivity(TAKE_GATHER_STATE, 4);
    CAnimEntity* walk = body->GetAnimation(TAKE_GATHER_STATE, 6);
    walk->animation->Play();
    // The body gets a head start, so the basket has to take over a frame already under way instead
    // of starting at 0.
    Frames(4, 0.1f);
    // The body's direction is handed over as the one to keep in step with.
    basket->SetBasket(TAKE_GATHER_STATE, 4, ITEM_WOOD, walk);
    auto shown = Shown(*basket);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->name, "ManCarryBacketLeftDown");
    EXPECT_EQ(shown[1]->name, "ManCarryBacketWithWoodLeftDown");
    EXPECT_EQ(shown[1]->animation->GetFrame(), walk->animation->GetFrame());
    // Just above zero, which is enough to draw the item in front of the basket.
    EXPECT_FLOAT_EQ(basket->itemOverlay->order, 0.000001f);

    // Turning keeps the item; a plain animation drops it.
    basket->SetDirectionSynced(7, body->GetAnimation(TAKE_GATHER_STATE, 7));
    shown = Shown(*basket);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1]->name, "ManCarryBacketWithWoodLeftDown");
    EXPECT_EQ(shown[1]->hscale, -1.0f);
    // With no item there is no body animation to follow either, so null is passed. The overlay is
    // not just hidden but gone, and the field is reset to null.
    basket->SetBasket(NONE_STATE, 4, ITEM_NONE, nullptr);
    EXPECT_TRUE(Shown(*basket).empty());
    EXPECT_EQ(basket->itemOverlay, nullptr);
    EXPECT_EQ(basket->carriedItem, ITEM_NONE);
}

TEST_F(BodyLayersTest, FishingBasketIsAWomansOnly) {
    const struct {
        const char* what;
        bool male;
        int item;
        // While fishing, the fish overlay has the same name as the basket below it, so a woman
        // with a fish shows that name twice. A man has no fishing basket, and his list stays empty
        // even with a fish.
        std::vector<std::string> names;
    } cases[] = {
        {"woman with fish", false, ITEM_FISH, {"WomanFishBacketLeft", "WomanFishBacketLeft"}},
        {"woman with nothing yet", false, ITEM_NONE, {"WomanFishBacketLeft"}},
        {"man fishing", true, ITEM_FISH, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPartBodyEntity* body = Layer(c.male, 30, "Body", 0);
        CBodyBacketEntity* basket = Basket(c.male);
        body->SetActivity(FISH_STATE, 4);
        basket->SetBasket(FISH_STATE, 4, c.item, body->GetAnimation(FISH_STATE, 0));
        std::vector<std::string> names;
        for (auto* d : Shown(*basket)) names.push_back(d->name);
        EXPECT_EQ(names, c.names);
        body->Kill();
        basket->Kill();
    }
}

TEST_F(BodyLayersTest, BasketKeepsItsItemInTheSave) {
    CBodyBacketEntity* basket = Basket(false);
    basket->carriedItem = ITEM_STONE;
    TiXmlElement human("human");
    // The basket is given the human's element and adds a child element of its own to it.
    EXPECT_TRUE(basket->Save(&human));
    const TiXmlElement* saved = human.FirstChildElement("BodyBacket");
    ASSERT_NE(saved, nullptr);
    // The item is stored as its number, so changing the value of ITEM_STONE would change what
    // existing saves mean.
    EXPECT_STREQ(saved->Attribute("backet_collect"), "3");

    CBodyBacketEntity* loaded = Basket(false);
    // Load is given the same parent element as Save and finds the child by itself.
    EXPECT_TRUE(loaded->Load(&human));
    EXPECT_EQ(loaded->carriedItem, ITEM_STONE);
    // Loading restores only the item's number. Nothing becomes visible until an activity is set.
    EXPECT_TRUE(Shown(*loaded).empty());
    TiXmlElement bare("human");
    loaded->carriedItem = ITEM_EGGS;
    EXPECT_TRUE(loaded->Load(&bare));
    // A save without the basket's element is no error: Load still succeeds and leaves the present
    // item as it was.
    EXPECT_EQ(loaded->carriedItem, ITEM_EGGS);

    // The plain layers keep nothing.
    TiXmlElement other("human");
    EXPECT_TRUE(Layer(true, 30, "Body", 0)->Save(&other));
    EXPECT_EQ(other.FirstChild(), nullptr);
}

TEST_F(BodyLayersTest, AMissingNameIsLoggedOnceAndShowsNothing) {
    for (int i = 0; i < 3; ++i) {
        // There is no art for dress type 7, so every name this layer looks up is missing.
        CPartBodyEntity* dress = Layer(true, 30, "Dress", 7);
        // Still true, because the activity exists even though its directions have no art.
        EXPECT_TRUE(dress->SetActivity(WALK_STATE, 4));
        EXPECT_TRUE(Shown(*dress).empty());
        EXPECT_EQ(dress->GetAnimation(WALK_STATE, 0), nullptr);
    }
    // Three layers miss the same name, but only one line is written.
    EXPECT_EQ(LogLinesWith("'ManWalkDress_7_Left'"), 1);
    // Fishing was not shown in this test, so its missing name is reported when the layer is set up
    // and not at the first showing.
    EXPECT_EQ(LogLinesWith("'ManFishDress_7_Left'"), 1);
    // Fishing has art only for facing left, so an upward name is not looked up and cannot be
    // reported.
    EXPECT_EQ(LogLinesWith("ManFishDress_7_Up"), 0);
}

}  // namespace
