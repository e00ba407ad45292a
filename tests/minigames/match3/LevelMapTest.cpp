/*
 * Opens the match-3 level map over a list of four points and checks the tiger's walk, the notes,
 * the clicks, the buttons and the way to and from the island. Most tests set the player's
 * progress, call Open and then step time in fixed frames, because the map fades in first and the
 * tiger sets off later. A test may make a play root before Open; the map is then attached to it
 * and its exit leads back to the island. Progress lives in the profile, so it carries over from
 * one opened map to the next within a test.
 */
#include "minigames/kit/KitTestSupport.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeAnimation.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/kit/CStartHintMiniGameScreen.h"
#include "minigames/match3/CMatch3Screen.h"
#include "minigames/match3/CMiniGameMapIcon.h"
#include "minigames/match3/CStartMiniGameScreen.h"
#include "minigames/match3/Match3Launcher.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"
#include "world/MiniGameLaunchers.h"

#include <typeinfo>

namespace kit_test {
namespace {

// Four points; the step from point 2 to point 3 runs leftwards.
const float kPoints[][2] = {{100, 500}, {200, 450}, {400, 400}, {300, 300}};

class LevelMapTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        folder.Write("map.txt", "[HGESTRINGTABLE]\nTEXT_START_MINI_GAME_2=\"rules\"\n"
                                "TEXT_HINT_LEVELS_COMPLETE_MATCH3=\"all done\"\nOK=\"OK\"\n");
        engine->strings->Load(folder.File("map.txt"));
        // The store counts as read, so the map's destructor writes it.
        GetGameData()->LoadProfiles();
        AddProfiles({"ann"}, "ann");
        std::string list = "<levels>";
        // All four entries name the same level file, so levels differ only in their index and map
        // point.
        for (const auto& p : kPoints)
            list += "<level><path>" + folder.File("level.xml") + "</path><x>" + std::to_string(p[0]) + "</x><y>" +
                    std::to_string(p[1]) + "</y></level>";
        folder.Write("list.xml", list + "</levels>");
        GetGameData()->LoadLevelList(folder.File("list.xml"), MAGIC_PLACE_REPLACE);
        folder.Write("level.xml",
                     "<level><gameplay>replace</gameplay><unit><char>a</char></unit><unit><char>b</char></unit>"
                     "<unit><char>c</char></unit><field x='100' y='100' w='3' h='3'><active>000000000</active>"
                     "</field></level>");
        // With the flag set the intro would open over the map and take the input; the test of the
        // intro sets it again itself.
        Progress()->hint = false;
        // The counter outlives the engine of a test.
        while (GetResourceGroupCounter()->IsInUse(111)) GetResourceGroupCounter()->Release(111);
    }
    // The root is made by the tests with new and belongs to the fixture. It is deleted before the
    // base class takes down what it set up; in tests without a root the pointer is null and the
    // delete does nothing.
    void TearDown() override {
        ClearMiniGameLaunchers();
        delete root;
        KitTest::TearDown();
    }
    // The two tiger animations must keep different rows, 0 and 32, because TigerAnimation tells
    // them apart by that alone. In one row they would both read as "TigerWait".
    std::string ExtraResources() const override {
        return "Texture \"tiger\" { filename = \"" + folder.File("hint.tga") + "\" }\n"
               "Animation \"TigerWait\" { texture = \"tiger\" rect = 0, 0, 32, 32 frames = 2 fps = 4 hotspot = 16,16 }\n"
               "Animation \"TigerRight\" { texture = \"tiger\" rect = 0, 32, 32, 32 frames = 2 fps = 4 hotspot = 16,16 }\n"
               "Sprite \"PointSmall\" { texture = \"hint\" rect = 0, 0, 24, 24 hotspot = 12,12 }\n";
    }
    // Looked up anew on every call, since one test clears the profiles and loads them again, and a
    // stored pointer would not follow that.
    static SLevelProgress* Progress() {
        return GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE);
    }
    CStartMiniGameScreen* Open() {
        map = new CStartMiniGameScreen("terrain");
        map->SetLayer(47.0f);
        if (root) map->AttachTo(root);
        Manager()->Add(map);
        // A frame of zero length brings the map into play without moving its fade or the tiger's
        // wait, so tests see the starting state. The mouse is kept outside the window, away from
        // every control.
        Frame(-100, -100, {}, 0, 0.0f);
        return map;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: 1.15 s gives 23 frames of
        // 0.05 s even if the product comes out slightly below 23.
        for (int i = 0; i < static_cast<int>(s * 20 + 0.5f); ++i) Frame(-100, -100, {}, 0, 0.05f);
    }
    // Where the tiger stands over point i.
    static std::pair<float, float> Over(int i) { return {kPoints[i][0], kPoints[i][1] - 30}; }
    std::pair<float, float> TigerAt() const { return {map->tiger->x, map->tiger->y}; }
    std::string TigerAnimation() const {
        // The test's two animations lie in different rows of one texture.
        if (!map->tiger->animation) return "";
        float x, y, w, h;
        map->tiger->animation->GetTextureRect(&x, &y, &w, &h);
        return y == 0.0f ? "TigerWait" : "TigerRight";
    }
    std::string States() const {
        std::string s;
        // Selected is tested first, so a selected point shows as 'S' whether or not it is enabled.
        for (CMiniGameMapIcon* icon : map->icons) s += icon->selected ? 'S' : icon->enabled ? 'e' : '-';
        return s;
    }
    // Press and release come in separate frames at the same spot, as a real click would.
    void ClickAt(float x, float y) {
        Frame(x, y, {{HGEK_LBUTTON, true}});
        Frame(x, y, {{HGEK_LBUTTON, false}});
    }

    CPlayScreen* root = nullptr;
    CStartMiniGameScreen* map = nullptr;
};

