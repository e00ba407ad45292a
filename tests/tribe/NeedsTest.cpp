// The needs step and the need orders on a small island: how the needs fall,
// how a need being carried out is served, the check every 5 seconds that
// queues what a member lacks, and the five need orders with and without
// their buildings.
#include "ExecutorTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SFamilyMember.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CHutEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "support/NullAudioSounds.h"
#include "tribe/CLoveEntity.h"

#include <vector>

using namespace tribe_test;

namespace {

// Checks how needs fall, are served and turn into orders, first on a bare StructNeeds and then on
// members stepped by Frames. Needs run from 0, empty, to 7, full, so a low tiredness means a tired
// member. A test makes the needs check due by setting needCountdown to zero, then steps one frame,
// often of zero length so that no need moves meanwhile. The player's store is shared by the cases
// of a test, and the hutBuilt flag decides whether hunger and tiredness fall, so both are set
// before they matter.
enum { kDepotId = 800, kWellId, kHutId, kKinderId };

class NeedsTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        world->player = player;
        Describe(kDepotId, HUT_DEPOT_EAT, {"XG"});
        Describe(kWellId, WELL, {"XG"});
        Describe(kHutId, HUT_1, {"XG"});
        Describe(kKinderId, KINDER_GARTEN, {"KK", "KK", "X"});
    }

    std::vector<int> Queue(const CHumanEntity* h) const {
        std::vector<int> states;
        for (const auto& c : h->commands) states.push_back(c->state);
        return states;
    }

    // The member stands still, showing the need's activity.
    CHumanEntity* Serving(int state, const hgeVector& target = hgeVector(1, 1)) {
        CHumanEntity* h = Human(5, 5);
        auto order = Order(0, state, target);
        h->GiveCommand(order);
        // Serving needs the order begun and the shown activity equal to its state; setting both by
        // hand skips the way to the place.
        h->commands.front()->started = true;
        h->SetAnimation(state, HGEANIM_LOOP);
        return h;
    }
};

