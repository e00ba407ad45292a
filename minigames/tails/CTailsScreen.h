#pragma once

#include "framework/hge/d2dArray.h"
#include "minigames/kit/COneLevelScreen.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CBttnTail;

// The tails sliding puzzle: eight stones on a 3 x 3 board with a gap, each
// carrying a piece of a gem; solved when every stone is home and the gem is
// whole. One fixed level; the base brings Skip, the escape question, the
// win window and the way back.
class CTailsScreen : public COneLevelScreen {
public:
    CTailsScreen();
    ~CTailsScreen() override;

    void Update(float dt) override;
    void OnButtonPressed(const std::string& buttonName) override;

    void Shuffle(int moves);
    bool IsSolved() const;
    // The first empty cell, rows then columns; false when there is none.
    bool FindEmpty(int& row, int& column) const;

    // At (row, column); the stones are children of the screen.
    d2dArray<CBttnTail*> board;
    CAnimEntity* centreGem = nullptr;

private:
    void CreateTile(int row, int column);
    bool AnyMoving() const;
};

}  // namespace OrbinFramework
