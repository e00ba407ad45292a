// The mill's game as a player meets it, headless: a member sent to the mill
// site starts building, the island is saved and closes and tails opens; the
// stones are slid home with the mouse along a shortest solution, the gem
// sparkles whole, the win pays 50 experience and the island comes back with
// the site's first progress, never opening the game again.
#include "minigames/kit/TotemGameSession.h"

#include "app/SBuildState.h"
#include "app/SLevelProgress.h"
#include "app/ToolType.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "minigames/tails/CBttnTail.h"
#include "minigames/tails/CTailsScreen.h"
#include "minigames/tails/TailsCells.h"

#include <array>
#include <map>
#include <queue>

namespace {

using namespace totem_games;
using OrbinFramework::kTailsCells;

using TailsEndToEndTest = TotemGameSession;

// Cell index -> home cell index of the stone there, -1 for the gap.
using Board = std::array<int, 9>;

Board Read(const CTailsScreen& screen) {
    Board b{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const CBttnTail* t = screen.board.At(r, c);
            b[r * 3 + c] = t ? static_cast<int>(t->homeRow) * 3 + static_cast<int>(t->homeColumn) : -1;
        }
    return b;
}

// The cells to click, in order, from the board to the solved one (the gap in
// the middle); empty when it is solved already.
std::vector<int> Solve(const Board& start) {
    Board goal{};
    for (int i = 0; i < 9; ++i) goal[i] = i == 4 ? -1 : i;
    std::map<Board, std::pair<Board, int>> from;  // board -> (previous, clicked cell)
    std::queue<Board> open;
    open.push(start);
    from[start] = {start, -1};
    while (!open.empty()) {
        const Board b = open.front();
        open.pop();
        if (b == goal) break;
        int gap = 0;
        while (b[gap] != -1) ++gap;
        const int gr = gap / 3, gc = gap % 3;
        const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            const int r = gr + dr[k], c = gc + dc[k];
            if (r < 0 || r > 2 || c < 0 || c > 2) continue;
            Board next = b;
            std::swap(next[gap], next[r * 3 + c]);
            if (from.emplace(next, std::make_pair(b, r * 3 + c)).second) open.push(next);
        }
    }
    std::vector<int> clicks;
    if (!from.count(goal)) return clicks;
    for (Board b = goal; b != start; b = from[b].first) clicks.insert(clicks.begin(), from[b].second);
    return clicks;
}

TEST_F(TailsEndToEndTest, TheFirstWorkOnTheMillSiteOpensTailsAndTheWinPaysExperience) {
    ASSERT_NO_FATAL_FAILURE(ContinueReadyToBuild(MILL_BASIS_1, MAGIC_PLACE_TAILS, false));
    CPlayScreen* root = GetGameData()->playScreen;
    CTailsScreen* screen = nullptr;
    hgeVector siteCell;
    ASSERT_NO_FATAL_FAILURE(FirstWorkOpens(MILL_BASIS_1, MAGIC_PLACE_TAILS, screen, siteCell));
    EXPECT_EQ(screen->parent, root);
    const int experience = Player()->experience;
    ASSERT_TRUE(RunUntil([&] { return screen->GetAbsoluteAlpha() >= 1.0f; }, 5.0f));

    const std::vector<int> clicks = Solve(Read(*screen));
    ASSERT_FALSE(clicks.empty()) << "the shuffle left the board unsolved";
    for (int cell : clicks) {
        CBttnTail* stone = screen->board.At(cell / 3, cell % 3);
        ASSERT_NE(stone, nullptr);
        ClickAt(kTailsCells[cell].x, kTailsCells[cell].y);
        ASSERT_NE(stone->move, nullptr) << "a stone next to the gap slides";
        EXPECT_EQ(screen->board.At(cell / 3, cell % 3), nullptr);
        ASSERT_TRUE(RunUntil([&] { return stone->move == nullptr; }, 1.0f));
    }
    EXPECT_EQ(Read(*screen), (Board{0, 1, 2, 3, -1, 5, 6, 7, 8}));
    Frames(1);
    ASSERT_NE(screen->levelCompleteTimer, nullptr);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            if (CBttnTail* t = screen->board.At(r, c)) {
                EXPECT_TRUE(t->IsGemPlaying()) << t->name;
            }
        }
    ASSERT_NE(screen->centreGem, nullptr);
    EXPECT_TRUE(screen->centreGem->animation && screen->centreGem->animation->IsPlaying());

    // Five seconds later the win window.
    RunGameTime(4.8f);
    EXPECT_EQ(Find<CWinMiniGameScreen>("WinScreen"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return Find<CWinMiniGameScreen>("WinScreen") != nullptr; }, 1.0f));
    // The island from the launch save: the site holds its first progress.
    float progress = 0.0f;
    ASSERT_NO_FATAL_FAILURE(TakeTheWinBackToTheSite(experience, siteCell, progress));
    Frames(600);
    EXPECT_EQ(Find<CTailsScreen>(), nullptr) << "no second launch";
    EXPECT_FALSE(LogHasMissingLine());
}

}  // namespace
