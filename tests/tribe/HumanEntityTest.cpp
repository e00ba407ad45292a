/*
 * Checks a member as a piece on the island grid and as a person with an age, a family and an
 * illness. On the grid, its cell and the cell's mark change at once while the picture follows, and
 * a stay in a hut takes away the mark and the shadow. The walk tests first run a frame of no time
 * so that the new member is updated, then give it an order and a path, and let frames carry it
 * along. The other tests mostly call one setter and check what it changes elsewhere: hint panels,
 * the lists of relatives, body layers or the stroll timer.
 */
#include "MemberTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/entity/CTimer.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <cmath>

using namespace tribe_test;

namespace {

using HumanEntityTest = MemberTest;

TEST_F(HumanEntityTest, OutdoorsAMemberMarksItsCellAndCastsAShadow) {
    CHumanEntity* man = Human(4, 5);
    EXPECT_EQ(Type(4, 5), HUMAN);
    ASSERT_NE(man->shadow, nullptr);
    EXPECT_EQ(man->shadow->x, 0.0f);
    EXPECT_EQ(man->shadow->y, 50.0f);
    EXPECT_EQ(man->shadow->hscale, 1.0f);
    EXPECT_NE(man->shadow->sprite, nullptr);
    // Two separate flags: a member outdoors is not hidden, although its own visible flag is off.
    EXPECT_FALSE(man->visible);
    EXPECT_FALSE(man->IsHidden());
    // Cells are 20 pixels wide and the member stands in the middle of its column: 4 * 20 + 10 =
    // 90.
    EXPECT_EQ(man->x, 90.0f);
    EXPECT_EQ(man->y, 60.0f);
    // The end year varies from member to member, so the test can hold it to a range only.
    EXPECT_EQ(man->endYear >= 43.0f && man->endYear <= 50.0f, true);
    ASSERT_NE(man->idleTimer, nullptr);
    EXPECT_EQ(man->idleTimer->timerId, 3);
    EXPECT_EQ(man->idleTimer->playMode, CTimer::PLAY_LOOP);
    EXPECT_FALSE(man->idleTimer->paused);
    // The prefix, spelled as in the key itself, is 14 characters long; a digit from 1 to 5 follows
    // it.
    EXPECT_EQ(man->idleStatus.compare(0, 14, "NOTNING_STATE_"), 0);
    const int n = man->idleStatus.back() - '0';
    EXPECT_TRUE(n >= 1 && n <= 5);
    EXPECT_EQ(man->facing, 3);
    EXPECT_EQ(man->activity, STAMP);

    CHumanEntity* child = Human(6, 5, false, 4);
    ASSERT_NE(child->shadow, nullptr);
    // Only the shadow is smaller here: a child's body keeps the scale 1, as the table of scales
    // further down shows.
    EXPECT_EQ(child->shadow->hscale, 0.8f);
    EXPECT_EQ(child->shadow->vscale, 0.8f);
}

TEST_F(HumanEntityTest, InsideAHutAMemberIsHiddenWithoutShadowOrMark) {
    CHumanEntity* sleeper = Human(4, 5, true, 20, true);
    EXPECT_EQ(Type(4, 5), NONE);
    EXPECT_EQ(sleeper->shadow, nullptr);
    EXPECT_TRUE(sleeper->IsHidden());
    EXPECT_TRUE(sleeper->body->IsHidden());
    EXPECT_TRUE(sleeper->inHut);

    // Leaving onto a cell taken meanwhile goes to the nearest free one.
    SetType(4, 5, IMPASSABILITY);
    sleeper->SetInHut(false);
    EXPECT_NE(sleeper->cell, hgeVector(4, 5));
    // DistanceTo adds the column and row differences, so 2 still admits a diagonal neighbour.
    EXPECT_EQ(sleeper->DistanceTo(hgeVector(4, 5)) <= 2, true);
    EXPECT_EQ(Type(4, 5), IMPASSABILITY);
    EXPECT_EQ(Type(static_cast<int>(sleeper->cell.x), static_cast<int>(sleeper->cell.y)), HUMAN);
    EXPECT_NE(sleeper->shadow, nullptr);
    EXPECT_FALSE(sleeper->IsHidden());

    // Going back in must clear the mark at the cell the member moved to, not at the one it first
    // slept on.
    sleeper->SetInHut(true);
    EXPECT_EQ(Type(static_cast<int>(sleeper->cell.x), static_cast<int>(sleeper->cell.y)), NONE);
    EXPECT_EQ(sleeper->activity, SLEEPING_STATE);
    EXPECT_EQ(sleeper->shadow, nullptr);
}

// On leaving a cell the member takes its mark away only if the cell still says HUMAN. If something
// else was written there meanwhile, clearing it would open a blocked cell to walkers. Inside a hut
// the move changes the cell but marks nothing at the new place.
TEST_F(HumanEntityTest, MovingClearsOnlyAHumanMark) {
    const struct {
        const char* what;
        int typeLeftBehind;
        int expected;
        bool inside;
        int expectedNew;
    } cases[] = {
        {"own mark cleared", HUMAN, NONE, false, HUMAN},
        {"rock written meanwhile stays", IMPASSABILITY, IMPASSABILITY, false, HUMAN},
        {"a member inside marks nothing", NONE, NONE, true, NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(2, 2, true, 20, c.inside);
        // Written after the member is made, because making it outdoors marks the cell itself.
        SetType(2, 2, c.typeLeftBehind);
        h->MoveToCell(hgeVector(3, 2));
        EXPECT_EQ(Type(2, 2), c.expected);
        EXPECT_EQ(Type(3, 2), c.expectedNew);
        EXPECT_EQ(h->cell, hgeVector(3, 2));
        world->RemoveHuman(h->GetId());
        // Both cells are reset by hand: the rock of the second row would otherwise still stand
        // where the next member is made.
        SetType(2, 2, NONE);
        SetType(3, 2, NONE);
    }
}

TEST_F(HumanEntityTest, FacingFollowsTheStep) {
    CHumanEntity* h = Human(5, 5);
    // The last row asks for the direction to the member's own cell. There is no step to judge by,
    // so the answer must be the present facing, here 6.
    h->facing = 6;
    const struct {
        // Read with rows growing downwards, the codes are 0 left, 1 right, 2 up, 3 down, 4
        // left-up, 5 right-up, 6 left-down and 7 right-down.
        float x, y;
        int facing;
    } cases[] = {{6, 6, 7}, {6, 5, 1}, {6, 4, 5}, {4, 6, 6}, {4, 5, 0}, {4, 4, 4}, {5, 6, 3}, {5, 4, 2}, {5, 5, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(h->GetDirectionTo(hgeVector(5, 5), hgeVector(c.x, c.y)), c.facing);
    }
    // Columns and rows are added, not measured along the diagonal: 3 + 4 = 7.
    EXPECT_EQ(h->DistanceTo(hgeVector(2, 9)), 7);
    // The fraction is cut off after the sum: 0.9 + 0.9 = 1.8 gives 1. Cutting each part first
    // would give 0, rounding would give 2.
    EXPECT_EQ(h->DistanceTo(hgeVector(5.9f, 5.9f)), 1);
}

// Between 10 and 16, both limits excluded, a member is drawn smaller and its position lies 10
// pixels lower, 70 instead of 60. The shift is the same for both sexes, though their scales
// differ.
TEST_F(HumanEntityTest, YouthsStandLowerThanAdultsAndChildren) {
    const struct {
        const char* what;
        bool man;
        float age;
        float scale;
        float y;
    } cases[] = {
        {"adult", true, 20, 1, 60},       {"youth man", true, 12, 0.8f, 70}, {"youth woman", false, 12, 0.85f, 70},
        {"child", true, 9.9f, 1, 60},     {"exactly ten", true, 10, 1, 60},  {"exactly sixteen", false, 16, 1, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 5, c.man, c.age);
        EXPECT_FLOAT_EQ(h->hscale, c.scale);
        EXPECT_FLOAT_EQ(h->vscale, c.scale);
        EXPECT_EQ(h->GetCellScreenPosition().x, 70.0f);
        EXPECT_EQ(h->GetCellScreenPosition().y, c.y);
        EXPECT_EQ(h->y, c.y);
        world->RemoveHuman(h->GetId());
        SetType(3, 5, NONE);
    }
}

class WalkTest : public MemberTest {
protected:
    // Frames of 10 ms until the walk ends (at most 10 s).
    float WalkTime(CHumanEntity* h) {
        float t = 0;
        // Both conditions are needed: a step leaves the path when it begins, so during the last
        // glide the count is already 0 while the mover still runs. The time limit ends a walk that
        // never arrives.
        while ((h->path.count > 0 || h->mover->active) && t < 10) {
            Frames(1, 0.01f);
            t += 0.01f;
        }
        return t;
    }
};

// The expected time is the pixel distance over the speed. Four cells east are 80 pixels, so a man
// needs 80 / 75 = 1.07 s and a woman 1 s. A diagonal step is the root of 20 * 20 + 20 * 20, about
// 28.3 pixels, so two of them take a woman 0.71 s.
TEST_F(WalkTest, AManWalksAt75AndAWomanAt80PixelsPerSecond) {
    const struct {
        const char* what;
        bool man;
        hgeVector target;
        int facing;
        float seconds;
    } cases[] = {
        {"man east", true, hgeVector(6, 2), 1, 4 * 20 / 75.0f},
        {"woman east", false, hgeVector(6, 2), 1, 4 * 20 / 80.0f},
        {"man west", true, hgeVector(0, 2), 0, 2 * 20 / 75.0f},
        {"woman south-east", false, hgeVector(4, 4), 7, 2 * std::sqrt(800.0f) / 80.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(2, 2, c.man);
        Frames(1, 0.0f);
        auto order = Order(1, WALK_STATE, c.target);
        // The order is marked as under way and the path is found by hand, so that the walk is
        // timed without the executor's planning.
        order->walking = true;
        order->started = true;
        ASSERT_TRUE(h->GiveCommand(order));
        ASSERT_TRUE(world->net->FindPath(h->cell, c.target, h->path));
        const int steps = h->path.count;
        Frames(1, 0.01f);
        // The cell moves at once; the picture glides.
        EXPECT_EQ(Type(2, 2), NONE);
        EXPECT_EQ(h->path.count, steps - 1);
        EXPECT_EQ(h->facing, c.facing);
        EXPECT_EQ(h->mover->speed, c.man ? 75.0f : 80.0f);
        // The frame run before the loop belongs to the walk too, hence the added 0.01.
        const float t = WalkTime(h) + 0.01f;
        // The tolerance covers six frames of 10 ms, as steps can end only on a frame.
        EXPECT_NEAR(t, c.seconds, 0.06f);
        EXPECT_EQ(h->cell, c.target);
        EXPECT_EQ(Type(static_cast<int>(c.target.x), static_cast<int>(c.target.y)), HUMAN);
        const hgeVector end = h->GetCellScreenPosition();
        EXPECT_EQ(h->x, end.x);
        EXPECT_EQ(h->y, end.y);
        // The end of the path releases the order, and the executor finishes
        // it at its target in the same frame.
        Frames(1, 0.01f);
        EXPECT_TRUE(h->commands.empty());
        world->RemoveHuman(h->GetId());
        SetType(static_cast<int>(c.target.x), static_cast<int>(c.target.y), NONE);
    }
}

TEST_F(WalkTest, ATakenEndCellStopsTheWalkAtOnce) {
    CHumanEntity* h = Human(2, 2);
    Frames(1, 0.0f);
    auto order = Order(1, WALK_STATE, hgeVector(8, 2));
    order->walking = true;
    order->started = true;
    ASSERT_TRUE(h->GiveCommand(order));
    ASSERT_TRUE(world->net->FindPath(h->cell, hgeVector(8, 2), h->path));
    Frames(1, 0.01f);
    // Gives the member a walking activity, so that the NONE_STATE checked below shows a real
    // change.
    h->SetAnimation(WALK_STATE, 4);
    Human(8, 2, false);
    WalkTime(h);
    // The first frame had already moved the cell from column 2 to 3. That step is finished, and
    // the rest of the path is dropped.
    EXPECT_EQ(h->cell, hgeVector(3, 2));
    EXPECT_EQ(h->path.count, 0);
    EXPECT_EQ(h->activity, NONE_STATE);
    EXPECT_FALSE(h->commands.front()->started);
    // The walking flag stays until the next frame releases the order; the
    // executor then plans again, up to the cell before the taken one.
    EXPECT_TRUE(h->commands.front()->walking);
    Frames(1, 0.01f);
    ASSERT_EQ(h->commands.size(), 1u);
    EXPECT_TRUE(h->commands.front()->walking);
    ASSERT_GT(h->path.count, 0);
    // The path is stored with its far end first: the member stands on column 3, and entry 0 holds
    // column 7, the last free cell before the woman on 8.
    EXPECT_EQ(h->path.cells[0].x, 7);
}

TEST_F(HumanEntityTest, SelectionIsRefusedUnderTheSwingHintsAndNeverKeptWhileDying) {
    CHumanEntity* h = Human(3, 3);
    h->SetSelected(true);
    EXPECT_TRUE(h->selected);
    h->SetSelected(false);
    EXPECT_FALSE(h->selected);

    for (int hint : {HINT_FAST_SELECT_SWING, HINT_FAST_DELETE_SWING}) {
        SCOPED_TRACE(hint);
        auto* panel = Add(new CHintGlobalScreen);
        panel->hintId = hint;
        world->openHintPanels.push_back(panel);
        // The panel is entered in the world's list by hand, because the refusal depends on which
        // hints are open there.
        h->SetSelected(true);
        EXPECT_FALSE(h->selected);
        world->openHintPanels.clear();
        panel->CloseImmediately();
    }

    h->deathFade = Add(new CAnimationEffector, h);
    h->SetSelected(true);
    EXPECT_FALSE(h->selected);
    // The setter would refuse, so the field is written directly. A dying member that is already
    // selected must lose the selection even when asked to select.
    h->selected = true;
    h->SetSelected(true);
    EXPECT_FALSE(h->selected);
}

// Three rules make up the table. The left button and select human hints close when a shaman is
// being selected. The hint for another human closes whenever the member was not selected before,
// even if the call deselects. The member ends up selected if that was asked for and no swing hint
// is open.
TEST_F(HumanEntityTest, SelectionClosesTheSelectionHintsByTheTable) {
    const struct {
        const char* what;
        bool shaman;
        bool selectedBefore;
        bool select;
        bool swingHint;
        bool closes7And34;
        bool closes35;
        bool selectedAfter;
    } cases[] = {
        {"a shaman selected closes all three", true, false, true, false, true, true, true},
        {"another member selected closes only 35", false, false, true, false, false, true, true},
        {"an unselected member deselected closes 35", false, false, false, false, false, true, false},
        {"a selected shaman selected again keeps 35", true, true, true, false, true, false, true},
        {"a selected member deselected closes nothing", true, true, false, false, false, false, false},
        {"the hints close even when the swing hint refuses", true, false, true, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(3, 3);
        h->SetShaman(c.shaman);
        // Written to the field and not through SetSelected, so that the set-up does not run the
        // code under test.
        h->selected = c.selectedBefore;
        std::vector<CHintGlobalScreen*> panels;
        if (c.swingHint) {
            panels.push_back(Add(new CHintGlobalScreen));
            panels.back()->hintId = HINT_FAST_SELECT_SWING;
        }
        for (int hint : {HINT_FAST_LEFT_BUTTON, HINT_FAST_SELECT_HUMAN, HINT_FAST_SELECT_ANOTHER_HUMAN}) {
            panels.push_back(Add(new CHintGlobalScreen));
            panels.back()->hintId = hint;
        }
        world->openHintPanels = panels;
        h->SetSelected(c.select);
        // Searches the world's list and not the local one, which still holds the panels that were
        // closed.
        auto open = [&](int hint) {
            for (CHintGlobalScreen* p : world->openHintPanels)
                if (p->hintId == hint) return true;
            return false;
        };
        EXPECT_EQ(open(HINT_FAST_LEFT_BUTTON), !c.closes7And34);
        EXPECT_EQ(open(HINT_FAST_SELECT_HUMAN), !c.closes7And34);
        EXPECT_EQ(open(HINT_FAST_SELECT_ANOTHER_HUMAN), !c.closes35);
        EXPECT_EQ(h->selected, c.selectedAfter);
        if (c.swingHint) {
            // A refused selection must not leave a marker behind.
            EXPECT_EQ(h->marker, nullptr);
        }
        world->openHintPanels.clear();
        world->RemoveHuman(h->GetId());
        Frames(1, 0.0f);
    }
}

// The role in a link describes the person at its other end and follows that person's sex alone. So
// a man who marries a man is entered as HUSBAND on both sides, and a second marriage is added
// behind the first.
TEST_F(HumanEntityTest, MarriageLinksBothFamiliesByTheOthersSex) {
    CHumanEntity* man = Human(2, 2, true);
    CHumanEntity* woman = Human(4, 2, false);
    CHumanEntity* other = Human(6, 2, true);
    man->Marry(woman, false);
    ASSERT_EQ(man->members.size(), 1u);
    EXPECT_EQ(man->members[0].role, WIFE);
    EXPECT_EQ(man->members[0].id, woman->GetId());
    ASSERT_EQ(woman->members.size(), 1u);
    EXPECT_EQ(woman->members[0].role, HUSBAND);
    EXPECT_EQ(woman->members[0].id, man->GetId());
    other->Marry(man, false);
    EXPECT_EQ(other->members[0].role, HUSBAND);
    EXPECT_EQ(man->members[1].role, HUSBAND);

    // Removing a member drops it from every family.
    world->RemoveHuman(woman->GetId());
    ASSERT_EQ(man->members.size(), 1u);
    EXPECT_EQ(man->members[0].id, other->GetId());
}

// Passing 16 rebuilds the body at full scale and cuts the youth's links on both sides: its own
// list is emptied and both parents lose their KINDER entry. The mother's link to the father has
// nothing to do with the youth and must stay.
TEST_F(HumanEntityTest, GrowingUpRebuildsTheBodyAndComingOfAgeDropsTheFamily) {
    CHumanEntity* youth = Human(2, 2, true, 15.99f);
    CHumanEntity* father = Human(4, 2, true);
    CHumanEntity* mother = Human(6, 2, false);
    father->AddMember({KINDER, youth->GetId()});
    mother->AddMember({KINDER, youth->GetId()});
    mother->AddMember({HUSBAND, father->GetId()});
    youth->AddMember({PARENT, father->GetId()});
    // Kept for comparing addresses; nothing is read through it after the rebuild.
    CPartBodyEntity* oldBody = youth->body;
    EXPECT_FLOAT_EQ(youth->hscale, 0.8f);

    youth->SetAge(16.0f);
    EXPECT_EQ(youth->body, oldBody);
    EXPECT_EQ(youth->members.size(), 1u);
    youth->SetAge(16.001f);
    EXPECT_NE(youth->body, oldBody);
    EXPECT_FLOAT_EQ(youth->hscale, 1.0f);
    EXPECT_TRUE(youth->members.empty());
    EXPECT_TRUE(father->members.empty());
    ASSERT_EQ(mother->members.size(), 1u);
    EXPECT_EQ(mother->members[0].role, HUSBAND);

    CHumanEntity* child = Human(8, 2, false, 9.999f);
    EXPECT_EQ(child->dress, nullptr);
    // The same strict limit as at 16: exactly 10 changes nothing, 10.01 brings the dress and the
    // basket.
    child->SetAge(10.0f);
    EXPECT_EQ(child->dress, nullptr);
    child->SetAge(10.01f);
    EXPECT_NE(child->dress, nullptr);
    EXPECT_NE(child->basket, nullptr);

    // Past the end year the age stops there; the shaman is ill above 43.
    father->SetEndYear(44);
    father->SetAge(45);
    EXPECT_EQ(father->age, 44.0f);
    mother->SetShaman(true);
    mother->SetEndYear(44);
    mother->SetAge(43.0f);
    // The step from 43 to 43.5 does not make her ill yet; the next one, from 43.5 to 45, does.
    // Unlike the father, she is not held at her end year of 44.
    mother->SetAge(43.5f);
    EXPECT_FALSE(mother->IsIll());
    mother->SetAge(45.0f);
    EXPECT_TRUE(mother->IsIll());
    EXPECT_EQ(mother->age, 45.0f);
}

TEST_F(HumanEntityTest, IllnessGrowsWhileIllExceptForTheShaman) {
    CHumanEntity* ill = Human(2, 2);
    // Above 43 the shaman counts as ill anew each frame; its counter never grows.
    CHumanEntity* shaman = Human(4, 2, true, 45);
    CHumanEntity* healthy = Human(6, 2);
    ill->SetIll(true);
    shaman->SetIll(true);
    shaman->SetShaman(true);
    // The first pass only takes new entities in.
    Frames(1, 0.0f);
    Frames(10, 0.1f);
    // Falling ill sets the counter to 1, and it then grows by the time passed: 1 + 10 * 0.1 = 2.
    EXPECT_NEAR(ill->illnessCounter, 2.0f, 1e-4f);
    EXPECT_EQ(shaman->illnessCounter, 1.0f);
    EXPECT_EQ(healthy->illnessCounter, 0.0f);
    // The counter is also the sign of illness, so setting it to 0 heals the member.
    ill->SetIllnessCounter(0);
    EXPECT_FALSE(ill->IsIll());
}

TEST_F(HumanEntityTest, StrollTimerRunsOnlyWhileStanding) {
    CHumanEntity* h = Human(2, 2);
    const struct {
        const char* what;
        int state;
        bool timer;
    } cases[] = {{"standing", STAMP, true}, {"walking", WALK_STATE, false}, {"nothing", NONE_STATE, true},
                 {"chopping", CHOP_STATE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTimer* old = h->strollTimer;
        h->SetAnimation(c.state, 4);
        if (old) {
            // The old timer is marked dead by the change of state; this is read before another
            // frame runs.
            EXPECT_TRUE(old->dead);
        }
        ASSERT_EQ(h->strollTimer != nullptr, c.timer);
        if (!c.timer) continue;
        EXPECT_EQ(h->strollTimer->timerId, 55);
        EXPECT_EQ(h->strollTimer->playMode, CTimer::PLAY_LOOP);
        ASSERT_EQ(h->strollTimer->events.size(), 1u);
        // The delay is random, so the test checks its limits of 60 and 90 s.
        EXPECT_GE(h->strollTimer->events[0]->time, 60.0f);
        EXPECT_LE(h->strollTimer->events[0]->time, 90.0f);
    }
    h->SetAnimation(STAMP, 4);
    CTimer* kept = h->strollTimer;
    // The item animation leaves the timer alone, even for a state other than standing, whereas
    // SetAnimation ended it for walking and chopping.
    h->SetAnimationWithItem(TAKE_GATHER_STATE, 4, 2);
    EXPECT_EQ(h->strollTimer, kept);
    EXPECT_FALSE(kept->dead);
}

}  // namespace
