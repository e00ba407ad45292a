// A fern on the island (FERN_HEALTH): members pick ordinary ferns into the
// grass stock, and the shaman eats the one shaman fern, which is covered in
// rising blossoms. A fern moves to another place while nobody looks, once a
// period (300..390 s, drawn once per fern). Made by the world's AddGrass, not
// by the object factory; owned by the entity manager, and the blossoms, their
// effectors and the period timer are children.
#pragma once

#include "world/CObject.h"

#include <vector>

namespace OrbinFramework {

class CAnimationEffector;
class CSpriteEntity;

class CGrassEntity : public CObject {
public:
    static constexpr int kPeriodTimerId = 4;
    static constexpr int kPeriodEvent = 101;
    static constexpr int kBlossoms = 15;
    // Where a fern without a place lies: off the map, so it searches again.
    static const hgeVector kNowhere;

    CGrassEntity();

    void Update(float dt) override;
    void SetCell(const hgeVector& c) override;
    int GetType() const override;
    // "x", "y" and, for the shaman fern, "longevity" on the world's element.
    bool Save(TiXmlElement* element) override;
    bool Load(const TiXmlElement* element) override;
    void OnTimer(int timerId, int eventId) override;

    void Relocate();
    // A free, unseen cell reachable from the shaman's, or kNowhere.
    hgeVector FindNewCell() const;
    void MakeShamanFern();
    // Both null without a sprite.
    void CreateBlossom(CSpriteEntity*& blossom, CAnimationEffector*& effector);

    // Child.
    CTimer* periodTimer = nullptr;
    bool longevity = false;
    // Parallel; each effector is a child of its blossom.
    std::vector<CSpriteEntity*> blossoms;
    std::vector<CAnimationEffector*> blossomEffectors;
};

}  // namespace OrbinFramework
