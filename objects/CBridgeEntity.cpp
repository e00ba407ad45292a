/*
 * Combines the base mouse test with a footprint cell test, so that either one picks the bridge,
 * and outlines it on a similar pair of tests.
 */
#include "objects/CBridgeEntity.h"

#include "app/CGameData.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CBridgeEntity::CBridgeEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {}

CBridgeEntity::~CBridgeEntity() = default;

bool CBridgeEntity::IsMouseOver() { return CObject::IsMouseOver() || IsMouseCellInFootprint(); }

void CBridgeEntity::RenderHighlight(hgeSprite* s) {
    if (IsPaused()) return;
    if (!HitTestSprite(s) && !IsMouseCellInFootprint()) return;
    // Full alpha gives 155, so the outline is see-through even on a solid bridge; at alpha 0.5 the
    // cast turns 77.5 into 77.
    const int alpha = static_cast<int>(GetAbsoluteAlpha() * 155.0f) & 0xFF;
    const DWORD colour = (DWORD(alpha) << 24) | 0xFFFFFFu;
    GetGameData()->DrawSpriteOutline(s, GetAbsoluteX(), GetAbsoluteY(), hscale, colour);
}

}  // namespace OrbinFramework
