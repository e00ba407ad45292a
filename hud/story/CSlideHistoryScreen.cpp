/*
 * Looks up the picture once at construction but the font and the text on each draw, and tints both
 * with the slide's absolute alpha so that they fade together.
 */
#include "hud/story/CSlideHistoryScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

CSlideHistoryScreen::CSlideHistoryScreen(const std::string& pictureName, const std::string& key) : textKey(key) {
    picture = engine && engine->resources ? engine->resources->GetSprite(pictureName.c_str()) : nullptr;
    if (!picture && engine && engine->hge)
        engine->hge->System_Log("-WARNING: Story: no picture \"%s\"; the slide shows its text alone.",
                                pictureName.c_str());
    SetAlpha(0.2f);
    FadeIn();
}

CSlideHistoryScreen::~CSlideHistoryScreen() = default;

void CSlideHistoryScreen::Render() {
    const float alpha = GetAbsoluteAlpha();
    if (picture) {
        picture->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        picture->Render(400.0f, 200.0f);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("History");
    const char* text = LookupText(engine, textKey);
    // A missing font or text costs only the text, since the picture is already drawn. Leaving here
    // also comes before the font's scale is touched.
    if (!font || !text) return;
    font->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    font->scale = 0.85f;
    // Drawn as it stands: a language file's text is no format.
    font->RenderWrapped(100.0f, 380.0f, 600.0f, 230.0f, HGETEXT_CENTER | HGETEXT_TOP, text);
    // The font comes from the registry and is not the slide's own, so the 0.85 must not stay on it
    // for the next user.
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
