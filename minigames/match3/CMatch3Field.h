#pragma once

#include "app/SCargo.h"
#include "framework/hge/d2dArray.h"
#include "minigames/kit/CFieldScreen.h"
#include "minigames/match3/CCellListener.h"
#include "minigames/match3/CItemListener.h"
#include "minigames/match3/CStoneListener.h"
#include "minigames/match3/SStoneType.h"
#include "minigames/match3/SUnitType.h"

#include <memory>
#include <string>
#include <vector>

namespace OrbinFramework {

class CCellEntity;
class CItemEntity;
class CStoneEntity;
class CTextMatch3Entity;

// The match-3 board: three grids of one size (cells, pieces, stones), the
// level's unit and stone types and the resources won in the level. It lets
// the cells fly in, fills the board, spawns and drops pieces and pays the
// winnings; how the player plays is its subclass's. Grid entities are owned
// by the entity manager and are the field's children; the grids only point
// at them and hold no piece across its death (reports empty the slots).
class CMatch3Field : public CFieldScreen, public CCellListener, public CItemListener, public CStoneListener {
public:
    // Far beyond a board that fits the screen; larger sizes are refused.
    static constexpr int kMaxGridSide = 64;

    CMatch3Field(const std::string& fieldName, CFieldListener* fieldListener);
    ~CMatch3Field() override;

    void Update(float dt) override;
    // Staggered vanish of every cell; reports closed when the last is gone.
    void ClearField() override;
    bool IsLevelComplete() override;
    // Puts a piece on every empty cell.
    virtual void FillField() = 0;

    void OnCellAppeared(int x, int y) override;
    void OnCellVanished(int x, int y) override;
    void OnItemAppeared(int x, int y) override;
    void OnItemMoved(int x, int y) override;
    void OnItemDestroyed(int x, int y) override;

    // False (and no grid) for a side outside 0..kMaxGridSide.
    bool SetSize(int w, int h);
    void CreateCell(int x, int y);
    void PlaceStone(int x, int y, char stoneChar);
    void PlaceChest(int x, int y);
    void PlaceTiger(int x, int y);
    void ShowCells();

    // Null outside the grid.
    CCellEntity* GetCell(int x, int y) const;
    CItemEntity* GetItem(int x, int y) const;
    CStoneEntity* GetStone(int x, int y) const;
    bool HasStones() const;
    // Drawn by rate; null only without unit types.
    const SUnitType* PickUnit();
    // False with the reason when the level cannot be played (no unit type, no cell).
    bool IsPlayable(std::string& reason) const;

    CItemEntity* CreatePiece(int x, int y, const SUnitType& type);
    void ShowPieces();
    void ShowStones();
    // Pays the content into the winnings and shows its text above (px, py).
    void AddWinning(const std::string& content, float px, float py);
    void NudgeNeighbours(int x, int y);

    bool CanSpawnAt(int x, int y) const;
    // No cell, or a piece that cannot fall.
    bool IsFallBlocker(int x, int y) const;
    void FallStep(int x, int y);
    bool IsColumnAboveBlocked(int x, int y) const;

    d2dArray<CCellEntity*> cells;
    d2dArray<CItemEntity*> pieces;
    d2dArray<CStoneEntity*> stones;
    int width = 0;
    int height = 0;
    // -1 once the board has been filled.
    int cellsAppearing = 0;
    // -1 once the close has been reported.
    int cellsLeft = 0;
    bool playing = false;
    int tigerX = -1;
    int tigerY = -1;
    int chestX = -1;
    int chestY = -1;
    // Still rising; children of the field.
    std::vector<CTextMatch3Entity*> winningsTexts;
    SCargo winnings;
    std::string chestContent;
    std::vector<std::unique_ptr<SUnitType>> unitTypes;
    std::vector<std::unique_ptr<SStoneType>> stoneTypes;

private:
    void AddChild(CEntity* e, float childOrder);
    void PayWinnings();
};

}  // namespace OrbinFramework
