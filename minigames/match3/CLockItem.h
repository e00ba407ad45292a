#pragma once

#include "minigames/match3/CCasualItem.h"

namespace OrbinFramework {

class CSpriteEntity;

// A piece held by one or two chains: it matches like its unit type but may
// neither swap nor fall until every chain is broken, one per hit.
class CLockItem : public CCasualItem {
public:
    CLockItem(CItemListener* listener, int x, int y, int unitChar, const std::string& texture);

    int GetKind() override;
    bool CanSwap() override;
    bool CanFall() override;
    void Hit() override;

    void AddSecondChain();

    int chains = 1;
    bool freeToSwap = false;
    bool freeToFall = false;
    CSpriteEntity* firstChain = nullptr;
    CSpriteEntity* secondChain = nullptr;

private:
    CSpriteEntity* MakeChain(float chainOrder, float chainAngle);
};

}  // namespace OrbinFramework