// With level 1 current the tiger starts over point 0 at (100, 470) and ends over point 1 at (200,
// 420). It still waits after 1.15 s, is on its way at 1.25 s and has arrived by 2.05 s. Changing
// the map's wait or walking time means changing these steps too.
TEST_F(LevelMapTest, TigerStandsOnTheCurrentLevelOrWalksThereFromThePreviousOne) {
    const struct {
        const char* what;
        int current;
        bool complete;
        std::string states;
        int startPoint, endPoint;
        bool walks, mirrored;
    } cases[] = {
        {"first level: standing on point 1", 0, false, "S---", 0, 0, false, false},
        {"second level: walks rightwards", 1, false, "eS--", 0, 1, true, false},
        {"fourth level: walks leftwards, mirrored", 3, false, "eeeS", 2, 3, true, true},
        // The prepared walk turned the tiger before completion dropped it.
        {"all complete: on the last point, no walk", 3, true, "eeeS", 3, 3, false, true},
        {"beyond the icons (older build's list): nothing selected", 9, false, "eeee", 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Progress()->level_cur = c.current;
        Progress()->complete = c.complete;
        // In the completed case this hint would open the completion note over the map.
        Progress()->RemoveHint(HINT_LEVELS_COMPLETE_MATCH3);
        Open();
        EXPECT_EQ(map, Top());
        EXPECT_FLOAT_EQ(0.5f, map->alpha);
        EXPECT_EQ(c.states, States());
        // Index 9 has no point of its own, so the tiger's place is left unchecked there; that it
        // waits and has no walk is still checked.
        if (c.current < 4) {
            EXPECT_EQ(Over(c.startPoint), TigerAt());
        }
        EXPECT_EQ(c.walks, map->walk != nullptr);
        // The sign is set when the walk is prepared, before the tiger moves: from x 400 to x 300
        // it faces left at once.
        EXPECT_EQ(c.mirrored, map->tiger->hscale < 0);
        Seconds(1.15f);
        EXPECT_EQ("TigerWait", TigerAnimation());
        Seconds(0.1f);
        if (c.walks) {
            EXPECT_EQ("TigerRight", TigerAnimation());
            EXPECT_NE(Over(c.endPoint), TigerAt());
        }
        Seconds(0.8f);
        if (c.current < 4) {
            EXPECT_EQ(Over(c.endPoint), TigerAt());
        }
        EXPECT_EQ(nullptr, map->walk);
        EXPECT_EQ("TigerWait", TigerAnimation());
        // Leaves the map by its own button first; the kill below then clears whatever is still
        // alive, so that the next case starts on an empty manager.
        map->OnButtonPressed("Play");
        Frames(30);
        for (CEntity* e : Live<CEntity>()) e->Kill();
        Frames(2);
    }
}

// Each case visits the map twice. The first visit must show its window and use up the flag or hint
// behind it, and the second, on a profile read back from the store, must show nothing. The
// completion case relies on its hint still being in the profile, which the intro case leaves alone
// because not every level is won there.
TEST_F(LevelMapTest, IntroAndCompletionNoteOpenOnceWhenFullyShownAndTheStoreKeepsThat) {
    const struct {
        const char* what;
        bool hint, complete;
        const char* opens;
    } cases[] = {
        {"first visit: the intro", true, false, "intro"},
        {"every level won: the completion note", false, true, "complete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Progress()->hint = c.hint;
        Progress()->complete = c.complete;
        Progress()->level_cur = c.complete ? 3 : 0;
        for (int visit = 0; visit < 2; ++visit) {
            Open();
            Frames(2);
            // Alpha 0.5 -> 1 takes 0.25 s.
            EXPECT_TRUE(Live<CStartHintMiniGameScreen>().empty());
            EXPECT_EQ(nullptr, Find<CWinMiniGameScreen>("complete"));
            // Six frames of 0.05 s carry the fade past its end, and only then may a window open.
            Seconds(0.3f);
            if (visit == 1) {
                EXPECT_EQ(map, Top());
            } else if (std::string(c.opens) == "intro") {
                ASSERT_EQ(1u, Live<CStartHintMiniGameScreen>().size());
                CStartHintMiniGameScreen* intro = Live<CStartHintMiniGameScreen>()[0];
                EXPECT_EQ("rules", intro->text);
                EXPECT_FALSE(Progress()->hint);
                Seconds(0.5f);  // past the window's first half second
                Click(intro->okButton);
            } else {
                CWinMiniGameScreen* note = Find<CWinMiniGameScreen>("complete");
                ASSERT_NE(nullptr, note);
                EXPECT_FALSE(Progress()->HasHint(HINT_LEVELS_COMPLETE_MATCH3));
                EXPECT_EQ("all done", note->text->text);
                // One layer above the map, which Open puts at 47.
                EXPECT_FLOAT_EQ(48.0f, note->GetAbsoluteLayer());
                EXPECT_FLOAT_EQ(90.0f, note->okButton->y);
                EXPECT_FLOAT_EQ(0.6f, note->windowSprite->hscale);
                EXPECT_FLOAT_EQ(0.7f, note->windowSprite->vscale);
                Seconds(0.5f);  // past the window's first half second
                Key(HGEK_ENTER);
            }
            Seconds(1.0f);
            ASSERT_EQ(map, Top());
            // The store is written as the map goes: the shown note stays shown.
            map->OnButtonPressed("Back");
            // The map has to be gone before the profiles are cleared and read again, as it writes
            // the store only when it is destroyed.
            Seconds(1.0f);
            EXPECT_TRUE(Live<CStartMiniGameScreen>().empty());
            // The next visit plays on the profile as the store gave it back.
            GetGameData()->ClearProfiles();
            ASSERT_TRUE(GetGameData()->LoadProfiles());
            ASSERT_NE(nullptr, GetGameData()->GetCurrentPlayer());
        }
    }
}

TEST_F(LevelMapTest, ClicksOnPointsAndTiger) {
    // The tiger begins over point 1 with a walk to point 2 ahead of it. Half a second later it is
    // still waiting, so the clicks meet a walk that is prepared but not begun.
    Progress()->level_cur = 2;
    Open();
    Seconds(0.5f);
    ASSERT_NE(nullptr, map->walk);
    const struct {
        const char* what;
        int point;
        std::string states;
        int tigerOver;
    } cases[] = {
        {"a disabled point: nothing", 3, "eeS-", 1},
        {"the selected point: nothing", 2, "eeS-", 1},
        {"another open point: selected, the tiger jumps, the walk dropped", 0, "See-", 0},
    };
    // The cases share one map and run in order: the first two must leave everything as it was, and
    // only the third moves the selection and the tiger.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickAt(kPoints[c.point][0], kPoints[c.point][1]);
        EXPECT_EQ(c.states, States());
        if (c.point == 0) {
            EXPECT_EQ(Over(0), TigerAt());
            EXPECT_EQ(nullptr, map->walk);
            EXPECT_EQ("TigerWait", TigerAnimation());
        }
    }
    // The tiger acts as "PLAY": level 1 starts without a play root.
    ClickAt(Over(0).first, Over(0).second);
    EXPECT_TRUE(map->closeWhenFaded);
    EXPECT_NE(map, Top());
    ASSERT_EQ(1u, Live<CMatch3Screen>().size());
    // The level started is the selected point's, index 0, and not the profile's current level 2.
    EXPECT_EQ(0, Live<CMatch3Screen>()[0]->field->levelIndex);
    Seconds(1.0f);
    // After "PLAY" the group stays loaded for the level.
    EXPECT_TRUE(GetResourceGroupCounter()->IsInUse(111));
}

TEST_F(LevelMapTest, ExitReleasesTheArtAndGoesBackToTheIslandWithAPlayRoot) {
    // The pass without a root has to come first, because the root stays until TearDown and Open
    // attaches the map to it whenever it exists.
    for (bool withRoot : {false, true}) {
        SCOPED_TRACE(withRoot ? "play root" : "mini-game menu");
        if (withRoot) root = new CPlayScreen;
        Open();
        EXPECT_TRUE(GetResourceGroupCounter()->IsInUse(111));
        Click(map->backButton);
        EXPECT_TRUE(map->closeWhenFaded);
        EXPECT_NE(map, Top());
        // The island is back as soon as the button is clicked, while the map is still fading;
        // without a root there is none to make.
        EXPECT_EQ(withRoot, root && root->gameScreen);
        Seconds(1.0f);
        EXPECT_TRUE(Live<CStartMiniGameScreen>().empty());
        EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(111));
    }
}

