// Growing up, pairing and death: the age crossings, the spouse rule, the
// refusals and effects of dying, the end of a death under its notice, the
// orders naming a removed member, and a child's roll.
#include "ExecutorTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SFamilyMember.h"
#include "framework/entity/CAnimationEffector.h"
#include "hud/CDeadHumanScreen.h"
#include "tribe/CAngelEntity.h"

using namespace tribe_test;

namespace {

class LifeTest : public ExecutorTest {
protected:
    // Walks both lists, since an entity just added may still sit in pending. Dead ones are skipped
    // because they can stay listed for a while after being marked. The cast also counts classes
    // derived from T.
    template <typename T>
    int Count() const {
        int n = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (dynamic_cast<T*>(e) && !e->dead) ++n;
        return n;
    }

    CDeadHumanScreen* Notice() const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* n = dynamic_cast<CDeadHumanScreen*>(e); n && !e->dead) return n;
        return nullptr;
    }
};

// Each SetAge steps just over one limit: 15.99 to 16.2 crosses 16, 9.99 to 10.01 crosses 10, and
// 42.9 to 43.01 crosses the end year set on that member.
TEST_F(LifeTest, AgeCrossingsDropFamilyLinksAndRebuildTheBody) {
    CHumanEntity* parent = Human(2, 2, true, 30);
    CHumanEntity* youth = Human(4, 2, false, 15.99f);
    youth->AddMember(SFamilyMember(PARENT, parent->id));
    parent->AddMember(SFamilyMember(KINDER, youth->id));
    EXPECT_FALSE(parent->IsSpouseWithoutChild(*youth));
    // Only the youth's age changes, but the link is cut on both sides, so neither member keeps an
    // id that points to the other.
    youth->SetAge(16.2f);
    EXPECT_TRUE(youth->members.empty());
    EXPECT_TRUE(parent->members.empty()) << "the parents lose their child link";
    EXPECT_FLOAT_EQ(youth->GetScaleX(), 1.0f) << "an adult's body";

    CHumanEntity* child = Human(6, 2, true, 9.99f);
    auto walk = Order(1, WALK_STATE, hgeVector(8, 8));
    child->GiveCommand(walk);
    child->SetAge(10.01f);
    EXPECT_FLOAT_EQ(child->GetScaleX(), 0.8f) << "a youth's body";
    EXPECT_FALSE(child->commands.empty()) << "no hint panel without a game: the orders stay";

    CHumanEntity* old = Human(8, 2, true, 42.9f);
    old->SetEndYear(43.0f);
    // The age is held at the end year: 43.01 is stored as 43.0, and the same call starts the
    // dying.
    old->SetAge(43.01f);
    EXPECT_FLOAT_EQ(old->age, 43.0f);
    EXPECT_TRUE(old->IsDying());
}

TEST_F(LifeTest, SpousesWithoutAChild) {
    CHumanEntity* man = Human(2, 2, true, 30);
    CHumanEntity* woman = Human(4, 2, false, 30);
    EXPECT_FALSE(man->IsSpouseWithoutChild(*woman));
    man->Marry(woman, false);
    EXPECT_TRUE(man->IsSpouseWithoutChild(*woman));
    EXPECT_TRUE(woman->IsSpouseWithoutChild(*man));
    // The link alone decides the answer. No child is put into the world here, and only the man's
    // list gets the KINDER entry.
    man->AddMember(SFamilyMember(KINDER, 99));
    EXPECT_FALSE(man->IsSpouseWithoutChild(*woman));
}

// Both refusals are silent: StartDying simply leaves IsDying false, so a caller has to ask
// afterwards. Clearing the queue lifts the first one, and the same call then works.
TEST_F(LifeTest, DyingIsRefusedWhileANeedOrderIsQueuedOrAnotherDies) {
    CHumanEntity* a = Human(2, 2);
    CHumanEntity* b = Human(6, 2);
    auto eat = Order(0, EAT_STATE, hgeVector(9, 9));
    a->GiveCommand(eat);
    a->StartDying();
    EXPECT_FALSE(a->IsDying()) << "a need order is queued";
    a->ClearCommands();
    a->StartDying();
    EXPECT_TRUE(a->IsDying());
    b->StartDying();
    EXPECT_FALSE(b->IsDying()) << "one death at a time";
}

