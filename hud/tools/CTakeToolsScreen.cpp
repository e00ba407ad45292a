/*
 * Builds the message for one tool type, fades it in and closes it on "OK". The constructor
 * prepares window, button and font first and calls SetTool last, because the icon is attached to
 * the window. Render then draws the header and the tool's text relative to the window, faded with
 * the screen's alpha. The destructor undoes the constructor's two outside effects, the place on
 * the screen stack and the hold on the art group.
 */
#include "hud/tools/CTakeToolsScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/tools/ToolWindowTable.h"

namespace OrbinFramework {

CTakeToolsScreen::CTakeToolsScreen(int toolType) {
    // The hold is taken before the icon's sprite is fetched in SetTool, and the destructor's
    // Release must stay paired with it.
    GetResourceGroupCounter()->AddRef(kToolWindowsGroup);
    window = MakeDialogWindow(this);
    MakeDialogPicture(window, 0.7f, 0.9f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFB0DE18, 0.0f, 150.0f, 0);
    okButton->SetOrder(1.0f);
    okButton->captionScale = 0.8f;
    font = GetFontRegistry()->GetFont("Doriv_0");
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetLayer(20.0f);
    SetTool(toolType);
}

CTakeToolsScreen::~CTakeToolsScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    GetResourceGroupCounter()->Release(kToolWindowsGroup);
}

void CTakeToolsScreen::SetTool(int toolType) {
    const SToolWindowRow* row = FindToolWindowRow(toolType);
    // An unknown type returns before anything is changed, so the window shows just its header and
    // button.
    if (!row) return;
    const char* found = LookupText(engine, row->textKey);
    // LookupText may give null, which a std::string cannot be assigned from; the empty text is
    // then skipped by Render.
    text = found ? found : "";
    hgeSprite* source = engine && engine->resources ? engine->resources->GetSprite(row->icon) : nullptr;
    if (!source) return;
    icon = new CSpriteEntity;
    icon->AttachTo(window);
    icon->SetSpriteCopy(*source);
    icon->SetOrder(2.0f);
    icon->SetPosition(0.0f, -70.0f);
    // Type 3 is the lance's row in the tool table; its picture gets a quarter turn.
    if (toolType == 3) icon->SetAngle(kLanceAngle);
    if (engine && engine->entityManager) engine->entityManager->Add(icon);
}

void CTakeToolsScreen::Render() {
    if (!font) return;
    const float wx = window->GetAbsoluteX(), wy = window->GetAbsoluteY();
    const float alpha = GetAbsoluteAlpha();
    if (const char* header = LookupText(engine, "TOOLS_TAKE_WINDOW_HEADER")) {
        font->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        font->scale = 1.2f;
        font->Render(wx, wy - 180.0f, HGETEXT_CENTER, header);
    }
    if (!text.empty()) {
        font->SetColor(ScaleAlpha(0xFFFF9BFF, alpha));
        font->scale = 0.8f;
        // Drawn as it stands: a language file's text is no format.
        font->RenderWrapped(wx - 200.0f, wy, 400.0f, 340.0f, HGETEXT_CENTER | HGETEXT_TOP, text.c_str());
    }
    // The font object is shared through the registry, so the scale is put back to 1 after both
    // texts.
    font->scale = 1.0f;
}

void CTakeToolsScreen::OnActivate() {
    // A window that is already closing or dead neither restarts the music nor changes its paused
    // state.
    if (closeWhenFaded || dead) return;
    PlayDialogMusic(engine);
    paused = false;
}

void CTakeToolsScreen::OnDeactivate() {
    // Also reached from the destructor.
    if (!closeWhenFaded && !dead) paused = true;
}

void CTakeToolsScreen::OnButtonPressed(const std::string& buttonName) {
    // During the fade out a second press is ignored, so neither the sound nor Close comes twice.
    if (buttonName != "OK" || closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    Close();
}

void CTakeToolsScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
