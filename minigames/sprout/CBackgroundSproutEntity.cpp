/*
 * Paints a vertical gradient over the 800 x 600 screen and, on construction, creates three clouds,
 * each carrying its own drift entity as a child. The two colours are kept as float channels and
 * packed again for each draw, so the sky follows the entity's absolute alpha. Render() itself
 * draws only the gradient.
 */
#include "minigames/sprout/CBackgroundSproutEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CClouds.h"
#include "framework/entity/CCloudsEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr int kSproutClouds = 3;

// Order in the array is red, green, blue, alpha: 0xFF4265BA becomes 66/255, 101/255, 186/255 and
// 1.
void Split(DWORD argb, float out[4]) {
    out[0] = ((argb >> 16) & 0xFF) / 255.0f;
    out[1] = ((argb >> 8) & 0xFF) / 255.0f;
    out[2] = (argb & 0xFF) / 255.0f;
    out[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

// The clamp keeps a channel from spilling into its neighbour's byte. Alpha scales the top byte
// only: an opaque colour at 0.5 gets 127.
DWORD Join(const float c[4], float alpha) {
    auto byte = [](float v) { return static_cast<DWORD>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return (byte(c[3] * alpha) << 24) | (byte(c[0]) << 16) | (byte(c[1]) << 8) | byte(c[2]);
}

}  // namespace

CBackgroundSproutEntity::CBackgroundSproutEntity(const std::string& cloudSprite, float limit, DWORD topColour,
                                                 DWORD bottomColour) {
    Split(topColour, top);
    Split(bottomColour, bottom);
    // Looked up only for the size; if the sprite is missing, the clouds are still created, with a
    // 0 x 0 rectangle.
    hgeSprite* size = LookupSprite(engine, cloudSprite);
    const float w = size ? size->GetWidth() : 0.0f;
    const float h = size ? size->GetHeight() : 0.0f;
    for (int i = 0; i < kSproutClouds; ++i) {
        auto* cloud = new CCloudsEntity;
        cloud->CreateSpriteFromRect(cloudSprite, 0.0f, 0.0f, w, h);
        cloud->AttachTo(this);
        cloud->SetOrder(0.5f);
        auto* drift = new CClouds(0.0f, limit);
        drift->AttachTo(cloud);
        if (engine && engine->entityManager) {
            engine->entityManager->Add(cloud);
            engine->entityManager->Add(drift);
        }
    }
}

void CBackgroundSproutEntity::Render() {
    HGE* hge = engine ? engine->hge : nullptr;
    if (!hge) return;
    const float a = GetAbsoluteAlpha();
    DrawShadedRect(*hge, 0, 0, 800, 600, Join(top, a), Join(bottom, a));
}

}  // namespace OrbinFramework
