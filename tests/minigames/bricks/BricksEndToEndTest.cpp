// The third totem's game as a player meets it, headless: after the last
// task a member is sent to the finished third totem, the bricks select
// opens; level 1 is won with the mouse (a wrong pair first) and "EXIT"
// brings the island back with the wood in the stock.
#include "minigames/kit/TotemGameSession.h"
#include "support/MeetNewEntities.h"
#include "BricksMemoryPlayer.h"

#include "app/SLevelProgress.h"
#include "framework/gui/CBestTextEntity.h"
#include "minigames/bricks/CBonusBrickEntity.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBrickMapIcon.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "objects/CTotemEntity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

using namespace totem_games;

class BricksEndToEndTest : public TotemGameSession {
protected:
    CStartBrickScreen* Select() const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* m = dynamic_cast<CStartBrickScreen*>(e); m && !e->dead && !m->closeWhenFaded) return m;
        return nullptr;
    }
    // A screen point over the object's picture, found by moving the mouse.
    bool PointOver(CObject* object, float& px, float& py) {
        for (float dy = 0; dy <= 120; dy += 10)
            for (float dx : {0.0f, -10.0f, 10.0f, -20.0f, 20.0f}) {
                px = object->GetAbsoluteX() + dx, py = object->GetAbsoluteY() - dy;
                hge_test::SetMouse(px, py);
                Frames(1);
                if (object->IsMouseOver()) return true;
            }
        return false;
    }
    void Pick(const CBrickEntity* brick) { ClickAt(brick->GetAbsoluteX(), brick->GetAbsoluteY()); }


    // After the last task with the third totem finished and bricks progress
    // at `levelCur`: the nearest member is sent to the totem and the select
    // opens. The wood in stock before is kept in `wood`.
    void ReachTheSelect(int levelCur, bool intro) {
        ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([&](SPlayerProfile& p) {
            p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));  // after the last task
            p.GetLevelProgress(MAGIC_PLACE_BRICK)->hint = intro;
            p.GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur = levelCur;
        }));
        CTerrainEntity* world = World();
        ASSERT_TRUE(chain_storage::ReplaceFirst(*world, {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2}, TOTEM_3, false));
        CObject* totem = nullptr;
        for (CObject* o : world->objects)
            if (!o->dead && o->GetType() == TOTEM_3) totem = o;
        ASSERT_NE(totem, nullptr);
        wood = Player()->Cargo.Wood;

        // Select the member nearest the totem, then click the totem.
        CHumanEntity* member = ClickGrownMemberNearest(totem->cell);
        ASSERT_NE(member, nullptr);
        ASSERT_TRUE(member->selected);
        world->CenterViewOn(totem->cell * CTerrainEntity::kCellSize);
        Frames(2);
        float px = 0, py = 0;
        ASSERT_TRUE(PointOver(totem, px, py)) << "the totem's picture under the mouse";
        ClickAt(px, py);
        ASSERT_FALSE(member->commands.empty());
        EXPECT_EQ(member->commands.front()->state, PLAY_TOTEM_STATE);

        // It walks there; the island is saved and closed; the select fades in.
        ASSERT_TRUE(RunUntil([&] { return Select() != nullptr; }, 240.0f)) << "the member reached the totem";
    }
    // "PLAY" on the shown select; the level's field once its bricks popped in.
    CBricksField* Play(CStartBrickScreen* select) {
        ClickWhenShown(select, select->playButton);
        RunUntil([&] { return Find<CBricksScreen>() != nullptr; }, 5.0f);
        auto* field = Find<CBricksScreen>() ? dynamic_cast<CBricksField*>(Find<CBricksScreen>()->field) : nullptr;
        Frames(80);
        return field;
    }
    int wood = 0;
};

