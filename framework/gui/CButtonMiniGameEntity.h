// A standard button that can carry a lock icon; while locked it neither
// highlights nor fires, by mouse or by hot key.
#pragma once

#include "framework/gui/CMyButtonEntity.h"

class hgeVector;

namespace OrbinFramework {

class CSpriteEntity;

class CButtonMiniGameEntity : public CMyButtonEntity {
public:
    CButtonMiniGameEntity(const std::string& entityName, CButtonListener* buttonListener);
    ~CButtonMiniGameEntity() override;

    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;

    // The lock icon sits at the offset from the button's centre.
    void Lock(const hgeVector& offset);
    void Unlock();
    bool IsLocked() const { return lock != nullptr; }

    // A child entity owned by the entity manager.
    CSpriteEntity* lock = nullptr;
};

}  // namespace OrbinFramework
