// Pictures of the living tribe in the real window, for a person to look at:
// <build>/screens/needs_<state>.png. A new game as in the end-to-end test;
// the camp, the kindergarten with a swing and a child are put on the island
// through the world's own calls, the shaman's hut is finished at once, and
// the debug keys bring hunger, sleep and a death.
#include "RealWindowTest.h"

#include "hud/CDeadHumanScreen.h"
#include "objects/CCampEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "objects/CSwingEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/CLoveEntity.h"

namespace {

using namespace island_session;

class NeedsShotsTest : public island_shots::RealWindowTest {
protected:
    std::string Prefix() const override { return "needs"; }

    // The game runs on for that many seconds of the clock. Waits count the
    // clock, not frames: a loaded machine draws few, long frames.
    void Wait(float seconds) {
        RunUntil([] { return false; }, seconds);
        ASSERT_FALSE(stepRefused) << ScreensNow();
    }

    void ViewCell(const hgeVector& cell) {
        World()->CenterViewOn(cell * 20.0f);
        Wait(0.3f);
    }

    // Selected by a click on a free point of its body; null when there is none.
    CHumanEntity* Select(CHumanEntity* member) { return TryClickOnBody(member) ? member : nullptr; }
};

TEST_F(NeedsShotsTest, TheLivingTribe) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    CTerrainEntity* world = World();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Only what the shaman's hut takes: more would win the wood and stone
    // tasks at once, and the chain would soon close the island for a game.
    player->Cargo.AddWood(20);
    player->Cargo.AddStones(15);
    player->Cargo.AddSkins(4);
    player->Cargo.AddGrass(4);

    // The shaman fern in bloom, by the tribe.
    Wait(2.0f);
    Shoot("fern");

    // The camp on its site, lit: the fire and a tuft per grass.
    world->RemoveObjectAt(hgeVector(80, 52));
    auto* camp = dynamic_cast<CCampEntity*>(world->CreateObject(CAMP, hgeVector(80, 52), false));
    ASSERT_NE(camp, nullptr);
    camp->StartFire();
    ViewCell(hgeVector(78, 50));
    Wait(1.0f);
    Shoot("camp");

    // The kindergarten on its site with a swing and two children.
    world->RemoveObjectAt(hgeVector(40, 66));
    ASSERT_NE(world->CreateObject(KINDER_GARTEN, hgeVector(40, 66), false), nullptr);
    ASSERT_NE(world->kinderGarten, nullptr);
    const std::vector<hgeVector>& play = world->kinderGarten->playCells;
    ASSERT_GT(play.size(), 20u);
    CSwingEntity* swing = nullptr;
    for (const hgeVector& c : play) {
        bool fits = true;
        for (int dj = 0; dj <= 1 && fits; ++dj)
            for (int di = -1; di <= 1 && fits; ++di)
                fits = world->kinderGarten->IsPlayCell(c + hgeVector(float(di), float(dj))) &&
                       world->IsCellFree(int(c.x) + di, int(c.y) + dj);
        if (fits && c.x > play.front().x + 8) {
            swing = dynamic_cast<CSwingEntity*>(world->CreateObject(SWING, c, false));
            break;
        }
    }
    ASSERT_NE(swing, nullptr);
    SAppearance look;
    look.sex = true;
    world->RandomizeAppearance(look);
    CHumanEntity* rider = world->AddHuman(play[play.size() / 2], world->NextHumanId(), 6, false, look, "Kip", -1);
    look.sex = false;
    world->RandomizeAppearance(look);
    world->AddHuman(play[play.size() / 3], world->NextHumanId(), 5, false, look, "Lia", -1);
    ASSERT_TRUE(swing->StartSwinging(rider->GetId()));
    rider->SetInHut(true);
    ViewCell(swing->GetCell());
    Wait(1.0f);
    Shoot("kindergarten_swing");

    // The shaman's hut finished: the love follows.
    ViewCell(hgeVector(72, 54));
    CObject* site = world->GetObjectAt(70, 52);
    ASSERT_NE(site, nullptr);
    std::string missing;
    CObject* hut = nullptr;
    for (int n = 0; n < 1000 && !hut; ++n) hut = site->BuildStep(1.0f, missing);
    ASSERT_NE(hut, nullptr) << missing;
    ASSERT_NO_FATAL_FAILURE(ConfirmTaskWindows(8.0f));
    // One of the two who were single at the start, married, under the
    // couple's visible hearts.
    auto marriedInLove = [&]() -> CHumanEntity* {
        for (CHumanEntity* h : world->humans)
            if ((h->GetId() == 1 || h->GetId() == 2) && h->love && !h->members.empty() &&
                h->love->GetAbsoluteAlpha() > 0.5f)
                return h;
        return nullptr;
    };
    auto* shamanHut = dynamic_cast<CHutEntity*>(hut);
    bool marriage = false;
    bool hearts = false;
    RunUntil(
        [&] {
            ConfirmTaskWindow();
            if (!marriage && marriedInLove()) {
                ViewCell(marriedInLove()->GetCell());
                // Two of the four hearts in flight.
                Wait(1.5f);
                Shoot("marriage");
                marriage = true;
            }
            if (!hearts && shamanHut && shamanHut->love) {
                ViewCell(shamanHut->GetCell());
                // Two of the six hearts in flight.
                Wait(2.5f);
                Shoot("hut_hearts");
                hearts = true;
            }
            return marriage && hearts;
        },
        300.0f);
    EXPECT_TRUE(marriage);
    EXPECT_TRUE(hearts);

