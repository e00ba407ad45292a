// The buildings and stones as a player meets them, headless: the application
// object over the build's real data, driven by scripted mouse and keys. A new
// player sees the bar, finishes a field, a mill and the shaman's hut on their
// sites, sends a member to harvest the ripe field into the mill, opens totem
// 1's stones, has one carried to the shaman's hut, and continues the saved
// island with the mill's corn, the field's growth and the found stone kept.
#include "app/IslandSessionTest.h"

#include "hud/panel/CPanelScreen.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "tribe/CPuzzlePartEntity.h"

namespace {

using namespace island_session;

class BuildingsEndToEndTest : public IslandSessionTest {
protected:
    // The site's finished building, as a finished construction leaves it.
    CObject* Finish(const hgeVector& site, int descriptionId) {
        CTerrainEntity* world = World();
        world->RemoveObjectAt(site);
        return world->CreateObject(descriptionId, site, false);
    }
    // Brings the cell to the middle of the screen.
    void Look(const hgeVector& cell) {
        World()->SetViewPosition(hgeVector(400.0f - cell.x * 20.0f, 300.0f - cell.y * 20.0f));
        Frames(2);
    }
    // Game time with every window that opens over the island (victories, new
    // tasks, the new couple) closed with Enter as it comes.
    bool RunClosingWindows(const std::function<bool()>& done, float seconds) {
        int wait = 0;
        return RunUntil(
            [&] {
                // Pressed once the window stands, then given a second to go.
                const auto& screens = Manager()->screens;
                if (screens.size() > 1 && ++wait > 60 && screens.back()->GetAbsoluteAlpha() == 1.0f) {
                    Press(HGEK_ENTER);
                    wait = 0;
                }
                return screens.size() == 1 && done();
            },
            seconds);
    }
    void CloseWindowsFor(float seconds) {
        RunClosingWindows([] { return false; }, seconds);
        for (int i = 0; i < 10 && Manager()->screens.size() > 1; ++i) {
            Press(HGEK_ENTER);
            Frames(90);
        }
    }
    CHumanEntity* Member(int id) const {
        for (CHumanEntity* h : World()->humans)
            if (h->GetId() == id) return h;
        return nullptr;
    }
    void Found(int& total, int& found) const {
        CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
        total = found = -1;
        if (screen && screen->panel) screen->panel->CountTotemStones(total, found);
    }
};

TEST_F(BuildingsEndToEndTest, HarvestIntoTheMillCarryAStoneToTheShamanSaveAndContinue) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    ASSERT_TRUE(screen && screen->panel) << "the bar stands under the island";
    EXPECT_EQ(player->Cargo.Wood, 65);
    EXPECT_EQ(player->Cargo.Stones, 65);
    EXPECT_EQ(player->Cargo.Skines, 12);
    int total = 0, found = 0;
    Found(total, found);
    EXPECT_EQ(total, 3) << "totem 1's stones lie hidden on the island";
    EXPECT_EQ(found, 0);

    // Every tool and permission with the debug key.
    app->hge->Ini_SetInt("DEBUG", "DebugInfo", 1);
    Press(HGEK_F11);
    ASSERT_TRUE(player->HasTool(TOOLS_BAG));

    // The field, the mill and the shaman's hut finished on their sites.
    const hgeVector fieldSite(56, 70), millSite(90, 62);
    auto* field = dynamic_cast<CGardenEntity*>(Finish(fieldSite, 40));
    auto* mill = dynamic_cast<CMillEntity*>(Finish(millSite, 43));
    ASSERT_NE(Finish(hgeVector(70, 52), 18), nullptr);
    ASSERT_TRUE(field && mill);
    field->SetStage(CGardenEntity::kRipe);
    // The hut wins the first task: its victory window, and the windows that
    // follow it, closed with Enter.
    CloseWindowsFor(30.0f);
    // The finished shaman's hut leaves the tribe without vivacity until it has
    // paired off; this test skips the courtship.
    for (CHumanEntity* h : World()->humans) h->SetVivacity(StructNeeds::kFull);
    Frames(2);

    // A member of the starting view selected; the new hut's picture covers
    // the tribe there, so not by a click.
    CHumanEntity* member = MemberInView();
    ASSERT_NE(member, nullptr);
    const int memberId = member->GetId();
    member->SetSelected(true);

    // Sent to the ripe field.
    CloseWindowsFor(2.0f);
    Look(fieldSite);
    // The field's picture lies below and right of its anchor.
    ClickAt(field->GetAbsoluteX() + 20.0f, field->GetAbsoluteY() + 30.0f);
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, PLANT_COLLECT_STATE);
    ASSERT_TRUE(RunClosingWindows([&] { return mill->corn > 0 || mill->meal > 0; }, 240.0f))
        << "the corn reaches the mill";
    EXPECT_FALSE(field->IsRipe()) << "harvested before the corn left";

    // Totem 1's stones: the first one appears; the member brings it home.
    World()->OpenPreciousStones(1);
    CPuzzlePartEntity* stone = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (CPuzzlePartEntity* s : World()->preciousStones)
                if (s->totem == 1 && !s->IsHidden()) stone = s;
            return stone != nullptr;
        },
        110.0f));
    const std::string texture = stone->texture;
    CloseWindowsFor(2.0f);
    Look(stone->cell);
    member = Member(memberId);
    ASSERT_NE(member, nullptr);
    if (!member->selected) {
        Look(member->GetCell());
        ClickAt(member->GetAbsoluteX(), member->GetAbsoluteY());
        Look(stone->cell);
    }
    ClickAt(stone->GetAbsoluteX() + 10, stone->GetAbsoluteY() + 10);
    ASSERT_FALSE(member->commands.empty());
    EXPECT_EQ(member->commands.front()->state, CURTSEY_PRECIOUS_STONE);
    ASSERT_TRUE(RunClosingWindows([&] { return stone->found; }, 120.0f)) << "carried to the shaman's hut";
    Found(total, found);
    EXPECT_EQ(found, 1);
    const int corn = mill->corn, meal = mill->meal;

    // Saved through the pause menu, then continued.
    Press(HGEK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return Find<CEntity>("MENU") && Find<CEntity>("MENU")->GetAbsoluteAlpha() == 1.0f; },
                         5.0f));
    Click(ButtonOf(Find<CEntity>("MENU"), "4"));
    ASSERT_TRUE(RunUntil([&] { return !World(); }, 5.0f)) << "back at the menu";
    PressPlay();
    ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
    Frames(30);
    Click(ButtonOf(Find<CQuestionContScreen>(), "YES"));
    WaitForIsland();

    auto* millAgain = dynamic_cast<CMillEntity*>(World()->GetObjectAt(int(millSite.x), int(millSite.y)));
    auto* fieldAgain = dynamic_cast<CGardenEntity*>(World()->GetObjectAt(int(fieldSite.x), int(fieldSite.y)));
    ASSERT_TRUE(millAgain && fieldAgain);
    EXPECT_EQ(millAgain->corn + millAgain->meal, corn + meal);
    EXPECT_FALSE(fieldAgain->IsRipe());
    EXPECT_NE(fieldAgain->growthTimer, nullptr) << "the field grows on";
    bool stillFound = false;
    for (CPuzzlePartEntity* s : World()->preciousStones) stillFound |= s->texture == texture && s->found;
    EXPECT_TRUE(stillFound);
    Found(total, found);
    EXPECT_EQ(found, 1);
}

}  // namespace
