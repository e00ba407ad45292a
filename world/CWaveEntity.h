// A decorative breaker on the sea: after a random pause of up to 5 s it
// plays "WaveAnim" once at a random size, then pauses again, for ever. The
// wave itself draws nothing; its animation child does. The world keeps its
// waves in a list; the entity manager owns them.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/gui/CTimerListener.h"

class TiXmlElement;

namespace OrbinFramework {

class CAnimEntity;
class CTimer;

class CWaveEntity : public CEntity, public CTimerListener {
public:
    static constexpr int kPauseTimerId = 1;
    static constexpr int kPauseEndEvent = 101;
    static constexpr float kMaxPauseSeconds = 5.0f;

    CWaveEntity();
    ~CWaveEntity() override;

    // Starts the next pause once the wave has played.
    void Update(float dt) override;
    void OnTimer(int timerId, int eventId) override;

    void StartTimer();
    // The map editor stops the waves this way.
    void StopTimer();
    void PlayWave();
    // The current frame's box at the wave's own absolute scale; false
    // while no wave plays.
    bool HitTest(float px, float py) const;
    // Appends a "wave" with "pos_x" and "pos_y" to the list element.
    bool Save(TiXmlElement* list) const;
    // A missing position stands at (0, 0) (logged).
    bool Load(const TiXmlElement* element);

    // Children; may be null.
    CAnimEntity* animation = nullptr;
    CTimer* pauseTimer = nullptr;
};

}  // namespace OrbinFramework
