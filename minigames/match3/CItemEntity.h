#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimationEffector;
class CItemListener;
class CSpriteEntity;

// A piece on the match-3 board. It animates when the field tells it to and
// reports each finished animation; it knows nothing of lines or falling.
// Owned by the entity manager; a child of the field, which keeps it in its
// piece grid at (gridX, gridY). Fields are public for the field's rules.
class CItemEntity : public CEntity {
public:
    CItemEntity(CItemListener* listener, int x, int y, int unitChar, const std::string& texture);
    ~CItemEntity() override;

    void Update(float dt) override;

    virtual void SetShaking(bool on);
    // 1 ordinary, 2 tiger, 3 chest, 4 one chain, 5 two chains.
    virtual int GetKind() = 0;
    virtual void SetShake(float speed, bool decaying);
    virtual bool CanSwap();
    virtual bool CanFall();
    virtual void Destroy();
    virtual void Hit();
    virtual void Move(char direction);
    virtual void OnMoveFinished();

    void Appear(float delay);
    // Completes any animation past 95 % of its length at once, with its report.
    void FinishNearlyDone();
    // No appear, move or destroy animation runs.
    bool IsIdle() const;

    CItemListener* listener;
    CSpriteEntity* picture = nullptr;
    float size;
    bool shaking = false;
    // In a line found this update.
    bool marked = false;
    // Seconds for one straight move.
    float moveTime = 0.2f;
    CAnimationEffector* appearAnimation = nullptr;
    CAnimationEffector* destroyAnimation = nullptr;
    CAnimationEffector* moveAnimation = nullptr;
    // What matching compares; the tiger and the chest have their own values.
    int unitChar;
    int gridX;
    int gridY;

protected:
    void ReportMoved();
    void ReportAppeared();
    void ReportDestroyed();
};

}  // namespace OrbinFramework
