/*
 * Runs a story as a queue of slides, with one child slide on show at a time. The creator fills the
 * queue through AddSlide after construction, and the first Update takes the first slide from it. A
 * press of "Continue" then brings the next slide or, with the queue empty, closes the screen and
 * answers the listener. The destructor may still hand the listener to the credits, so it must
 * outlive the screen.
 */
#include "hud/story/CHistoryScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CCreditsScreen.h"
#include "hud/story/CSlideHistoryScreen.h"

namespace OrbinFramework {

CHistoryScreen::CHistoryScreen(const std::string& storyName, CQuestionListener* storyListener)
    : listener(storyListener) {
    shading = engine && engine->resources ? engine->resources->GetSprite("WindowOptimal") : nullptr;
    GetResourceGroupCounter()->AddRef(kStoryGroup);
    continueButton = new CMyButtonEntity("Continue", this);
    continueButton->AttachTo(this);
    continueButton->SetSprite("ButtonWhite");
    continueButton->colour = 0xFFB0DE18;
    continueButton->SetCaption("CONTINUE");
    continueButton->captionScale = 0.8f;
    continueButton->captionOffsetX = 0.0f;
    continueButton->captionOffsetY = 5.0f;
    continueButton->SetPosition(400.0f, 510.0f);
    continueButton->SetOrder(1.0f);
    continueButton->SetHitSize(130, 60);
    continueButton->hotKeys.push_back(HGEK_ESCAPE);
    if (engine && engine->entityManager) engine->entityManager->Add(continueButton);
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SetLayer(40.0f);
    name = storyName;
    if (name == "end_history") PlayDialogSound(engine, "OnFinal");
    if (name == "start_history") PlayDialogSound(engine, "HistoryCreate");
}

CHistoryScreen::~CHistoryScreen() {
    // Stands before the early return so that the reference taken in the constructor is given back
    // even without an engine.
    GetResourceGroupCounter()->Release(kStoryGroup);
    if (!engine || !engine->entityManager) return;
    engine->entityManager->RemoveScreen(this);
    // Deleted at shutdown the story brings nothing new.
    if (name != "end_history" || !finished) return;
    auto* credits = new CCreditsScreen("credits");
    credits->SetLayer(GetAbsoluteLayer() + 5.0f);
    credits->listener = listener;
    engine->entityManager->Add(credits);
}

void CHistoryScreen::AddSlide(const std::pair<std::string, std::string>& next) { slides.push_back(next); }

// The old slide belongs to the entity manager, so it is killed and not deleted here. With an empty
// queue the pointer stays null, and Update simply asks again.
void CHistoryScreen::ShowNextSlide() {
    if (slide) slide->Kill();
    slide = nullptr;
    if (slides.empty()) return;
    slide = new CSlideHistoryScreen(slides.front().first, slides.front().second);
    slide->AttachTo(this);
    slide->SetOrder(8.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(slide);
    slides.pop_front();
}

void CHistoryScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (!slide) ShowNextSlide();
    if (!slide) return;
    // "Continue" only once the slide is fully shown.
    const bool shown = slide->GetAbsoluteAlpha() == 1.0f;
    // The button's own paused flag serves as the memory, so each call is made only on a change. A
    // new slide starts at alpha 0.2 and so takes the button away until it has faded in.
    if (shown && continueButton->paused) continueButton->Resume();
    if (!shown && !continueButton->paused) continueButton->Pause();
}

void CHistoryScreen::Render() {
    if (!shading) return;
    shading->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    shading->RenderEx(400.0f, 300.0f, 0.0f, 1.0f, 1.2f);
    shading->RenderEx(400.0f, 415.0f, 0.0f, 0.9f, 0.2f);
    shading->RenderEx(400.0f, 200.0f, 0.0f, 0.9f, 0.58f);
}

void CHistoryScreen::OnActivate() {
    if (closeWhenFaded || dead) return;
    PlayDialogMusic(engine);
    paused = false;
    // Update pauses the button again if the slide is still fading in.
    continueButton->Resume();
}

void CHistoryScreen::OnDeactivate() {
    // Also reached from the destructor, when the children are gone.
    if (closeWhenFaded || dead) return;
    paused = true;
    continueButton->Pause();
}

void CHistoryScreen::OnButtonPressed(const std::string& buttonName) {
    // A press during the closing fade is dropped, or the listener would be answered twice. With
    // three slides the first two presses bring slides two and three, and the third closes the
    // story.
    if (buttonName != "Continue" || closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    if (!slides.empty()) {
        ShowNextSlide();
        return;
    }
    finished = true;
    Close();
    // Reads members after Close, so Close must not delete the screen on the spot.
    if (listener) listener->OnAnswer(name, true);
}

void CHistoryScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

void CHistoryScreen::OnTextAnswer(const std::string& dialogName, const std::string&) {
    if (dialogName != "credits") return;
    Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (listener) listener->OnAnswer(name, true);
}

}  // namespace OrbinFramework
