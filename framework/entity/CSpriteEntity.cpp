/*
 * Holds one sprite, shared or owned, and draws it with the entity's own tint. The setters and
 * creators swap sprites through Replace, which deletes the old one only if it was owned. A newly
 * set sprite also resets the tint, so a custom colour has to be assigned afterwards.
 */
#include "framework/entity/CSpriteEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CSpriteEntity::CSpriteEntity() { SetUpdatable(false); }

CSpriteEntity::~CSpriteEntity() {
    if (ownsSprite) delete sprite;
}

void CSpriteEntity::Replace(hgeSprite* s, bool owned) {
    // Setting the sprite already held must not free it under our feet.
    if (ownsSprite && sprite != s) delete sprite;
    // Sharing a sprite that is already owned keeps the ownership; otherwise nothing would delete
    // it.
    if (sprite == s && ownsSprite) owned = true;
    sprite = s;
    ownsSprite = owned;
}

void CSpriteEntity::SetSprite(hgeSprite* s) {
    Replace(s, false);
    // A null sprite leaves the colour as it was.
    if (sprite) colour = sprite->GetColor(0);
}

void CSpriteEntity::SetSpriteCopy(const hgeSprite& s) {
    // Copy before releasing the old one: s may be the sprite we own.
    auto* copy = new hgeSprite(s);
    Replace(copy, true);
    colour = sprite->GetColor(0);
}

void CSpriteEntity::CreateSprite(const std::string& textureName) {
    hgeSprite* made;
    if (textureName.empty()) {
        made = new hgeSprite(0, 0, 0, 1, 1);
        made->SetHotSpot(0, 0);
    } else {
        const HTEXTURE tex = LookupTexture(engine, textureName);
        HGE* hge = engine ? engine->hge : nullptr;
        // Passing true asks HGE for the original image size, since the texture itself may be
        // padded. Without an engine the sprite is 0 x 0.
        const float w = hge ? static_cast<float>(hge->Texture_GetWidth(tex, true)) : 0.0f;
        const float h = hge ? static_cast<float>(hge->Texture_GetHeight(tex, true)) : 0.0f;
        made = new hgeSprite(tex, 0, 0, w, h);
        made->SetHotSpot(w / 2, h / 2);
    }
    Replace(made, true);
    colour = 0xFFFFFFFF;
}

void CSpriteEntity::CreateSpriteFromRect(const std::string& textureName, float rx, float ry, float w, float h) {
    const HTEXTURE tex = textureName.empty() ? 0 : LookupTexture(engine, textureName);
    auto* made = new hgeSprite(tex, rx, ry, w, h);
    // Relative to the rectangle, not the texture: a 64 x 32 rectangle gets (32, 16) wherever it
    // lies.
    made->SetHotSpot(w / 2, h / 2);
    Replace(made, true);
    colour = 0xFFFFFFFF;
}

void CSpriteEntity::Render() {
    if (sprite) DrawSprite(*sprite, colour, *this);
}

}  // namespace OrbinFramework
