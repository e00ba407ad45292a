#pragma once

#include "framework/gui/CGUIEntity.h"
#include "framework/gui/CTimerListener.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CBrickListener;
class CParticleEntity;
class CShakeEffector;
class CSpriteEntity;
class CTimer;

// One brick of a heap: face down until picked, free unless a higher brick
// overlaps it. A pick turns it face up with a trail running round its edge;
// it vanishes when matched, when it held a bonus, or when the field clears.
// Its effectors, face, trail and timers are children owned by the manager.
class CBrickEntity : public CGUIEntity, public CTimerListener {
public:
    CBrickEntity(CBrickListener* brickListener, char brickKey, const std::string& texture);
    ~CBrickEntity() override;

    void Update(float dt) override;
    void Render() override;
    void OnAdded() override;
    void OnPositionChanged() override;
    void OnMouseOver(bool over) override;
    void OnLeftButton(bool down) override;
    void OnTimer(int timerId, int eventId) override;
    // Kills the brick and tells the field.
    virtual void Remove();

    void Select();
    void Deselect();
    void Vanish();
    bool IsFree() const;
    bool IsTrailDone() const { return trail == nullptr; }
    void SetShaking(bool on);
    static void StopAllShaking();
    void ShowBonus(const std::string& resource);
    void SetContent(const std::string& resource) { content = resource; }

    // Every live brick in construction order; the free rule reads it, so a
    // vanishing brick still covers.
    static std::vector<CBrickEntity*> AllBricks;

    // Not owned.
    CBrickListener* listener;
    bool hoveredBrick = false;
    bool selected = false;
    bool vanishing = false;
    CTimer* pickTimer = nullptr;
    CAnimationEffector* appear = nullptr;
    CAnimationEffector* vanish = nullptr;
    // Null when the picture has no sprite.
    CSpriteEntity* face = nullptr;
    CParticleEntity* trail = nullptr;
    CShakeEffector* shake = nullptr;
    bool shaking = false;
    std::string content;
    char key;

private:
    void SetBrickRect();
    // Kills the trail and its timer; a bonus brick then pays and vanishes.
    void EndTrail();
};

}  // namespace OrbinFramework
