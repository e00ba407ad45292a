// Who pairs, who is free for love, who can be drawn into play, and where an
// idle member strolls.
#include "ExecutorTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/SFamilyMember.h"

using namespace tribe_test;

namespace {

using PartnerSearchTest = ExecutorTest;

// CanPair must give the same answer from either side, so each case asks both people. The age limit
// is strict: 31.9 - 20 = 11.9 years still pairs, while 32 - 20 = 12 does not.
TEST_F(PartnerSearchTest, PairsNeedEmptyFamiliesOppositeSexesAndLessThanTwelveYears) {
    const struct {
        const char* what;
        bool otherMan;
        float otherAge;
        bool family;
        bool pairs;
    } cases[] = {
        {"a woman eleven years apart", false, 31.9f, false, true},
        {"a woman twelve years apart", false, 32.0f, false, false},
        {"another man", true, 22.0f, false, false},
        {"a woman with family", false, 22.0f, true, false},
    };
    CHumanEntity* man = Human(2, 2, true, 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* other = Human(5, 5, c.otherMan, c.otherAge);
        // One side alone gets a relative, and both directions must still refuse.
        if (c.family) other->AddMember(SFamilyMember(KINDER, 99));
        EXPECT_EQ(man->CanPair(*other), c.pairs);
        EXPECT_EQ(other->CanPair(*man), c.pairs);
        world->RemoveHuman(other->GetId());
        // The cell is put back to NONE by hand so that the next case can stand its person on the
        // same spot.
        SetType(5, 5, NONE);
    }
    // Now the family is on the man's side. The woman is his age and has none, so nothing else can
    // cause the refusal.
    man->AddMember(SFamilyMember(KINDER, 99));
    CHumanEntity* woman = Human(5, 5, false, 20);
    EXPECT_FALSE(man->CanPair(*woman));
}

TEST_F(PartnerSearchTest, LoveLooksToTheFamilyThenAMatchThenTheNearestFreeMember) {
    CHumanEntity* seeker = Human(2, 2, true, 30);
    CHumanEntity* nearMan = Human(4, 2, true, 30);
    CHumanEntity* farMan = Human(12, 2, true, 30);
    EXPECT_EQ(seeker->FindLovePartner(), nearMan);

    // Equal distances: the first in the list wins.
    CHumanEntity* otherNear = Human(2, 4, true, 30);
    EXPECT_EQ(seeker->FindLovePartner(), nearMan);

    // A match (opposite sex, no family, close in age) before the nearest.
    CHumanEntity* match = Human(14, 10, false, 28);
    EXPECT_EQ(seeker->FindLovePartner(), match);

    // A relative before everybody; a child relative is not free.
    CHumanEntity* child = Human(16, 10, false, 8);
    // The child is entered ahead of the wife, so the search has to pass over a relative who is not
    // free before it reaches farMan.
    seeker->AddMember(SFamilyMember(KINDER, child->GetId()));
    seeker->AddMember(SFamilyMember(WIFE, farMan->GetId()));
    EXPECT_EQ(seeker->FindLovePartner(), farMan);

    // A relative busy with a need is not free, and the family rules out the match.
    auto thirst = Order(0, DRINK_STATE, hgeVector(1, 1));
    ASSERT_TRUE(farMan->GiveCommand(thirst));
    EXPECT_EQ(seeker->FindLovePartner(), nearMan);

    // Sought by someone else: not free.
    auto love = std::make_unique<SCommand>(0, INTERCOURSE_STATE, nearMan);
    // This one order takes out two men: nearMan is now sought and otherNear is busy. With farMan
    // drinking and the child too young, the woman about 14.4 cells away is the nearest free member
    // left, though the seeker's family still keeps her from being a match.
    ASSERT_TRUE(otherNear->GiveCommand(love));
    EXPECT_EQ(seeker->FindLovePartner(), match);
}

// The first row is the one that passes; the others change one thing about it. Age must be above
// 16, so exactly 16 is refused.
TEST_F(PartnerSearchTest, OnlyAnAdultAtWorkWithNothingElseQueuedCanBeDiverted) {
    const struct {
        const char* what;
        float age;
        std::vector<int> queued;  // given in this order, mode 0
        bool partner;
        bool diverted;
    } cases[] = {
        {"an adult chopping", 30, {CHOP_STATE}, false, true},
        {"exactly 16", 16, {CHOP_STATE}, false, false},
        {"nothing to do", 30, {}, false, false},
        {"walking home", 30, {WALK_STATE}, false, false},
        {"hungry while chopping", 30, {CHOP_STATE, EAT_STATE}, false, false},
        {"already playing", 30, {CHOP_STATE, DIVERT_STATE}, false, false},
        {"with a partner order", 30, {CHOP_STATE}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(5, 5, true, c.age);
        for (int state : c.queued) {
            auto order = Order(state == WALK_STATE ? 1 : 0, state, hgeVector(1, 1));
            ASSERT_TRUE(h->GiveCommand(order));
        }
        if (c.partner) {
            // The constructor for a human target sets the partner, then the state is turned back
            // to CHOP_STATE. The order thus differs from the first case in its partner alone.
            auto order = std::make_unique<SCommand>(0, INTERCOURSE_STATE, h);
            order->state = CHOP_STATE;
            ASSERT_TRUE(h->GiveCommand(order));
        }
        EXPECT_EQ(h->CanBeDiverted(), c.diverted);
        h->ClearCommands();
        world->RemoveHuman(h->GetId());
        SetType(5, 5, NONE);
    }
}

// The box is centred on the member, so 10 by 12 reaches 5 columns and 6 rows out. From the corner
// (0, 0) the negative half is cut off, leaving 0 to 5 and 0 to 6.
TEST_F(PartnerSearchTest, AStrollDrawsInsideTheBoxClippedToTheIsland) {
    StartGame();
    CHumanEntity* h = Human(0, 0);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(h->WalkRandomly(10, 12));
        // A new stroll replaces the previous one; were it appended, the second round would already
        // find two orders.
        ASSERT_EQ(h->commands.size(), 1u);
        const SCommand& walk = *h->commands.front();
        EXPECT_EQ(walk.state, WALK_STATE);
        EXPECT_EQ(walk.mode, 1);
        EXPECT_LE(walk.target.x, 5.0f);
        EXPECT_LE(walk.target.y, 6.0f);
        EXPECT_GE(walk.target.x, 0.0f);
        EXPECT_GE(walk.target.y, 0.0f);
        EXPECT_EQ(IdeaOf(h), "IdeasWalk");
    }
    // At the far corner the box ends at the last column and row.
    CHumanEntity* corner = Human(kColumns - 1, kRows - 1);
    for (int n = 0; n < 40; ++n) {
        ASSERT_TRUE(corner->WalkRandomly(70, 70));
        EXPECT_LE(corner->commands.front()->target.x, kColumns - 1.0f);
        EXPECT_LE(corner->commands.front()->target.y, kRows - 1.0f);
    }
}

// A refusal before the game runs leaves the orders alone. Once it runs, they are dropped before a
// cell is found, so a failed stroll still clears them.
TEST_F(PartnerSearchTest, AStrollThatFindsNoCellStillDropsTheOrdersAndPartners) {
    CHumanEntity* h = Human(5, 5);
    CHumanEntity* partner = Human(9, 9, false);
    auto love = std::make_unique<SCommand>(0, INTERCOURSE_STATE, partner);
    ASSERT_TRUE(h->GiveCommand(love));
    auto answer = std::make_unique<SCommand>(0, INTERCOURSE_STATE, h);
    ASSERT_TRUE(partner->GiveCommand(answer));
    // Without a running game nothing happens.
    EXPECT_FALSE(h->WalkRandomly(6, 6));
    EXPECT_FALSE(h->commands.empty());

    StartGame();
    // A 6 by 6 box reaches three cells out, so free cells remain in it; the ring of eight blocked
    // neighbours cuts them off.
    for (int i = 4; i <= 6; ++i)
        for (int j = 4; j <= 6; ++j)
            if (i != 5 || j != 5) Block(i, j);
    EXPECT_FALSE(h->WalkRandomly(6, 6));
    EXPECT_TRUE(h->commands.empty());
    // Dropping h's love order also takes back the partner's answer, or the partner would go on
    // waiting for someone who has given up.
    EXPECT_FALSE(partner->HasCommand(INTERCOURSE_STATE));
    EXPECT_EQ(h->cell, hgeVector(5, 5));
}

}  // namespace
