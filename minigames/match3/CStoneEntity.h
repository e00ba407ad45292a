#pragma once

#include "framework/entity/CEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntity;
class CSpriteEntity;
class CStoneListener;

// A stone under the piece of its cell; it breaks, once, with the piece on it
// and pays its content. Its reward's badge, painted in the slab's lower right
// corner, is drawn again over the piece, which would hide it. Owned by the
// entity manager; a child of its cell.
class CStoneEntity : public CEntity {
public:
    CStoneEntity(CStoneListener* listener, const std::string& spriteName, int stoneChar, const std::string& content);

    void Update(float dt) override;
    void Render() override;

    void Appear(float delay);
    // Explodes and kills itself; later calls do nothing.
    void Destroy();
    // A short decaying tremble.
    void Shake();
    // The badge at this order among the stone's children; once, and only
    // with a picture.
    void AddBadge(float badgeOrder);

    CStoneListener* listener;
    // Lives on after the stone; not owned.
    CParticleEntity* explosion = nullptr;
    CAnimationEffector* appearAnimation = nullptr;
    // A child: it shows, shakes and dies with the stone.
    CSpriteEntity* badge = nullptr;
    // A resource sprite, shared; null draws nothing.
    hgeSprite* sprite;
    int stoneChar;
    std::string content;
};

}  // namespace OrbinFramework
