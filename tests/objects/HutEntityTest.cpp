// Huts and the shaman hut on a small island with members: the factory's
// classes and curtains, the hut-built flag, who may enter, sleep and love
// inside, waking, the birth at the end of love, the refusal to demolish an
// occupied hut and the members that leave a hut by another way.
#include "tribe/ExecutorTestSupport.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SFamilyMember.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "objects/CHutEntity.h"
#include "objects/CHutShamanEntity.h"
#include "platform/audio/AudioTest.h"
#include "support/NullAudioSounds.h"
#include "tribe/CLoveEntity.h"

using namespace tribe_test;

namespace {

// Description ids, not object types: SetUp ties each one to its type through Describe, and Place
// takes the id. They count up from 700, so kHutSite is 706.
enum { kHut1 = 700, kHut2, kHut3, kShaman, kShamanSite1, kShamanSite2, kHutSite };

// Fixture for a headless world with audio that plays nothing. Hut places a building, Enter puts a
// member straight inside without the walk, and Find and SoundName read back what the hut has
// started.
class HutTest : public ExecutorTest {
protected:
    void SetUp() override {
        ExecutorTest::SetUp();
        // Runs after the base set-up, which provides the engine and folder used here. A failed
        // ASSERT in SetUp makes the framework skip the test body, so no test runs without audio.
        ASSERT_TRUE(OpenNullAudio(*engine, folder));
        for (const char* name : {"Sleeping_Man", "Sleeping_Woman", "Kiss", "BirthBaby", "Question"})
            LoadTinySound(*engine, folder, name);
        world->player = player;
        Describe(kHut1, HUT_1, {"XG"});
        Describe(kHut2, HUT_2, {"XG"});
        Describe(kHut3, HUT_3, {"XG"});
        Describe(kShaman, HUT_SHAMAN, {"XG"});
        Describe(kShamanSite1, HUT_SHAMAN_BASIS_1, {"X"});
        Describe(kShamanSite2, HUT_SHAMAN_BASIS_2, {"X"});
        Describe(kHutSite, HUT_1_BASIS_2, {"X"});
    }

    // The base tears the world down first; only then is the audio environment switched back.
    void TearDown() override {
        ExecutorTest::TearDown();
        audio_test::UseEnvironment();
    }

    // Gives null when the id does not make a hut class, as with kHutSite. Callers use the result
    // unchecked, so pass only ids of huts or of the shaman hut and its stages.
    CHutEntity* Hut(int id = kHut1, float i = 10, float j = 5) { return dynamic_cast<CHutEntity*>(Place(id, i, j)); }

    // A member given the order and let into the hut as the executor does.
    CHumanEntity* Enter(CHutEntity* hut, int state, bool man = true, float age = 20) {
        // One cell left of the hut and two down: a hut at (10, 5) gets its member at (9, 7).
        CHumanEntity* h = Human(hut->cell.x - 1, hut->cell.y + 2, man, age);
        // Rested members would wake on the next frame.
        h->SetTiredness(1.0f);
        // The order must be queued before AddOccupant, because whether sleep or love begins
        // depends on the orders the occupants carry.
        auto order = Order(0, state, hut->cell);
        h->GiveCommand(order);
        hut->AddOccupant(h);
        h->SetInHut(true);
        h->commands.front()->started = true;
        return h;
    }

    // An empty string stands for no track, so a table row can expect silence with "".
    std::string SoundName(const CHutEntity* hut) const { return hut->soundTrack ? hut->soundTrack->GetName() : ""; }

    // Returns the first live entity of type T, or null. Both lists are searched because an entity
    // just added may still wait in pending until the manager's next step. Dead ones are skipped,
    // and an empty name matches any entity of the type.
    template <typename T>
    T* Find(const std::string& entityName = {}) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && (entityName.empty() || e->name == entityName))
                    return t;
        return nullptr;
    }
};

