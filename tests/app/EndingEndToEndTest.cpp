// The end of the game as a player meets it, through the application on the
// null backends: the storage prepared at the third-totem task, the game
// continued from the menu, the task read, the third totem finished. The
// victory's OK plays the closing story and the credits; their OK leads to
// the main menu with the game marked won on disk, and "Play" starts a new
// game with the opening story.
#include "minigames/kit/TotemGameSession.h"

#include "app/CGameData.h"
#include "framework/hge/Conversions.h"
#include "frontend/CCreditsScreen.h"
#include "hud/story/CSlideHistoryScreen.h"

#include <tinyxml.h>

#include <utility>

namespace {

using namespace totem_games;

class EndingEndToEndTest : public TotemGameSession {
protected:
    // The (win, save) flags of the stored profile, as the file on disk holds them.
    std::pair<std::string, std::string> StoredFlags() const {
        TiXmlDocument doc;
        if (!doc.LoadFile(GetGameData()->GetProfileStorePath().c_str())) return {"?", "?"};
        TiXmlElement* users = doc.RootElement()->FirstChildElement("AllUsers");
        for (TiXmlElement* p = users ? users->FirstChildElement("player") : nullptr; p; p = p->NextSiblingElement()) {
            TiXmlElement* win = p->FirstChildElement("win");
            TiXmlElement* save = p->FirstChildElement("save");
            if (win && save && win->GetText() && save->GetText()) return {win->GetText(), save->GetText()};
        }
        return {"?", "?"};
    }

    // Compares pointers only: the entity may be freed.
    bool Alive(const CEntity* entity) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (const CEntity* e : *list)
                if (e == entity) return true;
        return false;
    }

    // The closing story's slides, each left by "Continue" once it is fully shown.
    void ThroughTheClosingStory() {
        ASSERT_TRUE(RunUntil([&] { return Find<CHistoryScreen>("end_history") != nullptr; }, 10.0f)) << ScreensNow();
        CHistoryScreen* story = Find<CHistoryScreen>("end_history");
        EXPECT_EQ(StoredFlags().first, BoolToString(true)) << "the win is on disk when the closing story starts";
        for (size_t left = 2; left-- > 0;) {
            ASSERT_TRUE(RunUntil(
                [&] { return story->slide && story->slides.size() == left && !story->continueButton->paused; },
                10.0f))
                << "slide " << 2 - left;
            EXPECT_NE(Find<CSlideHistoryScreen>(), nullptr);
            EXPECT_EQ(Find<CCreditsScreen>(), nullptr) << "no credits before the story's end";
            Click(story->continueButton);
        }
    }
};

TEST_F(EndingEndToEndTest, TheThirdTotemEndsTheGameWithTheStoryTheCreditsAndTheWinOnDisk) {
    ASSERT_NO_FATAL_FAILURE(ContinueAtTheThirdTotem([](SPlayerProfile&) {}));
    ASSERT_EQ(StoredFlags(), std::make_pair(BoolToString(false), BoolToString(true)));
    // The last task's window on its timer, read.
    ASSERT_TRUE(RunUntil([&] { return Find<CNewTaskScreen>() != nullptr; }, 20.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(Find<CNewTaskScreen>(), ButtonOf(Find<CNewTaskScreen>(), "OK")));
    ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));

    // The third totem stands finished, as its builders would leave it.
    ASSERT_TRUE(chain_storage::ReplaceFirst(*World(), {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2}, TOTEM_3, false));
    ASSERT_TRUE(RunUntil([&] { return Find<CVictoryTaskScreen>() != nullptr; }, 10.0f)) << "the last task is won";
    CVictoryTaskScreen* victory = Find<CVictoryTaskScreen>();
    EXPECT_EQ(Find<CHistoryScreen>(), nullptr) << "the story waits for the victory's OK";
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(victory, victory->closeButton));

    ASSERT_NO_FATAL_FAILURE(ThroughTheClosingStory());
    ASSERT_TRUE(RunUntil([&] { return Find<CCreditsScreen>("credits") != nullptr; }, 5.0f)) << ScreensNow();
    CCreditsScreen* credits = Find<CCreditsScreen>("credits");
    EXPECT_EQ(credits->listener, GetGameData()->playScreen);
    EXPECT_FLOAT_EQ(credits->GetAbsoluteLayer(), 45.0f);
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(credits, credits->okButton));

    // The main menu; the profile store holds the win and no game to continue.
    ASSERT_TRUE(RunUntil(
        [&] {
            CMenuScreen* menu = Find<CMenuScreen>();
            return menu && Manager()->screens.back() == menu && menu->GetAbsoluteAlpha() == 1.0f;
        },
        10.0f))
        << ScreensNow();
    EXPECT_TRUE(RunUntil([&] { return !Alive(credits) && !Find<CTerrainScreen>(); }, 2.0f))
        << "the credits and the island fade out and go";
    EXPECT_EQ(StoredFlags(), std::make_pair(BoolToString(true), BoolToString(false)));
    EXPECT_TRUE(Player()->win);
    EXPECT_FALSE(Player()->save);

    // "Play" asks nothing and starts a new game with the opening story.
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_TRUE(RunUntil([&] { return Find<CHistoryScreen>("start_history") != nullptr; }, 10.0f)) << ScreensNow();
    EXPECT_EQ(Find<CQuestionContScreen>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_TRUE(Player()->win) << "a new game keeps the win";
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
