// The third totem's game as a player meets it, headless: after the last
// task a member is sent to the finished third totem, the bricks select
// opens; level 1 is won with the mouse (a wrong pair first) and "EXIT"
// brings the island back with the wood in the stock.
#include "minigames/kit/TotemGameSession.h"

#include "app/SLevelProgress.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/bricks/CBrickMapIcon.h"
#include "minigames/bricks/CBricksField.h"
#include "minigames/bricks/CStartBrickScreen.h"
#include "minigames/bricks/CTheGameScreenBrick.h"
#include "objects/CTotemEntity.h"

#include <algorithm>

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
};

TEST_F(BricksEndToEndTest, AMemberAtTheThirdTotemOpensBricksALevelIsWonAndTheIslandGetsTheWood) {
    ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([](SPlayerProfile& p) {
        p.SetTask(static_cast<int>(GetTaskManager()->taskPaths.size()));  // after the last task
        p.GetLevelProgress(MAGIC_PLACE_BRICK)->hint = true;
    }));
    CPlayScreen* root = GetGameData()->playScreen;
    CTerrainEntity* world = World();
    ASSERT_TRUE(chain_storage::ReplaceFirst(*world, {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2}, TOTEM_3, false));
    CObject* totem = nullptr;
    for (CObject* o : world->objects)
        if (!o->dead && o->GetType() == TOTEM_3) totem = o;
    ASSERT_NE(totem, nullptr);
    const int wood = Player()->Cargo.Wood;

    // Select the member nearest the totem, then click the totem.
    CHumanEntity* member = nullptr;
    for (CHumanEntity* h : world->humans)
        if (h->GetAge() >= CHumanEntity::kChildAge &&
            (!member || (h->GetCell() - totem->cell).Length() < (member->GetCell() - totem->cell).Length()))
            member = h;
    ASSERT_NE(member, nullptr);
    world->CenterViewOn(member->GetCell() * CTerrainEntity::kCellSize);
    Frames(2);
    ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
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

}  // namespace
