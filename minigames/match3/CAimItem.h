#pragma once

#include "minigames/match3/CItemEntity.h"

namespace OrbinFramework {

class CSpriteEntity;

// The chest the tiger walks to: a glowing piece that never moves.
class CAimItem : public CItemEntity {
public:
    static constexpr int kUnitChar = -207;

    CAimItem(CItemListener* listener, int x, int y);

    int GetKind() override;
    bool CanSwap() override;
    bool CanFall() override;

    void Open();

    CSpriteEntity* chestPicture = nullptr;
    bool opened = false;

private:
    void AddGlow(float turnRate);
};

}  // namespace OrbinFramework
