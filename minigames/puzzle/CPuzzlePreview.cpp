/*
 * Lays out and draws a reduced copy of the finished puzzle. The constructor measures the usable
 * parts, finds the rectangle they span, and derives from it one common scale, the tiles' corners
 * and the frame's box. Render only draws that stored layout, faded with the entity's alpha. With
 * no usable part there are no tiles and nothing is drawn.
 */
#include "minigames/puzzle/CPuzzlePreview.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// The picture fits 128 x 102 px (a 400 x 320 picture at about a third) in
// the top-right corner, 12 px from the edges, clear of the Skip button.
constexpr float kMaxPictureW = 128.0f;
constexpr float kMaxPictureH = 102.0f;
constexpr float kScreenW = 800.0f;
constexpr float kEdgeGap = 12.0f;
constexpr int kFrameLines = 4;
constexpr DWORD kFrameColour = 0xFF6B4A22;

}  // namespace

CPuzzlePreview::CPuzzlePreview(const std::vector<SPuzzlePart>& parts) {
    HGE* hge = engine ? engine->hge : nullptr;
    struct SPlaced {
        HTEXTURE texture;
        float w, h, left, top;
    };
    std::vector<SPlaced> placed;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const SPuzzlePart& part : parts) {
        const HTEXTURE texture = LookupTexture(engine, part.texture);
        if (!texture || !hge) continue;
        const float w = static_cast<float>(hge->Texture_GetWidth(texture));
        const float h = static_cast<float>(hge->Texture_GetHeight(texture));
        if (w <= 0 || h <= 0) continue;
        const SPlaced p{texture, w, h, part.x - w / 2, part.y - h / 2};
        // The first part sets all four bounds; starting from the zeros would stretch the rectangle
        // to the origin.
        if (placed.empty()) minX = p.left, minY = p.top, maxX = p.left + w, maxY = p.top + h;
        minX = std::min(minX, p.left);
        minY = std::min(minY, p.top);
        maxX = std::max(maxX, p.left + w);
        maxY = std::max(maxY, p.top + h);
        placed.push_back(p);
    }
    if (placed.empty()) return;
    // The smaller ratio fits both sides and keeps the proportions: 400 x 320 gives min(0.32,
    // 0.31875), so the picture is 127.5 x 102. Neither divisor is zero, since parts without width
    // or height were left out.
    scale = std::min(kMaxPictureW / (maxX - minX), kMaxPictureH / (maxY - minY));
    const float w = (maxX - minX) * scale, h = (maxY - minY) * scale;
    // Measured from the right edge: in that example x0 is 800 - 12 - 4 - 127.5 = 656.5 and y0 is
    // 16, so the box runs from (652.5, 12) to (788, 122).
    const float x0 = kScreenW - kEdgeGap - kFrameLines - w, y0 = kEdgeGap + kFrameLines;
    for (const SPlaced& p : placed) {
        STile tile;
        tile.sprite = std::make_unique<hgeSprite>(p.texture, 0.0f, 0.0f, p.w, p.h);
        tile.x = x0 + (p.left - minX) * scale;
        tile.y = y0 + (p.top - minY) * scale;
        tiles.push_back(std::move(tile));
    }
    box = hgeRect(x0 - kFrameLines, y0 - kFrameLines, x0 + w + kFrameLines, y0 + h + kFrameLines);
}

CPuzzlePreview::~CPuzzlePreview() = default;

void CPuzzlePreview::Render() {
    if (tiles.empty() || !engine || !engine->hge) return;
    const float alpha = GetAbsoluteAlpha();
    for (STile& tile : tiles) {
        tile.sprite->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        tile.sprite->RenderEx(tile.x, tile.y, 0.0f, scale, scale);
    }
    const float cx = (box.x1 + box.x2) / 2, cy = (box.y1 + box.y2) / 2;
    // The frame's thickness is taken off both sides again, so the size passed is that of the
    // picture alone.
    engine->DrawFrame(cx, cy, box.x2 - box.x1 - 2 * kFrameLines, box.y2 - box.y1 - 2 * kFrameLines, kFrameLines,
                      ScaleAlpha(kFrameColour, alpha));
}

}  // namespace OrbinFramework
