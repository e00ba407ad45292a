// A precious stone of a totem. It waits hidden until released, then lies
// sparkling on a free cell near its centre and moves now and then while the
// player is not looking; a member carries it to the shaman hut, where it
// counts as found. The world makes stones (AddPreciousStone) and keeps them
// in its own list, not among its objects; the entity manager owns them.
// Fields are public because the world, the panel and the tests read them.
#pragma once

#include "world/CObject.h"

#include <string>

class TiXmlElement;

namespace OrbinFramework {

class CParticleEntityEx;
class CTimer;

class CPuzzlePartEntity : public CObject {
public:
    static constexpr int kRelocateTimerId = 8;
    static constexpr int kCarryTimerId = 9;
    static constexpr int kSparkleTimerId = 10;
    static constexpr int kReleaseTimerId = 18;
    static constexpr int kEvent = 101;
    static constexpr float kMaxRelocateSeconds = 400.0f;
    static constexpr float kCarrySeconds = 5.0f;
    static constexpr float kSparkleSeconds = 3.0f;
    // Half the side of the box searched around the centre, in cells.
    static constexpr int kSearchReach = 20;
    static constexpr int kMaxDraws = 21;

    // Hidden, no world timers: a stone waits until released.
    CPuzzlePartEntity();

    void Hide() override;
    // The relocation near the centre; every way back onto the island.
    void Show() override;
    // Appends "stone" to the list element it is given.
    bool Save(TiXmlElement* list) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    void SetTexture(const std::string& name);
    const std::string& GetTexture() const { return texture; }
    // Clamped into the world's grid (one log line when it had to be).
    void SetCentre(const hgeVector& c);
    void Place(const hgeVector& at);
    void StartShowTimer(float period, float elapsed);
    void StartCarry();
    void MarkFound();
    bool IsLyingAt(const hgeVector& at) const;
    bool IsBeingCarried() const;

    int totem = 0;
    std::string texture;
    bool found = false;
    bool taken = false;
    hgeVector centre{0.0f, 0.0f};
    // Children while they run, else null.
    CTimer* relocateTimer = nullptr;
    CTimer* carryTimer = nullptr;
    CTimer* sparkleTimer = nullptr;
    CTimer* releaseTimer = nullptr;
    CParticleEntityEx* sparkle = nullptr;

private:
    CTimer* NewTimer(CTimer*& slot, int id, float seconds, bool loop);
    void KillTimer(CTimer*& slot);
};

}  // namespace OrbinFramework
