#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeRect.h"

#include <vector>

namespace OrbinFramework {

// Entity that takes mouse input through a hit rectangle. Of all GUI entities
// under the cursor only the topmost (absolute layer, then absolute order)
// reacts; equal keys both react. Only GUI entities compete for the mouse.
class CGUIEntity : public CEntity {
public:
    CGUIEntity();
    ~CGUIEntity() override;

    // Polls the mouse once per frame (only while updated: alive, not paused).
    void Update(float dt) override;
    // Keeps the hit rectangle centred on the entity.
    void OnPositionChanged() override;

    virtual void OnMouseOver(bool over);
    virtual void OnLeftButton(bool down);
    virtual void OnRightButton(bool down);
    virtual bool HitTest(float x, float y);

    void SetHitRect(float x, float y, float w, float h);
    // A w by h rectangle centred on the absolute position.
    void SetHitSize(float w, float h);

    hgeRect hitRect;
    bool hovered = false;
    bool leftPressed = false;
    bool rightPressed = false;

    // Every GUI entity in order of construction, whether added or not; not owned.
    static std::vector<CGUIEntity*> s_guiEntities;

private:
    // A visible, live, unpaused GUI entity above this one under (mx, my).
    bool IsCovered(float mx, float my);
};

}  // namespace OrbinFramework
