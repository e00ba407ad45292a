// The stable's decoy: a post that tribe members bait with a basket of
// bananas. Every 10 s, while baited and no member is in the pen, it sends one
// random dinosaur into the pen; while a member stands in the pen it turns
// away a dinosaur already sent. Hidden until the player owns the lasso.
// A child of the stable without a description, not in the world's grid.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CSpriteEntity;
class CStableEntity;

class CLassoEntity : public CObject {
public:
    static constexpr int kTimerId = 19;
    static constexpr int kSendEvent = 101;
    static constexpr float kSendSeconds = 10.0f;

    CLassoEntity();
    ~CLassoEntity() override;

    // Turns dinosaurs away while a member is in the pen; not the base update.
    void Update(float dt) override;
    // Only while shown.
    bool IsMouseOver() override;
    // "decoy" on the stable's element.
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    bool HasBait() const { return bait != nullptr; }
    void PutBait();
    void ClearBait();
    // The stable's anchor + (-14, 13).
    hgeVector GetDecoyCell() const;

    // Children owned by the entity manager; null when not baited.
    CSpriteEntity* bait = nullptr;
    CSpriteEntity* baitFruit = nullptr;
    CTimer* sendTimer = nullptr;

private:
    CStableEntity* Stable() const;
};

}  // namespace OrbinFramework
