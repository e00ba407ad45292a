/*
 * Draws the empty bar whole and the full bar over it, cut to a width worked out afresh from the
 * build state at each draw. Nothing is cached, so the bar follows the building without updates of
 * its own.
 */
#include "tribe/CProgressBuildEntity.h"

#include "app/SBuildState.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/ClipArea.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

constexpr float kMaxOpacity = 200.0f;

}  // namespace

CProgressBuildEntity::CProgressBuildEntity(const SBuildState* state) : buildState(state) {
    empty = LookupSprite(engine, "IndicatorBuildEmpty");
    full = LookupSprite(engine, "IndicatorBuildFull");
    SetAlpha(0.0f);
    updatable = false;
}

// Finished stages plus the fraction of the current one, as a share of the bar. With CurrState 1 of
// MaxState 4, Building 50 of 100 and a bar 80 pixels wide: (0.5 + 1) * 80 / 4 = 30.
float CProgressBuildEntity::GetFillWidth() const {
    if (!buildState || !full || buildState->MaxState == 0) return 1.0f;
    const SBuildState& b = *buildState;
    const float stages = b.MaxBuilding != 0.0f ? b.Building / b.MaxBuilding : 0.0f;
    const float w = (stages + static_cast<float>(b.CurrState)) * full->GetWidth() / static_cast<float>(b.MaxState);
    return w < 1.0f ? 1.0f : w;
}

void CProgressBuildEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    if (!buildState || t.alpha == 0.0f) return;
    // An alpha of 0.5 gives 100 in the top byte; the colour bytes stay white.
    const DWORD colour = (static_cast<DWORD>(static_cast<int>(t.alpha * kMaxOpacity)) << 24) | 0x00FFFFFF;
    if (empty) {
        empty->SetColor(colour);
        empty->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
    }
    if (!full || !engine || !engine->hge) return;
    const float w = full->GetWidth();
    const float h = full->GetHeight();
    // Within the overview map's area while the island is shown there.
    ClipWithinArea(engine->hge, static_cast<int>(t.x - w / 2), static_cast<int>(t.y - h / 2),
                   static_cast<int>(GetFillWidth()), static_cast<int>(h));
    full->SetColor(colour);
    full->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
    // Ended straight after the draw so that later sprites are not cut.
    EndClipWithinArea(engine->hge);
}

}  // namespace OrbinFramework