TEST_F(LifeTest, ADeathRunsItsCourseUnderTheNoticeThenANewCoupleComes) {
    StartGame();
    CHumanEntity* dying = Human(5, 5, true, 30);
    CHumanEntity* seeker = Human(9, 5, false, 30);
    auto love = std::make_unique<SCommand>(0, INTERCOURSE_STATE, dying);
    seeker->GiveCommand(love);
    // Eight more beside the dying member and the seeker make ten. After the death nine are left,
    // and the arriving couple brings the count to 11.
    for (int n = 0; n < 8; ++n) Human(1 + n, 12);  // ten members in all
    dying->SetSelected(true);
    // Moves the view far away first, so that centring on the dying member shows as a change. The
    // exact place is checked further down by centring again by hand and finding the view unmoved.
    world->SetViewPosition(hgeVector(-1000, -700));
    dying->StartDying();
    ASSERT_TRUE(dying->IsDying());
    // The view centres on the dying member.
    const hgeVector view(world->x, world->y);
    EXPECT_NE(view, hgeVector(-1000, -700));
    world->CenterViewOn(dying->cell * CTerrainEntity::kCellSize);
    EXPECT_EQ(hgeVector(world->x, world->y), view);
    EXPECT_FALSE(dying->selected);
    EXPECT_EQ(dying->activity, DEATH);
    EXPECT_NE(Type(5, 5), HUMAN);
    EXPECT_EQ(Count<CAngelEntity>(), 1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_FLOAT_EQ(Notice()->layer, 35.0f);
    // The id is kept because the member's pointer must not be used once the loop below has seen it
    // removed. The limit of 400 steps ends the loop even if the fade never does.
    const int id = dying->id;
    // The notice is modal: while it stands, the world would pause; here the
    // fade runs, and the member goes at its end.
    for (int n = 0; n < 400 && world->FindHumanById(id); ++n) Frames(1, kStep);
    EXPECT_EQ(world->FindHumanById(id), nullptr);
    EXPECT_TRUE(seeker->commands.empty() || seeker->commands.front()->partner == nullptr)
        << "orders naming the removed member are gone";
    // Nine remained: a new couple arrives.
    EXPECT_EQ(world->humans.size(), 11u);
}

TEST_F(LifeTest, TheNoticeSlidesInAndOutOnEnter) {
    auto* notice = new CDeadHumanScreen;
    Manager()->Add(notice);
    EXPECT_FLOAT_EQ(notice->y, -CDeadHumanScreen::kBandHeight);
    // Eighty frames are about 1.33 s, enough for the slide-in to finish and for its effector
    // pointer to be cleared.
    Frames(80, 1.0f / 60.0f);
    EXPECT_NEAR(notice->y, 0.0f, 0.01f);
    EXPECT_EQ(notice->slideIn, nullptr);
    // Enter presses OK.
    hge_test::PushKey(13, true);
    Frames(1, 1.0f / 60.0f);
    ASSERT_NE(notice->slideOut, nullptr);
    Frames(30, 1.0f / 60.0f);
    // A second press halfway slides out again, a full second from where the
    // band stands.
    notice->OnButtonPressed("OK");
    // The second press comes about half a second into the slide-out. The frame of zero length then
    // applies the new slide's starting place, which must equal this one, or the band would jump.
    const float from = notice->y;
    Frames(1, 0.0f);
    EXPECT_NEAR(notice->y, from, 0.01f);
    // Fifty frames are about 0.83 s, short of the new full second. Had the first slide carried on,
    // the notice would be gone by now. The next 30 frames bring the total to 1.33 s, and from then
    // on only Notice() is asked, since the pointer may be stale.
    Frames(50, 1.0f / 60.0f);
    EXPECT_EQ(Notice(), notice) << "still sliding";
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(Notice(), nullptr) << "slid out and gone";
}

// With about 35 acting values in 100, sixty seeds should give around 21 orders. The bounds of 5
// and 45 are wide, so the test does not hang on the exact random sequence. Each seed gets an
// emptied queue and a frame of zero length, so no time passes between rolls.
TEST_F(LifeTest, AChildRollsOnlyOnItsEmptyQueueAndOnlySomeValuesAct) {
    StartGame();
    CHumanEntity* child = Human(8, 8, true, 5);
    int acted = 0;
    for (int seed = 0; seed < 60; ++seed) {
        child->ClearCommands();
        engine->hge->Random_Seed(seed);
        Frames(1, 0.0f);
        if (!child->commands.empty()) ++acted;
    }
    EXPECT_GT(acted, 5);
    EXPECT_LT(acted, 45) << "about 35 of 100 values act";
    child->ClearCommands();
    auto walk = Order(1, WALK_STATE, hgeVector(8, 8));
    child->GiveCommand(walk);
    child->commands.front()->started = true;
    Frames(5, 0.0f);
    EXPECT_EQ(child->commands.size(), 1u) << "a queued order stops the roll";
}

}  // namespace
