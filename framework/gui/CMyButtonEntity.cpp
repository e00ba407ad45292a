/*
 * Draws a push button in one of three looks and tells its listener about enter, leave and press.
 * Mouse events from the base Update and hot keys polled here meet in OnLeftButton, which sets the
 * look and reports a press; a release only clears the look. Render picks the sprite from pressed
 * and highlighted, then draws the caption over it. The sprites belong to the button, while the
 * font belongs to the registry and the fade effector is handed to the entity manager.
 */
#include "framework/gui/CMyButtonEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CMyButtonEntity::CMyButtonEntity(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
    // The pointer is looked up only in SetFont, so the font must be registered before that;
    // otherwise no caption is drawn. Reloading the font or clearing the registry calls for a new
    // SetFont.
    SetFont("Doriv_0");
}

CMyButtonEntity::~CMyButtonEntity() { DeleteSprites(); }

void CMyButtonEntity::DeleteSprites() {
    delete normalSprite;
    delete hoverSprite;
    delete pressedSprite;
    normalSprite = hoverSprite = pressedSprite = nullptr;
}

void CMyButtonEntity::SetSprite(const std::string& spriteName) {
    // The old sprites go before the lookup, so an unknown name leaves the button without any and
    // Render draws nothing, not even the caption.
    DeleteSprites();
    hgeSprite* source = LookupSprite(engine, spriteName);
    if (!source) return;
    const HTEXTURE tex = source->GetTexture();
    const float w = source->GetWidth();
    const float h = source->GetHeight();
    // Cut from the texture's corner whatever the resource's own origin.
    normalSprite = new hgeSprite(tex, 0, 0, w, h / 2);
    hoverSprite = new hgeSprite(tex, 0, h / 2, w, h / 2);
    pressedSprite = new hgeSprite(tex, 0, h / 2, w, h / 2);
    // For a texture 100 high each look is 50 high, and h / 4 = 25 is its middle.
    for (hgeSprite* s : {normalSprite, hoverSprite, pressedSprite}) s->SetHotSpot(w / 2, h / 4);
}

void CMyButtonEntity::SetCaption(const std::string& key) { captionKey = key; }

void CMyButtonEntity::SetFont(const std::string& fontName) {
    font = GetFontRegistry()->GetFont(fontName);
}

void CMyButtonEntity::Remove() { Kill(); }

void CMyButtonEntity::Enable() {
    Resume();
    Show();
}

void CMyButtonEntity::Disable() {
    Pause();
    Hide();
}

void CMyButtonEntity::Pause() { paused = true; }

void CMyButtonEntity::Resume() {
    paused = false;
    // OnLeftButton ignores a release while paused, so a look left over from before the pause has
    // to be cleared here.
    pressed = false;
}

void CMyButtonEntity::OnMouseOver(bool over) {
    if (IsPaused()) return;
    highlighted = over;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CMyButtonEntity::OnLeftButton(bool down) {
    // A listener may pause the button during a press; this check then stops a hot key handled
    // later in the same Update from firing it again.
    if (IsPaused()) return;
    pressed = down;
    if (down) listener->OnButtonPressed(name);
}

void CMyButtonEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    HGE* hge = engine ? engine->hge : nullptr;
    if (hge) {
        for (int key : hotKeys)
            if (hge->Input_KeyDown(key)) OnLeftButton(true);
    }
    // A paused effector counts as finished. Clearing the pointer keeps later calls from touching a
    // killed entity.
    if (fadeEffector && fadeEffector->IsPaused()) {
        fadeEffector->Kill();
        fadeEffector = nullptr;
    }
}

void CMyButtonEntity::StartFade(float target) {
    if (fadeEffector) fadeEffector->Kill();
    fadeEffector = new CAnimationEffector;
    fadeEffector->playMode = 0;
    fadeEffector->AttachTo(this);
    // The fade starts at the present alpha to avoid a jump: from 0.4, FadeIn climbs to 1 in the
    // same half second.
    fadeEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, alpha);
    fadeEffector->AddKey(CAnimationEffector::TRACK_ALPHA, 0.5f, target);
    fadeEffector->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(fadeEffector);
}

void CMyButtonEntity::FadeIn() { StartFade(1.0f); }

void CMyButtonEntity::FadeOut() { StartFade(0.0f); }

void CMyButtonEntity::Render() {
    if (!normalSprite || !hoverSprite || !pressedSprite) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const float w = normalSprite->GetWidth();
    const float h = normalSprite->GetHeight();
    const float s = GetAbsoluteScale();
    // Dividing by the size makes the change a fixed number of pixels at scale 1: a sprite 200 by
    // 50 gets 0.02 and 0.04, so it grows or shrinks by 4 by 2. The caption scale changes by 0.05.
    const float dx = t.sx * 4 / w;
    const float dy = t.sy * 2 / h;
    const float ds = s / 20;
    float cs = captionScale;

    // The colour's own alpha byte is replaced by full opacity, so only the absolute alpha makes
    // the plate transparent.
    const DWORD tint = ScaleAlpha(0xFF000000 | (colour & 0x00FFFFFF), t.alpha);
    if (pressed) {
        pressedSprite->SetColor(tint);
        pressedSprite->RenderEx(t.x, t.y, t.angle, t.sx - dx, t.sy - dy);
        cs -= ds;
    } else if (highlighted) {
        hoverSprite->SetColor(tint);
        hoverSprite->RenderEx(t.x, t.y, t.angle, t.sx + dx, t.sy + dy);
        cs += ds;
    } else {
        normalSprite->SetColor(tint);
        normalSprite->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
    }

    if (captionKey.empty() || !font) return;
    const char* text = LookupText(engine, captionKey);
    if (!text) return;
    // The font is shared: set what we need, put scale and rotation back.
    // The tint is the plate's; the letters stay white.
    font->scale = cs;
    font->rotation = t.angle;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, t.alpha));
    font->Render(t.x + captionOffsetX, t.y - font->height / 2 + captionOffsetY, HGETEXT_CENTER, text);
    font->rotation = 0.0f;
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
