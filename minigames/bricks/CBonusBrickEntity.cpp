/*
 * Shows a short text that animates itself and then goes away. Start builds one effector for fade
 * and rise, Update waits for it to pause, and Render draws the text with the resulting alpha.
 */
#include "minigames/bricks/CBonusBrickEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"

namespace OrbinFramework {

CBonusBrickEntity::CBonusBrickEntity(const std::string& shown, float px, float py, float onLayer) : text(shown) {
    SetPosition(px, py);
    SetLayer(onLayer);
}

void CBonusBrickEntity::Start() {
    animation = new CAnimationEffector;
    animation->playMode = 0;
    animation->AttachTo(this);
    animation->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 0.2f);
    animation->AddKey(CAnimationEffector::TRACK_ALPHA, 1.0f, 1.0f);
    animation->AddKey(CAnimationEffector::TRACK_ALPHA, 2.0f, 0.0f);
    // The rise is measured from y at this moment, so the position must be set before Start: y 300
    // ends at 280.
    animation->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    animation->AddKey(CAnimationEffector::TRACK_Y, 2.0f, y - 20.0f);
    animation->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(animation);
}

void CBonusBrickEntity::Update(float) {
    if (animation && animation->IsPaused()) Kill();
}

void CBonusBrickEntity::Render() {
    // An empty text draws nothing, yet the entity still lives out its two seconds.
    if (text.empty()) return;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    font->scale = 1.0f;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->Render(GetAbsoluteX(), GetAbsoluteY(), 2, text.c_str());
}

}  // namespace OrbinFramework
