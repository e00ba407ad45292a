#pragma once

#include "app/SCargo.h"
#include "framework/gui/CTimerListener.h"
#include "minigames/bricks/CBrickListener.h"
#include "minigames/bricks/SBrickUnit.h"
#include "minigames/kit/CFieldScreen.h"

#include <memory>
#include <string>
#include <vector>

namespace OrbinFramework {

class CBrickEntity;
class CTimer;

// The bricks playing field: units and bricks read from the level, the two
// picks, the comparison of a face-up pair, the hint that shakes a free pair
// after 16 s, and the end of the level. Bricks are its children, owned by
// the manager; the field owns its units. It reports to the game screen.
class CBricksField : public CFieldScreen, public CBrickListener, public CTimerListener {
public:
    CBricksField(const std::string& fieldName, CFieldListener* fieldListener);

    void Update(float dt) override;
    void ClearField() override;
    bool IsLevelComplete() override;

    void OnBrickSelected(CBrickEntity* brick) override;
    void OnBrickRemoved(CBrickEntity* brick) override;
    void OnBrickBonus(CBrickEntity* brick, const std::string& resource) override;
    void OnTimer(int timerId, int eventId) override;

    // Null when no unit has the key.
    CBrickEntity* CreateBrick(float bx, float by, float bz, char brickKey);
    const SBrickUnit* FindUnit(char unitKey) const;
    void AddBonus(const std::string& resource);
    bool HasMoves();
    bool FindPair(std::vector<CBrickEntity*>& pair);

    CBrickEntity* firstPick = nullptr;
    CBrickEntity* secondPick = nullptr;
    bool active = true;
    // -1 outside a clear; during one, the bricks still vanishing.
    int clearCount = -1;
    // A child.
    CTimer* hintTimer = nullptr;
    SCargo winnings;
    std::vector<std::unique_ptr<SBrickUnit>> units;
    // Live bricks in creation order; not owned.
    std::vector<CBrickEntity*> bricks;

private:
    void RestartHint();
    void Compare();
};

}  // namespace OrbinFramework
