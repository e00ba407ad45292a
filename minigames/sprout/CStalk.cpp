/*
 * Draws a stalk sprite with the entity's alpha, cut by a clip window to the length given at
 * construction.
 */
#include "minigames/sprout/CStalk.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/sprout/SproutClip.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CStalk::CStalk(float stalkLength) : length(stalkLength) { paused = true; }

void CStalk::Render() {
    hgeSprite* stalk = LookupSprite(engine, "StartSproutStalk");
    HGE* hge = engine ? engine->hge : nullptr;
    if (!stalk || !hge) return;
    const float px = GetAbsoluteX();
    const float py = GetAbsoluteY();
    // Only the part from the entity's y down to y plus length shows: y 200 and length 150 leave
    // 200 to 350 visible.
    SetSproutClip(hge, px - stalk->GetWidth() / 2, py, stalk->GetWidth(), length);
    stalk->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    stalk->Render(px, py);
    ResetSproutClip(hge);
}

}  // namespace OrbinFramework