TEST_F(BricksEndToEndTest, AMemberAtTheThirdTotemOpensBricksALevelIsWonAndTheIslandGetsTheWood) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(0, true));
    CPlayScreen* root = GetGameData()->playScreen;
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_FALSE(root->IsMiniGameRunning());
    CStartBrickScreen* select = Select();
    EXPECT_FLOAT_EQ(select->GetAbsoluteLayer(), 47.0f);
    EXPECT_LT(select->GetAbsoluteAlpha(), 1.0f);
    ASSERT_EQ(select->icons.size(), 6u);
    EXPECT_TRUE(select->icons[0]->marked);
    EXPECT_EQ(select->icons[0]->picture, nullptr) << "the crayon alone";
    ASSERT_NO_FATAL_FAILURE(AnswerTheIntro());

    // "PLAY": twelve bricks; a wrong pair turns back, then every pair goes.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->playButton));
    ASSERT_TRUE(RunUntil([&] { return Find<CBricksScreen>() != nullptr; }, 5.0f));
    auto* field = dynamic_cast<CBricksField*>(Find<CBricksScreen>()->field);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->bricks.size(), 12u);
    Frames(80);  // they pop in
    CBrickEntity* a = field->bricks[0];
    CBrickEntity* b = nullptr;
    for (CBrickEntity* x : field->bricks)
        if (x->key != a->key) b = x;
    ASSERT_NE(b, nullptr);
    Pick(a);
    EXPECT_TRUE(a->selected);
    Pick(b);
    ASSERT_TRUE(RunUntil([&] { return !a->selected && !b->selected; }, 3.0f)) << "both face down again";
    EXPECT_EQ(field->bricks.size(), 12u);
    for (int round = 0; round < 6 && field->active; ++round) {
        CBrickEntity* first = nullptr;
        CBrickEntity* second = nullptr;
        for (CBrickEntity* x : field->bricks)
            for (CBrickEntity* y : field->bricks)
                if (!first && x != y && x->key == y->key && !x->vanishing && !y->vanishing && x->IsFree() &&
                    y->IsFree())
                    first = x, second = y;
        ASSERT_NE(first, nullptr);
        const size_t before = field->bricks.size();
        Pick(first);
        Pick(second);
        ASSERT_TRUE(RunUntil([&] { return field->bricks.size() == before - 2 || !field->active; }, 3.0f));
    }
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 3.0f));
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    EXPECT_EQ(Player()->Cargo.Wood, wood + 2) << "the wood pair is paid with the win";

    // OK: icon 1 draws its picture, the crayon moves to icon 2.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CBricksScreen>(); }, 5.0f));
    select = Select();
    EXPECT_NE(select->icons[0]->picture, nullptr);
    EXPECT_FALSE(select->icons[0]->marked);
    EXPECT_TRUE(select->icons[1]->marked);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur, 1);

    // "EXIT": the island with the wood.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->backButton));
    ASSERT_TRUE(RunUntil([&] { return root->gameScreen != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_EQ(Player()->Cargo.Wood, wood + 2);
    EXPECT_FALSE(LogHasMissingLine());
}

// From the main menu's "Mini-games", with no game in progress: level 1 is
// won from memory with the mouse, its progress recorded and nothing paid;
// "EXIT" on the select gives back the mini-game menu.
TEST_F(BricksEndToEndTest, ALevelWonInFreePlayRecordsItsProgressAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMiniGameMenu());
    Click(miniGames->bricksButton);
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr; }, 5.0f)) << ScreensNow();
    CBricksField* field = Play(Select());
    ASSERT_NE(field, nullptr);
    bricks_test::PlayFromMemory(
        *field, [&](CBrickEntity* b) { Pick(b); }, [&](float seconds) { RunGameTime(seconds); }, 200);
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 3.0f));
    CWinMiniGameScreen* win = Find<CWinMiniGameScreen>("WinScreen");
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(win, win->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CBricksScreen>(); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur, 1);
    CStartBrickScreen* select = Select();
    EXPECT_TRUE(select->icons[1]->marked);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(select, select->backButton));
    ASSERT_NO_FATAL_FAILURE(ExpectTheMenuBackHavingPaidNothing());
}

