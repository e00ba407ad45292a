#include "tribe/CIdeasEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

// The screen a bubble is kept whole on.
constexpr float kBubbleScreenW = 800.0f;
constexpr float kBubbleScreenH = 600.0f;

// Icons with a word under the symbol (UNRIPE, FULL): at the bubble's own size
// the letters were 6 px.
bool CarriesWord(const std::string& key) {
    return key == "IdeasNotRipe" || key == "IdeasOverloadDepotWood" || key == "IdeasOverloadDepotEat";
}

}  // namespace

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
    if (remaining < 0.0f) remaining = 0.0f;
}

void CIdeasEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD colour = ScaleAlpha(0xFFFFFFFF, t.alpha);
    // A member at the screen's edge: the bubble is moved in, whole on the
    // screen, rather than cut off there.
    const float grow = CarriesWord(key) ? kWordBubbleScale : 1.0f;
    const float sx = t.sx * grow, sy = t.sy * grow;
    float x = t.x, y = t.y;
    hgeRect box;
    if (hgeSprite* outer = background ? background : icon) {
        // A larger bubble grows upwards, off the member's head.
        y -= outer->GetHeight() * t.sy * (grow - 1.0f) / 2.0f;
        outer->GetBoundingBoxEx(x, y, 0.0f, sx, sy, &box);
        if (box.x1 < 0.0f) x -= box.x1;
        if (box.x2 > kBubbleScreenW) x -= box.x2 - kBubbleScreenW;
        if (box.y1 < 0.0f) y -= box.y1;
        if (box.y2 > kBubbleScreenH) y -= box.y2 - kBubbleScreenH;
    }
    for (hgeSprite* s : {background, icon}) {
        if (!s) continue;
        s->SetColor(colour);
        s->RenderEx(x, y, 0.0f, sx, sy);
    }
}

}  // namespace OrbinFramework