// Places each building in turn on the same cell and checks its class, its curtain and whether
// placing it set the world's flag. A finished hut sets the flag; a building stage does not.
TEST_F(HutTest, FactoryMakesHutClassesWithCurtainsAndSetsTheHutFlag) {
    struct Case {
        const char* what;
        int id;
        // True when the object is a CHutEntity of any kind. The shaman class derives from it, so
        // rows with shaman true have this true as well.
        bool hut;
        bool shaman;
        const char* curtain;
        hgeVector offset;
        bool flag;
    };
    const Case cases[] = {
        {"HUT_1 with its curtain", kHut1, true, false, "Hut_1Curtain", hgeVector(33, 37), true},
        {"HUT_2 without", kHut2, true, false, nullptr, hgeVector(), true},
        {"HUT_3 without", kHut3, true, false, nullptr, hgeVector(), true},
        {"shaman hut with its curtain", kShaman, true, true, "Hut_ShamanCurtain", hgeVector(22, -12), true},
        {"shaman stage: its class, no curtain, no flag", kShamanSite1, true, true, nullptr, hgeVector(), false},
        {"shaman second stage", kShamanSite2, true, true, nullptr, hgeVector(), false},
        {"hut stage stays plain", kHutSite, false, false, nullptr, hgeVector(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, since a true left by an earlier hut would make the rows that
        // expect no flag fail.
        world->hutBuilt = false;
        CObject* object = Place(c.id, 10, 5);
        ASSERT_NE(object, nullptr);
        auto* hut = dynamic_cast<CHutEntity*>(object);
        EXPECT_EQ(hut != nullptr, c.hut);
        EXPECT_EQ(dynamic_cast<CHutShamanEntity*>(object) != nullptr, c.shaman);
        EXPECT_EQ(world->hutBuilt, c.flag);
        if (hut) {
            EXPECT_EQ(hut->curtain != nullptr, c.curtain != nullptr);
            if (hut->curtain) {
                // The curtain's own x and y hold the plain offset, with the hut as parent: (33,
                // 37) for HUT_1, although the hut stands at cell (10, 5).
                EXPECT_EQ(hgeVector(hut->curtain->x, hut->curtain->y), c.offset);
                EXPECT_FLOAT_EQ(hut->curtain->order, 0.0001f);
                EXPECT_EQ(hut->curtain->parent, hut);
            }
        }
        // Frees the cell for the next row and shows that the flag records that a hut was once
        // built, not that one stands now.
        world->RemoveObjectAt(hgeVector(10, 5));
        EXPECT_EQ(world->hutBuilt, c.flag) << "demolishing keeps the flag";
    }
    // The last row leaves the flag false, so it is raised by hand; otherwise the check after Reset
    // would prove nothing.
    world->hutBuilt = true;
    world->Reset();
    EXPECT_FALSE(world->hutBuilt);
}

TEST_F(HutTest, MayEnterAnEmptyHutOrToTheSpouse) {
    CHutEntity* hut = Hut();
    CHumanEntity* man = Human(2, 2, true);
    CHumanEntity* wife = Human(3, 2, false);
    CHumanEntity* stranger = Human(4, 2, false);
    EXPECT_TRUE(hut->MayEnter(stranger));
    man->Marry(wife, false);
    // The stranger is put on the man's family list on purpose: being listed there is not enough,
    // the link has to be the marriage.
    man->AddMember(SFamilyMember(PARENT, stranger->id));
    hut->AddOccupant(man);
    man->SetInHut(true);
    EXPECT_TRUE(hut->MayEnter(wife));
    EXPECT_FALSE(hut->MayEnter(stranger)) << "a parent link does not let in";
}

// Covers what begins at the moment of entry, with no frame run. One sleeper starts the particle
// and the snoring track; a second member whose order is love starts the love; other pairs start
// nothing.
TEST_F(HutTest, EnteringStartsSleepOrLoveByTheOrdersQueued) {
    struct Case {
        const char* what;
        int first;
        bool firstMan;
        int second;  // NONE_STATE: nobody
        bool particle;
        bool love;
        const char* sound;
    };
    const Case cases[] = {
        {"a sleeping man", SLEEPING_STATE, true, NONE_STATE, true, false, "Sleeping_Man"},
        {"a sleeping woman", SLEEPING_STATE, false, NONE_STATE, true, false, "Sleeping_Woman"},
        {"a member without a sleep order", SEX_STATE, true, NONE_STATE, false, false, ""},
        {"a lover joins the first", SEX_STATE, true, SEX_STATE, false, true, "Kiss"},
        {"a second without a love order", SEX_STATE, true, SLEEPING_STATE, false, false, ""},
    };
    // Each row gets a hut of its own, three cells further on: 4, 7, 10, 13 and 16 in row 10.
    // Occupants of an earlier row therefore cannot affect a later one.
    float x = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHutEntity* hut = Hut(kHut2, x, 10);
        x += 3;
        CHumanEntity* a = Enter(hut, c.first, c.firstMan);
        // The second member has the opposite sex to the first. They are not married, so the love
        // row also shows that marriage is no condition for the love to start.
        if (c.second != NONE_STATE) Enter(hut, c.second, !c.firstMan);
        EXPECT_EQ(hut->sleepParticle != nullptr, c.particle);
        EXPECT_EQ(hut->love != nullptr, c.love);
        EXPECT_EQ(SoundName(hut), c.sound);
        EXPECT_EQ(hut->GetOccupants().size(), c.second != NONE_STATE ? 2u : 1u);
        EXPECT_EQ(hut->GetOccupants().front(), a);
        if (c.love) {
            EXPECT_EQ(hut->love->bursts.size(), 6u);
            EXPECT_FLOAT_EQ(hut->love->order, 0.001f);
        }
        if (c.particle) {
            EXPECT_FLOAT_EQ(hut->sleepParticle->order, 5.0f);
        }
    }
}

// The waking limit is 7: at 6.99 both stay in, at 7.0 they leave in the order they entered, one in
// each frame.
TEST_F(HutTest, ASleeperWakesAtFullTirednessOnePerFrame) {
    CHutEntity* hut = Hut();
    CHumanEntity* a = Enter(hut, SLEEPING_STATE);
    // A second sleeper only through the list: huts take one sleeper.
    CHumanEntity* b = Enter(hut, SLEEPING_STATE, false);
    a->SetTiredness(6.99f);
    b->SetTiredness(6.99f);
    Frames(2, kStep);
    EXPECT_TRUE(a->inHut);
    EXPECT_EQ(hut->GetOccupants().size(), 2u);
    a->SetTiredness(7.0f);
    b->SetTiredness(7.0f);
    // Needs keep still meanwhile: hunger and tiredness fall only with the flag.
    world->hutBuilt = false;
    // A step of zero seconds lets no need change, so the waking comes from the value just set and
    // not from time passing.
    Frames(1, 0.0f);
    EXPECT_FALSE(a->inHut);
    EXPECT_TRUE(b->inHut) << "one per frame";
    EXPECT_FALSE(a->HasCommand(SLEEPING_STATE));
    // The woman still sleeps inside, so the particle must outlive the first one's leaving.
    EXPECT_NE(hut->sleepParticle, nullptr);
    Frames(1, 0.0f);
    EXPECT_FALSE(b->inHut);
    EXPECT_TRUE(hut->occupants.empty());
    EXPECT_EQ(hut->sleepParticle, nullptr) << "the last one out ends the sleep";
    EXPECT_EQ(hut->soundTrack, nullptr);
}

// Runs a whole love from the second member's entry to the birth, then checks that both are out,
// the order is gone and the father's family list has the child.
TEST_F(HutTest, LoveEndsWithABirthAndBothOut) {
    CHutEntity* hut = Hut();
    CHumanEntity* man = Enter(hut, SEX_STATE, true);
    CHumanEntity* woman = Enter(hut, SEX_STATE, false);
    man->Marry(woman, false);
    const size_t before = world->humans.size();
    ASSERT_NE(hut->love, nullptr);
    int frames = 0;
    // The cap of 3000 frames is 100 s at 30 frames a second; a love that never ended would then
    // fail the duration check instead of hanging the test.
    while (hut->love && frames < 3000) {
        Frames(1, 1.0f / 30.0f);
        ++frames;
    }
    // Accepts 19 to 25 s, that is 570 to 750 frames.
    EXPECT_NEAR(frames / 30.0f, 22.0f, 3.0f) << "the love lasts about 22 s";
    EXPECT_FALSE(man->inHut);
    EXPECT_FALSE(woman->inHut);
    EXPECT_FALSE(man->HasCommand(SEX_STATE));
    EXPECT_TRUE(hut->occupants.empty());
    ASSERT_EQ(world->humans.size(), before + 1);
    // A newborn is appended to the world's list, so the last member is the baby once the count has
    // grown by one.
    CHumanEntity* baby = world->humans.back();
    EXPECT_LT(baby->age, 1.0f);
    bool linked = false;
    for (const SFamilyMember& link : man->members) linked = linked || (link.role == KINDER && link.id == baby->id);
    EXPECT_TRUE(linked);
}

// The second member's love order starts the love although the first came to sleep. Once the
// sleeper wakes, the love runs on with one member inside, and its end must free that member and
// log the missing birth once.
TEST_F(HutTest, LoveEndingWithOneMemberInsideReleasesItWithoutBirth) {
    CHutEntity* hut = Hut();
    CHumanEntity* sleeper = Enter(hut, SLEEPING_STATE, true);
    CHumanEntity* lover = Enter(hut, SEX_STATE, false);
    sleeper->SetTiredness(7.0f);
    Frames(1, 0.0f);
    ASSERT_FALSE(sleeper->inHut);
    const size_t before = world->humans.size();
    // Emptied here so that the count at the end covers only lines written while the love runs out.
    hge_test::ClearLog();
    // At most 750 frames, or 25 s, the upper edge of the duration accepted in the birth test.
    for (int n = 0; n < 30 * 25 && hut->love; ++n) Frames(1, 1.0f / 30.0f);
    EXPECT_EQ(hut->love, nullptr);
    EXPECT_FALSE(lover->inHut);
    EXPECT_EQ(world->humans.size(), before);
    EXPECT_EQ(LogLinesWith("no birth"), 1);
}

// AskDelete opens the question for an empty hut, but with someone inside it shows a message named
// "human" instead.
TEST_F(HutTest, AnOccupiedHutRefusesDemolitionWithAMessage) {
    CHutEntity* hut = Hut();
    hut->AskDelete();
    EXPECT_NE(Find<CQuestionScreen>(), nullptr) << "empty: the usual question";
    Enter(hut, SLEEPING_STATE);
    hut->AskDelete();
    auto* message = Find<CWinMiniGameScreen>("human");
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->layer, 43.0f);
    // The message's answer arrives through OnAnswer too. Even a yes under this name must leave the
    // hut standing.
    hut->OnAnswer("human", true);
    EXPECT_FALSE(hut->dead);
}

