#pragma once

#include "minigames/match3/CItemEntity.h"

namespace OrbinFramework {

class CShakeEffector;

// An ordinary piece of a unit type; its picture can tremble.
class CCasualItem : public CItemEntity {
public:
    CCasualItem(CItemListener* listener, int x, int y, int unitChar, const std::string& texture);

    void SetShaking(bool on) override;
    int GetKind() override;
    void SetShake(float speed, bool decaying) override;
    void Destroy() override;

    // On the picture; null for a piece without one (nothing to shake).
    CShakeEffector* shaker = nullptr;
};

}  // namespace OrbinFramework
