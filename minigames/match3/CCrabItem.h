#pragma once

#include "minigames/match3/CItemEntity.h"

namespace OrbinFramework {

class CAnimEntity;

// The tiger: a piece that never swaps or falls and walks its path slowly,
// playing the walk that fits the direction.
class CCrabItem : public CItemEntity {
public:
    static constexpr int kUnitChar = -107;

    CCrabItem(CItemListener* listener, int x, int y);

    int GetKind() override;
    bool CanSwap() override;
    bool CanFall() override;
    void Move(char direction) override;
    void OnMoveFinished() override;

    CAnimEntity* animation = nullptr;
};

}  // namespace OrbinFramework
