// The animals game: the shuffled start, the press rules, the swaps, the
// glow of a track at home, the win and its launch from the play root.
#include "minigames/kit/KitTestSupport.h"

#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/animals/AnimalsLauncher.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/animals/CAnimalsScreen.h"
#include "minigames/animals/CBttnFoot.h"
#include "minigames/kit/CSkipButtonEntity.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "platform/os/StdRandom.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

#include <vector>

namespace animals_test {
namespace {

using namespace OrbinFramework;

// Opens the animals screen with a placeholder picture for each sprite and a profile whose intro is
// already seen. Most tests set a known order with Arrange and press tracks by name, so neither the
// shuffle nor the mouse decides their result.
class AnimalsTest : public kit_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        engine->audio->LoadSound("Turn", folder.File("tiny.wav"), 1.0f);
        // The profile must exist before Progress() is called, since that reads the current player.
        // Clearing hint keeps the intro from opening over the game, and the two fixed seeds make
        // each run repeat the same shuffle.
        AddProfiles({"ann"}, "ann");
        Progress()->hint = false;
        StdSrand(3);
        engine->hge->Random_Seed(3);
    }
    void TearDown() override {
        ClearMiniGameLaunchers();
        KitTest::TearDown();
    }
    std::string ExtraResources() const override {
        std::string script = "Sprite \"BgAnimals\" { texture = \"hint\" rect = 0, 0, 64, 64 hotspot = 32,32 }\n"
                             "Sprite \"TwigMenu\" { texture = \"hint\" rect = 0, 0, 16, 16 hotspot = 8,16 }\n";
        // Each of the six tracks needs a normal sprite and a light one under the same number. The
        // hotspot 30,30 is the middle of the 60 px square, so a track's position is its centre.
        for (int n = 1; n <= 6; ++n)
            for (const char* kind : {"AnimalsBttnFoot_", "AnimalsBttnFootLight_"})
                script += std::string("Sprite \"") + kind + std::to_string(n) +
                          "\" { texture = \"hint\" rect = 0, 0, 60, 60 hotspot = 30,30 }\n";
        return script;
    }
    static SLevelProgress* Progress() {
        return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_ANIMALS);
    }
    CAnimalsScreen* Open() {
        auto* screen = Add(new CAnimalsScreen, 47);
        Frames(3);
        return screen;
    }
    void Seconds(float s, float step = 0.05f) {
        // Adding 0.5 rounds the number of steps, as 0.45 / 0.05 may come out just under 9 in
        // floating point and would be cut to 8. The mouse is kept at -100, -100, away from the
        // tracks.
        for (int i = 0; i < static_cast<int>(s / step + 0.5f); ++i) Frame(-100, -100, {}, 0, step);
    }
    // Puts track i at place order[i], standing still.
    static void Arrange(CAnimalsScreen& screen, const std::vector<int>& order) {
        for (size_t i = 0; i < order.size(); ++i) {
            // Place and position are separate state and both have to be set: the rules compare
            // places, while the position is where the track is drawn. The order {1, 0, 3, 2, 5, 4}
            // leaves no track at home and is three neighbour swaps from solved.
            screen.buttons[i]->SetPlace(order[i]);
            screen.buttons[i]->SetPosition(kAnimalPlaceX[order[i]], kAnimalPlaceY);
        }
    }
    void Press(CAnimalsScreen& screen, int track) { screen.OnButtonPressed(screen.buttons[track]->name); }
};

