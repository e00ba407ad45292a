#include "Match3TestSupport.h"

#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "app/SPlayerProfile.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "platform/hge/hge.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "minigames/match3/CMatch3Screen.h"
#include "world/CPlayScreen.h"

using namespace match3_test;

namespace {

class ScreenTest : public Match3Test {
protected:
    void SetUp() override {
        Match3Test::SetUp();
        CGameData* data = GetGameData();
        for (int i = 0; i < 3; ++i) data->levelLists[MAGIC_PLACE_REPLACE].push_back(new SLevelInfo);
        ASSERT_TRUE(data->CreateProfile("Ann", SAppearance()));
        ASSERT_TRUE(data->SelectProfile("Ann"));
    }

    // A game screen with a swap field on a 3 x 3 board holding one stone
    // (paying one wood) under an 'a' in a column of a's, level index n; in
    // play at once.
    CMatch3Screen* MakeScreen(int levelIndex) {
        screen = new CMatch3Screen("Match3Screen");
        screen->SetLayer(15);
        Manager()->Add(screen);
        screen->CreateSwapField();
        auto* f = static_cast<CReplaceField*>(screen->field);
        f->levelIndex = levelIndex;
        for (char c : std::string("abcd")) {
            auto type = std::make_unique<SUnitType>();
            type->unitChar = c;
            f->unitTypes.push_back(std::move(type));
        }
        auto stone = std::make_unique<SStoneType>();
        stone->stoneChar = '1';
        stone->content = "wood";
        f->stoneTypes.push_back(std::move(stone));
        f->SetSize(3, 3);
        const char* rows[] = {"bab", "c1c", "dad"};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                f->CreateCell(x, y);
                if (rows[y][x] == '1') {
                    f->PlaceStone(x, y, '1');
                    f->CreatePiece(x, y, *f->unitTypes[0]);
                } else {
                    f->CreatePiece(x, y, *f->unitTypes[rows[y][x] - 'a']);
                }
            }
        f->cellsAppearing = -1;
        f->playing = true;
        return screen;
    }

    // Plays the level to its win window.
    CWinMiniGameScreen* Win() {
        RunFor(0.7f);   // the column goes, the stone with it
        RunFor(2.1f);   // its text rises, then the count runs
        RunFor(1.1f);
        return screen->resultWindow;
    }

    // In the manager and not killed; a deleted entity is looked for, never read.
    bool Lives(const CEntity* e) const {
        for (const CEntity* x : Manager()->entities)
            if (x == e) return !x->dead;
        return false;
    }

    CMatch3Screen* screen = nullptr;
};

}  // namespace

// The result window's text and its place: on the island a won level says
// its winnings went to the stock; from the menu nothing is paid, so it says
// only that the level is complete, and it stands lower, as the lost window.
// The field never loses by itself (no time-out): its report is made here.
TEST_F(ScreenTest, ResultWindowTextAndOffsetFollowTheResultAndThePlayRoot)
{
    const struct {
        const char* what;
        bool withRoot;
        bool won;
        const char* text;
        float offsetY;
        const char* sound;
    } cases[] = {
        {"won, with a play root", true, true, "done, paid", -110.0f, "HistoryCreate"},
        {"won, without a play root", false, true, "done", -70.0f, "HistoryCreate"},
        {"lost", false, false, "lost", -70.0f, "LifeLost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CPlayScreen> root(c.withRoot ? new CPlayScreen : nullptr);
        const SCargo before = GetGameData()->GetCurrentPlayer()->Cargo;
        const int sounds = Played(c.sound);
        MakeScreen(0);
        CWinMiniGameScreen* window = nullptr;
        if (c.won) {
            window = Win();
        } else {
            screen->OnLevelFailed();
            window = screen->resultWindow;
        }
        ASSERT_NE(nullptr, window);
        EXPECT_EQ("WinScreen", window->name);
        EXPECT_FLOAT_EQ(42.0f, window->layer);
        EXPECT_EQ(c.text, window->text->text);
        EXPECT_FLOAT_EQ(c.offsetY, window->text->y);
        EXPECT_EQ(1, Played(c.sound) - sounds);
        // Paid once, and only with a play root.
        const int paid = c.withRoot && c.won ? 1 : 0;
        EXPECT_EQ(before.Wood + paid, GetGameData()->GetCurrentPlayer()->Cargo.Wood);
        RunFor(1.0f);
        EXPECT_EQ(before.Wood + paid, GetGameData()->GetCurrentPlayer()->Cargo.Wood);
        EXPECT_EQ(c.won ? 1 : 0, GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur);
        window->Kill();
        screen->Kill();
        Frame();
        GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur = 0;
    }
}

TEST_F(ScreenTest, WinningTheLastLevelWithoutAPlayRootRecordsItComplete)
{
    MakeScreen(2);
    ASSERT_NE(nullptr, Win());
    SLevelProgress* progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE);
    EXPECT_TRUE(progress->complete);
    EXPECT_EQ(2, progress->level_cur);
}

