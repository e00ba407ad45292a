/*
 * Holds the board's grids and moves the level through its phases: cells fly in, the board is
 * filled, pieces spawn and fall, and at the end the cells vanish. Two counters drive the phases:
 * CreateCell raises them, the cells' reports lower them, and Update acts when one reaches 0 and
 * then sets it to -1 so that it acts once. Pieces report back through the listener methods, which
 * nudge neighbours, empty slots and collect the content of stones. SetSize has to come first, then
 * the cells, then stones, chest and tiger, since these need a cell to stand on.
 */
#include "minigames/match3/CMatch3Field.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/LookupText.h"
#include "minigames/kit/CFieldListener.h"
#include "minigames/match3/CAimItem.h"
#include "minigames/match3/CCasualItem.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CCrabItem.h"
#include "minigames/match3/CLockItem.h"
#include "minigames/match3/CStoneEntity.h"
#include "minigames/match3/CTextMatch3Entity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// Orders within the field's layer; a stone's is within its cell.
constexpr float kCellOrder = 10.0f;
constexpr float kStoneOrder = 5.0f;
constexpr float kPieceOrder = 20.0f;
constexpr float kChestOrder = 25.0f;
constexpr float kTigerOrder = 26.0f;
constexpr float kTextOrder = 35.0f;
// Stagger of the fly-in and pop-in, per column times row.
constexpr float kShowStep = 0.015f;
constexpr float kVanishStep = 0.02f;

// One row for each resource: the content keyword in the level, the key of its text and the
// function that adds one unit to the cargo.
struct SWinningKind {
    const char* content;
    const char* textKey;
    void (*pay)(SCargo&);
};

// Keywords are compared exactly: "Wood" pays nothing.
const SWinningKind kWinnings[] = {
    {"wood", "TEXT_MATCH3_WOOD_BONUS", [](SCargo& c) { c.AddWood(1); }},
    {"stone", "TEXT_MATCH3_STONE_BONUS", [](SCargo& c) { c.AddStones(1); }},
    {"skines", "TEXT_MATCH3_SKINES_BONUS", [](SCargo& c) { c.AddSkins(1); }},
    {"banana", "TEXT_MATCH3_BANANAS_BONUS", [](SCargo& c) { c.AddBananas(1); }},
    {"coco", "TEXT_MATCH3_COCO_BONUS", [](SCargo& c) { c.AddCoco(1); }},
    {"fish", "TEXT_MATCH3_FISH_BONUS", [](SCargo& c) { c.AddFish(1); }},
};

// Gives null for a position off the grid, which lets the rules below ask about neighbours without
// checking the edges themselves.
template <typename T>
T* Slot(const d2dArray<T*>& grid, int x, int y) {
    if (x < 0 || y < 0 || x >= static_cast<int>(grid.width) || y >= static_cast<int>(grid.height)) return nullptr;
    return grid.At(x, y);
}

template <typename T>
void Empty(d2dArray<T*>& grid, int x, int y) {
    if (x >= 0 && y >= 0 && x < static_cast<int>(grid.width) && y < static_cast<int>(grid.height))
        grid.At(x, y) = nullptr;
}

}  // namespace

CMatch3Field::CMatch3Field(const std::string& fieldName, CFieldListener* fieldListener)
    : CFieldScreen(fieldName, fieldListener) {}

CMatch3Field::~CMatch3Field() = default;