// Level 4 (progress prepared at 3): left alone, two free equal bricks shake
// about 16 s into the level and calm 4 s later; its two bonus bricks show
// "+1 bananas" and "+1 fish" 0.7 s after their picks and vanish alone; the
// player wins with 2 per resource pair and 1 per bonus brick paid.
TEST_F(BricksEndToEndTest, LevelFourShakesAHintPaysItsBonusBricksAndIsWon) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(3, false));
    CStartBrickScreen* select = Select();
    ASSERT_EQ(select->icons.size(), 6u);
    EXPECT_TRUE(select->icons[3]->marked);
    const SCargo before = Player()->Cargo;
    CBricksField* field = Play(select);
    ASSERT_NE(field, nullptr);
    int woodBricks = 0, stoneBricks = 0, skinBricks = 0;
    for (const CBrickEntity* b : field->bricks) {
        const SBrickUnit* unit = field->FindUnit(b->key);
        ASSERT_NE(unit, nullptr);
        woodBricks += std::strcmp(unit->texture, "ItemWood") == 0;
        stoneBricks += std::strcmp(unit->texture, "ItemStone") == 0;
        skinBricks += std::strcmp(unit->texture, "ItemSkin") == 0;
    }

    // The hint: no pick at all, counted in game time from "PLAY".
    const float gameDt = kDt * app->timeScale;
    float t = 80 * gameDt, shakeAt = -1, calmAt = -1;
    std::vector<const CBrickEntity*> shaking;
    for (int frame = 0; frame < 2000 && calmAt < 0; ++frame) {
        Frames(1);
        t += gameDt;
        std::vector<const CBrickEntity*> now;
        for (const CBrickEntity* b : field->bricks)
            if (b->shaking) now.push_back(b);
        if (shakeAt < 0 && !now.empty()) shakeAt = t, shaking = now;
        if (shakeAt >= 0 && now.empty()) calmAt = t;
    }
    std::printf("bricks hint: shakes at %.2f s, calm at %.2f s of game time\n", shakeAt, calmAt);
    EXPECT_NEAR(shakeAt, 16.0f, 0.3f);
    EXPECT_NEAR(calmAt - shakeAt, 4.0f, 0.1f);
    ASSERT_EQ(shaking.size(), 2u);
    EXPECT_EQ(shaking[0]->key, shaking[1]->key);
    EXPECT_TRUE(shaking[0]->IsFree() && shaking[1]->IsFree());

    // The memory player; each bonus brick's text is timed from its pick
    // (resource pairs show "+1" texts too).
    std::vector<std::string> texts;
    std::vector<float> delays;
    float bonusPickedAt = -1;
    auto wait = [&](float seconds) {
        for (float waited = 0; waited < seconds - gameDt / 2; waited += gameDt) {
            Frames(1);
            t += gameDt;
            for (const CBonusBrickEntity* text : entity_test::MeetNew<CBonusBrickEntity>(*Manager()))
                if (bonusPickedAt >= 0) {
                    // The first text after a bonus brick's pick is its own.
                    texts.push_back(text->text);
                    delays.push_back(t - bonusPickedAt);
                    bonusPickedAt = -1;
                }
        }
    };
    const int picks = bricks_test::PlayFromMemory(
        *field,
        [&](CBrickEntity* b) {
            // The press lands in the second of the click's three frames.
            if (!b->content.empty()) bonusPickedAt = t + 2 * gameDt;
            Pick(b);
            t += 3 * gameDt;
        },
        wait, static_cast<int>(4 * field->bricks.size()));
    for (float delay : delays) EXPECT_NEAR(delay, 0.7f, 2 * gameDt) << "a bonus text after its pick";
    CTheGameScreenBrick* screen = Find<CBricksScreen>();
    ASSERT_TRUE(RunUntil([&] { return screen->resultWindow != nullptr; }, 3.0f));
    std::printf("bricks level 4: %d picks\n", picks);
    EXPECT_EQ(screen->resultWindow->text->text.find("Game over"), std::string::npos);
    EXPECT_EQ(texts, (std::vector<std::string>{"+1 bananas", "+1 fish"}));
    EXPECT_EQ(Player()->Cargo.Wood, before.Wood + woodBricks);
    EXPECT_EQ(Player()->Cargo.Stones, before.Stones + stoneBricks);
    EXPECT_EQ(Player()->Cargo.Skines, before.Skines + skinBricks);
    EXPECT_FLOAT_EQ(Player()->Cargo.Banans, before.Banans + 1);
    EXPECT_FLOAT_EQ(Player()->Cargo.Fish, before.Fish + 1);
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur, 4);
    EXPECT_FALSE(LogHasMissingLine());
}

