/*
 * Runs the death notice as a slide in, a wait and a slide out. The constructor builds the band and
 * the button, pushes the screen and starts the first slide. Pressing OK only starts the second
 * one. Update polls both slides for having paused, and once the way out is finished it takes the
 * screen off the stack and kills it.
 */
#include "hud/CDeadHumanScreen.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

namespace {

constexpr float kBandWidth = 800.0f;
constexpr float kDeadSlideSeconds = 1.0f;
constexpr float kDeadTextScale = 0.7f;
// Centred horizontally and vertically.
constexpr int kCentred = 10;
constexpr int kEnterKey = 13;

}  // namespace

CDeadHumanScreen::CDeadHumanScreen() {
    band = new CSpriteEntity;
    band->CreateSprite("");
    // Alpha 0x64 is 100 of 255, so the band covers what lies below by about 39 percent.
    band->colour = 0x64FFFFFFu;
    band->AttachTo(this);
    band->SetOrder(-10.0f);
    band->SetScaleX(kBandWidth);
    band->SetScaleY(kBandHeight);
    // Relative to the screen's own x of 400, so the band starts at 400 - 400 = 0, the left side of
    // the view.
    band->SetPosition(-kBandWidth / 2.0f, 0.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(band);

    okButton = new CMyButtonEntity("OK", this);
    okButton->SetSprite("ButtonCross");
    okButton->SetHitSize(58.0f, 52.0f);
    okButton->AttachTo(this);
    okButton->SetPosition(300.0f, kBandHeight);
    okButton->SetOrder(110.0f);
    okButton->hotKeys.push_back(kEnterKey);
    if (engine && engine->entityManager) {
        engine->entityManager->Add(okButton);
        engine->entityManager->PushScreen(this);
    }
    // Has to come before SlideIn, because the slide's first key is the y at that moment: -130 +
    // 130 brings the notice to rest at 0.
    SetPosition(400.0f, -kBandHeight);
    SlideIn();
    PlayDialogSound(engine, "WindowCreate");
}

// Both directions share this: the keys run from the current y to y + dy within one second, so from
// rest at 0 the way out ends at -130.
CAnimationEffector* CDeadHumanScreen::MakeSlide(float dy) {
    auto* slide = new CAnimationEffector;
    slide->AttachTo(this);
    slide->playMode = CAnimationEffector::PLAY_ONCE;
    slide->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    slide->AddKey(CAnimationEffector::TRACK_Y, kDeadSlideSeconds, y + dy);
    slide->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(slide);
    return slide;
}

void CDeadHumanScreen::SlideIn() {
    if (slideIn) slideIn->Kill();
    slideIn = MakeSlide(kBandHeight);
}

void CDeadHumanScreen::SlideOut() {
    if (slideOut) slideOut->Kill();
    slideOut = MakeSlide(-kBandHeight);
}

void CDeadHumanScreen::Update(float) {
    if (slideIn && slideIn->IsPaused()) {
        slideIn->Kill();
        // Cleared so that neither a later frame nor SlideIn touches the killed effector.
        slideIn = nullptr;
    }
    if (slideOut && slideOut->IsPaused()) {
        // Off the stack while the screen is still alive; after Kill the stack must not hold it.
        if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
        Kill();
    }
}

void CDeadHumanScreen::Render() {
    const float ax = GetAbsoluteX();
    const float ay = GetAbsoluteY();
    const float alpha = GetAbsoluteAlpha();
    const char* text = LookupText(engine, "DEATH_HUMAN_SCREEN");
    if (!text) text = "DEATH_HUMAN_SCREEN";
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    // Stays 0 without a font, and both marks are then drawn at the same spot.
    float width = 0.0f;
    if (font) {
        font->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        font->scale = kDeadTextScale;
        font->Render(ax, ay + 50.0f, kCentred, text);
        font->scale = 1.0f;
        width = font->GetLineWidth(text);
    }
    if (hgeSprite* mark = LookupSprite(engine, "SmileIll")) {
        mark->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
        mark->Render(ax - width / 2.0f, ay + 60.0f);
        mark->Render(ax + width / 2.0f, ay + 60.0f);
    }
}

void CDeadHumanScreen::OnActivate() {
    Resume();
    if (okButton) okButton->Resume();
}

void CDeadHumanScreen::OnDeactivate() {
    Pause();
    if (okButton) okButton->Pause();
}

void CDeadHumanScreen::OnButtonPressed(const std::string& buttonName) {
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "OK") SlideOut();
}

void CDeadHumanScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
