/*
 * Turns the shared yes/no dialog into a choice that leans toward yes: the base constructor makes
 * both buttons, and this one then moves, scales and recaptions them. Render looks the question up
 * anew at each draw and sets it relative to the window.
 */
#include "hud/CQuestionHintScreen.h"

#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/LookupText.h"

namespace OrbinFramework {

namespace {

void Place(CMyButtonEntity* button, float px, float py, float scale) {
    button->SetPosition(px, py);
    button->OnPositionChanged();
    button->hscale = scale;
    button->vscale = scale;
    button->OnScaleChanged();
}

}  // namespace

CQuestionHintScreen::CQuestionHintScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CQuestionScreen(entityName, questionListener) {
    Place(yesButton, -90.0f, 75.0f, 1.05f);
    yesButton->SetCaption("HELP");
    Place(noButton, 90.0f, 75.0f, 0.95f);
    font = GetFontRegistry()->GetFont("Doriv_0");
}

void CQuestionHintScreen::Render() {
    const char* text = font ? LookupText(engine, textKey) : nullptr;
    if (!text) return;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    font->scale = 0.75f;
    // The box is 320 wide and starts 160 left of the window's x, so the centred lines stand in its
    // middle.
    font->RenderWrapped(window->GetAbsoluteX() - 160, window->GetAbsoluteY() - 110, 320, 200, HGETEXT_CENTER, text);
    // Other code draws with the same registry font and would inherit the 0.75.
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
