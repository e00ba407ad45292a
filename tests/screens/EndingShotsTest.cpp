// Pictures of the end of the game in the real window, for a person to look
// at: <build>/screens/ending_<state>.png. The storage prepared at the
// third-totem task, the game continued from the menu, the task read and the
// third totem finished at once: the victory, the closing story's two slides,
// the credits after it, and the main menu they lead to.
#include "RealWindowTest.h"

#include "frontend/CCreditsScreen.h"
#include "support/ChainStorage.h"

namespace {

using namespace island_session;

class EndingShotsTest : public island_shots::RealWindowTest {
protected:
    std::string Prefix() const override { return "ending"; }

    // Shown fully, on top.
    template <typename T>
    T* WaitShown(const std::string& name = {}) {
        T* shown = nullptr;
        RunUntil(
            [&] {
                shown = Find<T>(name);
                return shown && shown->GetAbsoluteAlpha() >= 1.0f;
            },
            20.0f);
        return shown;
    }
};

TEST_F(EndingShotsTest, TheClosingStoryTheCreditsAndTheMenu) {
    ASSERT_NO_FATAL_FAILURE(StartAsNewPlayer());
    ASSERT_EQ(chain_storage::Prepare(chain_storage::ChainPoint::ThirdTotem, "TESTER"), "");
    // The earlier victories' new-couple message was meant for that island.
    for (CEntity* e : Manager()->screens)
        if (e != Find<CMenuScreen>()) e->Kill();
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    CQuestionContScreen* question = WaitShown<CQuestionContScreen>();
    ASSERT_NE(question, nullptr);
    Click(ButtonOf(question, "YES"));
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    CNewTaskScreen* task = WaitShown<CNewTaskScreen>();
    ASSERT_NE(task, nullptr) << ScreensNow();
    Click(ButtonOf(task, "OK"));
    ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));

    ASSERT_TRUE(chain_storage::ReplaceFirst(*World(), {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2}, TOTEM_3, false));
    ASSERT_TRUE(RunUntil(
        [&] {
            CVictoryTaskScreen* v = Find<CVictoryTaskScreen>();
            return v && v->GetAbsoluteAlpha() >= 1.0f && !v->slideIn;
        },
        20.0f))
        << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(Shoot("victory"));
    Click(Find<CVictoryTaskScreen>()->closeButton);

    for (const char* slide : {"story_slide_1", "story_slide_2"}) {
        ASSERT_TRUE(RunUntil(
            [&] {
                CHistoryScreen* story = Find<CHistoryScreen>("end_history");
                return story && story->slide && !story->continueButton->paused;
            },
            20.0f))
            << slide << "; " << ScreensNow();
        ASSERT_NO_FATAL_FAILURE(Shoot(slide));
        Click(Find<CHistoryScreen>("end_history")->continueButton);
        Frames(2);
    }

    CCreditsScreen* credits = WaitShown<CCreditsScreen>("credits");
    ASSERT_NE(credits, nullptr) << ScreensNow();
    // The names rise from the bottom of the box at 30 px a second.
    RunUntil([] { return false; }, 9.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot("credits"));
    Click(credits->okButton);

    ASSERT_TRUE(RunUntil(
        [&] {
            CMenuScreen* menu = Find<CMenuScreen>();
            return menu && Manager()->screens.back() == menu && menu->GetAbsoluteAlpha() >= 1.0f &&
                   !Find<CTerrainScreen>();
        },
        20.0f))
        << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(Shoot("menu_won"));
}

}  // namespace
