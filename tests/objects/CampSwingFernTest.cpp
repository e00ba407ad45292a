// The kindergarten, the swing, the camp and the ferns on a small island:
// play cells and the 500 s check, a ride and its save, the fire, the tufts
// and the illness roll, and the ferns' moves, blossoms and save keys.
#include "tribe/ExecutorTestSupport.h"

#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "objects/CCampEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "objects/CSwingEntity.h"
#include "support/HeadlessHge.h"

#include <tinyxml.h>

using namespace tribe_test;

namespace {

// Each test puts buildings and people on a small grid by id and cell, then either calls a handler
// directly or runs frames until the order given to a person takes effect, and reads the result
// from the entities' own fields. SetUp describes the ids before a test places them. The buildings
// and the people meet through the world: it holds the pointer to the current kindergarten, the
// cell types a walk depends on and the list of ferns. Saving is tested by writing one object to an
// XML element and loading that into a second object in another cell.
enum { kKinder = 850, kBare, kSwing, kCamp };

class PlayGroundTest : public ExecutorTest {
protected:
    // The player is attached to the world before the game starts, and the descriptions come last,
    // so a test can place its objects as soon as its body begins.
    void SetUp() override {
        ExecutorTest::SetUp();
        world->player = player;
        StartGame();
        // Entries along x: two columns of 'K' left of the anchor 'X'.
        Describe(kKinder, KINDER_GARTEN, {"KK", "KK", "XG"});
        // With no 'K' in its footprint this kindergarten has no play cells, which the first test
        // checks.
        Describe(kBare, KINDER_GARTEN, {"XG"});
        Describe(kSwing, SWING, {"XG"});
        Describe(kCamp, CAMP, {"XG"});
    }
};

TEST_F(PlayGroundTest, PlayCellsComeFromTheFootprintInsideTheGrid) {
    auto* k = dynamic_cast<CKinderGartenEntity*>(Place(kKinder, 4, 3));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(world->kinderGarten, k);
    // The anchor is in the third entry, so with it at 4, 3 the first two entries fall on x = 2 and
    // x = 3, and their two characters on y = 3 and y = 4. The vectors are compared in order, so
    // the order of collection counts too.
    EXPECT_EQ(k->playCells, (std::vector<hgeVector>{{2, 3}, {2, 4}, {3, 3}, {3, 4}}));
    EXPECT_TRUE(k->IsPlayCell(hgeVector(3, 4)));
    EXPECT_FALSE(k->IsPlayCell(hgeVector(4, 3)));
    auto* edge = dynamic_cast<CKinderGartenEntity*>(Place(kKinder, 1, 14));
    // Here the 'K' entries fall on x = -1 and x = 0 and on y = 14 and y = 15. Only 0, 14 is inside
    // the grid.
    EXPECT_EQ(edge->playCells, (std::vector<hgeVector>{{0, 14}})) << "cells off the grid are left out";
    auto* bare = dynamic_cast<CKinderGartenEntity*>(Place(kBare, 10, 3));
    EXPECT_TRUE(bare->playCells.empty());
    EXPECT_EQ(world->kinderGarten, bare) << "the last one made";
    world->RemoveObjectAt(hgeVector(10, 3));
    // The two earlier kindergartens still stand, yet the pointer becomes null and does not go back
    // to one of them.
    EXPECT_EQ(world->kinderGarten, nullptr);
}

TEST_F(PlayGroundTest, TheCheckAt500SecondsSendsChildrenOffWithoutAnAdult) {
    struct Case {
        const char* what;
        float adultAge;
        bool sent;
    };
    const Case cases[] = {{"an adult of 16 keeps them", 16.0f, false}, {"15.9 does not", 15.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* k = dynamic_cast<CKinderGartenEntity*>(Place(kKinder, 4, 3));
        // The adult stands on a play cell and only the age differs between the cases, so the
        // result turns on the limit of 16 alone.
        CHumanEntity* adult = Human(2, 3, true, c.adultAge);
        CHumanEntity* child = Human(8, 8, false, 5);
        CHumanEntity* ten = Human(9, 8, false, 10);
        // Emptied first, so that a walk found afterwards can only come from the check.
        child->ClearCommands();
        // The timer event is delivered by hand, which spares the test 500 seconds of frames.
        k->OnTimer(CKinderGartenEntity::kCheckTimerId, CKinderGartenEntity::kCheckEvent);
        EXPECT_EQ(!child->commands.empty() && child->commands.front()->state == WALK_STATE, c.sent);
        EXPECT_TRUE(ten->commands.empty()) << "exactly 10 is not sent";
        // The next case uses the same cells, so the people and the building go first. The frame
        // after them has a step of 0 and adds no game time.
        for (CHumanEntity* h : {adult, child, ten}) world->RemoveHuman(h->id);
        world->RemoveObjectAt(hgeVector(4, 3));
        Frames(1, 0.0f);
    }
}

TEST_F(PlayGroundTest, AChildRidesTheSwingTenSecondsThenWalksIntoTheKindergarten) {
    Place(kKinder, 4, 3);
    auto* swing = dynamic_cast<CSwingEntity*>(Place(kSwing, 3, 10));
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->IsFree());
    EXPECT_NE(swing->rope, nullptr);
    CHumanEntity* child = Human(6, 10, true, 5);
    auto ride = Order(1, SWING_STATE, swing->cell);
    ASSERT_TRUE(child->GiveCommand(ride));
    // The walk's length is not fixed here. The limit of 2000 frames turns a child that does not
    // arrive into a failed assertion instead of an endless loop.
    for (int n = 0; n < 2000 && swing->IsFree(); ++n) Frames(1, kStep);
    ASSERT_FALSE(swing->IsFree());
    // During the ride the child counts as inside a building, and the swing shows a body in the
    // child's colour with a shadow in place of the rope.
    EXPECT_TRUE(child->inHut);
    EXPECT_EQ(swing->rope, nullptr);
    ASSERT_NE(swing->shadow, nullptr);
    // The top byte is alpha: 0x40 is 64 of 255, so the shadow is black at about a quarter of full
    // opacity.
    EXPECT_EQ(swing->shadow->colour, 0x40000000u);
    EXPECT_EQ(swing->body->colour, child->appearance.ColorBody);
    EXPECT_FALSE(swing->StartSwinging(child->id)) << "busy";
    // The division is cut down to a whole number of frames, so two more make sure that the ten
    // seconds have passed.
    Frames(int(10.0f / kStep) + 2, kStep);
    EXPECT_TRUE(swing->IsFree());
    EXPECT_FALSE(child->inHut);
    ASSERT_FALSE(child->commands.empty());
    EXPECT_EQ(child->commands.front()->state, WALK_KINDERGARTEN_STATE);
}

// A play cell the sea or a swing covers is still found from beside it, but
// a walk cannot end there: the child would stop outside the play area.
TEST_F(PlayGroundTest, AChildWalksIntoTheKindergartenOnlyToACellItCanStandOn) {
    auto* k = dynamic_cast<CKinderGartenEntity*>(Place(kKinder, 4, 3));
    ASSERT_NE(k, nullptr);
    // Three of the four play cells become water, which leaves 3, 4 as the only valid target.
    for (const hgeVector& c : {hgeVector(2, 3), hgeVector(2, 4), hgeVector(3, 3)})
        world->cells.At(int(c.x), int(c.y)).type = DEEP_WATER;
    CHumanEntity* child = Human(8, 8, false, 5);
    // This is the precondition that gives the test its point: reachability alone would accept the
    // water cell.
    ASSERT_TRUE(world->net->IsReachable(child->cell, hgeVector(2, 3))) << "the water cell beside the shore";
    // Repeated so that a choice that varies from call to call cannot pass by luck.
    for (int n = 0; n < 20; ++n) {
        child->ClearCommands();
        ASSERT_TRUE(child->WalkIntoKindergarten());
        ASSERT_EQ(child->commands.size(), 1u);
        EXPECT_EQ(child->commands.front()->state, WALK_KINDERGARTEN_STATE);
        EXPECT_EQ(child->commands.front()->target, hgeVector(3, 4));
    }
    child->ClearCommands();
    // With the last play cell blocked the call has to report failure and leave the command list
    // empty.
    world->cells.At(3, 4).type = IMPASSABILITY;
    EXPECT_FALSE(child->WalkIntoKindergarten()) << "no cell left to stand on";
    EXPECT_TRUE(child->commands.empty());
}

TEST_F(PlayGroundTest, ASwingSavedMidRideReleasesOnTimeAfterLoading) {
    auto* swing = dynamic_cast<CSwingEntity*>(Place(kSwing, 3, 10));
    CHumanEntity* child = Human(6, 10, false, 5);
    ASSERT_TRUE(swing->StartSwinging(child->id));
    // A time in the middle of the ride shows that the copy continues from the saved value and does
    // not start again at zero.
    swing->rideTimer->SetTime(7.0f);
    TiXmlElement saved("object");
    swing->Save(&saved);
    const TiXmlElement* e = saved.FirstChildElement("swing");
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Attribute("sex"), "0");
    EXPECT_EQ(std::string(e->Attribute("color")).substr(0, 2), "0x");

