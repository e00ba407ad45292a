#pragma once

namespace OrbinFramework {

// How a playing field reports to its game screen. A screen overrides only
// what it answers; the rest stays silent.
class CFieldListener {
public:
    virtual ~CFieldListener() = default;

    // The field has cleared itself; the game should leave its screen.
    virtual void OnFieldClosed() {}
    virtual void OnLevelComplete() {}
    virtual void OnLevelFailed() {}
    // The end-of-level count of the remaining time has run out.
    virtual void OnTimeBonusCounted() {}
};

}  // namespace OrbinFramework
