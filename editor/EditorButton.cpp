#include "editor/EditorButton.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

// "ButtonWhite" is clear 4 px and rimmed 5 px on each side: the caption's
// letters keep 6 px inside the rim, and a hovered caption (drawn 5% larger)
// still stays off it.
constexpr float kPlateSide = 9.0f, kCaptionGap = 6.0f;

// The caption's letters stand in the middle of the plate (the font's own
// centring leaves them a few pixels right of it). One too long for the
// plate ("Maize field") is drawn smaller, and lowered by what that takes
// off its top, so that it stays in the middle.
void FitCaption(CMyButtonEntity& button) {
    CEngine* engine = GetEngine();
    const char* text = engine ? LookupText(engine, button.captionKey) : nullptr;
    if (!text || !button.normalSprite) return;
    CBitmapFont* font =
        CMyButtonEntity::CaptionInk(button.colour) != 0xFFFFFFFF && button.plainFont ? button.plainFont : button.font;
    if (!font) return;
    const float half = button.normalSprite->GetWidth() / 2 - kPlateSide - kCaptionGap;
    auto inkAt = [&](float scale) {
        font->scale = scale;
        const hgeRect ink = font->GetInkBox(0.0f, 0.0f, HGETEXT_CENTER, text);
        font->scale = 1.0f;
        return ink;
    };
    hgeRect ink = inkAt(button.captionScale);
    const float widest = (ink.x2 - ink.x1) / 2;
    if (widest > half) {
        const float scale = button.captionScale * half / widest;
        button.captionOffsetY += font->height * (button.captionScale - scale) / 2;
        button.captionScale = scale;
        ink = inkAt(scale);
    }
    button.captionOffsetX -= (ink.x1 + ink.x2) / 2;
}

}  // namespace

CMyButtonEntity* MakeEditorButton(CEntity* parent, CButtonListener* listener, const std::string& buttonName,
                                  const std::string& captionKey, float x, float y, float hitWidth, float hitHeight) {
    auto* button = new CMyButtonEntity(buttonName, listener);
    button->AttachTo(parent);
    button->SetSprite("ButtonWhite");
    button->colour = 0xFFFFE40E;
    button->SetCaption(captionKey);
    FitCaption(*button);
    button->SetPosition(x, y);
    button->OnPositionChanged();
    button->SetOrder(1.0f);
    button->SetHitSize(hitWidth, hitHeight);
    CEngine* engine = GetEngine();
    if (engine && engine->entityManager) engine->entityManager->Add(button);
    return button;
}

}  // namespace OrbinFramework
