#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

// Draws one sprite at the entity's absolute transform and alpha. Not updated.
class CSpriteEntity : public CEntity {
public:
    CSpriteEntity();
    ~CSpriteEntity() override;

    void Render() override;

    // Shares the sprite; the colour becomes the sprite's.
    void SetSprite(hgeSprite* s);
    // Draws an owned copy of the sprite; the colour becomes the sprite's.
    void SetSpriteCopy(const hgeSprite& s);
    // An owned sprite over the whole named texture, hot spot at its centre;
    // an empty name gives an untextured 1 x 1 sprite with hot spot (0, 0).
    void CreateSprite(const std::string& textureName);
    void CreateSpriteFromRect(const std::string& textureName, float rx, float ry, float w, float h);

    hgeSprite* sprite = nullptr;
    // Tint; users may set it directly.
    DWORD colour = 0xFFFFFFFF;
    bool ownsSprite = false;

private:
    void Replace(hgeSprite* s, bool owned);
};

}  // namespace OrbinFramework
