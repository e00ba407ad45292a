/*
 * Draws a line of text that acts as a button and reports enter, leave, press and release to its
 * listener. The base Update supplies the mouse events, and the hot key adds a press through the
 * same OnLeftButton. Render shows the state by size alone.
 */
#include "framework/gui/CRefTextEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CButtonListener.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeFont.h"

namespace OrbinFramework {

CRefTextEntity::CRefTextEntity(const std::string& entityName, CButtonListener* buttonListener)
    : listener(buttonListener) {
    name = entityName;
}

void CRefTextEntity::Resume() {
    paused = false;
    pressed = false;
}

void CRefTextEntity::OnMouseOver(bool over) {
    highlighted = over;
    if (over)
        listener->OnButtonEnter(name);
    else
        listener->OnButtonLeave(name);
}

void CRefTextEntity::OnLeftButton(bool down) {
    pressed = down;
    if (down)
        listener->OnButtonPressed(name);
    else
        listener->OnButtonReleased(name);
}

void CRefTextEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (hotKey && engine && engine->hge && engine->hge->Input_GetKey() == hotKey) OnLeftButton(true);
}

void CRefTextEntity::Render() {
    if (textKey.empty()) return;
    hgeFont* font = LookupFont(engine, fontName);
    hgeFont* mainFont = LookupFont(engine, "Main");
    const char* text = LookupText(engine, textKey);
    if (!font || !text) return;
    const SAbsTransform t = GetAbsoluteTransform();
    float s = GetAbsoluteScale();
    // Pressed wins over highlighted: at scale 2 the text is drawn at 1.9 when pressed and 2.2 when
    // only hovered.
    if (pressed)
        s *= 0.95f;
    else if (highlighted)
        s *= 1.1f;
    // The font is shared with other text, so its colour is saved here and put back after drawing;
    // the scale returns to 1.
    const DWORD formerColour = font->GetColor();
    font->SetScale(s);
    font->SetColor(ScaleAlpha(colour, t.alpha));
    // Main's height is preferred whatever font the link uses, so links in different fonts start
    // equally far above their positions.
    const float lineHeight = mainFont ? mainFont->GetHeight() : font->GetHeight();
    font->Render(t.x + offsetX, t.y - lineHeight / 2 + offsetY, HGETEXT_CENTER, text);
    font->SetColor(formerColour);
    font->SetScale(1.0f);
}

}  // namespace OrbinFramework
