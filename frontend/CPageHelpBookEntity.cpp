/*
 * Draws one resource sprite at the entity's absolute place. The sprite belongs to the resource
 * manager, so its colour is set again before each draw, white at the current fade alpha.
 */
#include "frontend/CPageHelpBookEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CPageHelpBookEntity::CPageHelpBookEntity(const std::string& spriteName) {
    if (engine && engine->resources) sprite = engine->resources->GetSprite(spriteName.c_str());
    SetAlpha(0.4f);
    FadeIn();
}

CPageHelpBookEntity::~CPageHelpBookEntity() = default;

void CPageHelpBookEntity::Render() {
    if (!sprite) return;
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    sprite->Render(GetAbsoluteX(), GetAbsoluteY());
}

}  // namespace OrbinFramework
