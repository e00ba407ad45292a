/*
 * Shows a line of text that drifts upwards while it fades in and out. StartRise hands the movement
 * and alpha to one animation, Render draws whatever state that has reached, and HasRisen tells the
 * owner when it is over.
 */
#include "minigames/match3/CTextMatch3Entity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "minigames/match3/Match3Parts.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

constexpr float kRiseTime = 2.0f;
constexpr float kRise = 20.0f;

}  // namespace

CTextMatch3Entity::CTextMatch3Entity(const std::string& shownText) : text(shownText) {}

void CTextMatch3Entity::StartRise() {
    // A second call would restart from the y already moved.
    if (riseAnimation) return;
    // From y 300 the text ends at 280; alpha goes from 0.2 to 1 after 1 s and to 0 after 2 s.
    riseAnimation = StartMatch3Animation(this, {{A::TRACK_ALPHA, 0.0f, 0.2f},
                                                {A::TRACK_ALPHA, kRiseTime / 2, 1.0f},
                                                {A::TRACK_ALPHA, kRiseTime, 0.0f},
                                                {A::TRACK_Y, 0.0f, y},
                                                {A::TRACK_Y, kRiseTime, y - kRise}});
}

bool CTextMatch3Entity::HasRisen() const { return Match3AnimationDone(riseAnimation); }

void CTextMatch3Entity::Render() {
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    font->Printf(t.x, t.y, HGETEXT_CENTER, "%s", text.c_str());
    // The font comes from the registry and may serve other texts, so no other scale is left
    // behind.
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