TEST_F(AnimalsTest, TheStartNeverHasATrackAtHomeAndStandsOnThePlaces) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        StdSrand(seed);
        CAnimalsScreen* screen = Open();
        ASSERT_EQ(screen->buttons.size(), 6u);
        std::vector<bool> taken(6, false);
        for (int i = 0; i < 6; ++i) {
            const CBttnFoot* b = screen->buttons[i];
            EXPECT_EQ(b->home, i);
            EXPECT_NE(b->place, i);
            // Six tracks that together fill six places cannot share one, so checking that each
            // place is taken proves the start is a full permutation.
            taken[b->place] = true;
            EXPECT_EQ(b->x, kAnimalPlaceX[b->place]);
            EXPECT_EQ(b->name, "AnimalsBttnFoot_" + std::to_string(i + 1));
        }
        for (bool t : taken) EXPECT_TRUE(t);
        EXPECT_EQ(screen->twigs.size(), 11u);
        screen->Kill();
        Frames(2);
    }
    // One seed worked by hand: StdRand's draws shuffle 0..5 to this order.
    StdSrand(1);
    std::vector<int> p = {0, 1, 2, 3, 4, 5};
    bool home = true;
    while (home) {
        // Each k from 1 to 5 swaps p[k] with an earlier or equal index; a draw of 7 at k = 2 gives
        // 7 % 3 = 1 and swaps p[2] with p[1]. If a track ends up at home, the whole pass runs
        // again on the order reached so far, not on 0..5.
        for (int k = 1; k < 6; ++k) std::swap(p[k], p[(StdRand() & 0x7FFF) % (k + 1)]);
        home = false;
        for (int i = 0; i < 6; ++i) home = home || p[i] == i;
    }
    // The loop above used up draws, so the seed is set again to let the screen see the same
    // sequence. An extra StdRand call before the screen's shuffle would make the two orders
    // differ.
    StdSrand(1);
    CAnimalsScreen* screen = Open();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(screen->buttons[i]->place, p[i]) << i;
}