TEST_F(NeedsTest, NeedsFallByAgeWorkQueuedNeedAndTheHutFlag) {
    // Holds the inputs and the levels expected after the decay. Idle needs lose 0.0015 a second,
    // so 100 s take 0.15 off 7; with work queued the losses are 0.31, 0.51, 0.31 and 0.24. The
    // need being served stays at 7, and while one is queued the countdown stands still at 5
    // instead of reaching -95.
    struct Case {
        const char* what;
        float age;
        int work, need;
        bool hut;
        float hunger, thirst, vivacity, tiredness;
        float countdown;
    };
    // 100 s of game time from full needs and a countdown of 5.
    const Case cases[] = {
        {"a child of 9.9 loses nothing", 9.9f, NONE_STATE, NONE_STATE, true, 7, 7, 7, 7, 5},
        {"exactly 10 loses nothing", 10.0f, NONE_STATE, NONE_STATE, true, 7, 7, 7, 7, 5},
        {"10.1 idle, hut built", 10.1f, NONE_STATE, NONE_STATE, true, 6.85f, 6.85f, 6.85f, 6.85f, -95},
        {"no hut yet: hunger and tiredness stay", 20, NONE_STATE, NONE_STATE, false, 7, 6.85f, 6.85f, 7, -95},
        {"working rates", 20, CHOP_STATE, NONE_STATE, true, 6.69f, 6.49f, 6.69f, 6.76f, -95},
        {"on the way to eat: hunger kept, no countdown", 20, CHOP_STATE, EAT_STATE, true, 7, 6.49f, 6.69f, 6.76f, 5},
        {"drinking at the river", 20, NONE_STATE, DRINK_FROM_RIVER, true, 6.85f, 7, 6.85f, 6.85f, 5},
        {"sleeping", 20, NONE_STATE, SLEEPING_STATE, true, 6.85f, 6.85f, 6.85f, 7, 5},
        {"in love", 20, NONE_STATE, INTERCOURSE_STATE, true, 6.85f, 6.85f, 7, 6.85f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StructNeeds needs;
        // Decay takes no age, so the caller has to apply the bound; it is strict, and a member of
        // exactly 10 is still spared.
        if (c.age > CHumanEntity::kChildAge) needs.Decay(100.0f, c.work, c.need, c.hut);
        EXPECT_NEAR(needs.hunger, c.hunger, 1e-4f);
        EXPECT_NEAR(needs.thirst, c.thirst, 1e-4f);
        EXPECT_NEAR(needs.vivacity, c.vivacity, 1e-4f);
        EXPECT_NEAR(needs.tiredness, c.tiredness, 1e-4f);
        EXPECT_NEAR(needs.needCountdown, c.countdown, 1e-3f);
    }
    // The member applies the bound to its age at the frame's start, and ages at every age.
    world->hutBuilt = true;
    float column = 2;
    // For the age of 10.0 the frame ends at 10.0015, past the bound, yet thirst stays at 7 because
    // the age is compared before it grows.
    for (float age : {9.9f, 10.0f, 10.1f}) {
        SCOPED_TRACE(age);
        CHumanEntity* h = Human(column, 2, true, age);
        column += 2;
        Frames(1, 1.0f);
        EXPECT_EQ(h->thirst < 7.0f, age > 10.0f);
        EXPECT_NEAR(h->age, age + 0.0015f, 1e-5f);
    }
}

TEST_F(NeedsTest, EatingServesFromTheStoreByTheWantedFood) {
    // One second takes 1.2 from the store, 10 to 8.8, whichever of the two foods it is. The wanted
    // one gives 0.2 hunger and the other only 0.1; 6.9 plus 0.2 would pass 7 and is capped there.
    // An empty store leaves the wish standing, ends the meal and shows the idea for the missing
    // food.
    struct Case {
        const char* what;
        float bananas, coco;
        float hunger;
        float hungerAfter;
        float bananasAfter, cocoAfter;
        int wantAfter;
        int activityAfter;
        bool alarm;
    };
    // One second of eating while wanting bananas.
    const Case cases[] = {
        {"the wanted food: 1.2 eaten, +0.2", 10, 10, 4, 4.2f, 8.8f, 10, WANT_EAT_BANAN, EAT_STATE, false},
        {"another food: half as fast, the wish stays", 0, 10, 4, 4.1f, 0, 8.8f, WANT_EAT_BANAN, EAT_STATE, false},
        {"full at 7: the wish cleared, standing up", 10, 0, 6.9f, 7.0f, 8.8f, 0, WANT_EAT_NONE, CURTSEY_UP, false},
        {"empty store, hungry", 0, 0, 3, 3, 0, 0, WANT_EAT_BANAN, CURTSEY_UP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Cargo.Banans = c.bananas;
        player->Cargo.Coco = c.coco;
        CHumanEntity* h = Serving(EAT_STATE);
        h->SetHunger(c.hunger);
        // Set by hand because a member without a wish draws one at random.
        h->wantEat = WANT_EAT_BANAN;
        // Keeps hunger from falling in the same frame, so the change measured is the meal's alone.
        world->hutBuilt = false;
        Frames(1, 1.0f);
        EXPECT_NEAR(h->hunger, c.hungerAfter, 1e-4f);
        EXPECT_NEAR(player->Cargo.Banans, c.bananasAfter, 1e-4f);
        EXPECT_NEAR(player->Cargo.Coco, c.cocoAfter, 1e-4f);
        EXPECT_EQ(h->wantEat, c.wantAfter);
        EXPECT_EQ(h->activity, c.activityAfter);
        if (c.alarm) {
            EXPECT_EQ(IdeaOf(h), "IdeasNoEatBanan");
        }
        world->RemoveHuman(h->id);
        Frames(1, 0.0f);
    }
}

TEST_F(NeedsTest, NothingIsServedWhileWalkingOrShowingAnotherActivity) {
    player->Cargo.Banans = 10;
    CHumanEntity* walking = Serving(EAT_STATE);
    walking->SetHunger(3);
    // Two path cells make it count as walking, and both are its own cell, so it has nowhere to go
    // while the meal is tested.
    walking->path.count = 2;
    walking->path.cells[0] = {5, 5};
    walking->path.cells[1] = {5, 5};
    CHumanEntity* bowing = Serving(EAT_STATE);
    bowing->SetHunger(3);
    // The eating order is still queued and begun, but the activity no longer matches it, which
    // alone must stop the meal.
    bowing->SetAnimation(CURTSEY_DOWN, HGEANIM_NOLOOP);
    Frames(1, 0.5f);
    EXPECT_FLOAT_EQ(walking->hunger, 3);
    EXPECT_FLOAT_EQ(bowing->hunger, 3);
}

TEST_F(NeedsTest, DrinkingAndSleepingRefill) {
    CHumanEntity* drinker = Serving(DRINK_FROM_RIVER);
    drinker->SetThirst(6.5f);
    CHumanEntity* outside = Serving(SLEEPING_STATE);
    // Same order and activity as the next member's; the hut flag is the one difference, and
    // without it sleep gives nothing.
    outside->SetTiredness(3);
    CHumanEntity* inside = Serving(SLEEPING_STATE);
    inside->SetTiredness(3);
    inside->SetInHut(true);
    Frames(1, 1.0f);
    EXPECT_NEAR(drinker->thirst, 6.9f, 1e-4f);
    EXPECT_FLOAT_EQ(outside->tiredness, 3) << "only inside a hut";
    EXPECT_NEAR(inside->tiredness, 3.04f, 1e-4f);
    Frames(1, 1.0f);
    // A second gives 0.4, so 6.9 would become 7.3; the cap holds it at 7 and the drinker stands
    // up.
    EXPECT_FLOAT_EQ(drinker->thirst, 7);
    EXPECT_EQ(drinker->activity, CURTSEY_UP);
}

TEST_F(NeedsTest, LoversFinishTogetherAndMarry) {
    CHumanEntity* man = Human(5, 5, true, 20);
    CHumanEntity* woman = Human(8, 5, false, 22);
    auto a = std::make_unique<SCommand>(0, INTERCOURSE_STATE, woman);
    auto b = std::make_unique<SCommand>(0, INTERCOURSE_STATE, man);
    man->GiveCommand(a);
    woman->GiveCommand(b);
    for (CHumanEntity* h : {man, woman}) {
        h->commands.front()->started = true;
        h->SetAnimation(INTERCOURSE_STATE, HGEANIM_LOOP);
    }
    man->SetVivacity(6.9f);
    woman->SetVivacity(5.0f);
    Frames(1, 1.0f);
    EXPECT_FLOAT_EQ(man->vivacity, 7) << "the faster one waits at 7";
    EXPECT_TRUE(man->HasCommand(INTERCOURSE_STATE));
    // The limit of 10 frames ends the loop if her need never fills, and the checks below then fail
    // instead of the test hanging.
    for (int n = 0; n < 10 && woman->vivacity < 7; ++n) Frames(1, 1.0f);
    EXPECT_FALSE(man->HasCommand(INTERCOURSE_STATE));
    EXPECT_FALSE(woman->HasCommand(INTERCOURSE_STATE));
    ASSERT_EQ(man->members.size(), 1u);
    EXPECT_EQ(man->members[0].role, WIFE);
    EXPECT_TRUE(man->HasCommand(IN_LOVE_STATE));
    ASSERT_NE(man->love, nullptr);
    ASSERT_NE(woman->love, nullptr);
    // The one reaching 7 last married: its effect shows, the other's is clear.
    EXPECT_FLOAT_EQ(woman->love->alpha, 1.0f);
    EXPECT_FLOAT_EQ(man->love->alpha, 0.0f);
}

TEST_F(NeedsTest, ASpouseWithoutChildGoesToTheSameHut) {
    Place(kHutId, 12, 3);
    CHumanEntity* man = Human(5, 5, true, 20);
    CHumanEntity* woman = Human(8, 5, false, 22);
    // Being married already changes what finishing leads to: each partner gets an order for the
    // hut in place of the wedding seen in the test before.
    man->Marry(woman, false);
    auto a = std::make_unique<SCommand>(0, INTERCOURSE_STATE, woman);
    auto b = std::make_unique<SCommand>(0, INTERCOURSE_STATE, man);
    man->GiveCommand(a);
    woman->GiveCommand(b);
    for (CHumanEntity* h : {man, woman}) {
        h->commands.front()->started = true;
        h->SetAnimation(INTERCOURSE_STATE, HGEANIM_LOOP);
        // Both start full, so the very next frame, however short, finds them finished.
        h->SetVivacity(7);
    }
    Frames(1, 0.01f);
    ASSERT_FALSE(man->commands.empty());
    ASSERT_FALSE(woman->commands.empty());
    EXPECT_EQ(man->commands.front()->state, SEX_STATE);
    EXPECT_EQ(woman->commands.front()->state, SEX_STATE);
    EXPECT_EQ(man->commands.front()->target, hgeVector(12, 3));
    EXPECT_EQ(woman->commands.front()->target, hgeVector(12, 3));
    EXPECT_EQ(man->commands.front()->partner, woman);
}

// Below 2 a need is urgent: with hunger and thirst both at 1 only eating is queued. From 2 up to,
// but not including, 5 the idle step can queue several: with hunger, thirst and tiredness at 4,
// eating, drinking and sleeping all go in, with sleep in front. On a play cell the idle step is
// left out and only an urgent need counts.
TEST_F(NeedsTest, TheNeedsCheckQueuesWhatIsLacking) {
    Place(kDepotId, 15, 3);
    Place(kWellId, 15, 8);
    Place(kHutId, 3, 10);
    Place(kKinderId, 2, 2);
    player->Cargo.Banans = 10;
    player->Cargo.SetWantEat(WANT_EAT_BANAN, true);
    struct Case {
        const char* what;
        float hunger, thirst, vivacity, tiredness;
        hgeVector cell;
        // The whole queue expected, front to back; a need order is followed by a walk, and three
        // of them share a single one.
        std::vector<int> front;
    };
    const std::vector<int> none;
    const Case cases[] = {
        {"all full: nothing", 7, 7, 7, 7, hgeVector(10, 10), none},
        {"hunger exactly 2 waits for the idle step", 2, 7, 7, 7, hgeVector(10, 10), {EAT_STATE, WALK_STATE}},
        {"hungry and thirsty below 2: only food", 1, 1, 7, 7, hgeVector(10, 10), {EAT_STATE, WALK_STATE}},
        {"thirst below 2: the well", 7, 1, 7, 7, hgeVector(10, 10), {DRINK_STATE, WALK_STATE}},
        {"three needs below 5: sleep first", 4, 4, 7, 4, hgeVector(10, 10),
         {SLEEPING_STATE, DRINK_STATE, EAT_STATE, WALK_STATE}},
        {"on a play cell below 5: nothing", 4, 4, 7, 4, hgeVector(1, 2), none},
        {"on a play cell below 2: it eats", 1, 4, 7, 4, hgeVector(1, 2), {EAT_STATE, WALK_STATE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* h = Human(c.cell.x, c.cell.y, true, 20);
        h->SetHunger(c.hunger);
        h->SetThirst(c.thirst);
        h->SetVivacity(c.vivacity);
        h->SetTiredness(c.tiredness);
        h->needCountdown = 0.0f;
        world->hutBuilt = false;
        Frames(1, 0.0f);
        EXPECT_EQ(Queue(h), c.front);
        // The check restarts its countdown even when it queued nothing.
        EXPECT_FLOAT_EQ(h->needCountdown, 5.0f);
        world->RemoveHuman(h->id);
        Frames(1, 0.0f);
    }
}

// The idle member's hunger step of the needs check, with the alarm heard on
// the null audio device and only bananas wished for.
class IdleHungerTest : public NeedsTest {
protected:
    void SetUp() override {
        NeedsTest::SetUp();
        ASSERT_TRUE(OpenNullAudio(*engine, folder));
        ASSERT_TRUE(LoadTinySound(*engine, folder, "Alarm"));
        // With bananas the one wish left on, the random draw has a single outcome and the ideas
        // expected below are fixed.
        for (auto& wish : player->Cargo.WantEat) wish.second = wish.first == WANT_EAT_BANAN;
        // Hunger stays where a case puts it.
        world->hutBuilt = false;
    }

    void TearDown() override {
        NeedsTest::TearDown();
        audio_test::UseEnvironment();
    }

    // Frames of the game's step for so many seconds of game time.
    static int FramesFor(float seconds) { return static_cast<int>(seconds / kStep); }

    // Runs the frames and counts those that started the alarm. Each alarm is
    // ended at once, so the next one starts the sound again.
    int AlarmFrames(int n) {
        int alarms = 0;
        CSoundTrack* alarm = engine->audio->GetSound("Alarm");
        for (int k = 0; k < n; ++k) {
            Frames(1, kStep);
            audio_test::StreamState s;
            // A stream that cannot be read counts as silent, so the frame adds nothing.
            if (!audio_test::Inspect(alarm->GetStream().get(), &s) || !s.playing) continue;
            ++alarms;
            audio_test::EndStream(alarm->GetStream().get());
            world->UpdateObjectSounds(0.0f);
        }
        return alarms;
    }

    // An adult at (5, 10) whose needs check runs in the next frame.
    int Hungry(float hunger) {
        CHumanEntity* h = Human(5, 10, true, 20);
        h->SetHunger(hunger);
        h->needCountdown = 0.0f;
        return h->id;
    }
};

TEST_F(IdleHungerTest, AnIdleMemberBelowFiveSetsOutToEatAndSaysWhenItsFoodIsOut) {
    const hgeVector depot(15, 3);
    // Hunger 4 is only a matter for an idle member, so one that is walking stays silent. Hunger 1
    // is urgent and raises the alarm even on the way, but with the store empty the walk goes on.
    // Missing food does not keep an idle member from the depot; a missing depot does.
    struct Case {
        const char* what;
        float hunger;
        float bananas, coco;
        bool depot, walking;
        bool eats;
        // IdeaOf gives (none) here for a member that shows no idea.
        const char* idea;
        bool alarm;
    };
    const Case cases[] = {
        {"its food in stock: to the depot", 4, 10, 0, true, false, true, "IdeasEatBanan", false},
        {"only another food: to the depot, saying so", 4, 0, 10, true, false, true, "IdeasNoEatBanan", true},
        {"an empty store: to the depot, saying so", 4, 0, 0, true, false, true, "IdeasNoEatBanan", true},
        {"starving at an empty store: to the depot, saying so", 1, 0, 0, true, false, true, "IdeasNoEatBanan",
         true},
        {"no depot: only saying so", 4, 0, 0, false, false, false, "IdeasNoEatBanan", true},
        {"hunger exactly 5: nothing", 5, 0, 0, true, false, false, "(none)", false},
        {"on its way elsewhere: no food sought", 4, 0, 0, true, true, false, "(none)", false},
        {"starving on its way, an empty store: it goes on, saying so", 1, 0, 0, true, true, false,
         "IdeasNoEatBanan", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->Cargo.Banans = c.bananas;
        player->Cargo.Coco = c.coco;
        if (c.depot) Place(kDepotId, depot.x, depot.y);
        const int id = Hungry(c.hunger);
        CHumanEntity* h = world->FindHumanById(id);
        if (c.walking) {
            // A starving member walks only once it knows what it wants.
            h->ChooseWantedFood();
            // Mode 1 makes this a player's order, which is weighed against needs; the distant
            // target keeps the member walking through the frame that is checked.
            auto walk = Order(1, WALK_STATE, hgeVector(1, 14));
            ASSERT_TRUE(h->GiveCommand(walk));
        }
        EXPECT_EQ(AlarmFrames(1), c.alarm ? 1 : 0);
        EXPECT_EQ(h->HasCommand(EAT_STATE), c.eats);
        if (c.eats && !h->commands.empty()) {
            EXPECT_EQ(h->commands.front()->state, EAT_STATE);
            EXPECT_EQ(h->commands.front()->target, depot);
        }
        EXPECT_EQ(h->HasCommand(WALK_STATE), c.walking || c.eats);
        EXPECT_EQ(IdeaOf(h), c.idea);
        world->RemoveHuman(id);
        if (c.depot) world->RemoveObjectAt(depot);
        Frames(1, 0.0f);
    }
}

TEST_F(IdleHungerTest, TheNoFoodAlarmComesOnceACheckNotEveryFrame) {
    player->Cargo.Banans = 0;
    const int id = Hungry(4);
    // Without a depot nothing is queued: the check says it again 5 s later.
    EXPECT_EQ(AlarmFrames(1), 1);
    EXPECT_EQ(AlarmFrames(FramesFor(4.9f)), 0);
    // 4.9 s and 0.2 s make 5.1, so the check due after 5 s falls in this second stretch.
    EXPECT_EQ(AlarmFrames(FramesFor(0.2f)), 1);
    // With one the eating order is queued, and no check runs on the way.
    Place(kDepotId, 15, 3);
    CHumanEntity* h = world->FindHumanById(id);
    h->needCountdown = 0.0f;
    EXPECT_EQ(AlarmFrames(1), 1);
    ASSERT_TRUE(h->HasCommand(EAT_STATE));
    EXPECT_EQ(AlarmFrames(1), 0);
    ASSERT_EQ(h->activity, WALK_STATE);
    // Due at once, were it not for the queued order.
    h->needCountdown = 0.0f;
    int alarms = 0;
    for (int walked = 0;; ++walked) {
        // The loop has no end condition of its own; a member that never arrives fails the test
        // after 60 s of game time.
        ASSERT_LT(walked, FramesFor(60.0f));
        // Added to the sum only after the activity is read, so an alarm raised in the arriving
        // frame is left out.
        const int heard = AlarmFrames(1);
        // At the depot the empty store is the eating order's to say.
        if (h->activity != WALK_STATE) break;
        alarms += heard;
    }
    EXPECT_EQ(alarms, 0);
}

TEST_F(NeedsTest, TheNeedsCheckWaitsForTheCountdownAHutOrALoveEffect) {
    CHumanEntity* waiting = Human(3, 3);
    CHumanEntity* inside = Human(5, 3);
    CHumanEntity* loving = Human(7, 3);
    // Thirst 1 is urgent, and without a well the river would be queued, so an empty queue proves
    // that no check ran.
    for (CHumanEntity* h : {waiting, inside, loving}) h->SetThirst(1);
    waiting->needCountdown = 1.0f;
    inside->needCountdown = 0.0f;
    inside->SetInHut(true);
    loving->needCountdown = 0.0f;
    loving->StartInLove(1.0f, nullptr);
    // Drops whatever the love effect queued, so that an order found afterwards could come only
    // from the check.
    loving->ClearCommands();
    Frames(1, 0.0f);
    EXPECT_TRUE(waiting->commands.empty());
    EXPECT_TRUE(inside->commands.empty());
    EXPECT_TRUE(loving->commands.empty());
}

TEST_F(NeedsTest, NeedOrdersFindTheirBuildingsOrAnswer) {
    CHumanEntity* h = Human(5, 5);
    EXPECT_FALSE(h->GoEat()) << "no depot: nothing";
    EXPECT_TRUE(h->commands.empty());
    // False here does not mean that nothing was queued, as the next check shows.
    EXPECT_FALSE(h->GoDrink()) << "no well: the river, reported as false";
    EXPECT_EQ(Queue(h), (std::vector<int>{DRINK_FROM_RIVER, WALK_STATE}));
    EXPECT_EQ(IdeaOf(h), "IdeasDrink");
    h->ClearCommands();
    EXPECT_FALSE(h->GoSleep()) << "no hut";
    EXPECT_EQ(h->GoSex(nullptr), nullptr);
    EXPECT_EQ(h->GoLove(), nullptr) << "nobody to love";
    EXPECT_EQ(IdeaOf(h), "IdeasQuestion");

    Place(kDepotId, 15, 3);
    Place(kWellId, 15, 8);
    CHutEntity* hut = dynamic_cast<CHutEntity*>(Place(kHutId, 3, 10));
    for (auto& wish : player->Cargo.WantEat) wish.second = wish.first == WANT_EAT_COCO;
    EXPECT_TRUE(h->GoEat());
    EXPECT_EQ(h->commands.front()->target, hgeVector(15, 3));
    EXPECT_EQ(IdeaOf(h), "IdeasEatCoco");
    EXPECT_FALSE(h->GoEat()) << "an eating order is queued";
    EXPECT_TRUE(h->GoDrink());
    // Each new need order goes to the front, ahead of the eating order queued before.
    EXPECT_EQ(h->commands.front()->target, hgeVector(15, 8));
    EXPECT_TRUE(h->GoSleep());
    EXPECT_EQ(h->commands.front()->target, hgeVector(3, 10));
    EXPECT_EQ(IdeaOf(h), "IdeasSleep");
    EXPECT_FALSE(h->GoSleep()) << "the first need order is sleeping";

    // An occupied hut given as the target: the nearest empty one instead.
    CHumanEntity* sleeper = Human(9, 9);
    sleeper->SetTiredness(1);
    auto sleep = Order(0, SLEEPING_STATE, hut->cell);
    sleeper->GiveCommand(sleep);
    // The hut lists the sleeper as occupant and the sleeper is flagged inside; no other hut was
    // placed, so there is no empty one to fall back on.
    hut->AddOccupant(sleeper);
    sleeper->SetInHut(true);
    CHumanEntity* other = Human(10, 10);
    const hgeVector at = hut->cell;
    EXPECT_FALSE(other->GoSleep(&at));

    // The one woman among the members, all the others being men, so the choice of partner is
    // certain.
    CHumanEntity* woman = Human(8, 8, false, 21);
    SCommand* love = other->GoLove();
    ASSERT_NE(love, nullptr);
    EXPECT_EQ(love->partner, woman) << "the one it may pair with";
    EXPECT_EQ(IdeaOf(other), "SmileIntercourse");
    EXPECT_EQ(woman->GoLove(), nullptr) << "sought: silently none";
    EXPECT_NE(IdeaOf(woman), "IdeasQuestion");
}

}  // namespace
