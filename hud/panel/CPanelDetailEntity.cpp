/*
 * Draws a background, a caption and, when a counter is set, a stock line read afresh from the
 * current player and world at each draw.
 */
#include "hud/panel/CPanelDetailEntity.h"

#include "app/CGameData.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/hge/hgeSprite.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CPanelDetailEntity::CPanelDetailEntity(const std::string& detailText) : text(detailText) { alpha = 0.0f; }

void CPanelDetailEntity::Render() {
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD white = ScaleAlpha(0xFFFFFFFF, t.alpha);
    if (sprite) {
        sprite->SetColor(white, -1);
        sprite->Render(t.x, t.y);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    font->SetColor(white);
    font->scale = 0.47f;
    // Without a counter the caption stands alone, 12 px lower than it does above a stock line.
    if (counter.IsEmpty()) {
        font->Render(t.x + 44.0f, t.y - 36.0f, HGETEXT_CENTER, text.c_str());
        font->scale = 1.0f;
        return;
    }
    font->Render(t.x + 42.0f, t.y - 48.0f, HGETEXT_CENTER, text.c_str());
    font->scale = 1.0f;
    CTerrainEntity* world = GetGameData()->GetTerrain();
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // The caption is already drawn here, so a missing world or player costs just the numbers.
    if (!world || !player) return;
    // The casts cut fractions off: a stock of 7.9 shows as 7.
    const int stock = static_cast<int>(counter(player->Cargo));
    const int capacity = static_cast<int>(counter(world->storageCapacity));
    font->SetColor(ScaleAlpha(0xFFFF9BFF, t.alpha));
    font->scale = 0.45f;
    font->Printf(t.x + 42.0f, t.y - 32.0f, HGETEXT_CENTER, "%d/%d", stock, capacity);
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