void CMatch3Field::AddChild(CEntity* e, float childOrder) {
    e->AttachTo(this);
    e->SetOrder(childOrder);
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// The grids are emptied before the check, so a refused size leaves no old board behind. Sides of 0
// and 64 pass, 65 does not. Only pointers are dropped here, no entity is killed, so call it before
// anything is placed.
bool CMatch3Field::SetSize(int w, int h) {
    cells.Resize(0, 0);
    pieces.Resize(0, 0);
    stones.Resize(0, 0);
    width = 0;
    height = 0;
    if (w < 0 || h < 0 || w > kMaxGridSide || h > kMaxGridSide) return false;
    width = w;
    height = h;
    cells.Resize(w, h);
    pieces.Resize(w, h);
    stones.Resize(w, h);
    return true;
}

// Call it once for a position: each call adds one to both counters, and each needs a matching
// report from a cell to get back to 0.
void CMatch3Field::CreateCell(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    auto* cell = new CCellEntity(this, x, y);
    AddChild(cell, kCellOrder);
    cells.At(x, y) = cell;
    cellsAppearing += 1;
    cellsLeft += 1;
}

// Needs a cell at (x, y) and takes the first stone type with this character. A type with a key
// also puts a chained piece of that unit on the cell, before the board is filled.
void CMatch3Field::PlaceStone(int x, int y, char stoneChar) {
    stones.CheckIndex(x, y);
    CCellEntity* cell = cells.At(x, y);
    if (stones.At(x, y) || !cell) return;
    auto type = std::find_if(stoneTypes.begin(), stoneTypes.end(),
                             [stoneChar](const std::unique_ptr<SStoneType>& t) { return t->stoneChar == stoneChar; });
    if (type == stoneTypes.end()) return;
    const SStoneType& stoneType = **type;
    auto* stone = new CStoneEntity(this, stoneType.sprite, stoneType.stoneChar, stoneType.content);
    stone->AttachTo(cell);
    stone->SetOrder(kStoneOrder);
    if (engine && engine->entityManager) engine->entityManager->Add(stone);
    stones.At(x, y) = stone;
    // The stone stays even when no chained piece follows: no key, a piece already there, or a key
    // that matches no unit.
    if (stoneType.key == 0 || pieces.At(x, y)) return;
    auto unit = std::find_if(unitTypes.begin(), unitTypes.end(),
                             [&stoneType](const std::unique_ptr<SUnitType>& u) { return u->unitChar == stoneType.key; });
    if (unit == unitTypes.end()) return;
    auto* piece = new CLockItem(this, x, y, (*unit)->unitChar, (*unit)->texture);
    if (stoneType.doubleKey) piece->AddSecondChain();
    AddChild(piece, kPieceOrder);
    pieces.At(x, y) = piece;
}

void CMatch3Field::PlaceChest(int x, int y) {
    // Without a cell or with the slot taken nothing is made, and chestX and chestY keep their
    // values.
    if (!GetCell(x, y) || GetItem(x, y)) return;
    auto* chest = new CAimItem(this, x, y);
    AddChild(chest, kChestOrder);
    pieces.At(x, y) = chest;
    chestX = x;
    chestY = y;
}

void CMatch3Field::PlaceTiger(int x, int y) {
    if (!GetCell(x, y) || GetItem(x, y)) return;
    auto* tiger = new CCrabItem(this, x, y);
    AddChild(tiger, kTigerOrder);
    pieces.At(x, y) = tiger;
    tigerX = x;
    tigerY = y;
}

// The delay is the product of column and row, so the top row and the left column start at once and
// cell (7, 7) starts after 7 * 0.015 * 7 = 0.735 s.
void CMatch3Field::ShowCells() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (CCellEntity* cell = cells.At(x, y)) cell->Appear(x * kShowStep * y);
}

void CMatch3Field::ShowPieces() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (CItemEntity* piece = pieces.At(x, y)) piece->Appear(x * kShowStep * y);
}

void CMatch3Field::ShowStones() {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (CStoneEntity* stone = stones.At(x, y)) stone->Appear(x * kShowStep * y);
}

CCellEntity* CMatch3Field::GetCell(int x, int y) const { return Slot(cells, x, y); }
CItemEntity* CMatch3Field::GetItem(int x, int y) const { return Slot(pieces, x, y); }
CStoneEntity* CMatch3Field::GetStone(int x, int y) const { return Slot(stones, x, y); }

bool CMatch3Field::HasStones() const {
    return std::any_of(stones.cells.begin(), stones.cells.end(), [](const CStoneEntity* s) { return s != nullptr; });
}

// Draws a number up to the sum of the rates and walks the running total until it reaches it. With
// rates 1, 2, 1 a draw of 2.5 passes 1 and stops at 3, the second type. Without the engine the
// draw is 0.
const SUnitType* CMatch3Field::PickUnit() {
    if (unitTypes.empty()) return nullptr;
    float sum = 0.0f;
    for (const auto& u : unitTypes) sum += u->rate;
    const float r = engine && engine->hge ? engine->hge->Random_Float(0.0f, sum) : 0.0f;
    float running = 0.0f;
    for (const auto& u : unitTypes) {
        running += u->rate;
        if (running >= r) return u.get();
    }
    // Reached only if no running total got to the draw; the first type then stands in, so a caller
    // with unit types never gets null.
    return unitTypes.front().get();
}

bool CMatch3Field::IsPlayable(std::string& reason) const {
    if (unitTypes.empty()) {
        reason = "the level has no unit type";
        return false;
    }
    if (std::none_of(cells.cells.begin(), cells.cells.end(), [](const CCellEntity* c) { return c != nullptr; })) {
        reason = "the level has no cell";
        return false;
    }
    return true;
}