    auto* copy = dynamic_cast<CSwingEntity*>(Place(kSwing, 8, 10));
    // The copy stands in another cell, and its ride comes from the "swing" element alone.
    copy->Load(&saved);
    EXPECT_FALSE(copy->IsFree());
    EXPECT_NEAR(copy->rideTimer->time, 7.0f, 1e-4f);
    TiXmlElement childless("object");
    auto* s = new TiXmlElement("swing");
    // A time and a human's id are not enough to make the swing busy.
    s->SetAttribute("time", "2");
    s->SetAttribute("id_human", "42");
    childless.LinkEndChild(s);
    auto* free = dynamic_cast<CSwingEntity*>(Place(kSwing, 12, 10));
    free->Load(&childless);
    EXPECT_TRUE(free->IsFree()) << "no sex and colour: the child was gone";
}

TEST_F(PlayGroundTest, TheCampBurnsDrawsTuftsAndSavesItsTimer) {
    auto* camp = dynamic_cast<CCampEntity*>(Place(kCamp, 8, 6));
    ASSERT_NE(camp, nullptr);
    EXPECT_FALSE(camp->HasFire());
    CHumanEntity* shaman = Human(3, 6);
    shaman->SetShaman(true);
    auto light = Order(1, FIRE_CAMP, camp->cell);
    ASSERT_TRUE(shaman->GiveCommand(light));
    // The shaman has to walk to the camp first, so the frames run until the fire appears, with a
    // limit.
    for (int n = 0; n < 2000 && !camp->HasFire(); ++n) Frames(1, kStep);
    ASSERT_TRUE(camp->HasFire());
    EXPECT_EQ(hgeVector(camp->fire->x, camp->fire->y), hgeVector(77, 2));

    // A value far from zero tells a loaded timer from one that has just started.
    camp->illnessTimer->SetTime(899.0f);
    TiXmlElement saved("object");
    camp->Save(&saved);
    auto* copy = dynamic_cast<CCampEntity*>(Place(kCamp, 8, 11));
    copy->Load(&saved);
    EXPECT_TRUE(copy->HasFire());
    EXPECT_NEAR(copy->illnessTimer->time, 899.0f, 1e-3f);
    auto* plain = dynamic_cast<CCampEntity*>(Place(kCamp, 14, 11));
    // An element without the camp's data has to load as a camp without fire.
    TiXmlElement empty("object");
    plain->Load(&empty);
    EXPECT_FALSE(plain->HasFire());
}

