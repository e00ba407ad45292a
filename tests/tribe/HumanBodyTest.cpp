/*
 * Checks how a member's body is put together and drawn: the layers that go with its age and sex,
 * the animation they show after a turn or a change of state, their draw order, the mouse hit area
 * and the saved XML. The tests make a member with the fixture's helper, change it through its
 * setters and read the result from the layer objects. What a layer shows is judged by the name of
 * its first animation that is not hidden, so a missing layer and a blank one can be told apart.
 */
#include "MemberTestSupport.h"

#include "app/HumanState.h"
#include "framework/entity/CSpriteEntity.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CAnimStateBody.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <cmath>
#include <tinyxml.h>

using namespace tribe_test;

namespace {

using HumanBodyTest = MemberTest;

// Gives "-" for a layer that does not exist and an empty string for one that exists but shows
// nothing. The tables rely on the difference: the child with "bone" has an accessory layer with
// nothing visible, while the member of exactly ten has no accessory layer.
std::string ShownName(const CPartBodyEntity* layer) {
    if (!layer) return "-";
    for (const CAnimStateBody* a : layer->slots) {
        if (!a) continue;
        for (const CAnimEntity* d : a->directions)
            if (d && !d->IsHidden()) return d->name;
    }
    return "";
}

// Both limits are strict. At exactly 10 the body is already the larger one, but dress, basket and
// the reduced scale need an age above 10; at exactly 16 the scale is back to 1. So 12 gives 0.8 or
// 0.85 with a dress, and 10 gives 1 without one.
TEST_F(HumanBodyTest, LayersFollowTheAgeWithStrictBounds) {
    const struct {
        const char* what;
        bool man;
        float age;
        const char* correct;
        const char* body;
        const char* dress;
        const char* hair;
        const char* accessory;
        bool basket;
        float scale;
    } cases[] = {
        {"child", true, 9.9f, "bone", "Baby12StampBodyDown", "-", "ManBaby12StampHairDown", "", false, 1},
        {"exactly ten", true, 10, "", "ManStampBodyDown", "-", "ManStampHair_2_Down", "-", false, 1},
        {"youth man", true, 12, "bone", "ManStampBodyDown", "ManStampDress_1_Down", "ManStampHair_2_Down",
         "ManStampBoneDown", true, 0.8f},
        {"youth woman", false, 12, "", "WomanStampBodyDown", "WomanStampDress_1_Down", "WomanStampHair_2_Down", "-",
         true, 0.85f},
        {"exactly sixteen", false, 16, "flower", "WomanStampBodyDown", "WomanStampDress_1_Down",
         "WomanStampHair_2_Down", "WomanStampFlowerDown", true, 1},
        {"bald adult", true, 30, "without", "ManStampBodyDown", "ManStampDress_1_Down", "-", "-", true, 1},
        {"bald child keeps its hair", false, 3, "without", "Baby12StampBodyDown", "-", "WomanBaby12StampHairDown",
         "-", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3, c.man, c.age, false, -1, c.correct);
        EXPECT_EQ(ShownName(h->body), c.body);
        EXPECT_EQ(ShownName(h->dress), c.dress);
        EXPECT_EQ(ShownName(h->hair), c.hair);
        EXPECT_EQ(ShownName(h->accessory), c.accessory);
        EXPECT_EQ(h->basket != nullptr, c.basket);
        EXPECT_FLOAT_EQ(h->hscale, c.scale);
        EXPECT_EQ(h->facing, 3);
        EXPECT_EQ(h->activity, STAMP);
        // The next row puts its member on the same cell, so both the member and the cell's mark
        // have to go first.
        world->RemoveHuman(h->GetId());
        SetType(3, 3, NONE);
    }
}

TEST_F(HumanBodyTest, TurningAndStatesReachEveryLayer) {
    CHumanEntity* h = Human(3, 3, false, 30, false, -1, "flower");
    h->SetDirection(5);
    for (const CPartBodyEntity* layer : {h->body, h->dress, h->hair, h->accessory}) EXPECT_EQ(layer->facing, 5);
    EXPECT_EQ(ShownName(h->accessory), "WomanStampFlowerLeftUp");
    h->SetAnimation(DRINK_STATE, 0);
    EXPECT_EQ(ShownName(h->dress), "WomanDrinkDress_1_LeftUp");
    h->SetAnimation(SLEEPING_STATE, 4);
    for (const CPartBodyEntity* layer : {h->body, h->dress, h->hair, h->accessory}) EXPECT_EQ(ShownName(layer), "");
    // After sleeping, which blanks the layers, a turn alone brings back the standing animation in
    // the new direction.
    h->SetDirection(0);
    EXPECT_EQ(ShownName(h->hair), "WomanStampHair_2_Left");

    // Only the item animation shows the basket, and any plain one clears it.
    h->SetAnimationWithItem(TAKE_GATHER_STATE, 4, ITEM_EGGS);
    ASSERT_NE(h->basket->itemOverlay, nullptr);
    EXPECT_EQ(h->basket->carriedItem, ITEM_EGGS);
    EXPECT_EQ(ShownName(h->hair), "WomanWalkHair_2_Left");
    h->SetDirection(4);
    // The overlay must outlive the turn. Facing 4 uses the left-up animation, the same view that
    // facing 5 gave the flower above.
    ASSERT_NE(h->basket->itemOverlay, nullptr);
    EXPECT_FALSE(h->basket->itemOverlay->directions[CAnimStateBody::DIR_LEFTUP]->IsHidden());
    h->SetAnimation(TAKE_GATHER_STATE, 4);
    EXPECT_EQ(h->basket->itemOverlay, nullptr);
    EXPECT_EQ(h->basket->carriedItem, ITEM_NONE);
    EXPECT_EQ(ShownName(h->basket), "");
}

// The base order is row / 10 plus column * 0.0001, here 1.2 + 0.0007 = 1.2007. Layers lie from one
// step of 0.00001 below the base to five above it. The neighbour one column to the right starts
// with its shadow at nine steps above this base, so the layers of two members cannot mix.
TEST_F(HumanBodyTest, DrawOrderKeepsTheLayersOfOneMemberTogether) {
    CHumanEntity* h = Human(7, 12, false, 30, false, -1, "flower");
    // Fishing is drawn facing left only.
    h->SetDirection(0);
    const float base = 12 / 10.0f + 7 * 0.0001f;
    const float d = 0.00001f;
    const struct {
        const char* what;
        int state;
        float body, dress, basket, hair, accessory;
    } cases[] = {
        {"standing", STAMP, base + d, base + 2 * d, base + 2.3f * d, base + 4 * d, base + 5 * d},
        {"fishing puts the basket behind the body", FISH_STATE, base + 2 * d, base + 3 * d, base + d, base + 4 * d,
         base + 5 * d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        h->SetAnimationWithItem(c.state, 4, ITEM_FISH);
        EXPECT_FLOAT_EQ(h->shadow->order, base - d);
        EXPECT_FLOAT_EQ(h->body->order, c.body);
        EXPECT_FLOAT_EQ(h->dress->order, c.dress);
        EXPECT_FLOAT_EQ(h->basket->order, c.basket);
        EXPECT_FLOAT_EQ(h->hair->order, c.hair);
        EXPECT_FLOAT_EQ(h->accessory->order, c.accessory);
        // The limit of 0.0001 is the distance between two columns; a layer beyond it could be
        // drawn among those of a neighbour.
        for (const CEntity* layer : {static_cast<const CEntity*>(h->shadow), static_cast<const CEntity*>(h->body),
                                     static_cast<const CEntity*>(h->dress), static_cast<const CEntity*>(h->basket),
                                     static_cast<const CEntity*>(h->hair), static_cast<const CEntity*>(h->accessory)})
            EXPECT_LT(std::fabs(layer->order - base), 0.0001f);
    }
    ASSERT_NE(h->basket->itemOverlay, nullptr);
    // Unlike the layers, the overlay's own order holds no row or column part.
    EXPECT_EQ(h->basket->itemOverlay->order, 0.000001f);

    // A higher column draws over, a lower row over both.
    CHumanEntity* right = Human(8, 12);
    CHumanEntity* below = Human(1, 13);
    EXPECT_GT(right->body->GetAbsoluteOrder(), h->accessory->GetAbsoluteOrder());
    // One row outweighs many columns: the shadow at (1, 13) has about 1.3001, the body at (8, 12)
    // about 1.2008.
    EXPECT_GT(below->shadow->GetAbsoluteOrder(), right->body->GetAbsoluteOrder());
}

// The rectangle starts at the position minus the hot spot, (100, 30), and ends at (120, 70). Its
// left and top edges count as hit, its right and bottom edges do not. As the frames are
// transparent, a hit cannot depend on the pixels.
TEST_F(HumanBodyTest, TheBodyIsHitByItsFrameRectangle) {
    CHumanEntity* h = Human(5, 5);
    // Position (110, 60); frames 20 x 40 with the hot spot at (10, 30), all transparent.
    const struct {
        float x, y;
        bool hit;
    } cases[] = {{100, 30, true}, {119.9f, 69.9f, true}, {110, 60, true}, {99.9f, 50, false},
                 {120, 50, false}, {110, 29.9f, false}, {110, 70, false}};
    // The hot spot lies at half the frame's width, so a mirrored frame would cover the same
    // rectangle.
    for (int facing : {3, 1}) {
        h->SetDirection(facing);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(facing) + ": " + std::to_string(c.x) + "," + std::to_string(c.y));
            engine->mouseX = c.x;
            engine->mouseY = c.y;
            EXPECT_EQ(h->IsMouseOverBody(), c.hit);
        }
    }
    // Chopping has no up view: nothing to hit.
    h->SetAnimation(CHOP_STATE, 4);
    h->SetDirection(2);
    engine->mouseX = 110;
    engine->mouseY = 60;
    EXPECT_FALSE(h->IsMouseOverBody());
}

