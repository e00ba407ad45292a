#pragma once

#include "framework/gui/CTimerListener.h"
#include "framework/gui/CMyButtonEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CTimer;

// The mini-games' "Skip" button: it ignores mouse and hot keys until a strip
// cut from its own texture has charged to 137 px, then pulses and turns the
// ready colour. Without a play root its owner enables it at once. The step
// timer and the pulse are manager entities; the strip sprite is owned.
class CSkipButtonEntity : public CMyButtonEntity, public CTimerListener {
public:
    CSkipButtonEntity(const std::string& entityName, CButtonListener* buttonListener);
    ~CSkipButtonEntity() override;

    void Update(float dt) override;
    void Render() override;
    // The button look, then the strip over the same texture's corner; starts charging.
    void SetSprite(const std::string& spriteName);
    // "update_skip" runs the next charge step.
    virtual void OnMessage(const std::string& message);
    void OnTimer(int timerId, int eventId) override;
    void EnableNow();

    hgeSprite* chargeSprite = nullptr;
    // Strip width in pixels.
    float charge = 0.0f;
    float chargeRate = 100.0f;
    // Non-null exactly while charging or pulsing.
    CTimer* stepTimer = nullptr;
    CAnimationEffector* pulse = nullptr;

private:
    void ChargeStep();
    void StartStepTimer(int eventId, float time);
    void KillStepTimer();
};

}  // namespace OrbinFramework