TEST_F(PlayGroundTest, TheIllnessRollSkipsTheShamanTheIllChildrenAndNeedOrders) {
    auto* camp = dynamic_cast<CCampEntity*>(Place(kCamp, 8, 6));
    CHumanEntity* shaman = Human(2, 2);
    shaman->SetShaman(true);
    CHumanEntity* ill = Human(4, 2);
    ill->SetIll(true);
    CHumanEntity* ten = Human(6, 2, true, 10);
    CHumanEntity* hungry = Human(8, 2);
    // An eating order already under way is what exempts this person from the roll.
    auto eat = Order(0, EAT_STATE, hgeVector(1, 1));
    hungry->GiveCommand(eat);
    CHumanEntity* target = Human(10, 2);
    int made = 0;
    // Each pass seeds the generator anew, which makes the rolls repeatable. The loop ends once the
    // one eligible person falls ill, and the others have then been through the same rolls.
    for (int seed = 0; seed < 40 && !target->IsIll(); ++seed) {
        engine->hge->Random_Seed(seed);
        camp->OnTimer(CCampEntity::kIllnessTimerId, CCampEntity::kIllnessEvent);
        ++made;
    }
    EXPECT_TRUE(target->IsIll());
    EXPECT_FALSE(shaman->IsIll());
    EXPECT_FALSE(ten->IsIll());
    EXPECT_FALSE(hungry->IsIll());
    EXPECT_FALSE(target->commands.empty()) << "it walks off";
}

