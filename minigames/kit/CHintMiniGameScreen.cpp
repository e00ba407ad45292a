/*
 * Builds a hint bubble as a tree: the bubble hangs on the screen, the pointer and both texts on
 * the bubble. SetTarget therefore only has to put the screen on the target point, and the rest
 * follows. A mouse press starts the fade-out, and the destructor takes the screen off the stack,
 * so the game below stays covered until the hint is gone.
 */
#include "minigames/kit/CHintMiniGameScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"

#include <cmath>

namespace OrbinFramework {

namespace {

// Closer than this to the top edge the bubble would leave the screen.
constexpr float kBelowUnder = 150.0f;

// A missing sprite gives an entity without a picture, not null, so the constructor can attach and
// place the result unchecked.
CSpriteEntity* SpriteCopy(CEngine* engine, const std::string& spriteName) {
    auto* entity = new CSpriteEntity;
    if (hgeSprite* sprite = LookupSprite(engine, spriteName)) entity->SetSpriteCopy(*sprite);
    return entity;
}

}  // namespace

CHintMiniGameScreen::CHintMiniGameScreen() {
    bubble = SpriteCopy(engine, "HintBG");
    bubble->AttachTo(this);
    bubble->SetPosition(0.0f, -140.0f);
    bubble->SetOrder(-10.0f);
    AddToManager(bubble);

    pointer = SpriteCopy(engine, "HintPointer");
    pointer->AttachTo(bubble);
    // Measured from the bubble: 140 up and 50 down put the pointer 90 above the target.
    pointer->SetPosition(0.0f, 50.0f);
    pointer->SetOrder(-5.0f);
    AddToManager(pointer);

    auto* nod = new CAnimationEffector;
    nod->AttachTo(pointer);
    nod->playMode = CAnimationEffector::PLAY_LOOP;
    // The height shrinks to 0.9 at 0.7 s and is back at 1.0 at 1.4 s; equal first and last values
    // let the loop repeat without a jump.
    nod->AddKey(CAnimationEffector::TRACK_VSCALE, 0.0f, 1.0f);
    nod->AddKey(CAnimationEffector::TRACK_VSCALE, 0.7f, 0.9f);
    nod->AddKey(CAnimationEffector::TRACK_VSCALE, 1.4f, 1.0f);
    nod->Start();
    AddToManager(nod);

    SetAlpha(0.0f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);

    auto* click = new CBestTextEntity;
    click->AttachTo(bubble);
    const char* text = LookupText(engine, "CLICK_TO_CONTINUE");
    // A missing translation comes back as null, which must not be assigned to a std::string.
    click->text = text ? text : "";
    click->SetOrder(1.1f);
    click->SetPosition(0.0f, 40.0f);
    click->SetScaleX(0.8f);
    click->SetScaleY(0.8f);
    click->font = GetFontRegistry()->GetFont("History");
    AddToManager(click);
}

CHintMiniGameScreen::~CHintMiniGameScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

void CHintMiniGameScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    HGE* hge = engine ? engine->hge : nullptr;
    // Once closing has begun, further clicks are ignored. Input_KeyDown reports a fresh press, so
    // a button held since before does not count.
    if (hge && !closeWhenFaded && (hge->Input_KeyDown(HGEK_LBUTTON) || hge->Input_KeyDown(HGEK_RBUTTON)))
        Close();
}

void CHintMiniGameScreen::Render() {}

void CHintMiniGameScreen::OnActivate() {
    if (!closeWhenFaded) paused = false;
}

void CHintMiniGameScreen::OnDeactivate() {
    // A closing hint is not paused, or its fade-out would stop and it would stay.
    if (!closeWhenFaded) paused = true;
}

// For a target at y 300 the bubble sits at 160 and the pointer at 210, as the constructor placed
// them. For y 100 the bubble goes to 240 and the pointer to 190, turned by half a circle to point
// up.
void CHintMiniGameScreen::SetTarget(float tx, float ty) {
    SetAbsolutePosition(tx, ty);
    if (ty < kBelowUnder) {
        bubble->SetPosition(0.0f, 140.0f);
        pointer->SetPosition(0.0f, -50.0f);
        pointer->SetAngle(-static_cast<float>(M_PI));
    }
}

void CHintMiniGameScreen::SetText(const std::string& key, const hgeVector& offset) {
    // The old text is killed first, so at most one text lies in the bubble beside the click line.
    if (textEntity) textEntity->Kill();
    textEntity = new CBestTextEntity;
    textEntity->AttachTo(bubble);
    const char* text = LookupText(engine, key);
    textEntity->text = text ? text : "";
    textEntity->SetOrder(1.0f);
    // The offset counts from the bubble, not from the screen, so the text moves along when
    // SetTarget puts the bubble below.
    textEntity->SetPosition(offset.x, offset.y);
    textEntity->SetScaleX(0.85f);
    textEntity->SetScaleY(0.85f);
    textEntity->SetBox(280.0f, 100.0f);
    textEntity->font = GetFontRegistry()->GetFont("History");
    // Centred both ways.
    textEntity->alignment = 2 | 8;
    AddToManager(textEntity);
}

}  // namespace OrbinFramework
