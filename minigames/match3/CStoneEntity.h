#pragma once

#include "framework/entity/CEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CParticleEntity;
class CStoneListener;

// A stone under the piece of its cell; it breaks, once, with the piece on it
// and pays its content. Owned by the entity manager; a child of its cell.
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

    CStoneListener* listener;
    // Lives on after the stone; not owned.
    CParticleEntity* explosion = nullptr;
    CAnimationEffector* appearAnimation = nullptr;
    // A resource sprite, shared; null draws nothing.
    hgeSprite* sprite;
    int stoneChar;
    std::string content;
};

}  // namespace OrbinFramework