TEST_F(PlayGroundTest, FernsMoveWhileUnseenAndKeepTheirSaveKeys) {
    CGrassEntity* fern = world->AddGrass();
    fern->SetCell(hgeVector(3, 3));
    EXPECT_EQ(fern->GetType(), FERN_HEALTH);
    EXPECT_EQ(world->FindGrassAt(hgeVector(3, 3)), fern);
    EXPECT_FALSE(world->IsCellFree(3, 3)) << "a fern blocks its cell";
    EXPECT_EQ(fern->FindNewCell(), CGrassEntity::kNowhere) << "no shaman";
    CHumanEntity* shaman = Human(10, 10);
    shaman->SetShaman(true);
    world->SetPosition(5000, 5000);  // the island's cells all off screen
    // The cell may differ between calls, so the limit on rows is checked over several. With 15
    // rows the largest y allowed is 10, which keeps rows 11 to 14 free.
    for (int n = 0; n < 20; ++n) {
        const hgeVector c = fern->FindNewCell();
        ASSERT_NE(c, CGrassEntity::kNowhere);
        EXPECT_LE(c.y, kRows - 5) << "the four bottom rows stay free";
    }
    // Moving has to restart the period, whatever time had already run.
    fern->periodTimer->time = 100.0f;
    fern->Relocate();
    EXPECT_FLOAT_EQ(fern->periodTimer->time, 0.0f);

    fern->MakeShamanFern();
    EXPECT_EQ(fern->blossoms.size(), 15u);
    TiXmlElement saved("grass");
    fern->Save(&saved);
    EXPECT_STREQ(saved.Attribute("longevity"), "1");
    struct Case {
        const char* longevity;
        bool shaman;
    };
    // Saving writes "1", but the reader has to take the words "true" and "false" as well as the
    // digits.
    for (const Case& c : {Case{"0", false}, Case{"false", false}, Case{"true", true}, Case{"1", true}}) {
        SCOPED_TRACE(c.longevity);
        TiXmlElement e("grass");
        e.SetAttribute("x", "4");
        e.SetAttribute("y", "5");
        e.SetAttribute("longevity", c.longevity);
        CGrassEntity* read = world->AddGrass();
        read->Load(&e);
        EXPECT_EQ(read->GetCell(), hgeVector(4, 5));
        EXPECT_EQ(read->longevity, c.shaman);
        // The fern is removed so that the next case can load into the same cell.
        world->RemoveGrassAt(hgeVector(4, 5));
    }
    // Without x and y the fern stays nowhere and does not land on a default cell.
    TiXmlElement noCell("grass");
    CGrassEntity* lost = world->AddGrass();
    lost->Load(&noCell);
    EXPECT_EQ(lost->GetCell(), CGrassEntity::kNowhere);
}

}  // namespace
