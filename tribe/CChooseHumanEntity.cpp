/*
 * Draws the marker with a vertical gradient worked out anew on each Render from the member's
 * satisfaction. NeedsColour picks one of two colour ramps and LerpColour blends along it.
 */
#include "tribe/CChooseHumanEntity.h"

#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "tribe/CHumanEntity.h"

namespace OrbinFramework {

namespace {

// How far the top edge's fraction lies from the bottom edge's.
constexpr float kGradientStep = 0.3f;

}  // namespace

CChooseHumanEntity::CChooseHumanEntity(CHumanEntity* member) : human(member) {
    sprite = LookupSprite(engine, "Choose");
    SetAlpha(0.5f);
    FadeIn();
}

DWORD CChooseHumanEntity::LerpColour(int r1, int g1, int b1, int r2, int g2, int b2, float t, int alphaByte) {
    // Halfway from 254 to 90 gives 254 + 45 - 127 = 172. The mask keeps a channel from spilling
    // into its neighbour.
    auto mix = [t](int a, int b) {
        return static_cast<DWORD>(static_cast<int>(a + t * b - t * a)) & 0xFF;
    };
    return (static_cast<DWORD>(alphaByte & 0xFF) << 24) | (mix(r1, r2) << 16) | (mix(g1, g2) << 8) | mix(b1, b2);
}

DWORD CChooseHumanEntity::NeedsColour(float fraction, int alphaByte) {
    // Both ramps meet in the same yellow at 0.5, so the colour does not jump there.
    if (fraction > 0.5f) return LerpColour(254, 245, 2, 90, 255, 0, (fraction - 0.5f) / 0.5f, alphaByte);
    return LerpColour(254, 73, 2, 254, 245, 2, fraction / 0.5f, alphaByte);
}

void CChooseHumanEntity::Render() {
    if (!human || !sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const int alphaByte = static_cast<int>(t.alpha * 255.0f);
    const float f = human->GetSatisfaction();
    // Steps down when up would pass 1: 0.6 gives 0.9, but 0.8 gives 0.5.
    const float top = f + kGradientStep <= 1.0f ? f + kGradientStep : f - kGradientStep;
    sprite->SetColor(NeedsColour(top, alphaByte), 0);
    sprite->SetColor(NeedsColour(top, alphaByte), 1);
    sprite->SetColor(NeedsColour(f, alphaByte), 2);
    sprite->SetColor(NeedsColour(f, alphaByte), 3);
    sprite->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
}

}  // namespace OrbinFramework