TEST_F(AnimalsTest, PressesSelectDeselectSwapNeighboursOrMoveTheSelection) {
    const struct {
        const char* what;
        std::vector<int> presses;  // tracks, in order
        int selected;              // the selected track afterwards, -1 none
        bool swapped;              // tracks 0 and 1 exchanged places
    } cases[] = {
        {"select", {0}, 0, false},
        {"the same again", {0, 0}, -1, false},
        {"a neighbour swaps", {0, 1}, -1, true},
        {"two places away moves the selection", {0, 2}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CAnimalsScreen* screen = Open();
        // The rules look at places, not track numbers: tracks 0 and 1 stand at places 1 and 0 and
        // are neighbours, while track 2 at place 3 is two away from track 0.
        Arrange(*screen, {1, 0, 3, 2, 5, 4});
        for (int t : c.presses) Press(*screen, t);
        CBttnFoot* selected = screen->FindSelected();
        EXPECT_EQ(selected ? static_cast<int>(std::find(screen->buttons.begin(), screen->buttons.end(), selected) -
                                              screen->buttons.begin())
                           : -1,
                  c.selected);
        // Track 0 starts at place 1, so it stands at place 0 only if the swap took place.
        EXPECT_EQ(screen->buttons[0]->place == 0, c.swapped);
        EXPECT_EQ(Played("Turn"), c.swapped ? 1 : 0);
        screen->Kill();
        Frames(2);
    }
}

TEST_F(AnimalsTest, AMovingTrackIsNeverSelectedButANeighbourSwapsWithItFromWhereItIs) {
    CAnimalsScreen* screen = Open();
    Arrange(*screen, {1, 0, 3, 2, 5, 4});
    Press(*screen, 2);
    Press(*screen, 3);  // 2 and 3 swap and move
    // A quarter of a second catches the tracks halfway. Their place numbers have already changed,
    // track 2 to place 2 and track 3 to place 3, though they are still drawn in between.
    Seconds(0.25f);
    ASSERT_TRUE(screen->buttons[3]->IsMoving());
    Press(*screen, 3);  // moving, nothing selected: nothing
    EXPECT_EQ(screen->FindSelected(), nullptr);
    Press(*screen, 0);  // place 1
    Press(*screen, 2);  // moving, now at place 2, not next to place 1? it is: swap from its in-between point
    // Read before another frame runs, so this is still the point where track 2 was caught, and the
    // point track 0 is sent to.
    const float between = screen->buttons[2]->x;
    EXPECT_GT(between, kAnimalPlaceX[2]);
    EXPECT_LT(between, kAnimalPlaceX[3]);
    EXPECT_EQ(screen->buttons[0]->place, 2);
    EXPECT_EQ(screen->buttons[2]->place, 1);
    Seconds(0.6f);
    // Track 0 now has place 2 but rests beside that place's x, so a place number does not
    // guarantee the drawn position.
    EXPECT_NEAR(screen->buttons[0]->x, between, 0.5f) << "the selected track went to the in-between point";
    EXPECT_EQ(screen->buttons[2]->x, kAnimalPlaceX[1]);
    // A moving track that is no neighbour: everything deselected, nothing selected.
    Press(*screen, 4);  // place 5
    Press(*screen, 5);  // place 4: swap, both move
    // Track 1 still stands at place 0 and gets selected. Track 4 is moving at place 4, too far for
    // a swap, and a moving track cannot take over the selection, so the press leaves none.
    Press(*screen, 1);  // place 0
    Press(*screen, 4);  // moving, place 4: not next to place 0
    EXPECT_EQ(screen->FindSelected(), nullptr);
}

TEST_F(AnimalsTest, ATrackAtHomeGlowsAndThreeSwapsWinThreeSecondsAfterTheyStop) {
    CAnimalsScreen* screen = Open();
    Arrange(*screen, {1, 0, 3, 2, 5, 4});
    Frames(1);
    for (CBttnFoot* b : screen->buttons) EXPECT_FALSE(b->light->visible);
    Press(*screen, 0);
    Press(*screen, 1);
    EXPECT_FALSE(screen->buttons[0]->light->visible) << "not while moving";
    Seconds(0.6f);
    EXPECT_TRUE(screen->buttons[0]->light->visible);
    EXPECT_TRUE(screen->buttons[1]->light->visible);
    // A swap clears the selection, so the next pair can be pressed at once while the first is
    // still moving. The game counts as solved only when the last track has stopped.
    Press(*screen, 2);
    Press(*screen, 3);
    Press(*screen, 4);
    Press(*screen, 5);
    Seconds(0.45f);
    EXPECT_EQ(screen->levelCompleteTimer, nullptr);
    Seconds(0.2f);  // the moves start at the next frame
    ASSERT_NE(screen->levelCompleteTimer, nullptr);
    EXPECT_FALSE(Active(screen->skipButton));
    Press(*screen, 0);
    EXPECT_EQ(screen->FindSelected(), nullptr) << "clicks are ignored once solved";
    // The timer started somewhere in the last 0.2 s, so it has run at most 2.9 s here and the
    // window must not show yet. The next 0.4 s takes it past 3 s in either case.
    Seconds(2.7f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    Seconds(0.4f);
    EXPECT_NE(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
}

TEST_F(AnimalsTest, TheIntroComesOnceAndTheArtGroupIsReleasedWithTheScreen) {
    // Has to be set before the screen opens, as SetUp cleared it. Showing the intro clears it
    // again, which is what keeps it from coming a second time.
    Progress()->hint = true;
    CAnimalsScreen* screen = Open();
    EXPECT_TRUE(GetResourceGroupCounter()->IsInUse(116));
    Seconds(1.0f);
    EXPECT_EQ(Live<CStartHintMiniGameScreen>().size(), 1u);
    EXPECT_FALSE(Progress()->hint);
    // The intro is killed along with the screen before the group is checked, so that neither is
    // left when the art should be released.
    for (auto* intro : Live<CStartHintMiniGameScreen>()) intro->Kill();
    screen->Kill();
    Frames(3);
    EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(116));
}

TEST_F(AnimalsTest, ThePlayRootOpensItUnattachedAtLayerFortySeven) {
    RegisterAnimalsLauncher();
    auto* root = new CPlayScreen;
    Manager()->Add(root);
    root->StartMiniGame(MAGIC_PLACE_ANIMALS);
    Frame();
    auto screens = Live<CAnimalsScreen>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0]->parent, nullptr);
    EXPECT_FLOAT_EQ(screens[0]->layer, 47.0f);
    // The game screen has no parent, so it is killed by its own call and not left to the root.
    screens[0]->Kill();
    root->Kill();
    Frame();
}

}  // namespace
}  // namespace animals_test
