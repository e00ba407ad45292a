/*
 * Tests the tiger that walks along a path of direction letters towards a chest, together with the
 * cells reserved for it, the trail that shows its path and the hints about it. A board is built
 * from letter rows, then the path is laid over its cells and the path shapes are computed.
 * Destroying a piece in front of the tiger reserves the freed cell, so the tiger steps in before a
 * refill can. Tests with several cases reuse one fixture and kill the old field, then step a
 * frame, before building the next.
 */
#include "Match3TestSupport.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CShakeEffector.h"
#include "framework/gui/CBestTextEntity.h"
#include "minigames/kit/CHintMiniGameScreen.h"
#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CPathTrail.h"
#include "minigames/match3/CTextMatch3Entity.h"
#include "support/MeetNewEntities.h"

#include <vector>

using namespace match3_test;

namespace {

class TigerTest : public BoardTest {
protected:
    // Rows as for MakeBoard, with 'K' the tiger and 'T' the chest; path rows
    // of 'L', 'R', 'U', 'D' and '-'.
    PlayField* MakeTigerBoard(std::vector<std::string> rows, const std::vector<std::string>& path,
                              const std::string& units = "abcdefg") {
        // The tiger and chest places are noted and turned into '-', so MakeBoard() leaves them
        // without a cell and puts no ordinary piece there. Their cells are made by hand
        // afterwards.
        std::vector<std::pair<int, int>> tigers, chests;
        for (int y = 0; y < static_cast<int>(rows.size()); ++y)
            for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
                char& c = rows[y][x];
                if (c == 'K') tigers.emplace_back(x, y), c = '-';
                if (c == 'T') chests.emplace_back(x, y), c = '-';
            }
        MakeBoard(rows, units);
        auto cellAt = [this](int x, int y) {
            field->CreateCell(x, y);
            field->GetCell(x, y)->SetPosition(x * 50.0f, y * 50.0f);
        };
        for (auto [x, y] : chests) {
            cellAt(x, y);
            field->PlaceChest(x, y);
        }
        for (auto [x, y] : tigers) {
            cellAt(x, y);
            field->PlaceTiger(x, y);
        }
        // The path comes after the cells, because SetPath() passes over places that have none. The
        // shapes come last, since they depend on the letters and on where the tiger starts.
        SetPath(path);
        field->ComputePathShapes();
        return field;
    }
    // Rows as for MakeBoard, but '.' cells stay empty: they are made after
    // the board's first update.
    void MakeEmptyCellsBoard(std::vector<std::string> rows) {
        // The rows are overwritten below, so this copy keeps the record of which cells were '.'
        // and have to be added later.
        const std::vector<std::string> given = rows;
        for (std::string& row : rows)
            for (char& c : row)
                if (c == '.') c = '-';
        MakeBoard(rows);
        for (int y = 0; y < static_cast<int>(given.size()); ++y)
            for (int x = 0; x < static_cast<int>(given[y].size()); ++x)
                if (given[y][x] == '.') {
                    field->CreateCell(x, y);
                    field->GetCell(x, y)->SetPosition(x * 50.0f, y * 50.0f);
                }
    }
    // Writes just the path letters and computes no shapes. '-' clears a cell's letter to 0, and
    // cells outside the given rows keep what they had.
    void SetPath(const std::vector<std::string>& path) {
        for (int y = 0; y < static_cast<int>(path.size()); ++y)
            for (int x = 0; x < static_cast<int>(path[y].size()); ++x)
                if (CCellEntity* cell = field->GetCell(x, y)) cell->pathChar = path[y][x] == '-' ? 0 : path[y][x];
    }
    // Reserved cells as rows: 'r' reserved, '.' not, '-' no cell.
    std::vector<std::string> Reserved() const {
        std::vector<std::string> rows;
        for (int y = 0; y < field->height; ++y) {
            std::string row;
            for (int x = 0; x < field->width; ++x) {
                CCellEntity* cell = field->GetCell(x, y);
                row += !cell ? '-' : cell->reserved ? 'r' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Gives the first tiger in the grid, or null on a board without one. The tests compare this
    // pointer with a slot to see where the tiger stands.
    CItemEntity* Tiger() const {
        for (CItemEntity* p : field->pieces.cells)
            if (p && p->unitChar == CCrabItem::kUnitChar) return p;
        return nullptr;
    }
    // Destroys the piece and steps until its report came in.
    void DestroyAt(int x, int y) {
        CItemEntity* piece = field->GetItem(x, y);
        ASSERT_NE(piece, nullptr);
        piece->Destroy();
        // The slot changes when the piece is reported gone, whether it is then empty or already
        // taken by another piece, so the wait compares pointers and does not look for null. It
        // gives up after 200 frames.
        for (int i = 0; i < 200 && field->GetItem(x, y) == piece; ++i) Frame();
        // A failed ASSERT leaves this helper but not the test that called it, which runs on.
        ASSERT_NE(field->GetItem(x, y), piece);
    }
    std::vector<CPathTrail*> Trails() const {
        std::vector<CPathTrail*> found;
        // Both lists are searched, so a trail that still waits among the pending entities is found
        // in the frame that made it.
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* t = dynamic_cast<CPathTrail*>(e); t && !e->dead) found.push_back(t);
        return found;
    }
};

}  // namespace

TEST_F(TigerTest, PathShapesFollowTheNeighboursAndMarkTheStart) {
    // The letter under test is in the middle cell. "-D-" over "-L-" enters from above and leaves
    // to the left, which is shape 1; with the tiger standing there the same path gives the start
    // shape 10.
    const struct {
        const char* what;
        std::vector<std::string> path;
        bool tigerInTheMiddle;
        int shape;
    } cases[] = {
        {"L, above D", {"-D-", "-L-", "---"}, false, 1},   {"L, below U", {"---", "-L-", "-U-"}, false, 2},
        {"L, right L", {"---", "-LL", "---"}, false, 3},   {"L alone", {"---", "-L-", "---"}, false, 3},
        {"R, above D", {"-D-", "-R-", "---"}, false, 4},   {"R, below U", {"---", "-R-", "-U-"}, false, 5},
        {"R between two R", {"---", "RRR", "---"}, false, 3}, {"R alone", {"---", "-R-", "---"}, false, 3},
        {"U, below U", {"---", "-U-", "-U-"}, false, 6},   {"U, left R", {"---", "RU-", "---"}, false, 1},
        {"U, right L", {"---", "-UL", "---"}, false, 4},   {"U alone", {"---", "-U-", "---"}, false, 6},
        {"D, above D", {"-D-", "-D-", "---"}, false, 6},   {"D, left R", {"---", "RD-", "---"}, false, 2},
        {"D, right L", {"---", "-DL", "---"}, false, 5},   {"D alone", {"---", "-D-", "---"}, false, 6},
        {"above D wins over right L", {"-D-", "-LL", "---"}, false, 1},
        {"start facing left", {"-D-", "-L-", "---"}, true, 10},
        {"start facing right", {"---", "-R-", "---"}, true, 11},
        {"start facing up", {"---", "-U-", "-U-"}, true, 12},
        {"start facing down", {"---", "-D-", "---"}, true, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (field) {
            field->Kill();
            Frame();
        }
        MakeTigerBoard({"abc", c.tigerInTheMiddle ? "dKe" : "def", "gab"}, c.path);
        EXPECT_EQ(c.shape, field->GetCell(1, 1)->pathShape);
        // Every fill computes them again; a cell without a path keeps its shape.
        field->GetCell(1, 1)->pathShape = 0;
        // 7 is a marker on a cell without a path letter. It must outlive the fill, while the
        // middle cell, set to 0, must get its shape back.
        field->GetCell(0, 0)->pathShape = 7;
        if (!field->GetCell(0, 0)->pathChar) {
            field->FillField();
            EXPECT_EQ(c.shape, field->GetCell(1, 1)->pathShape);
            EXPECT_EQ(7, field->GetCell(0, 0)->pathShape);
        }
    }
}

TEST_F(TigerTest, ReservationRunsAlongEmptyPathCellsAndStops) {
    // '.' an empty cell, '-' none.
    const struct {
        const char* what;
        std::vector<std::string> rows;
        std::vector<std::string> path;
        std::vector<std::string> reserved;
    } cases[] = {
        {"to the path's end, which is reserved too", {"....."}, {"RRR--"}, {"rrrr."}},
        {"at a piece", {"..a.."}, {"RRRR-"}, {"rr..."}},
        {"at a stone", {"..1.."}, {"RRRR-"}, {"rr..."}},
        {"off the cells", {"..."}, {"RRR"}, {"rrr"}},
        {"no cell at the start", {"-.."}, {"RRR"}, {"-.."}},
        {"a turn down", {"..-", "-.."}, {"RD-", "-R-"}, {"rr-", "-rr"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (field) {
            field->Kill();
            Frame();
        }
        MakeEmptyCellsBoard(c.rows);
        SetPath(c.path);
        // The walk starts at (0, 0) and follows the letters. In "a turn down" it goes right to (1,
        // 0), down to (1, 1) and right to (2, 1), where the path ends, so four cells are reserved.
        field->ReservePath(0, 0);
        EXPECT_EQ(c.reserved, Reserved());
    }
}

TEST_F(TigerTest, ACircularPathStopsTheWalksWithOneWarning) {
    MakeEmptyCellsBoard({"..", ".."});
    SetPath({"RD", "UL"});
    // Earlier lines are dropped so that the count below covers just the two walks.
    hge_test::ClearLog();
    field->ReservePath(0, 0);
    // The letters lead (0, 0), (1, 0), (1, 1), (0, 1) and back to the start. A second walk from
    // another cell meets the same circle and must not warn again.
    field->ReservePath(1, 1);
    EXPECT_EQ((std::vector<std::string>{"rr", "rr"}), Reserved());
    int warnings = 0;
    for (const std::string& line : hge_test::LogLines())
        if (line.find("-WARNING: ") != std::string::npos && line.find("circle") != std::string::npos) ++warnings;
    EXPECT_EQ(1, warnings);

    // A trail on a circle walks the board once and dies.
    field->tigerX = 0;
    field->tigerY = 0;
    field->StartTrail();
    Frame();
    ASSERT_EQ(1u, Trails().size());
    RunFor(6.0f, 0.05f);
    EXPECT_TRUE(Trails().empty());
}

TEST_F(TigerTest, ADestroyedPieceReservesOnlyInFrontOfTheTiger) {
    // The tiger at (0, 0) walks right along row 0 to the path's end at (3, 0).
    const std::vector<std::string> rows = {"Kabc", "defg", "abcd"};
    const std::vector<std::string> path = {"RRR-", "----", "----"};
    {
        SCOPED_TRACE("in front of the tiger: reserved, nothing falls in, the tiger walks in");
        MakeTigerBoard(rows, path);
        CItemEntity* tiger = Tiger();
        DestroyAt(1, 0);
        // The report reserved the cell; the tiger took it in the same or the next update.
        Frame();
        // The same tiger now fills the slot, so no piece from above got into the reserved cell
        // first.
        EXPECT_EQ(tiger, field->GetItem(1, 0));
        EXPECT_EQ(1, tiger->gridX);
        EXPECT_FALSE(field->GetCell(0, 0)->reserved);
        // The path goes on to (2, 0), but the b there stops the tiger after one step. The cell
        // behind it is no longer reserved and can be refilled.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(tiger, field->GetItem(1, 0)) << "waits at the piece on (2, 0)";
        EXPECT_NE(nullptr, field->GetItem(0, 0)) << "the cell it left is filled again";
        EXPECT_NE(CCrabItem::kUnitChar, field->GetItem(0, 0)->unitChar);
        field->Kill();
        Frame();
    }
    {
        SCOPED_TRACE("further along: refilled");
        MakeTigerBoard(rows, path);
        // The a on (1, 0) still stands between the tiger and this gap, so the gap is not the
        // tiger's to take and fills like any other.
        DestroyAt(2, 0);
        EXPECT_FALSE(field->GetCell(2, 0)->reserved);
        ASSERT_TRUE(Settle());
        EXPECT_NE(nullptr, field->GetItem(2, 0));
        EXPECT_EQ(Tiger(), field->GetItem(0, 0));
        field->Kill();
        Frame();
    }
    {
        // Below the path's end: the piece falling out of (3, 0) frees no cell ahead.
        SCOPED_TRACE("off the path: nothing");
        MakeTigerBoard(rows, path);
        DestroyAt(3, 1);
        // The piece on (3, 0) drops into the gap and leaves the path's end empty for a while, yet
        // no cell on the board may become reserved by that.
        EXPECT_EQ((std::vector<std::string>{"....", "....", "...."}), Reserved());
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Tiger(), field->GetItem(0, 0));
    }
}

TEST_F(TigerTest, TheTigerStepsEachWayMovingItsSlotAtTheStart) {
    const struct {
        char d;
        std::vector<std::string> rows, path;
        int nx, ny;
    } cases[] = {
        {'L', {"ab-", "cdK", "efg"}, {"---", "-LL", "---"}, 1, 1},
        {'R', {"ab-", "Kdc", "efg"}, {"---", "RR-", "---"}, 1, 1},
        {'U', {"a-b", "cdc", "eKf"}, {"---", "-U-", "-U-"}, 1, 1},
        {'D', {"aKb", "cdc", "efg"}, {"-D-", "-D-", "---"}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.d));
        if (field) {
            field->Kill();
            Frame();
        }
        MakeTigerBoard(c.rows, c.path);
        CItemEntity* tiger = Tiger();
        // Noted before the step, because the step changes the tiger's grid place.
        const int fromX = tiger->gridX, fromY = tiger->gridY;
        // Empty the next cell without a report, then let the field step.
        field->pieces.At(c.nx, c.ny)->Kill();
        // No frame runs between emptying the slot and the step, so neither a refill nor the
        // field's own update can get in first.
        field->pieces.At(c.nx, c.ny) = nullptr;
        field->StepTiger();
        // The slot changes hands as the move starts, not when it ends: the tiger already counts as
        // being in the new cell while its animation still runs.
        EXPECT_EQ(tiger, field->GetItem(c.nx, c.ny));
        EXPECT_EQ(nullptr, field->GetItem(fromX, fromY));
        EXPECT_NE(nullptr, tiger->moveAnimation);
        EXPECT_EQ(c.d == 'L', dynamic_cast<CCrabItem*>(tiger)->animation->hscale < 0) << "mirrored only facing left";
        // A tiger with its move running is passed over.
        field->StepTiger();
        EXPECT_EQ(tiger, field->GetItem(c.nx, c.ny));
        RunFor(0.6f);
        EXPECT_EQ(nullptr, tiger->moveAnimation);
    }
}

TEST_F(TigerTest, AStoneStopsTheTigerUntilThePieceOnItGoes) {
    MakeTigerBoard({"K1bc", "defg", "abcd"}, {"RRR-", "----", "----"});
    CItemEntity* tiger = Tiger();
    // Gives the tiger time to walk if it could. DestroyAt() below also needs a piece on the stone
    // and fails without one.
    RunFor(0.5f);
    EXPECT_EQ(tiger, field->GetItem(0, 0));
    ASSERT_NE(nullptr, field->GetStone(1, 0));
    DestroyAt(1, 0);
    Frame();
    // Destroying the piece takes the stone with it, and only then is the cell free for the tiger.
    EXPECT_EQ(nullptr, field->GetStone(1, 0));
    EXPECT_EQ(tiger, field->GetItem(1, 0));
}

TEST_F(TigerTest, TheChestOpensAtOnceAndPaysOnlyWithTheLevel) {
    MakeTigerBoard({"KTbc", "d1fg", "abcd"}, {"R---", "----", "----"});
    // Has to be set before the first frame, since the chest opens in that frame and its content is
    // used up.
    field->chestContent = "wood";
    auto* chest = dynamic_cast<CAimItem*>(field->GetItem(1, 0));
    ASSERT_NE(nullptr, chest);
    EXPECT_FALSE(field->IsLevelComplete()) << "closed chest";
    field->realGoal = true;
    // The sound may have played before, so the check looks for one more than this count.
    const int opened = Played("ChestOpn");
    Frame();
    EXPECT_TRUE(chest->opened);
    EXPECT_TRUE(field->tigerDone);
    EXPECT_TRUE(field->IsChestOpen());
    EXPECT_EQ(opened + 1, Played("ChestOpn"));
    // The content is emptied when it is credited. The wood is still 1 after three more seconds,
    // which shows that it was not credited again.
    EXPECT_EQ("", field->chestContent);
    EXPECT_EQ(1, field->winnings.Wood);
    ASSERT_EQ(1u, field->winningsTexts.size());
    EXPECT_FLOAT_EQ(chest->GetAbsoluteY() - 40.0f, field->winningsTexts[0]->GetAbsoluteY());
    bool shaking = false;
    // The stone that is left trembles when the chest opens; the sign of it is a shake effector
    // among its children.
    for (CEntity* child : field->GetStone(1, 1)->children)
        if (dynamic_cast<CShakeEffector*>(child)) shaking = true;
    EXPECT_TRUE(shaking);
    EXPECT_EQ(chest, field->GetItem(1, 0)) << "the tiger stays beside the chest";
    EXPECT_EQ(Tiger(), field->GetItem(0, 0));
    // The stone keeps the level open; the chest is not paid again.
    RunFor(3.0f);
    EXPECT_TRUE(log.reports.empty());
    EXPECT_EQ(1, field->winnings.Wood);
}

TEST_F(TigerTest, TheTrailStartsFromTheTigersStartAndNeverWithoutATiger) {
    // A board with a move, so that no refill sets the trail timer back.
    MakeTigerBoard({"Kaab", "bcda", "dcbd"}, {"RRR-", "----", "----"}, "abcd");
    // Steps until a new trail is made; the game time that took. The trails
    // made so far are counted, the newest kept while it lives.
    size_t made = 0;
    CPathTrail* newest = nullptr;
    auto nextTrail = [&](float limit) {
        // Trails not yet met are collected before any frame runs, so one that is already there
        // counts at once, with a time of 0.
        std::vector<CPathTrail*> fresh = entity_test::MeetNew<CPathTrail>(*Manager());
        float t = 0.0f;
        for (; t < limit && fresh.empty(); t += 0.05f) {
            Frame(0.05f);
            fresh = entity_test::MeetNew<CPathTrail>(*Manager());
        }
        made += fresh.size();
        newest = fresh.empty() ? nullptr : fresh.front();
        // The time is a whole number of 0.05 s steps, and -1 means that no trail came within the
        // limit. This is why the checks on 5 s allow 0.06, a little more than one step.
        return newest ? t : -1.0f;
    };
    const float first = nextTrail(6.0f);
    EXPECT_NEAR(5.0f, first, 0.06f);
    ASSERT_EQ(1u, made);
    EXPECT_EQ(field, newest->parent);
    EXPECT_EQ(0, newest->cellX);
    // The tiger walks on; the next trail still starts where it stood.
    DestroyAt(1, 0);
    Frame();
    EXPECT_EQ(Tiger(), field->GetItem(1, 0));
    // Fresh trails are checked before their first update moves them on.
    bool fromStart = false;
    // A trail that has already moved on no longer shows its first cell, so up to four new ones are
    // tried until one is caught with no steps taken.
    for (int i = 0; i < 4 && !fromStart; ++i) {
        ASSERT_GE(nextTrail(21.0f), 0.0f);
        for (CPathTrail* t : Trails())
            if (t->cellX == 0 && t->cellY == 0 && t->steps == 0) fromStart = true;
    }
    EXPECT_TRUE(fromStart);
    field->Kill();
    Frame();

    // Without a tiger the trail starts at cell (-1, -1), outside the grid,
    // stops emitting in its first update and dies with its last particle.
    MakeBoard({"aabc", "bcaa", "cbbd"});
    // This board has a move too, (2, 0) with (2, 1) for three a's in row 0, so the trail again
    // comes after 5 s.
    EXPECT_NEAR(5.0f, nextTrail(6.0f), 0.06f);
    ASSERT_NE(nullptr, newest);
    EXPECT_EQ(-1, newest->cellX);
    EXPECT_EQ(-1, newest->cellY);
    EXPECT_EQ(0, newest->steps);
    RunFor(6.0f, 0.05f);
    EXPECT_TRUE(Trails().empty());
}

// Adds a selected player to the tiger board, because the hints still to be shown are kept in that
// player's progress for this level.
class TigerHintTest : public TigerTest {
protected:
    void SetUp() override {
        TigerTest::SetUp();
        ASSERT_TRUE(GetGameData()->CreateProfile("Ann", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("Ann"));
        // Taken after the profile is selected, as the progress is reached through the current
        // player. The tests write the pending hints through this pointer and do not own it.
        progress = GetGameData()->GetCurrentPlayer()->GetLevelProgress(MAGIC_PLACE_REPLACE);
    }
    std::vector<CHintMiniGameScreen*> Bubbles() const {
        std::vector<CHintMiniGameScreen*> found;
        for (CEntity* e : Manager()->entities)
            if (auto* b = dynamic_cast<CHintMiniGameScreen*>(e); b && !e->dead) found.push_back(b);
        return found;
    }
    SLevelProgress* progress = nullptr;
};

TEST_F(TigerHintTest, TheTigersHintAndTheStoneHintAfterTheChest) {
    const struct {
        const char* what;
        std::vector<int> pending;
        const char* shown;
        std::vector<int> left;
    } cases[] = {
        {"the tiger alone", {HINT_MATCH3_MOTION}, "tiger hint", {}},
        {"the stone hint overrides the tiger's, both used up",
         {HINT_MATCH3_MOTION, HINT_MATCH3_HINT_STONE_DESTROY}, "stone hint", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (field) {
            field->Kill();
            Frame();
        }
        // Bubbles of the case before would spoil the count of one below, so each is removed from
        // the manager's screens and then killed.
        for (CHintMiniGameScreen* b : Bubbles()) {
            Manager()->RemoveScreen(b);
            b->Kill();
        }
        // Set before the board is built, so the hints are already pending when its first frames
        // run.
        progress->VecHint = c.pending;
        // The path has no letters, so the tiger stays where it is and nothing but the hints is
        // tested. The '1' at (2, 1) is the stone that the second hint needs.
        MakeTigerBoard({"Kabc", "de1g", "abcd"}, {"----", "----", "----"});
        RunFor(0.6f);
        const auto bubbles = Bubbles();
        // One bubble even with two hints pending: the later text replaces the tiger's, and both
        // ids leave the list.
        ASSERT_EQ(1u, bubbles.size());
        EXPECT_EQ(c.shown, bubbles[0]->textEntity->text);
        EXPECT_EQ(c.left, progress->VecHint);
    }
    // Once the chest is open, a stone left brings the last hint.
    field->Kill();
    Frame();
    for (CHintMiniGameScreen* b : Bubbles()) {
        Manager()->RemoveScreen(b);
        b->Kill();
    }
    progress->VecHint = {HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY};
    // The chest is the tiger's next cell, so it opens without a move being made, and the stone at
    // (2, 1) is still there to bring up the hint.
    MakeTigerBoard({"KTbc", "de1g", "abcd"}, {"R---", "----", "----"});
    RunFor(0.6f);
    const auto bubbles = Bubbles();
    ASSERT_EQ(1u, bubbles.size());
    EXPECT_EQ("after key hint", bubbles[0]->textEntity->text);
}
