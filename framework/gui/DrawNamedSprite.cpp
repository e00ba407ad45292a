/*
 * Looks up a sprite by name and draws it with an entity's absolute transform.
 */
#include "framework/gui/DrawNamedSprite.h"

#include "framework/entity/CEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

void DrawNamedSprite(const CEntity& entity, const std::string& spriteName, bool rotated) {
    if (spriteName.empty()) return;
    hgeSprite* sprite = LookupSprite(entity.engine, spriteName);
    if (!sprite) return;
    const CEntity::SAbsTransform t = entity.GetAbsoluteTransform();
    // The colour stays set on the sprite after drawing, so it is set anew each time rather than
    // relying on what the last draw left.
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    sprite->RenderEx(t.x, t.y, rotated ? t.angle : 0.0f, t.sx, t.sy);
}

}  // namespace OrbinFramework
