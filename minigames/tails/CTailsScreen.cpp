/*
 * Runs the tails puzzle on a board of stone pointers in which null marks the gap. The constructor
 * sets each stone on its home cell, and Shuffle then scrambles them by legal moves. A press
 * arrives by stone name through OnButtonPressed, which slides the stone into the gap or makes it
 * wobble. Update checks IsSolved, and on success plays the gems and starts the closing timer. The
 * board changes at once while the stone is still sliding, so both the press and the solve checks
 * also look at its move effector.
 */
#include "minigames/tails/CTailsScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/tails/CBttnTail.h"
#include "minigames/tails/TailsCells.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <vector>

namespace OrbinFramework {

namespace {

constexpr int kTailsGroup = 119;

// The table runs row by row: row 1, column 2 is entry 5, at (530, 300).
hgeVector CellPosition(int row, int column) {
    const STailsCell& c = kTailsCells[row * 3 + column];
    return hgeVector(c.x, c.y);
}

std::string Digits(int row, int column) { return std::to_string(row) + std::to_string(column); }

}  // namespace

CTailsScreen::CTailsScreen() : COneLevelScreen(MAGIC_PLACE_TAILS), board(3, 3) {
    if (engine && engine->resources) engine->resources->Precache(kTailsGroup);
    SetBackground("TailsBG");
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (row != 1 || column != 1) CreateTile(row, column);
    // Must follow the tiles: the shuffle starts from the solved board and uses only legal moves,
    // so the result can always be solved.
    Shuffle(100);
    centreGem = new CAnimEntity;
    if (hgeAnimation* a = engine && engine->resources ? engine->resources->GetAnimation("TailsGemCenter") : nullptr)
        centreGem->SetAnimationCopy(*a);
    centreGem->AttachTo(this);
    centreGem->SetPosition(399.0f, 299.0f);
    centreGem->SetOrder(2.0f);
    centreGem->SetAlpha(1.0f);
    AddToManager(engine, centreGem);
}

CTailsScreen::~CTailsScreen() {
    // Matches the Precache in the constructor.
    if (engine && engine->resources) engine->resources->Purge(kTailsGroup);
}

void CTailsScreen::CreateTile(int row, int column) {
    auto* stone = new CBttnTail("TailsStone_" + Digits(row, column), this);
    stone->AttachTo(this);
    const hgeVector at = CellPosition(row, column);
    stone->SetPosition(at.x, at.y);
    stone->SetOrder(10.0f);
    // A missing picture leaves a stone that is not drawn and takes no press.
    if (hgeSprite* sprite = LookupSprite(engine, stone->name)) stone->SetSprite(*sprite);
    const STailsCell& c = kTailsCells[row * 3 + column];
    stone->SetGem("TailsGem_" + Digits(row, column), hgeVector(c.gemX, c.gemY));
    stone->SetHomeCell(static_cast<float>(row), static_cast<float>(column));
    AddToManager(engine, stone);
    board.At(row, column) = stone;
}

// On success row and column hold the gap; on false both are left at 3, outside the board.
bool CTailsScreen::FindEmpty(int& row, int& column) const {
    for (row = 0; row < 3; ++row)
        for (column = 0; column < 3; ++column)
            if (!board.At(row, column)) return true;
    return false;
}

// Neighbours are chosen by value first, so the board is never read outside.
void CTailsScreen::Shuffle(int moves) {
    HGE* hge = engine ? engine->hge : nullptr;
    CBttnTail* last = nullptr;
    for (int m = 0; m < moves; ++m) {
        int row = 0, column = 0;
        if (!FindEmpty(row, column)) return;
        std::vector<std::pair<int, int>> cells;
        const int around[4][2] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& n : around)
            if (n[0] >= 0 && n[0] < 3 && n[1] >= 0 && n[1] < 3 && board.At(n[0], n[1])) cells.push_back({n[0], n[1]});
        // The stone moved last is left out, as moving it again would only undo the step. Even a
        // corner gap has two neighbours, so one choice remains.
        const auto lastAt = std::find_if(cells.begin(), cells.end(),
                                         [&](const std::pair<int, int>& c) { return board.At(c.first, c.second) == last; });
        if (lastAt != cells.end()) cells.erase(lastAt);
        if (cells.empty()) continue;
        const int pick = hge ? hge->Random_Int(0, static_cast<int>(cells.size()) - 1) : 0;
        const auto [r, c] = cells[pick];
        CBttnTail* stone = board.At(r, c);
        // Placed at once, without an effector, so no stone is sliding when the puzzle opens.
        stone->MoveTo(CellPosition(row, column), false);
        board.At(r, c) = nullptr;
        board.At(row, column) = stone;
        last = stone;
    }
}

bool CTailsScreen::AnyMoving() const {
    for (CBttnTail* s : board.cells)
        if (s && s->move) return true;
    return false;
}

// With eight stones home the gap can only be the centre, so the empty cell needs no check. A
// playing gem also counts as unsolved.
bool CTailsScreen::IsSolved() const {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const CBttnTail* s = board.At(row, column);
            if (!s) continue;
            if (s->move || s->homeRow != row || s->homeColumn != column || s->IsGemPlaying()) return false;
        }
    return true;
}

void CTailsScreen::OnButtonPressed(const std::string& buttonName) {
    COneLevelScreen::OnButtonPressed(buttonName);
    if (AnyMoving()) return;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            CBttnTail* stone = board.At(row, column);
            if (!stone || stone->name != buttonName || stone->IsGemPlaying()) continue;
            int er = 0, ec = 0;
            // Only a gap one step away in a row or column will do: from (0, 1) to (1, 1) the sum
            // is 1, from (0, 0) it is 2 and the stone wobbles.
            if (FindEmpty(er, ec) && std::abs(er - row) + std::abs(ec - column) == 1) {
                stone->MoveTo(CellPosition(er, ec), true);
                board.At(row, column) = nullptr;
                board.At(er, ec) = stone;
                PlayDialogSound(engine, "MoveStone");
            } else {
                stone->Wobble();
            }
            return;
        }
}

void CTailsScreen::Update(float dt) {
    COneLevelScreen::Update(dt);
    ShowIntroOnce("TEXT_START_TAILS_GAME");
    // A set levelCompleteTimer ends the frame here, so the solve is not begun again.
    if (levelCompleteTimer || !IsSolved()) return;
    DisableSkipButton();
    for (CBttnTail* s : board.cells)
        if (s && s->gem && s->gem->animation) s->gem->animation->Play();
    StartLevelCompleteTimer(5.0f);
    if (centreGem->animation) centreGem->animation->Play();
}

}  // namespace OrbinFramework
