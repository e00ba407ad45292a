// The marker a task's MINI_GAME command leaves: once the totem (or the
// stable) the view glides to it, a burst plays over it with the island
// paused, then the mini-game of that place opens. It draws nothing itself.
// It keeps the island it was made for and the target's anchor cell and type,
// not the target: the target is fetched from the island whenever it is read,
// since it may be removed or rebuilt (a site finishing) while the marker
// waits. A marker whose island is gone or whose target is gone dies without
// starting anything. Owned by the entity manager; the burst is its child.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CObject;
class CTerrainEntity;
class CTotemParticleMiniGame;

class CHintScreenTotem : public CEntity {
public:
    CHintScreenTotem(int objectType, float offsetX, float offsetY);
    // Leaves the screen stack if it is on it.
    ~CHintScreenTotem() override;

    void Update(float dt) override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The game of a finished object: STABLE 63, TOTEM_1 61, TOTEM_2 640,
    // TOTEM_3 690; 0 for any other type.
    static int MiniGameOf(int objectType);
    // Starts MiniGameOf(objectType); nothing for 0.
    static void StartMiniGameFor(int objectType);
    // The type the object was made with: a stable answers by the mouse.
    static int CreatedTypeOf(const CObject& object);
    // Markers alive: a game that opens by itself is still to come.
    static int LiveCount;

    // The target as it stands now, or null when it is gone.
    CObject* FetchTarget() const;

    // Not owned; the island the marker was made for, compared, never read
    // after it changed.
    CTerrainEntity* world = nullptr;
    bool hasTarget = false;
    hgeVector targetCell{0.0f, 0.0f};
    int targetType = 0;
    // A child; null until the view has arrived.
    CTotemParticleMiniGame* particle = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool onStack = false;

private:
    void Leave();
};

}  // namespace OrbinFramework
