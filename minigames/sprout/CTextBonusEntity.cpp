/*
 * Builds a short-lived caption whose fade and rise are run by a child effector, while Update only
 * waits for that effector to pause and then kills the entity.
 */
#include "minigames/sprout/CTextBonusEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CTextBonusEntity::CTextBonusEntity(float px, float py, const std::string& textKey) : key(textKey) {
    SetLayer(45.0f);
    if (engine && engine->hge) SetOrder(static_cast<float>(engine->hge->Random_Int(0, 49)));
    SetPosition(px, py);
    effector = new CAnimationEffector;
    effector->playMode = 0;
    effector->AttachTo(this);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.5f, 1.0f);
    // Alpha is back at zero at 1.5 s, though the rise runs to 2.0 s: from py 300 the caption has
    // faded out before it reaches 250.
    effector->AddKey(CAnimationEffector::TRACK_ALPHA, 1.5f, 0.0f);
    effector->AddKey(CAnimationEffector::TRACK_Y, 0.5f, py);
    effector->AddKey(CAnimationEffector::TRACK_Y, 2.0f, py - 50.0f);
    effector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(effector);
}

void CTextBonusEntity::Update(float) {
    if (effector && effector->IsPaused()) Kill();
}

void CTextBonusEntity::Render() {
    if (key.empty()) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const char* text = LookupText(engine, key);
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 0.6f;
    font->Printf(GetAbsoluteX(), GetAbsoluteY(), 2, "+1 %s", text ? text : "");
    // The font comes from the registry and is shared, so the scale goes back to 1 for the next
    // text drawn with it.
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
