/*
 * Shows a tutorial panel on a parchment with an arrow and optional text, and can first scroll the
 * island to a point. The constructor hangs the click region and the arrow from the parchment;
 * SetText and SetClickToContinue add their texts to it later. ShowAt fades the panel in at once,
 * while ScrollViewTo leaves that to Update, which does it when the scroll ends. OpenCount and
 * s_live change together in the constructor and destructor, so a killed panel still counts until
 * it is deleted.
 */
#include "hud/story/CHintGlobalScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/LookupText.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr float kHintTextScale = 0.85f;
constexpr float kClickTextScale = 0.8f;
// Screen pixels per second of the view's scroll to the panel's point.
constexpr float kScrollSpeed = 400.0f;
// Shared by the region button and IsMouseOverRegion, so the two sizes stay equal.
constexpr float kRegionWidth = 300.0f, kRegionHeight = 140.0f;

// Every panel shows Skip tutorial when it opens and hides it when it goes.
void EnableIslandSkip(bool enabled) {
    if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) screen->EnableSkipButton(enabled);
}

// Returns the text attached but not yet added to the manager; the caller finishes its setup and
// adds it. A key without a language text is shown as it stands. The scale fields are written
// directly, which is why OnScaleChanged is called by hand.
CBestTextEntity* MakeText(CEntity* parent, const std::string& key, float px, float py, float order, float scale) {
    auto* text = new CBestTextEntity;
    text->AttachTo(parent);
    const char* said = LookupText(text->engine, key);
    text->text = said ? said : key;
    text->SetOrder(order);
    text->SetPosition(px, py);
    text->hscale = scale;
    text->vscale = scale;
    text->OnScaleChanged();
    text->font = GetFontRegistry()->GetFont("History");
    return text;
}

}  // namespace

int CHintGlobalScreen::OpenCount = 0;
std::vector<CHintGlobalScreen*> CHintGlobalScreen::s_live;

CHintGlobalScreen::CHintGlobalScreen() {
    ++OpenCount;
    s_live.push_back(this);
    // Invisible until ShowAt or the end of a scroll starts the fade.
    SetAlpha(0.0f);

    background = new CSpriteEntity;
    background->AttachTo(this);
    background->SetPosition(0.0f, -140.0f);
    background->SetOrder(-10.0f);
    if (hgeSprite* parchment = LookupSprite(engine, "HintBG")) background->SetSpriteCopy(*parchment);
    AddToManager(background);

    region = new CMyButtonEntity("region", this);
    region->AttachTo(background);
    region->SetHitSize(kRegionWidth, kRegionHeight);
    region->SetOrder(1.0f);
    AddToManager(region);

    SetPointer(hgeVector(0.0f, 50.0f), 0.0f);
    EnableIslandSkip(true);
}

CHintGlobalScreen::~CHintGlobalScreen() {
    --OpenCount;
    s_live.erase(std::remove(s_live.begin(), s_live.end(), this), s_live.end());
    // The scroll is never given to the entity manager, so this class must delete it. Deleting null
    // does nothing.
    delete scrollEffector;
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (CTerrainEntity* world = GetGameData()->GetTerrain()) {
        // An anchored panel can die with its anchor, unseen by the world:
        // the world must not keep pointing at it.
        auto& open = world->openHintPanels;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        world->RemovePendingHint(hintId);
    }
    EnableIslandSkip(false);
}

void CHintGlobalScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// Tells whether the manager still holds the entity and it is not dead. The pointer may be stale,
// so its address is looked for in both lists before it is dereferenced. The pending list counts
// too, since an entity may be waiting there to be taken in.
bool CHintGlobalScreen::IsLive(const CEntity* e) const {
    if (!e || !engine || !engine->entityManager) return false;
    for (auto* list : {&engine->entityManager->entities, &engine->entityManager->pending})
        if (std::find(list->begin(), list->end(), e) != list->end()) return !e->dead;
    return false;
}

// Kills the panel without the fade-out.
void CHintGlobalScreen::CloseImmediately() { Kill(); }

void CHintGlobalScreen::OnActivate() {
    if (!closeWhenFaded) paused = false;
}

void CHintGlobalScreen::OnDeactivate() {
    if (!closeWhenFaded) paused = true;
}

// Replaces the earlier text instead of changing it. The third parameter is ignored.
void CHintGlobalScreen::SetText(const std::string& key, const hgeVector& offset, float) {
    if (text) text->Kill();
    text = MakeText(background, key, offset.x, offset.y, 1.0f, kHintTextScale);
    text->SetBox(280.0f, 100.0f);
    text->alignment = 10;
    AddToManager(text);
}

void CHintGlobalScreen::ShowAt(const hgeVector& screenPosition) {
    SetAbsolutePosition(screenPosition.x, screenPosition.y);
    FadeIn();
}

