/*
 * Flips the tick on each press and reports the new value; a release does nothing. Mouse presses
 * come from the base Update and the hot key from this one, and both end in OnLeftButton, so they
 * act alike. Until SetSprites has run, Render draws nothing.
 */
#include "framework/gui/CCheckBoxEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CCheckBoxListener.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CCheckBoxEntity::CCheckBoxEntity(const std::string& entityName, CCheckBoxListener* checkBoxListener)
    : listener(checkBoxListener) {
    name = entityName;
}

CCheckBoxEntity::~CCheckBoxEntity() {
    delete clearSprite;
    delete tickedSprite;
}

void CCheckBoxEntity::SetSprites(const std::string& textureName, float sx, float sy, float w, float h) {
    delete clearSprite;
    delete tickedSprite;
    const HTEXTURE tex = LookupTexture(engine, textureName);
    clearSprite = new hgeSprite(tex, sx, sy, w, h);
    // With sy = 10 and h = 20 the clear look starts at 10 and the ticked one at 30. Central hot
    // spots keep both looks in place when they swap.
    tickedSprite = new hgeSprite(tex, sx, sy + h, w, h);
    clearSprite->SetHotSpot(w / 2, h / 2);
    tickedSprite->SetHotSpot(w / 2, h / 2);
}

void CCheckBoxEntity::OnLeftButton(bool down) {
    if (!down) return;
    ticked = !ticked;
    listener->OnCheckBoxChanged(name, ticked);
}

void CCheckBoxEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (hotKey && engine && engine->hge && engine->hge->Input_GetKey() == hotKey) OnLeftButton(true);
}

void CCheckBoxEntity::Render() {
    hgeSprite* sprite = ticked ? tickedSprite : clearSprite;
    if (!sprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    sprite->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    sprite->RenderEx(t.x, t.y, 0.0f, t.sx, t.sy);
}

}  // namespace OrbinFramework
