#include "editor/CMouseTypeEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

CMouseTypeEntity::CMouseTypeEntity(int outlineWidth, int outlineHeight, int brushType)
    : width(outlineWidth), height(outlineHeight), cellType(brushType) {}

namespace {

// Light enough to see the island under the painted cells.
constexpr DWORD kMaskAlpha = 0x50000000;

}  // namespace

void CMouseTypeEntity::RenderMask() {
    HGE* hge = engine->hge;
    const float size = CTerrainEntity::kCellSize;
    const float ox = world->GetAbsoluteX(), oy = world->GetAbsoluteY();
    // Only the cells on the 800 x 600 screen.
    const int i0 = std::max(0, static_cast<int>(-ox / size));
    const int j0 = std::max(0, static_cast<int>(-oy / size));
    for (int j = j0; j <= j0 + static_cast<int>(600 / size) + 1; ++j)
        for (int i = i0; i <= i0 + static_cast<int>(800 / size) + 1; ++i) {
            if (!world->IsCellInGrid(i, j)) continue;
            const int type = world->GetCellType(i, j);
            if (type != IMPASSABILITY && type != PASSABILITY && type != DEEP_WATER) continue;
            const DWORD colour = kMaskAlpha | (GetGameData()->GetMaskColour(type) & 0x00FFFFFF);
            DrawFlatRect(*hge, ox + i * size, oy + j * size, size, size, colour);
        }
}

void CMouseTypeEntity::Render() {
    if (!engine || !engine->hge) return;
    if (world) RenderMask();
    const float mx = engine->mouseX;
    const float my = engine->mouseY;
    // Truncated halves: an odd size stays centred on the mouse pixel.
    const int hw = width / 2;
    const int hh = height / 2;
    const float left = mx + 1 - hw, right = mx + hw - 1;
    const float top = my + 1 - hh, bottom = my + hh - 1;
    const DWORD colour = GetGameData()->GetMaskColour(cellType);
    HGE* hge = engine->hge;
    hge->Gfx_RenderLine(left, top, right, top, colour, 0.5f);
    hge->Gfx_RenderLine(right, top, right, bottom, colour, 0.5f);
    hge->Gfx_RenderLine(right, bottom, left, bottom, colour, 0.5f);
    hge->Gfx_RenderLine(left, bottom, left, top, colour, 0.5f);
}

}  // namespace OrbinFramework
