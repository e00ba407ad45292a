/*
 * Builds a fresh sprite from the one the description names and leaves that source sprite
 * unchanged.
 */
#include "world/DescriptionSprite.h"

#include "app/SObjectDescription.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

hgeSprite* MakeDescriptionSprite(CEngine* engine, const SObjectDescription& description) {
    hgeSprite* source = LookupSprite(engine, description.texture);
    if (!source) return nullptr;
    // Without a rectangle the copy keeps the source's hot spot; hot_x and hot_y apply only to a
    // cut sprite.
    if (!description.HasTextureRect()) return new hgeSprite(*source);
    const hgeRect& r = description.textureRect;
    auto* sprite = new hgeSprite(source->GetTexture(), r.x1, r.y1, r.x2, r.y2);
    sprite->SetHotSpot(description.hot_x, description.hot_y);
    return sprite;
}

}  // namespace OrbinFramework
