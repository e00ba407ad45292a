// A tool lying on the island for the tribe to find (axe, basket, pick,
// lance, bag, hammer, lasso). Hidden from its making until a task opens it;
// then it shows up with a burst of particles on a free candidate cell or
// near a fixed point of the island. The world keeps one per tool type in its
// tools list; the entity manager owns it. Fields are public because the
// world and the editor read them directly.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntityEx;

class CToolsEntity : public CObject {
public:
    // Where Appear looks when no candidate is free.
    static constexpr float kFallbackCellX = 101.0f;
    static constexpr float kFallbackCellY = 76.0f;
    static constexpr int kFallbackTries = 30;
    static constexpr int kFallbackReach = 10;

    // Hidden, layer 7, the type's sprite.
    explicit CToolsEntity(int toolType);

    void Update(float dt) override;
    // At the cell's centre.
    void SetCell(const hgeVector& c) override;
    int GetType() const override;
    // Appends "Tools", "Pos", "VecPositionTools" and "Show".
    bool Save(TiXmlElement* element) override;
    // A name that is no tool gives type 7 with the axe sprite (logged); a
    // missing "Pos" leaves (0, 0), a missing "Show" keeps the tool hidden.
    bool Load(const TiXmlElement* element) override;

    // Any other value than 0..6 keeps the axe's sprite.
    void SetToolType(int type);
    int GetToolType() const { return toolType; }
    // Keeps one entry per cell.
    void AddCandidateCell(const hgeVector& c);
    void ShowAt(const hgeVector& c);
    // Shows the tool on a free cell; nothing without a world or when shown.
    void Appear();
    void PlayCreateParticles();

    int toolType = 0;
    std::vector<hgeVector> candidateCells;
    // Children; may be null. Nothing in the game makes the fade.
    CAnimationEffector* fade = nullptr;
    CParticleEntityEx* particles = nullptr;
};

}  // namespace OrbinFramework
