/*
 * Exercises the tribe side of a world: adding, removing, finding and counting members, picking
 * free names and random looks, and turning a set of people into a new game's tribe. Members are
 * made through the world, and the tests then read its answers and the members' own fields. Name
 * and dress catalogues sit in the shared game data, which a test fills before the call that draws
 * from it and the fixture empties afterwards. Where the outcome is random, the call is repeated
 * and its bounds are checked.
 */
#include "tribe/MemberTestSupport.h"

#include "app/CGameData.h"
#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "support/ClearCatalogues.h"

#include <set>

using namespace tribe_test;

namespace {

class TerrainMembersTest : public MemberTest {
protected:
    // Takes out what a test put into the shared game data before the base class tears down; a
    // leftover name or dress could otherwise turn up in another test's random pick.
    void TearDown() override {
        CGameData* data = GetGameData();
        ClearCatalogues(*data);
        data->ClearProfiles();
        data->menNames.clear();
        data->womenNames.clear();
        MemberTest::TearDown();
    }

    // Adds a person of 20 in column i of row 1 under the next id. The voice is a request: the
    // world may replace it, so tests read music.package to see what was given.
    CHumanEntity* WithVoice(bool man, int voice, float i) {
        return world->AddHuman(hgeVector(i, 1), world->NextHumanId(), 20, false, Look(man), "V", voice);
    }
};

TEST_F(TerrainMembersTest, AVoiceSetIsKeptOrChosenAmongThoseOfTheSameSexNotInUse) {
    EXPECT_EQ(WithVoice(true, 3, 1)->music.package, 3);
    EXPECT_EQ(WithVoice(false, 5, 2)->music.package, 5);
    // With the 3 above, men now hold sets 1 to 4. The woman's 5 does not count against them, so 5
    // is the one set left for a new man.
    for (int v : {1, 2, 4}) WithVoice(true, v, 2.0f + v);
    for (int none : {-1, 0, 6}) {
        SCOPED_TRACE(none);
        CHumanEntity* sixth = WithVoice(true, none, 9);
        EXPECT_EQ(sixth->music.package, 5);
        EXPECT_EQ(sixth->music.inName, "Man_5_in");
        // Frees set 5 again, so that the next value meets the same situation.
        world->RemoveHuman(sixth->GetId());
    }
    // Now each of the men's five sets is in use, and a further man has to share one. The draw then
    // covers the whole range and must not settle on a single set.
    WithVoice(true, 5, 9);
    std::set<int> seen;
    for (int k = 0; k < 40; ++k) {
        CHumanEntity* extra = WithVoice(true, -1, 10);
        EXPECT_GE(extra->music.package, 1);
        EXPECT_LE(extra->music.package, 5);
        seen.insert(extra->music.package);
        world->RemoveHuman(extra->GetId());
    }
    EXPECT_GT(seen.size(), 1u);
    // Women choose among the women's sets only.
    for (int k = 0; k < 10; ++k) {
        CHumanEntity* woman = WithVoice(false, -1, 11);
        EXPECT_NE(woman->music.package, 5);
        world->RemoveHuman(woman->GetId());
    }
}

TEST_F(TerrainMembersTest, MemberSearchesAndCounts) {
    EXPECT_EQ(world->NextHumanId(), 1);
    CHumanEntity* a = Human(1, 1, true, 20, false, 3);
    CHumanEntity* b = Human(3, 1, false, 5, false, 7);
    a->SetName("Ugo");
    b->SetName("uGO");
    // The next id is one above the highest, 7 + 1, and the gaps below it are not filled.
    EXPECT_EQ(world->NextHumanId(), 8);
    // Case is ignored, but the whole name must match: "Ug" finds nobody.
    EXPECT_EQ(world->CountHumansNamed("UGO"), 2);
    EXPECT_EQ(world->CountHumansNamed("Ug"), 0);
    EXPECT_EQ(world->FindHumanById(7), b);
    EXPECT_EQ(world->FindHumanById(5), nullptr);
    EXPECT_EQ(world->CountHumansOfSex(true), 1);
    EXPECT_EQ(world->CountSmallChildren(), 1);
    EXPECT_EQ(world->FindShaman(), nullptr);
    b->SetShaman(true);
    EXPECT_EQ(world->FindShaman(), b);
    // Nobody is selected yet, so the member added first is returned.
    EXPECT_EQ(world->FindUnselectedHuman(), a);
    a->SetSelected(true);
    EXPECT_EQ(world->FindSelectedHuman(), a);
    EXPECT_EQ(world->FindUnselectedHuman(), b);

    // An unknown id is ignored.
    world->RemoveHuman(99);
    EXPECT_EQ(world->humans.size(), 2u);
    world->RemoveHuman(3);
    EXPECT_EQ(world->humans.size(), 1u);
    // Removal takes the member off the list at once but just marks it dead, so the pointer can
    // still be read here.
    EXPECT_TRUE(a->dead);
}

TEST_F(TerrainMembersTest, FreeNamesCompareExactly) {
    GetGameData()->menNames = {"Ugo", "Tam"};
    // Unlike CountHumansNamed, the free-name search heeds case: "ugo" leaves "Ugo" free, while
    // "Tam" is taken.
    Human(1, 1)->SetName("ugo");
    Human(3, 1)->SetName("Tam");
    for (int k = 0; k < 5; ++k) EXPECT_EQ(world->RandomFreeName(true), "Ugo");
    Human(5, 1)->SetName("Ugo");
    EXPECT_EQ(world->RandomFreeName(true), "NoName");
    // The women's list is empty, which gives the same fallback as a list whose names are all in
    // use.
    EXPECT_EQ(world->RandomFreeName(false), "NoName");
}

TEST_F(TerrainMembersTest, RandomLooksKeepTheSexAndComeFromTheCatalogues) {
    CGameData* data = GetGameData();
    // One entry in each men's catalogue leaves the draw a single outcome, so exact values can be
    // expected; the face still varies.
    data->menDress.push_back(new SDressItem);
    data->menDress.back()->type = 2;
    data->menHair.push_back(new SDressItem);
    data->menHair.back()->correct = "bone";
    data->menBodyColours = {0xFF112233};
    for (int k = 0; k < 20; ++k) {
        SAppearance look = Look(true);
        EXPECT_TRUE(world->RandomizeAppearance(look));
        EXPECT_TRUE(look.sex);
        EXPECT_EQ(look.dress.type, 2);
        EXPECT_EQ(look.hair.correct, "bone");
        EXPECT_EQ(look.ColorBody, 0xFF112233u);
        EXPECT_GE(look.face, 0);
        EXPECT_LE(look.face, 6);
        SAppearance woman = Look(false);
        world->RandomizeAppearance(woman);
        EXPECT_FALSE(woman.sex);
        EXPECT_LE(woman.face, 11);
    }
}

TEST_F(TerrainMembersTest, ANewGameMakesTheShamanAndMarriesTheLastCouple) {
    CGameData* data = GetGameData();
    data->menNames = {"Aro", "Bek", "Cil"};
    data->womenNames = {"Dia", "Eli", "Fen"};
    // The profile's look is a woman's, which decides who becomes the shaman below.
    SAppearance look = Look(false, "flower", 2, 1);
    ASSERT_TRUE(data->CreateProfile("Player", look));
    ASSERT_TRUE(data->SelectProfile("Player"));
    world->player = data->GetCurrentPlayer();

    CHumanEntity* man1 = Human(1, 1, true);
    CHumanEntity* woman1 = Human(3, 1, false);
    CHumanEntity* man2 = Human(5, 1, true);
    CHumanEntity* woman2 = Human(7, 1, false);
    // Hunger, a child link, a shaman of the wrong sex and a running command are leftovers that the
    // new game must clear.
    man1->SetHunger(1);
    man1->AddMember({KINDER, 4});
    man2->SetShaman(true);
    auto order = Order(1, CHOP_STATE);
    ASSERT_TRUE(woman2->GiveCommand(order));
    world->SetupNewGame();

    // The first woman takes the role along with the player's name and hair.
    EXPECT_TRUE(woman1->IsShaman());
    EXPECT_FALSE(man2->IsShaman());
    EXPECT_EQ(woman1->name, "Player");
    EXPECT_EQ(woman1->appearance.hair.correct, "flower");
    EXPECT_NE(woman1->accessory, nullptr);
    EXPECT_EQ(man1->hunger, 7.0f);
    EXPECT_TRUE(woman2->commands.empty());
    // No catalogue name begins with H, so a name that does was not drawn from the lists.
    for (CHumanEntity* h : {man1, man2, woman2}) EXPECT_NE(h->name.compare(0, 1, "H"), 0);
    EXPECT_NE(man1->name, man2->name);
    EXPECT_TRUE(man1->members.empty());
    // The last man and the last woman are linked both ways, and man1's old child link is gone.
    ASSERT_EQ(man2->members.size(), 1u);
    EXPECT_EQ(man2->members[0].id, woman2->GetId());
    EXPECT_EQ(man2->members[0].role, WIFE);
    ASSERT_EQ(woman2->members.size(), 1u);
    EXPECT_EQ(woman2->members[0].role, HUSBAND);
    for (CHumanEntity* h : world->humans) {
        EXPECT_GE(h->endYear, 43.0f);
        EXPECT_LE(h->endYear, 50.0f);
    }
    const SPlayerProfile* p = data->GetCurrentPlayer();
    EXPECT_EQ(p->Cargo.Wood, 65);
    EXPECT_EQ(p->Cargo.Stones, 65);
    EXPECT_EQ(p->Cargo.Skines, 12);
    EXPECT_EQ(p->experience, 50);
}

}  // namespace