// The map's two buttons where they stand and what they take; no key of the
// map does anything.
TEST_F(LevelMapTest, ControlsAndKeys) {
    Open();
    Seconds(0.5f);
    const struct {
        const char* what;
        CMyButtonEntity* button;
        float x, y, w, h;
        DWORD tint;
        const char* caption;
    } controls[] = {
        {"Play", map->playButton, 70, 45, 130, 60, 0xFFB0DE18, "PLAY"},
        {"Back", map->backButton, 270, 45, 130, 60, 0xFFFF7200, "EXIT"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(nullptr, c.button);
        EXPECT_EQ(c.what, c.button->name);
        EXPECT_EQ(map, c.button->parent);
        EXPECT_FLOAT_EQ(c.x, c.button->GetAbsoluteX());
        EXPECT_FLOAT_EQ(c.y, c.button->GetAbsoluteY());
        // A button's position is the centre of its click area: "Play" at (70, 45) with 130 by 60
        // reaches from (5, 15) to (135, 75).
        EXPECT_FLOAT_EQ(c.x - c.w / 2, c.button->hitRect.x1);
        EXPECT_FLOAT_EQ(c.y - c.h / 2, c.button->hitRect.y1);
        EXPECT_FLOAT_EQ(c.w, c.button->hitRect.x2 - c.button->hitRect.x1);
        EXPECT_FLOAT_EQ(c.h, c.button->hitRect.y2 - c.button->hitRect.y1);
        EXPECT_FLOAT_EQ(1.0f, c.button->order);
        EXPECT_EQ(c.tint, c.button->colour);
        EXPECT_EQ(c.caption, c.button->captionKey);
        EXPECT_TRUE(c.button->hotKeys.empty());
    }
    const struct {
        const char* what;
        int key;
    } keys[] = {
        {"Escape", HGEK_ESCAPE},
        {"Enter", HGEK_ENTER},
        {"Space", HGEK_SPACE},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        Key(k.key);
        Frames(2);
        EXPECT_EQ(map, Top());
        EXPECT_FALSE(map->closeWhenFaded);
    }
}

TEST_F(LevelMapTest, SkyIsOneQuadBrighteningDownwards) {
    Open();
    // Drops what earlier frames drew, so the first quad below is the first one of this Render,
    // behind all the others.
    hge_test::ClearDraws();
    map->Render();
    ASSERT_FALSE(hge_test::Draws().empty());
    const hgeQuad& q = hge_test::Draws()[0].quad;
    EXPECT_EQ(0u, q.tex);
    // The leading 7F is the map's starting alpha: 0.5 of 255 is 127.5, cut to 127. Corners 0 and 1
    // share the upper colour and corner 2 is the lower right one.
    EXPECT_EQ(0x7F335BB0u, q.v[0].col);
    EXPECT_EQ(0x7F335BB0u, q.v[1].col);
    EXPECT_EQ(0x7F62B6DBu, q.v[2].col);
    EXPECT_FLOAT_EQ(800.0f, q.v[2].x);
    EXPECT_FLOAT_EQ(600.0f, q.v[2].y);
}

// Follows the whole path: the island gives way to the map, and the map's "PLAY" hands the chosen
// level to the root. Registering the launcher is what lets the root open the map, and TearDown
// clears it again.
TEST_F(LevelMapTest, PlayRootOpensTheMapFromTheIslandAndStartsLevels) {
    RegisterMatch3Launcher();
    root = new CPlayScreen;
    root->CreateGameScreen();
    ASSERT_NE(nullptr, root->gameScreen);
    // A new game's reset put the intro back; it is not what this test looks at.
    Progress()->hint = false;
    Frames(2);
    root->StartMiniGame(MAGIC_PLACE_REPLACE);
    // The root lets go of the island at once, although its screen still needs time to fade out.
    EXPECT_EQ(nullptr, root->gameScreen);
    EXPECT_TRUE(GetGameData()->GetCurrentPlayer()->save);
    // Clicks only once the island has faded out and gone.
    Seconds(1.0f);
    CStartMiniGameScreen* opened = Find<CStartMiniGameScreen>("terrain");
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(root, opened->parent);
    EXPECT_FLOAT_EQ(47.0f, opened->GetAbsoluteLayer());
    // An open map does not count as a running game; only the level started from it does.
    EXPECT_FALSE(root->IsMiniGameRunning());
    Click(opened->playButton);
    EXPECT_EQ(MAGIC_PLACE_REPLACE, root->placeId);
    EXPECT_TRUE(root->IsMiniGameRunning());
    ASSERT_EQ(1u, Live<CMatch3Screen>().size());
    EXPECT_EQ(root->match3Screen, Live<CMatch3Screen>()[0]);
    // The other games stay behind the guard.
    root->StartMiniGame(MAGIC_PLACE_PUZZLE);
    EXPECT_TRUE(Logged("mini-game 62 is not available"));
}

}  // namespace
}  // namespace kit_test