    // F7 until hungry: off to the food depot with the wish for a food in
    // stock (with none, the bubble says there is nothing to eat).
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    player->Cargo.AddBananas(20);
    player->Cargo.AddCoco(20);
    // Not one the love holds: a member in love skips its needs, and one on
    // its way into a hut leaves the selection when it enters.
    auto free = [](const CHumanEntity* h) {
        return !h->inHut && !h->love && h->GetAge() > 16 && !h->IsShaman() && !h->HasCommand(SEX_STATE);
    };
    CHumanEntity* hungry = nullptr;
    RunUntil(
        [&] {
            // A task window over the island holds it still, debug keys too.
            ConfirmTaskWindow();
            if (!NoTaskWindow()) return false;
            for (CHumanEntity* h : std::vector<CHumanEntity*>(world->humans.begin(), world->humans.end()))
                if (!hungry && free(h)) hungry = Select(h);
            return hungry != nullptr;
        },
        60.0f);
    ASSERT_NE(hungry, nullptr) << "a grown member to be sent to eat";
    // After the hut the grown ones seek love first: that is put aside, or a
    // queued love order holds back the other needs.
    hungry->SetVivacity(StructNeeds::kFull);
    hungry->ClearCommands();
    for (int n = 0; n < 10 && hungry->hunger >= 2.0f; ++n) Press(HGEK_F7);
    ASSERT_LT(hungry->hunger, 2.0f) << "selected " << hungry->selected;
    const bool wish = RunUntil(
        [&] {
            ConfirmTaskWindow();
            return hungry->GetNeedCommand() == EAT_STATE && hungry->idea && hungry->idea->key.rfind("IdeasEat", 0) == 0;
        },
        12.0f);
    EXPECT_TRUE(wish) << "need " << hungry->GetNeedCommand() << " idea " << (hungry->idea ? hungry->idea->key : "none")
                      << " love " << (hungry->love != nullptr) << " countdown " << hungry->needCountdown;
    ViewCell(hungry->GetCell());
    Shoot("hungry");

    // F8 until tired: into a free hut, "Z"s rising.
    CHumanEntity* sleeper = nullptr;
    RunUntil(
        [&] {
            ConfirmTaskWindow();
            if (!NoTaskWindow()) return false;
            for (CHumanEntity* h : std::vector<CHumanEntity*>(world->humans.begin(), world->humans.end()))
                if (!sleeper && free(h) && h != hungry) sleeper = Select(h);
            return sleeper != nullptr;
        },
        60.0f);
    ASSERT_NE(sleeper, nullptr) << "a grown member to be sent to sleep";
    sleeper->SetVivacity(StructNeeds::kFull);
    sleeper->ClearCommands();
    for (int n = 0; n < 10 && sleeper->tiredness >= 2.0f; ++n) Press(HGEK_F8);
    ASSERT_LT(sleeper->tiredness, 2.0f);
    CHutEntity* bed = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            ConfirmTaskWindow();
            for (CObject* o : world->objects)
                if (auto* h = dynamic_cast<CHutEntity*>(o); h && h->sleepParticle) bed = h;
            return bed != nullptr;
        },
        60.0f));
    ViewCell(bed->GetCell());
    // A few "Z"s risen, one a second.
    Wait(3.0f);
    Shoot("sleeping");

    // F6 until past the end year: the angel and the notice.
    CHumanEntity* old = nullptr;
    for (CHumanEntity* h : world->humans)
        if (!h->inHut && h->GetAge() > 16 && !h->HasNeedCommand()) old = h;
    ASSERT_NE(old, nullptr);
    ASSERT_NE(Select(old), nullptr);
    for (int n = 0; n < 20 && old->GetAge() < old->endYear; ++n) Press(HGEK_F6);
    // The death comes when due, within a frame or two.
    ASSERT_TRUE(RunUntil([&] { return Find<CDeadHumanScreen>() != nullptr; }, 1.0f));
    // The notice in, the angel risen a little.
    Wait(1.5f);
    Shoot("death");
}

}  // namespace