// The hut must cope with an occupant who left without the hut letting him out, and later with his
// removal from the world.
TEST_F(HutTest, AMemberPulledOutByAPartnersOrderLeavesTheHutAndMayDie) {
    CHutEntity* hut = Hut();
    CHumanEntity* man = Enter(hut, SEX_STATE, true);
    CHumanEntity* woman = Human(12, 9, false);
    auto order = std::make_unique<SCommand>(0, SEX_STATE, hut->cell);
    order->partner = man;
    woman->GiveCommand(order);
    // The partner link has to run both ways: her order names him, and his names her, so that a
    // change on her side can reach him.
    man->commands.front()->partner = woman;
    // The player sends the woman elsewhere: her partner comes out.
    auto walk = Order(1, WALK_STATE, hgeVector(2, 2));
    woman->GiveCommand(walk);
    // He is out as soon as she takes the new order, without a frame. The hut's own list is checked
    // only after the next one.
    EXPECT_FALSE(man->inHut);
    Frames(1, 0.0f);
    EXPECT_TRUE(hut->occupants.empty());
    EXPECT_FALSE(hut->HasOccupants());
    CHumanEntity* next = Human(3, 3);
    EXPECT_TRUE(hut->MayEnter(next));
    // Once he is deleted, a pointer left among the occupants would dangle; the frames and the
    // second MayEnter would then touch a dead member.
    world->RemoveHuman(man->id);
    Frames(2, kStep);
    EXPECT_TRUE(hut->MayEnter(next));
}

