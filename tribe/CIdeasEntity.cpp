/*
 * Finds its two sprites once, starts a fade-in from alpha 0, then runs a clock that its owner
 * reads to know when to close it.
 */
#include "tribe/CIdeasEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CIdeasEntity::CIdeasEntity(const std::string& iconName) : key(iconName) {
    background = LookupSprite(engine, "IdeasBackground");
    if (!iconName.empty()) icon = LookupSprite(engine, iconName);
    SetAlpha(0.0f);
    FadeIn();
}

void CIdeasEntity::Update(float dt) {
    CScreenEntity::Update(dt);
    // The time runs only once the fade-in is complete.
    if (GetAbsoluteAlpha() != 1.0f || remaining == 0.0f) return;
    remaining -= dt;
    // Ends on exactly 0, the value the test above stops at: 0.01 left and a dt of 0.016 would
    // otherwise leave -0.006.
    if (remaining < 0.0f) remaining = 0.0f;
}

void CIdeasEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, t.alpha);
    for (hgeSprite* s : {background, icon}) {
        if (!s) continue;
        s->SetColor(colour);
        s->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
    }
}

}  // namespace OrbinFramework