// A level file cut inside an element says "This level could not be read.",
// OK goes back to the select, the log names the file and nothing is
// recorded; a level without a free pair is lost at once with "Game over".
TEST_F(BricksEndToEndTest, AnUnreadableLevelAndALevelWithoutAPair) {
    ASSERT_NO_FATAL_FAILURE(ReachTheSelect(0, false));
    SLevelInfo* entry = GetGameData()->GetLevelPath(MAGIC_PLACE_BRICK, 0);
    ASSERT_NE(entry, nullptr);
    const std::string broken = folder.File("broken_bricks.xml");
    std::ofstream(broken) << "<level><unit><char>a</char><texture>BrickFa";
    entry->path = broken;
    const SCargo before = Player()->Cargo;
    ASSERT_NE(Play(Select()), nullptr);
    CTheGameScreenBrick* screen = Find<CBricksScreen>();
    ASSERT_NE(screen->resultWindow, nullptr);
    EXPECT_EQ(screen->resultWindow->text->text, "This level could not be read.");
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen->resultWindow, screen->resultWindow->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CBricksScreen>(); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur, 0);
    int named = 0;
    for (const std::string& line : hge_test::LogLines())
        named += line.find("-ERROR: ") == 0 && line.find("broken_bricks.xml") != std::string::npos;
    EXPECT_EQ(named, 1);

    // Two free bricks of different faces: no move from the start.
    const std::string stuck = folder.File("stuck_bricks.xml");
    std::ofstream(stuck) << "<level><unit><char>a</char><texture>BrickFace_1</texture></unit>"
                            "<unit><char>b</char><texture>BrickFace_2</texture></unit><field x='300' y='250'>"
                            "<brick><char>a</char><posx>0</posx><posy>0</posy><posz>0</posz></brick>"
                            "<brick><char>b</char><posx>100</posx><posy>0</posy><posz>0</posz></brick></field></level>";
    entry->path = stuck;
    ASSERT_NE(Play(Select()), nullptr);
    screen = Find<CBricksScreen>();
    ASSERT_NE(screen->resultWindow, nullptr);
    EXPECT_EQ(screen->resultWindow->text->text, "Game over");
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(screen->resultWindow, screen->resultWindow->okButton));
    ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CBricksScreen>(); }, 5.0f));
    EXPECT_EQ(Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur, 0);
    EXPECT_EQ(Player()->Cargo.Wood, before.Wood);
}

}  // namespace

namespace {

// Three levels won, from the mini-game menu: a press on level 2 moves the
// crayon there and the first click on "PLAY" starts level 2; so again after
// the level is left with "BACK".
TEST_F(BricksEndToEndTest, AfterChoosingALevelTheFirstClickOnPlayStartsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenTheMiniGameMenu());
    Player()->GetLevelProgress(MAGIC_PLACE_BRICK)->level_cur = 3;
    Click(miniGames->bricksButton);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(RunUntil([&] { return Select() != nullptr && !Find<CBricksScreen>(); }, 5.0f)) << ScreensNow();
        CStartBrickScreen* select = Select();
        ASSERT_TRUE(RunUntil([&] { return select->GetAbsoluteAlpha() == 1.0f; }, 3.0f));
        Click(select->icons[1]);
        Frames(10);
        ASSERT_TRUE(select->icons[1]->marked);
        EXPECT_FALSE(select->icons[3]->marked);
        Click(select->playButton);
        EXPECT_TRUE(select->closeWhenFaded) << "the first click";
        CBricksScreen* game = Find<CBricksScreen>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->field->levelIndex, 1);
        Frames(80);
        Click(game->backButton);
    }
}

}  // namespace