TEST_F(HumanBodyTest, SaveWritesTheMembersKeysInOrder) {
    CHumanEntity* h = Human(3, 3, false);
    h->music.SetPackage(false, 4);
    h->SetHunger(2.5f);
    h->SetBuilder(1.5f);
    h->AddMember({1, 9});
    h->Set(CHOP_STATE, 2);
    // Set directly, so that saving the item is tested apart from the animation that shows it.
    h->basket->carriedItem = ITEM_WOOD;
    h->SetIll(true);
    TiXmlElement human("human");
    h->Save(&human);
    std::vector<std::string> children;
    for (const TiXmlElement* e = human.FirstChildElement(); e; e = e->NextSiblingElement())
        children.push_back(e->Value());
    EXPECT_EQ(children, (std::vector<std::string>{"needs", "proffesion", "family", "Gather", "BodyBacket", "ill"}));
    EXPECT_STREQ(human.Attribute("Music"), "4");
    EXPECT_STREQ(human.FirstChildElement("ill")->GetText(), "1");

    // A second member with none of these values set: what it holds after loading must come from
    // the XML.
    CHumanEntity* loaded = Human(5, 3, false);
    loaded->Load(&human);
    EXPECT_EQ(loaded->hunger, 2.5f);
    EXPECT_EQ(loaded->builder, 1.5f);
    ASSERT_EQ(loaded->members.size(), 1u);
    EXPECT_EQ(loaded->members[0].id, 9);
    EXPECT_EQ(loaded->state, CHOP_STATE);
    EXPECT_EQ(loaded->amount, 2.0f);
    EXPECT_EQ(loaded->basket->carriedItem, ITEM_WOOD);
    EXPECT_EQ(loaded->illnessCounter, 1.0f);

    // A child has no basket to save; a member without "ill" loads healthy.
    CHumanEntity* child = Human(7, 3, true, 5);
    // The file says whether a member is ill, not for how long: a counter of 300 is written as 1,
    // and a load starts the counter at 1 again.
    child->SetIllnessCounter(300);
    TiXmlElement small("human");
    child->Save(&small);
    EXPECT_EQ(small.FirstChildElement("BodyBacket"), nullptr);
    EXPECT_STREQ(small.FirstChildElement("ill")->GetText(), "1");
    TiXmlElement bare("human");
    CHumanEntity* fresh = Human(9, 3);
    fresh->Load(&bare);
    EXPECT_FALSE(fresh->IsIll());
    EXPECT_EQ(fresh->hunger, 7.0f);
    EXPECT_EQ(fresh->basket->carriedItem, ITEM_NONE);
    TiXmlDocument doc;
    doc.Parse("<human><ill>0</ill></human>");
    // This member is still ill from the first load, so the written 0 has to clear the illness and
    // not just leave it alone.
    loaded->Load(doc.RootElement());
    EXPECT_FALSE(loaded->IsIll());
}

}  // namespace