// Null when there is no cell or the slot is taken. The new piece is hidden, so the caller has to
// start its Appear().
CItemEntity* CMatch3Field::CreatePiece(int x, int y, const SUnitType& type) {
    if (!GetCell(x, y) || GetItem(x, y)) return nullptr;
    auto* piece = new CCasualItem(this, x, y, type.unitChar, type.texture);
    AddChild(piece, kPieceOrder);
    pieces.At(x, y) = piece;
    return piece;
}

void CMatch3Field::AddWinning(const std::string& content, float px, float py) {
    const SWinningKind* kind = nullptr;
    for (const SWinningKind& k : kWinnings)
        if (content == k.content) kind = &k;
    if (!kind) return;
    // Goes into this level's winnings only; the player's cargo gets them in PayWinnings().
    kind->pay(winnings);
    // A missing translation leaves the bare "+1 ".
    const char* word = LookupText(engine, kind->textKey);
    auto* text = new CTextMatch3Entity(std::string("+1 ") + (word ? word : ""));
    text->AttachTo(this);
    text->SetAbsolutePosition(px, py - 40.0f);
    text->SetOrder(kTextOrder);
    text->StartRise();
    if (engine && engine->entityManager) engine->entityManager->Add(text);
    winningsTexts.push_back(text);
}

// Works on the four straight neighbours, not the diagonal ones. A neighbour that finishes reports
// to the field in turn, so one nudge can run on across the board.
void CMatch3Field::NudgeNeighbours(int x, int y) {
    // Fetched at its turn: a nudge before may have ended a neighbour.
    const int dx[] = {1, -1, 0, 0};
    const int dy[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i)
        if (CItemEntity* piece = GetItem(x + dx[i], y + dy[i])) piece->FinishNearlyDone();
}

// Positions off the board have no cell and so count as blockers; an empty cell does not.
bool CMatch3Field::IsFallBlocker(int x, int y) const {
    if (!GetCell(x, y)) return true;
    CItemEntity* piece = GetItem(x, y);
    return piece && !piece->CanFall();
}

// True where no piece can arrive from above. In the top row all three positions above are off the
// board, so it always spawns. Cell (3, 2) under a gap at (3, 1) waits if (3, 0) is a cell and (2,
// 1) is open, but spawns if nothing lies above the gap.
bool CMatch3Field::CanSpawnAt(int x, int y) const {
    if (IsFallBlocker(x, y - 1) && IsFallBlocker(x - 1, y - 1) && IsFallBlocker(x + 1, y - 1)) return true;
    if (GetCell(x, y - 1)) return false;
    // Cells under a gap fill only diagonally while a cell lies above the gap.
    for (int k = y - 2; k >= 0; --k)
        if (GetCell(x, k)) return false;
    return true;
}

// Tells whether a column can still feed (x, y) from straight above. Empty cells are passed over;
// the first gap or piece decides. Reaching the top means new pieces can come down, so it is not
// blocked.
bool CMatch3Field::IsColumnAboveBlocked(int x, int y) const {
    for (int k = y - 1; k >= 0; --k) {
        if (!GetCell(x, k)) return true;
        if (CItemEntity* piece = GetItem(x, k)) return !piece->CanFall();
    }
    return false;
}

// Moves a piece by at most one cell: straight down if possible, else down right, else down left. A
// diagonal is taken only into a column that gets nothing from above, otherwise pieces would slip
// sideways into places about to be filled.
void CMatch3Field::FallStep(int x, int y) {
    CItemEntity* piece = GetItem(x, y);
    // The idle check also limits the speed: Update scans downwards and meets a piece again in its
    // new row, where its running move stops a second step.
    if (!piece || !piece->CanFall() || !piece->IsIdle()) return;
    auto open = [this](int tx, int ty) {
        CCellEntity* cell = GetCell(tx, ty);
        return cell && !cell->reserved && !GetItem(tx, ty);
    };
    char direction = 0;
    int tx = x;
    const int ty = y + 1;
    if (open(x, ty)) {
        direction = 'D';
    } else if (open(x + 1, ty) && IsColumnAboveBlocked(x + 1, ty)) {
        direction = '>';
        tx = x + 1;
    } else if (open(x - 1, ty) && IsColumnAboveBlocked(x - 1, ty)) {
        direction = '<';
        tx = x - 1;
    }
    if (!direction) return;
    // The selection frame goes with the piece; the selected coordinates stay.
    CCellEntity* cell = GetCell(x, y);
    if (cell && cell->selected) cell->SetSelected(false);
    piece->Move(direction);
    // The slots change as the move starts, matching the piece's own coordinates. The old cell is
    // free at once and the new one is taken before the piece gets there.
    pieces.At(x, y) = nullptr;
    pieces.At(tx, ty) = piece;
}

