#include "minigames/match3/CTextMatch3Entity.h"

#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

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
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const SAbsTransform t = GetAbsoluteTransform();
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    font->Printf(t.x, t.y, 2, "%s", text.c_str());
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
