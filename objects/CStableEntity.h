// The stable: a pen whose gate bar swings shut behind a lured dinosaur, with
// the decoy (baited with bananas) and the egg nest as children. The world
// keeps a pointer to its finished stable. The barrier cells of the footprint
// ('B') become unowned IMPASSABILITY cells while closed and NONE while open;
// the pen cells ('P') are where dinosaurs are lured and skins never lie.
// Owned by the entity manager like every object; the bar, the decoy and the
// nest are its children.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CLassoEntity;
class CNestEntity;
class CSpriteEntity;

class CStableEntity : public CObject {
public:
    static constexpr float kSwingSeconds = 2.0f;
    // The bar's angle in radians once swung open.
    static constexpr float kOpenAngle = -1.0f;

    CStableEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CStableEntity() override;

    // Swings the bar after the flag; a change during a swing waits for its end.
    void Update(float dt) override;
    bool IsMouseOver() override;
    void StartBlink() override;
    // STABLE_LASSO over the shown decoy, STABLE_NEST over the nest, else STABLE.
    int GetType() const override;
    // "stable": "state_barrier", "decoy", "eggs".
    bool Save(TiXmlElement* element) override;
    // A missing "state_barrier" leaves the barrier open; a missing "decoy" or
    // "eggs" reads as false; no "stable" reads nothing more.
    bool Load(const TiXmlElement* element) override;

    // The world's factory step for objects made outside a game: the world,
    // the footprint scan and the animals record, once.
    void BindStableToWorld(CTerrainEntity& terrain);
    void SetBarrier(bool open);
    bool IsBarrierOpen() const { return barrierOpen; }
    bool IsInside(const hgeVector& c) const;
    bool IsHumanInside() const;
    CLassoEntity* GetLasso() const { return decoy; }
    CNestEntity* GetNest() const { return nest; }

    // Children owned by the entity manager.
    CSpriteEntity* barrier = nullptr;
    // Null while no swing runs.
    CAnimationEffector* swing = nullptr;
    CLassoEntity* decoy = nullptr;
    CNestEntity* nest = nullptr;
    bool barrierOpen = true;
    std::vector<hgeVector> barrierCells;
    std::vector<hgeVector> penCells;
    bool scanned = false;

private:
    void ScanFootprint();
    void StartSwing(float from, float to);
};

}  // namespace OrbinFramework