// Goes the whole way without the Enter helper: the member walks to the hut and the executor lets
// him in, which shows the state that Enter imitates.
TEST_F(HutTest, ExecutorLetsMembersIntoHuts) {
    CHutEntity* hut = Hut(kHut1, 10, 5);
    CHumanEntity* h = Human(3, 8);
    h->SetTiredness(1.0f);
    auto sleep = Order(0, SLEEPING_STATE, hut->cell);
    ASSERT_TRUE(h->GiveCommand(sleep));
    for (int n = 0; n < 3000 && !h->inHut; ++n) Frames(1, kStep);
    ASSERT_TRUE(h->inHut);
    EXPECT_EQ(hut->GetOccupants(), std::vector<CHumanEntity*>{h});
    EXPECT_FALSE(h->selected);
    EXPECT_TRUE(h->commands.front()->started);

    CHumanEntity* other = Human(4, 8, false);
    other->SetTiredness(1.0f);
    auto second = Order(0, SLEEPING_STATE, hut->cell);
    ASSERT_TRUE(other->GiveCommand(second));
    // Waits for the order to vanish, not for her to enter: a refusal drops the order and leaves
    // her outside.
    for (int n = 0; n < 3000 && other->HasCommand(SLEEPING_STATE); ++n) Frames(1, kStep);
    EXPECT_FALSE(other->HasCommand(SLEEPING_STATE)) << "a sleeper's hut takes nobody else to sleep";
    EXPECT_FALSE(other->inHut);
}

TEST_F(HutTest, AMemberLoadedInsideWhoseHutRefusesComesOut) {
    CHutEntity* hut = Hut(kHut1, 10, 5);
    Enter(hut, SLEEPING_STATE, true);
    // As the reader makes it: inside, with a fresh sleeping order at the hut.
    CHumanEntity* h = Human(10, 7, false, 20);
    h->SetTiredness(1.0f);
    // Only the member's flag is set; AddOccupant is not called, so the hut does not know her. The
    // executor must settle this mismatch by dropping the order and bringing her out, here within
    // 50 steps.
    h->SetInHut(true);
    auto sleep = Order(0, SLEEPING_STATE, hut->cell);
    h->GiveCommand(sleep);
    for (int n = 0; n < 50 && h->HasCommand(SLEEPING_STATE); ++n) Frames(1, kStep);
    EXPECT_FALSE(h->HasCommand(SLEEPING_STATE));
    EXPECT_FALSE(h->inHut);
}

}  // namespace
