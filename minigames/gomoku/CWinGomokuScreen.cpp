#include "minigames/gomoku/CWinGomokuScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

CWinGomokuScreen::CWinGomokuScreen(const std::string& entityName, CQuestionListener* questionListener)
    : CScreenEntity(entityName), listener(questionListener) {
    window = MakeDialogWindow(this, 410.0f, 290.0f);
    background = MakeDialogPicture(window, 0.5f, 0.6f);
    okButton = MakeDialogButton(window, this, "OK", 0xFFFFE40E, 0.0f, 75.0f, HGEK_ENTER);
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetAlpha(0.0f);
    FadeIn();
}

CWinGomokuScreen::~CWinGomokuScreen() = default;

void CWinGomokuScreen::Update(float dt) { CScreenEntity::Update(dt); }

void CWinGomokuScreen::Render() {}

void CWinGomokuScreen::SetText(const std::string& message, const hgeVector& offset) {
    if (text) text->Kill();
    text = new CBestTextEntity;
    text->AttachTo(window);
    text->text = message;
    text->SetOrder(1.0f);
    text->SetPosition(offset.x, offset.y);
    text->SetScaleX(0.8f);
    text->SetScaleY(0.8f);
    text->font = GetFontRegistry()->GetFont("Doriv_0");
    text->SetBox(250, 0);
    if (engine && engine->entityManager) engine->entityManager->Add(text);
}

void CWinGomokuScreen::OnActivate() {
    PlayDialogMusic(engine);
    window->Resume();
    okButton->Resume();
}

void CWinGomokuScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    window->Pause();
    okButton->Pause();
}

void CWinGomokuScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CWinGomokuScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    // The button stays live while the window fades; it answers once.
    if (closeWhenFaded || buttonName != okButton->name) return;
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (listener) listener->OnAnswer(name, true);
}

}  // namespace OrbinFramework