TEST_F(ScreenTest, EscapeIsIgnoredUnderTheWinWindowAndOkLeaves)
{
    MakeScreen(0);
    CWinMiniGameScreen* window = Win();
    ASSERT_NE(nullptr, window);
    Frame(kStep, {{27, true}});
    Frame(kStep, {{27, false}});
    EXPECT_FALSE(static_cast<CMatch3Field*>(screen->field)->playing);
    EXPECT_EQ(3, static_cast<CMatch3Field*>(screen->field)->width);
    ASSERT_NE(nullptr, static_cast<CMatch3Field*>(screen->field)->GetCell(0, 0));
    // OK: the board vanishes, then the field and the screen go.
    window->OnButtonPressed("OK");
    RunFor(0.1f);
    EXPECT_EQ(nullptr, static_cast<CMatch3Field*>(screen->field)->GetCell(0, 0));
    RunFor(2.1f);
    EXPECT_FALSE(Lives(screen));
}

TEST_F(ScreenTest, BackInTheMiddleOfALevelPaysAndRecordsNothing)
{
    CPlayScreen root;
    const int wood = GetGameData()->GetCurrentPlayer()->Cargo.Wood;
    MakeScreen(0);
    RunFor(0.7f);
    Frame(kStep, {{27, true}});
    Frame(kStep, {{27, false}});
    EXPECT_EQ(nullptr, screen->resultWindow);
    RunFor(2.5f);
    EXPECT_FALSE(Lives(screen));
    EXPECT_EQ(wood, GetGameData()->GetCurrentPlayer()->Cargo.Wood);
    EXPECT_EQ(0, GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur);
}

TEST_F(ScreenTest, UnplayableLevelShowsTheMessageAndLeavesWithoutAField)
{
    MakeScreen(0);
    CFieldScreen* dropped = screen->field;
    screen->ShowLevelNotRead("data\\Location\\Replace\\level_9.xml", "the level has no unit type");
    EXPECT_EQ(nullptr, screen->field);
    EXPECT_TRUE(dropped->dead);
    ASSERT_NE(nullptr, screen->resultWindow);
    EXPECT_EQ("unread", screen->resultWindow->text->text);
    bool logged = false;
    for (const std::string& line : hge_test::LogLines())
        logged |= line.find("-ERROR: ") == 0 && line.find("level_9.xml") != std::string::npos &&
                  line.find("no unit type") != std::string::npos;
    EXPECT_TRUE(logged);
    Frame();
    screen->resultWindow->OnButtonPressed("OK");
    Frame();
    EXPECT_FALSE(Lives(screen));
    EXPECT_EQ(0, GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE)->level_cur);
}

// The game screen's one control and its key: "BACK" at (70, 45) takes 130 x
// 60 around it and Escape; both clear the board and leave.
TEST_F(ScreenTest, BackButtonAndEscapeKey)
{
    MakeScreen(0);
    CMyButtonEntity* back = screen->menuButton;
    ASSERT_NE(nullptr, back);
    EXPECT_EQ("Menu", back->name);
    EXPECT_FLOAT_EQ(70.0f, back->GetAbsoluteX());
    EXPECT_FLOAT_EQ(45.0f, back->GetAbsoluteY());
    EXPECT_FLOAT_EQ(5.0f, back->hitRect.x1);
    EXPECT_FLOAT_EQ(15.0f, back->hitRect.y1);
    EXPECT_FLOAT_EQ(130.0f, back->hitRect.x2 - back->hitRect.x1);
    EXPECT_FLOAT_EQ(60.0f, back->hitRect.y2 - back->hitRect.y1);
    EXPECT_FLOAT_EQ(1.0f, back->order);
    EXPECT_EQ(0xFFB0DE18u, back->colour);
    EXPECT_EQ("BACK", back->captionKey);
    EXPECT_EQ(std::vector<int>{27}, back->hotKeys);
    const struct {
        const char* what;
        bool byKey;
    } cases[] = {
        {"a click on BACK", false},
        {"Escape", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!screen) MakeScreen(0);
        RunFor(0.7f);
        auto* field = static_cast<CMatch3Field*>(screen->field);
        const int sounds = Played("ButtonPress");
        if (c.byKey) {
            Frame(kStep, {{27, true}});
            Frame(kStep, {{27, false}});
        } else {
            // Inside BACK's lower right corner, clear of the board's cells.
            mouseX = 130.0f;
            mouseY = 70.0f;
            Frame(kStep, {{HGEK_LBUTTON, true}});
            Frame(kStep, {{HGEK_LBUTTON, false}});
            mouseX = mouseY = -100.0f;
        }
        EXPECT_EQ(1, Played("ButtonPress") - sounds);
        EXPECT_FALSE(field->playing);
        EXPECT_EQ(nullptr, field->GetCell(0, 0));
        RunFor(2.5f);
        EXPECT_FALSE(Lives(screen));
        for (CEntity* e : Manager()->entities) e->Kill();
        Frame();
        screen = nullptr;
    }
}
