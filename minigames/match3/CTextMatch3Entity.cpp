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

}  // namespace

CTextMatch3Entity::CTextMatch3Entity(const std::string& shownText) : text(shownText) {}

void CTextMatch3Entity::StartRise() {
    if (riseAnimation) return;
    riseAnimation = StartMatch3Animation(this, {{A::TRACK_ALPHA, 0.0f, 0.2f},
                                                {A::TRACK_ALPHA, 1.0f, 1.0f},
                                                {A::TRACK_ALPHA, 2.0f, 0.0f},
                                                {A::TRACK_Y, 0.0f, y},
                                                {A::TRACK_Y, 2.0f, y - 20.0f}});
}

bool CTextMatch3Entity::HasRisen() const { return Match3AnimationDone(riseAnimation); }

void CTextMatch3Entity::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("SmallPlain");
    if (!font || !engine || !engine->hge) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = 1.0f;
    const float room = Match3CellSize(engine) - 2.0f * kRewardPadX;
    // Too wide for the cell on one line: the count above the word.
    std::string shown = text;
    if (const size_t space = shown.find(' '); font->GetLineWidth(shown.c_str()) > room && space != std::string::npos)
        shown[space] = '\n';
    const hgeRect whole = font->GetInkBox(0.0f, 0.0f, HGETEXT_CENTER, shown.c_str());
    if (whole.x2 - whole.x1 > room) font->scale = room / (whole.x2 - whole.x1);
    // The plate hugs the letters' ink, which may reach past their advance.
    const float x = std::round(t.x), y = std::round(t.y);
    const hgeRect ink = font->GetInkBox(x, y, HGETEXT_CENTER, shown.c_str());
    hgeQuad plate;
    plate.tex = 0;
    plate.blend = BLEND_DEFAULT;
    const float xs[4] = {ink.x1 - kRewardPadX, ink.x2 + kRewardPadX, ink.x2 + kRewardPadX, ink.x1 - kRewardPadX};
    const float ys[4] = {ink.y1 - kRewardPadY, ink.y1 - kRewardPadY, ink.y2 + kRewardPadY, ink.y2 + kRewardPadY};
    for (int k = 0; k < 4; ++k) {
        plate.v[k].x = std::round(xs[k]);
        plate.v[k].y = std::round(ys[k]);
        plate.v[k].z = 0.5f;
        plate.v[k].tx = plate.v[k].ty = 0.0f;
        plate.v[k].col = ScaleAlpha(kRewardPlate, t.alpha);
    }
    engine->hge->Gfx_RenderQuad(&plate);
    font->SetColor(ScaleAlpha(kRewardInk, t.alpha));
    font->Render(x, y, HGETEXT_CENTER, shown.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
