#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CFieldListener;

// Base of a timed playing field: level index, level time, elapsed time and
// the time bar with its end-of-level count. The field is an entity owned by
// the manager; its listener is the game screen, its parent, which outlives
// it. Fields are public because game screens and deriving fields read and
// write them directly.
class CFieldScreen : public CEntity {
public:
    CFieldScreen(const std::string& fieldName, CFieldListener* fieldListener);

    // Runs the bar's fill and the count; a deriving field calls it first.
    void Update(float dt) override;

    // Removes the pieces; the base has none and reports closed at once.
    virtual void ClearField();
    virtual bool IsLevelComplete();
    // Strict: a level time equal to the elapsed time is not over.
    virtual bool IsTimeOver();
    // Starts the bar's fill; the elapsed time is kept.
    virtual void SetLevelTime(float seconds);

    // Drains the remaining time; the accumulator keeps what the last count left.
    void StartTimeBonusCount();

    float levelTime = 0.0f;
    // Advanced by the deriving field (or the owner of a plain field), never here.
    float elapsedTime = 0.0f;
    // -levelTime right after SetLevelTime, 0 when full, negative as the count drains.
    float barValue = 0.0f;
    float countPeriod = 0.2f;
    float countAccumulator = 0.0f;
    // Not owned.
    CFieldListener* listener;
    bool filling = false;
    bool counting = false;
    // Written by whoever starts the level, right after reading it.
    int levelIndex = 0;
};

}  // namespace OrbinFramework
