#include "minigames/match3/CTextMatch3Entity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/hge/hgeRect.h"
#include "framework/gui/CFontRegistry.h"
#include "minigames/match3/Match3Parts.h"
#include "platform/hge/hge.h"

#include <algorithm>
#include <cmath>

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

// Dark letters on a plain light plate, whatever tiles lie below, the plate
// no wider than the cell the resource was won on.
constexpr DWORD kRewardInk = 0xFF3B2414;
constexpr DWORD kRewardPlate = 0xFFF6E8C8;
constexpr float kRewardPadX = 3.0f;
constexpr float kRewardPadY = 3.0f;
// A dark rim shows the plate's edge on the cream cells.
constexpr float kRewardRim = 1.0f;
constexpr float kRiseTime = 2.0f;
// Gone within a frame at the end of the rise.
constexpr float kVanishTime = 0.001f;

void DrawRewardBox(HGE* hge, float x0, float y0, float x1, float y1, DWORD colour) {
    // On whole pixels, so the rim is one pixel wide on every side.
    const float left = std::round(x0), top = std::round(y0);
    DrawFlatRect(*hge, left, top, std::round(x1) - left, std::round(y1) - top, colour);
}

}  // namespace

CTextMatch3Entity::CTextMatch3Entity(const std::string& shownText) : text(shownText) {}

void CTextMatch3Entity::StartRise() {
    if (riseAnimation) return;
    // Opaque from the first frame to the last: half-faded dark letters on a
    // half-faded plate read as pale grey on the cream cells.
    riseAnimation = StartMatch3Animation(this, {{A::TRACK_ALPHA, 0.0f, 1.0f},
                                                {A::TRACK_ALPHA, kRiseTime - kVanishTime, 1.0f},
                                                {A::TRACK_ALPHA, kRiseTime, 0.0f},
                                                {A::TRACK_Y, 0.0f, y},
                                                {A::TRACK_Y, kRiseTime, y - 20.0f}});
}

bool CTextMatch3Entity::HasRisen() const { return Match3AnimationDone(riseAnimation); }

void CTextMatch3Entity::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("SmallPlain");
    if (!font || !engine || !engine->hge) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = 1.0f;
    const float room = Match3CellSize(engine) - 2.0f * (kRewardPadX + kRewardRim);
    // Too wide for the cell on one line: the count above the word.
    std::string shown = text;
    if (const size_t space = shown.find(' '); font->GetLineWidth(shown.c_str()) > room && space != std::string::npos)
        shown[space] = '\n';
    const hgeRect whole = font->GetInkBox(0.0f, 0.0f, HGETEXT_CENTER, shown.c_str());
    if (whole.x2 - whole.x1 > room) font->scale = room / (whole.x2 - whole.x1);
    // The plate hugs the letters' ink, which may reach past their advance.
    const float x = std::round(t.x), y = std::round(t.y);
    const hgeRect ink = font->GetInkBox(x, y, HGETEXT_CENTER, shown.c_str());
    const float x0 = ink.x1 - kRewardPadX, y0 = ink.y1 - kRewardPadY;
    const float x1 = ink.x2 + kRewardPadX, y1 = ink.y2 + kRewardPadY;
    DrawRewardBox(engine->hge, x0 - kRewardRim, y0 - kRewardRim, x1 + kRewardRim, y1 + kRewardRim,
                  ScaleAlpha(kRewardInk, t.alpha));
    DrawRewardBox(engine->hge, x0, y0, x1, y1, ScaleAlpha(kRewardPlate, t.alpha));
    font->SetColor(ScaleAlpha(kRewardInk, t.alpha));
    font->Render(x, y, HGETEXT_CENTER, shown.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