// Moves the island so that the point comes to the middle of the screen, as far as the clamp
// allows. On 800 x 600 the point (1000, 700) gives the target (-600, -400); from a view at (-300,
// 0) that is 500 px, or 1.25 seconds. A new call drops a scroll still under way and starts from
// where the view stands.
void CHintGlobalScreen::ScrollViewTo(const hgeVector& point, float offsetX, float offsetY) {
    delete scrollEffector;
    scrollEffector = nullptr;
    const float width = engine ? engine->screenWidth : 800.0f;
    const float height = engine ? engine->screenHeight : 600.0f;
    if (CTerrainEntity* world = GetGameData()->GetTerrain()) {
        hgeVector target(width / 2 - point.x, height / 2 - point.y);
        // Clamped before the duration is worked out, so the speed fits the distance really
        // covered.
        CTerrainEntity::ClampViewPosition(target);
        const float duration = (target - hgeVector(world->x, world->y)).Length() / kScrollSpeed;
        scrollEffector = new CAnimationEffector;
        scrollEffector->playMode = 0;
        scrollEffector->AttachTo(world);
        scrollEffector->AddKey(CAnimationEffector::TRACK_X, 0.0f, world->x);
        scrollEffector->AddKey(CAnimationEffector::TRACK_Y, 0.0f, world->y);
        scrollEffector->AddKey(CAnimationEffector::TRACK_X, duration, target.x);
        scrollEffector->AddKey(CAnimationEffector::TRACK_Y, duration, target.y);
        scrollEffector->Start();
    }
    SetAbsolutePosition(width / 2 + offsetX, height / 2 + offsetY);
}

void CHintGlobalScreen::SetPointer(const hgeVector& position, float angleRad) {
    RemovePointer();
    pointer = new CSpriteEntity;
    pointer->AttachTo(background);
    pointer->SetPosition(position.x, position.y);
    pointer->SetOrder(-5.0f);
    if (hgeSprite* arrow = LookupSprite(engine, "HintPointer")) pointer->SetSpriteCopy(*arrow);
    pointer->SetAngle(angleRad);
    AddToManager(pointer);
    // The height shrinks to 0.9 and returns to 1.0 in 1.4 seconds. The first and last keys are
    // equal, so the loop closes without a jump.
    auto* pulse = new CAnimationEffector;
    pulse->playMode = CAnimationEffector::PLAY_LOOP;
    pulse->AttachTo(pointer);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.0f, 1.0f);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 0.7f, 0.9f);
    pulse->AddKey(CAnimationEffector::TRACK_VSCALE, 1.4f, 1.0f);
    pulse->Start();
    AddToManager(pulse);
}

// The field is cleared along with the kill, so a later call cannot reach a pointer that has been
// deleted.
void CHintGlobalScreen::RemovePointer() {
    if (pointer) pointer->Kill();
    pointer = nullptr;
}

// Drops the old text first, so repeated calls never stack two. Update takes a set clickText as
// leave to close on a click.
void CHintGlobalScreen::SetClickToContinue(bool on) {
    if (clickText) clickText->Kill();
    clickText = nullptr;
    if (!on) return;
    clickText = MakeText(background, "CLICK_TO_CONTINUE", 0.0f, 40.0f, 1.1f, kClickTextScale);
    AddToManager(clickText);
}

// Tests a fixed box around the parchment's centre, with the left and top edges inside and the
// right and bottom ones outside. A centre of (400, 300) gives x from 250 up to 550 and y from 230
// up to 370. Dead, hidden and fully transparent panels do not count.
bool CHintGlobalScreen::IsMouseOverRegion() const {
    if (dead || hidden || GetAbsoluteAlpha() <= 0.0f || !engine || !background) return false;
    const float cx = background->GetAbsoluteX(), cy = background->GetAbsoluteY();
    return engine->mouseX >= cx - kRegionWidth / 2 && engine->mouseX < cx + kRegionWidth / 2 &&
           engine->mouseY >= cy - kRegionHeight / 2 && engine->mouseY < cy + kRegionHeight / 2;
}

bool CHintGlobalScreen::AnyUnderMouse() {
    return std::any_of(s_live.begin(), s_live.end(), [](const CHintGlobalScreen* p) { return p->IsMouseOverRegion(); });
}

void CHintGlobalScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // The scroll is advanced by hand here. A duration of 0, when the view already stands at its
    // target, counts as finished and avoids dividing by zero.
    if (scrollEffector) {
        // A scroll whose world has gone has ended.
        const float progress = !scrollEffector->parent ? 1.0f
                               : scrollEffector->duration > 0.0f ? scrollEffector->time / scrollEffector->duration
                                                                 : 1.0f;
        if (progress < 1.0f) {
            scrollEffector->Update(dt);
        } else {
            delete scrollEffector;
            scrollEffector = nullptr;
            FadeIn();
            // The anchor may have gone while the view scrolled.
            if (anchor && IsLive(anchor)) {
                // Attaching changes what the position is measured from, so the screen place is
                // saved and set again to keep the panel from jumping.
                const float sx = GetAbsoluteX(), sy = GetAbsoluteY();
                AttachTo(anchor);
                SetAbsolutePosition(sx, sy);
            }
        }
    }
    // Waits for full alpha, so a click during the fade-in does not close the panel. The click may
    // land anywhere on the screen.
    if (clickText && GetAbsoluteAlpha() == 1.0f && engine && engine->hge &&
        (engine->hge->Input_KeyDown(HGEK_LBUTTON) || engine->hge->Input_KeyDown(HGEK_RBUTTON)))
        Close();
}

}  // namespace OrbinFramework
