/*
 * Measures a text, lays a plate around it and draws both. PlateBox holds all the geometry, and
 * Render calls it first, then draws the plate, its rim and the letters inside the box it got. The
 * font comes from a registry and is shared, so both methods set its scale for their own work and
 * put it back to 1 before they return.
 */
#include "editor/CPlaceMessageEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace OrbinFramework {

namespace {

constexpr DWORD kPlate = 0xE0281A0E;
constexpr DWORD kRim = 0xFFE8C888;
constexpr DWORD kInk = 0xFFFFF4D8;
constexpr float kPadX = 18.0f, kPadY = 7.0f;
constexpr float kLeastSeconds = 2.5f, kFindSeconds = 1.5f, kWordsPerSecond = 4.0f;

CBitmapFont* MessageFont() { return GetFontRegistry()->GetFont("Doriv_0"); }

}  // namespace

// The class has drawing but no work per frame, so it stays out of the updates.
CPlaceMessageEntity::CPlaceMessageEntity() { updatable = false; }

// Words are runs of characters between white space. Twelve words give 1.5 + 12 / 4 = 4.5 seconds;
// four words give exactly 2.5, and shorter or empty texts are held at that floor.
float CPlaceMessageEntity::SecondsToRead(const std::string& text) {
    std::istringstream words(text);
    int count = 0;
    for (std::string word; words >> word;) ++count;
    return std::max(kLeastSeconds, kFindSeconds + static_cast<float>(count) / kWordsPerSecond);
}

hgeRect CPlaceMessageEntity::PlateBox() const {
    CBitmapFont* font = MessageFont();
    if (!font || text.empty()) return hgeRect();
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = kTextScale;
    const float room = kMaxWidth - 2 * kPadX;
    float textWidth = font->GetStringWidth(text.c_str(), false);
    int lines = 1;
    // The room is 360 - 2 * 18 = 324 pixels. A wider text takes the full room, which makes the
    // plate 360 wide, and grows in lines instead.
    if (textWidth > room) {
        textWidth = room;
        lines = font->WrappedLineCount(text.c_str(), room);
    }
    // One letter cell, and the step the font takes to each next line:
    // straight down, whatever the sign of its spacing.
    const float cell = font->height * kTextScale;
    const float step = std::fabs(std::trunc(font->height * font->spacing * kTextScale));
    font->scale = 1.0f;
    const float w = textWidth + 2 * kPadX;
    const float h = cell + step * static_cast<float>(lines - 1) + 2 * kPadY;
    // The foot is the lower edge of a one-line plate centred on the position. With a letter cell
    // of 20 and a step of 22, three lines make h = 20 + 44 + 14 = 78, and the top lies at t.y + 17
    // - 78, which is 61 above the position.
    const float foot = t.y + (cell + 2 * kPadY) / 2;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a plate too large for the screen then starts at 2.
    const float left = std::clamp(t.x - w / 2, 2.0f, std::max(2.0f, 798.0f - w));
    const float top = std::clamp(hangsBelow ? t.y : foot - h, 2.0f, std::max(2.0f, 598.0f - h));
    return hgeRect(left, top, left + w, top + h);
}

void CPlaceMessageEntity::Render() {
    CBitmapFont* font = MessageFont();
    if (!font || text.empty() || !engine || !engine->hge) return;
    const hgeRect plate = PlateBox();
    const float w = plate.x2 - plate.x1, h = plate.y2 - plate.y1;
    const float alpha = GetAbsoluteAlpha();
    HGE* hge = engine->hge;
    DrawFlatRect(*hge, plate.x1, plate.y1, w, h, ScaleAlpha(kPlate, alpha));
    const float xs[4] = {plate.x1, plate.x2, plate.x2, plate.x1};
    const float ys[4] = {plate.y1, plate.y1, plate.y2, plate.y2};
    const DWORD rim = ScaleAlpha(kRim, alpha);
    for (int k = 0; k < 4; ++k) hge->Gfx_RenderLine(xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4], rim, 0.5f);
    font->scale = kTextScale;
    font->SetColor(ScaleAlpha(kInk, alpha));
    // Wrapped at the same width as the plate was measured for, about the
    // plate's middle.
    const float room = kMaxWidth - 2 * kPadX;
    font->RenderWrapped(plate.x1 + w / 2 - room / 2, plate.y1 + kPadY, room, h - 2 * kPadY, HGETEXT_CENTER,
                        text.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
