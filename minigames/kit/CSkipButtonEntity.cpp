/*
 * Runs the Skip button's charge as a chain of one-event timers. SetSprite takes the first step;
 * each step widens the strip and starts a 0.1 s timer, whose event comes back through OnTimer and
 * OnMessage to ChargeStep. At full width the chain ends in a scale pulse and a last 3 s timer,
 * whose event unlocks the button. stepTimer is the state they share: replacing it keeps a single
 * step pending, and Render draws the strip only while it is set.
 */
#include "minigames/kit/CSkipButtonEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr int kStepTimerId = 3;
constexpr int kStepEvent = 113;
constexpr int kReadyEvent = 114;
constexpr float kFullCharge = 137.0f;
// The strip is one button half high whatever the sprite's height.
constexpr float kStripHeight = 70.0f;
constexpr DWORD kReadyColour = 0xFF00FFE5;
constexpr DWORD kCaptionColour = 0xFF9BFFFF;

}  // namespace

CSkipButtonEntity::CSkipButtonEntity(const std::string& entityName, CButtonListener* buttonListener)
    : CMyButtonEntity(entityName, buttonListener) {
    updatable = false;
}

CSkipButtonEntity::~CSkipButtonEntity() { delete chargeSprite; }

void CSkipButtonEntity::Update(float dt) { CMyButtonEntity::Update(dt); }

void CSkipButtonEntity::SetSprite(const std::string& spriteName) {
    CMyButtonEntity::SetSprite(spriteName);
    hgeSprite* source = LookupSprite(engine, spriteName);
    // Without a source sprite nothing is charged, and the button stays locked until EnableNow.
    if (!source) return;
    const float w = source->GetWidth();
    const float h = source->GetHeight();
    delete chargeSprite;
    // The strip takes the top half of the texture, with its hot spot at that half's centre: (100,
    // 35) for a 200 x 140 sprite. Later steps change only the texture rectangle, so the left edge
    // stays put and the strip grows to the right.
    chargeSprite = new hgeSprite(source->GetTexture(), 0, 0, w, h / 2);
    chargeSprite->SetHotSpot(w / 2, h / 4);
    charge = 0.0f;
    chargeRate = 100.0f;
    ChargeStep();
}

void CSkipButtonEntity::KillStepTimer() {
    // The entity manager owns the timer, so it is killed and forgotten here, not deleted.
    if (stepTimer) stepTimer->Kill();
    stepTimer = nullptr;
}

void CSkipButtonEntity::StartStepTimer(int eventId, float time) {
    KillStepTimer();
    stepTimer = new CTimer(kStepTimerId, this);
    stepTimer->AttachTo(this);
    stepTimer->playMode = 0;
    stepTimer->AddEvent(eventId, time);
    stepTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(stepTimer);
}

void CSkipButtonEntity::ChargeStep() {
    // 100 / 600 is about 0.167 px a step, so 137 px need some 822 steps, or about 82 seconds at
    // 0.1 s each.
    charge += chargeRate / 600.0f;
    if (chargeSprite) chargeSprite->SetTextureRect(0, 0, charge, kStripHeight);
    if (charge < kFullCharge) {
        StartStepTimer(kStepEvent, 0.1f);
        return;
    }
    pulse = new CAnimationEffector;
    pulse->AttachTo(this);
    pulse->playMode = 0;
    // Pairs of time and scale. The last key falls at 3 s, together with the ready event below, so
    // the button unlocks back at its normal size.
    const float keys[][2] = {{1.0f, 1.0f}, {1.5f, 1.2f}, {2.0f, 0.9f}, {2.5f, 1.2f}, {3.0f, 1.0f}};
    for (const auto& k : keys) pulse->AddKey(CAnimationEffector::TRACK_SCALE, k[0], k[1]);
    pulse->Start();
    if (engine && engine->entityManager) engine->entityManager->Add(pulse);
    StartStepTimer(kReadyEvent, 3.0f);
}

void CSkipButtonEntity::OnMessage(const std::string& message) {
    if (message == "update_skip") ChargeStep();
}

void CSkipButtonEntity::OnTimer(int timerId, int eventId) {
    if (timerId != kStepTimerId) return;
    if (eventId == kStepEvent) {
        KillStepTimer();
        OnMessage("update_skip");
    } else if (eventId == kReadyEvent) {
        KillStepTimer();
        colour = kReadyColour;
        updatable = true;
    }
}

void CSkipButtonEntity::EnableNow() {
    // Dropping the timer also hides the strip. Call this after SetSprite, which would start a new
    // charge.
    KillStepTimer();
    colour = kReadyColour;
    updatable = true;
}

void CSkipButtonEntity::Render() {
    CMyButtonEntity::Render();
    const SAbsTransform t = GetAbsoluteTransform();
    if (stepTimer && chargeSprite) {
        chargeSprite->SetColor(kReadyColour);
        chargeSprite->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
    }
    if (captionKey.empty() || !font) return;
    // Drawn again over the strip.
    const char* text = LookupText(engine, captionKey);
    if (!text) return;
    font->scale = std::max(hscale, vscale);
    font->rotation = t.angle;
    font->SetColor(ScaleAlpha(kCaptionColour, t.alpha));
    font->Render(t.x + captionOffsetX, t.y - font->height * font->scale / 2 + captionOffsetY, HGETEXT_CENTER, text);
    // The font is shared: put rotation and scale back.
    font->rotation = 0.0f;
    font->scale = 1.0f;
}

}  // namespace OrbinFramework
