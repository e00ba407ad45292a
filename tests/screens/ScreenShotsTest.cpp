// A picture of every built screen in the real window, for a person to look
// at: <build>/screens/<name>.png. Runs only where a display is available
// (the test command provides one with Xvfb).
#include "frontend/ScreenStage.h"
#include "screens/QuickPictures.h"

#include "app/SLevelProgress.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "minigames/match3/Match3LevelReading.h"
#include "objects/COvenEntity.h"
#include "tribe/CPuzzlePartEntity.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

// Present only in sanitizer builds. Mesa's threads allocate from code
// without frame pointers: leak checking pauses while the window is open.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

using namespace screen_stage;

screen_stage::Stage* g_stage = nullptr;
std::string g_shot;

bool NoFrame() { return false; }

// The engine's drawing, with the picture taken before the scene ends.
bool RenderAndShoot() {
    HGE* hge = g_stage->app->hge;
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(g_stage->app->clearColour);
    g_stage->Manager()->Render();
    if (!g_shot.empty()) hge->System_Snapshot(g_shot.c_str());
    hge->Gfx_EndScene();
    return false;
}

// Moments found in play, for a person to look at: a site's panel closing as
// the victory band comes in, a bubble of a member past the screen's corner,
// a charging Skip button and a match-3 reward on the cells; each one-level
// game's charging Skip button, the level maps of match-3 and sprout, the
// island's map with stones lying out and an oven's bread count hovered.
std::vector<Screen> PlayedMoments() {
    std::vector<Screen> moments = {
        {"moment_site_panel_closing_under_the_band", SitePanelClosingUnderTheBand},
        {"moment_question_bubble_past_the_corner",
         [](Stage& s) {
             CTerrainScreen* screen = Island(s);
             if (!screen || screen->world->humans.empty()) return;
             CHumanEntity* member = screen->world->humans.front();
             member->SetAbsolutePosition(830.0f, -30.0f);
             member->ShowIdea("IdeasQuestion", CHumanEntity::kIdeaSeconds);
         }},
        {"moment_slide_puzzle_skip_charging",
         [](Stage& s) {
             if (Island(s)) PuzzleScreen(s, false);
         }},
        {"moment_match3_reward",
         [](Stage& s) {
             GetResourceGroupCounter()->AddRef(111);
             Match3RewardOnCells(s)->StartRise();
         }},
        {"moment_animals_skip_charging_under_its_rules",
         [](Stage& s) {
             if (!Island(s)) return;
             GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_ANIMALS)->hint = true;
             s.Add(new CAnimalsScreen, 47.0f);
         }},
        {"moment_tails_skip_charging",
         [](Stage& s) {
             if (Island(s)) s.Add(new CTailsScreen, 47.0f);
         }},
        {"moment_compare_skip_charging",
         [](Stage& s) {
             if (Island(s)) s.Add(new CCompareScreen, 47.0f);
         }},
        {"moment_match3_board_with_stones",
         [](Stage& s) {
             s.Profiles({"KAI"});
             GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->hint = false;
             GetResourceGroupCounter()->AddRef(111);
             ReadMatch3Level(0);
             for (int i = 0; i < 60; ++i) s.Frame(0.05f);
         }},
        {"moment_credits_opening",
         [](Stage& s) {
             s.Profiles({"KAI"});
             auto* credits = s.Add(new CCreditsScreen("credits"), 20.0f);
             const float opening = credits->scroll;
             s.Settle();
             credits->scroll = opening;
         }},
        {"moment_credits_scrolled",
         [](Stage& s) {
             s.Profiles({"KAI"});
             auto* credits = s.Add(new CCreditsScreen("credits"), 20.0f);
             s.Settle();
             credits->scroll = -310.0f;
         }},
        {"moment_bubble_past_the_corner_under_the_task_button",
         [](Stage& s) { MemberThinkingUnderTopButtons(s, -30.0f, -30.0f); }},
        {"moment_bubble_under_skip_tutorial", [](Stage& s) { MemberThinkingUnderTopButtons(s, 720.0f, 70.0f); }},
        // The map with the first stone of each totem lying out beside the
        // village: the stones show there in their totems' colours.
        {"moment_map_with_precious_stones_out",
         [](Stage& s) {
             MapShown(s);
             CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
             if (!screen) return;
             std::set<int> placed;
             float column = 70.0f;
             for (CPuzzlePartEntity* stone : screen->world->preciousStones)
                 if (placed.insert(stone->totem).second) {
                     stone->Place(hgeVector(column, 60.0f));
                     column += 6.0f;
                 }
         }},
        // The mouse on an oven's bread: the count's one-line panel beside it.
        {"moment_oven_bread_badge_hovered",
         [](Stage& s) {
             CTerrainScreen* screen = Island(s);
             if (!screen) return;
             // On free ground in view, left of the village.
             CTerrainEntity* world = screen->world;
             COvenEntity* oven = nullptr;
             for (const hgeVector at : {hgeVector(190, 330), hgeVector(300, 330)}) {
                 const hgeVector cell(std::floor((at.x - world->GetAbsoluteX()) / CTerrainEntity::kCellSize),
                                      std::floor((at.y - world->GetAbsoluteY()) / CTerrainEntity::kCellSize));
                 if ((oven = dynamic_cast<COvenEntity*>(world->CreateObject(OVEN, cell, false)))) break;
             }
             if (!oven) return;
             oven->SetMeal(3);
             oven->SetBread(4);
             s.Settle();
             if (CPanelSmileEntity* badge = oven->breadBadge) {
                 s.restX = badge->GetAbsoluteX();
                 s.restY = badge->GetAbsoluteY();
             }
         }},
    };
    for (Screen& map : LevelMapScreens()) moments.push_back(std::move(map));
    return moments;
}