void CMatch3Field::OnCellAppeared(int, int) { cellsAppearing -= 1; }
void CMatch3Field::OnCellVanished(int, int) { cellsLeft -= 1; }
void CMatch3Field::OnItemAppeared(int x, int y) { NudgeNeighbours(x, y); }
void CMatch3Field::OnItemMoved(int x, int y) { NudgeNeighbours(x, y); }

void CMatch3Field::OnItemDestroyed(int x, int y) {
    // Nudging comes first, while the piece still holds its slot; then the slot is emptied so that
    // a new piece can fall or spawn there.
    NudgeNeighbours(x, y);
    Empty(pieces, x, y);
    CStoneEntity* stone = GetStone(x, y);
    if (!stone) return;
    // The stone goes with the piece on its cell, whatever destroyed the piece.
    AddWinning(stone->content, stone->GetAbsoluteX(), stone->GetAbsoluteY());
    stone->Destroy();
    stones.At(x, y) = nullptr;
}

// The base board has no goal; a subclass has to override this for a level to end.
bool CMatch3Field::IsLevelComplete() { return false; }

void CMatch3Field::ClearField() {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (CCellEntity* cell = cells.At(x, y)) {
                cell->Vanish(x * kVanishStep * y);
                // The slot is emptied at once although the cell is still vanishing; cellsLeft, not
                // the grid, tells when the last one is gone.
                cells.At(x, y) = nullptr;
            }
            if (CItemEntity* piece = pieces.At(x, y)) {
                piece->Destroy();
                pieces.At(x, y) = nullptr;
            }
            // Stones leave the grid without paying. The pieces destroyed above report later, find
            // no stone on their cell and so add no winnings.
            if (CStoneEntity* stone = stones.At(x, y)) {
                stone->Kill();
                stones.At(x, y) = nullptr;
            }
        }
    }
    playing = false;
}

// The winnings are not cleared afterwards, so a second call would pay them again; Update ends play
// before it calls this. Without a play screen or a current player nothing is paid.
void CMatch3Field::PayWinnings() {
    CGameData* data = GetGameData();
    SPlayerProfile* player = data && data->playScreen ? data->GetCurrentPlayer() : nullptr;
    if (player) player->Cargo.Add(winnings);
}

void CMatch3Field::Update(float dt) {
    CFieldScreen::Update(dt);
    // Filling comes before showing, since ShowPieces() only reaches pieces already in the grid. A
    // board without cells has both counters at 0 and would fill and close in its first update,
    // which is why IsPlayable() refuses it.
    if (cellsAppearing == 0) {
        FillField();
        ShowPieces();
        ShowStones();
        cellsAppearing = -1;
        playing = true;
    }
    if (cellsLeft == 0) {
        cellsLeft = -1;
        listener->OnFieldClosed();
        // The listener may end the field in answer to the report, and a dead field must not go on
        // playing.
        if (dead) return;
    }
    if (playing) {
        elapsedTime += dt;
        for (int y = 0; y < height && !dead; ++y) {
            for (int x = 0; x < width && !dead; ++x) {
                CCellEntity* cell = cells.At(x, y);
                // A reserved cell stays empty. The spawn check runs before FallStep, so a cell
                // left in this pass gets its new piece in the next update at the earliest.
                if (cell && !pieces.At(x, y) && !cell->reserved && CanSpawnAt(x, y)) {
                    if (const SUnitType* unit = PickUnit()) {
                        if (CItemEntity* piece = CreatePiece(x, y, *unit)) piece->Appear(-0.1f);
                    }
                }
                if (pieces.At(x, y)) FallStep(x, y);
            }
        }
        if (!dead && IsLevelComplete()) {
            playing = false;
            // The listener is told before the payment, so at that moment the player's cargo does
            // not yet contain the winnings.
            listener->OnLevelComplete();
            PayWinnings();
        }
    }
    // Runs outside the playing block so that texts still rising when the level ends are removed as
    // well.
    for (auto it = winningsTexts.begin(); it != winningsTexts.end();) {
        if ((*it)->HasRisen()) {
            (*it)->Kill();
            it = winningsTexts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace OrbinFramework