TEST(ScreenShots, EveryBuiltScreenInTheRealWindow) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    if (__lsan_disable) __lsan_disable();
    PackPicturesQuickly();
    const std::filesystem::path folder = std::filesystem::path(TARVELO_BUILD_DIR) / "screens";
    std::filesystem::create_directories(folder);
    {
        Stage stage(true);
        ASSERT_TRUE(stage.ok);
        g_stage = &stage;
        HGE* hge = stage.app->hge;
        hge->System_SetState(HGE_FRAMEFUNC, NoFrame);
        hge->System_SetState(HGE_RENDERFUNC, RenderAndShoot);
        // TARVELO_SHOTS=part takes only the screens whose names hold it.
        const char* only = std::getenv("TARVELO_SHOTS");
        std::vector<Screen> screens = BuiltScreens();
        for (Screen& more : PlayedMoments()) screens.push_back(std::move(more));
        for (const Screen& screen : screens) {
            if (only && std::string(screen.name).find(only) == std::string::npos) continue;
            SCOPED_TRACE(screen.name);
            stage.Clear();
            screen.build(stage);
            stage.Settle();
            const std::string file = (folder / (std::string(screen.name) + ".png")).string();
            std::filesystem::remove(file);
            // The menu lets the loop pause while the window has no focus,
            // which other windows on the same display may take: never here.
            hge->System_SetState(HGE_DONTSUSPEND, true);
            g_shot = file;
            for (int tries = 0; tries < 50 && !std::filesystem::exists(file); ++tries) hge_test::StepFrame();
            g_shot.clear();
            int w = 0, h = 0, n = 0;
            unsigned char* img = stbi_load(file.c_str(), &w, &h, &n, 4);
            ASSERT_NE(img, nullptr) << "no picture written to " << file;
            EXPECT_EQ(w, 800);
            EXPECT_EQ(h, 600);
            stbi_image_free(img);
        }
        g_stage = nullptr;
    }
    if (__lsan_enable) __lsan_enable();
}

}  // namespace
