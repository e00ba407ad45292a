/*
 * Runs a brick from its pop-in to its removal, with effectors and a timer marking the stages. A
 * press on a free brick goes to the listener, which can call Select; that starts the trail, and
 * the timer's events lead to EndTrail. From there a bonus brick pays and vanishes, while a plain
 * one waits for a call to Vanish or Deselect. Update notices when the vanish effector has paused
 * and calls Remove. The bricks share one static list, which IsFree searches for covering bricks.
 */
#include "minigames/bricks/CBrickEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CShakeEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/bricks/CBonusBrickEntity.h"
#include "minigames/bricks/CBrickListener.h"
#include "platform/hge/hge.h"

#include <algorithm>

namespace OrbinFramework {

std::vector<CBrickEntity*> CBrickEntity::AllBricks;

namespace {

constexpr float kWidth = 50.0f;
constexpr float kHeight = 64.0f;
constexpr int kPickTimer = 2;
constexpr int kTrailStops = 101;
constexpr int kTrailEnds = 102;
// The trail stops emitting as its lap closes at 0.4 s; the 0.3 s left let the last particles fade.
constexpr float kTrailStopsAt = 0.4f;
constexpr float kTrailEndsAt = 0.7f;

void KeyUp(CAnimationEffector& effector, int track, float v0, float v1, float v2) {
    effector.AddKey(track, 0.0f, v0);
    effector.AddKey(track, 0.5f, v1);
    effector.AddKey(track, 1.0f, v2);
}

}  // namespace

CBrickEntity::CBrickEntity(CBrickListener* brickListener, char brickKey, const std::string& texture)
    : listener(brickListener), key(brickKey) {
    AllBricks.push_back(this);
    appear = new CAnimationEffector;
    appear->playMode = 0;
    appear->AttachTo(this);
    KeyUp(*appear, CAnimationEffector::TRACK_SCALE, 0.0f, 1.2f, 1.0f);
    // Alpha peaks at 1.2 like the scale, but Render clamps it to 1.
    KeyUp(*appear, CAnimationEffector::TRACK_ALPHA, 0.0f, 1.2f, 1.0f);
    appear->Start();
    AddToManager(engine, appear);
    // The sprite is looked up only for its size; without one, face stays null.
    if (hgeSprite* size = texture.empty() ? nullptr : LookupSprite(engine, texture)) {
        face = new CSpriteEntity;
        face->CreateSpriteFromRect(texture, 0.0f, 0.0f, size->GetWidth(), size->GetHeight());
        face->AttachTo(this);
        face->SetOrder(0.1f);
        face->SetScale(0.8f);
        face->SetPosition(-1.0f, -1.0f);
        face->Hide();
        AddToManager(engine, face);
    }
}

// Leaving the list here keeps IsFree and StopAllShaking from touching a deleted brick.
CBrickEntity::~CBrickEntity() { AllBricks.erase(std::remove(AllBricks.begin(), AllBricks.end(), this), AllBricks.end()); }

void CBrickEntity::SetBrickRect() {
    // The box is centred on the brick: at (100, 100) it starts at (75, 68) and spans 50 by 64.
    SetHitRect(GetAbsoluteX() - kWidth / 2, GetAbsoluteY() - kHeight / 2, kWidth, kHeight);
}

void CBrickEntity::OnAdded() {
    CGUIEntity::OnAdded();
    SetBrickRect();
    // The shaker is made here and left paused, so SetShaking only has to resume or pause it.
    shake = new CShakeEffector;
    shake->AttachTo(this);
    shake->Start(2.0f, 2.0f, 15.0f);
    shake->decaying = false;
    shake->Pause();
    AddToManager(engine, shake);
}

// The children follow by their own transforms; only the box moves.
void CBrickEntity::OnPositionChanged() { SetBrickRect(); }

void CBrickEntity::OnMouseOver(bool over) { hoveredBrick = over; }

void CBrickEntity::OnLeftButton(bool down) {
    if (down && listener && !selected && IsFree()) listener->OnBrickSelected(this);
}

bool CBrickEntity::IsFree() const {
    for (const CBrickEntity* other : AllBricks) {
        // Only a strictly higher order can cover: with orders 1 and 2 overlapping, the 2 does not
        // block the 1's cover check in return, and equal orders do not block each other.
        if (other == this || other->order <= order) continue;
        if (other->hitRect.Intersect(&hitRect)) return false;
    }
    return true;
}

void CBrickEntity::Update(float dt) {
    CGUIEntity::Update(dt);
    if (appear && appear->IsPaused()) {
        appear->Kill();
        appear = nullptr;
    }
    if (vanish && vanish->IsPaused()) Remove();
}

void CBrickEntity::Remove() {
    // A brick already dead is not reported to the listener again.
    if (dead) return;
    Kill();
    if (listener) listener->OnBrickRemoved(this);
}

void CBrickEntity::Render() {
    hgeSprite* tile = LookupSprite(engine, selected ? "BrickBack" : "Brick");
    if (!tile) return;
    const SAbsTransform t = GetAbsoluteTransform();
    const DWORD a = static_cast<DWORD>(std::clamp(t.alpha, 0.0f, 1.0f) * 255.0f);
    const DWORD rgb = hoveredBrick && !selected ? 0xC8C8FF : 0xFFFFFF;
    // The sprite is looked up by name and used by other bricks too, so the colour must be set
    // before each draw; alpha 0.5 gives 127 in the top byte.
    tile->SetColor((a << 24) | rgb);
    tile->RenderEx(t.x, t.y, t.angle, t.sx, t.sy);
}

void CBrickEntity::Select() {
    if (trail) return;
    trail = new CParticleEntity;
    trail->AttachTo(this);
    trail->SetOrder(20.0f);
    trail->Load("data\\Particle\\trail02.psi", "Part01");
    trail->Fire();
    AddToManager(engine, trail);
    auto* lap = new CAnimationEffector;
    lap->playMode = 0;
    lap->AttachTo(trail);
    // Five corners make one closed lap, 0.1 s a side, running 3 px inside the brick's sides and 4
    // px inside its top and bottom.
    const float corners[5][3] = {{0.0f, -22, -28}, {0.1f, 22, -28}, {0.2f, 22, 28}, {0.3f, -22, 28}, {0.4f, -22, -28}};
    for (const auto& c : corners) {
        lap->AddKey(CAnimationEffector::TRACK_X, c[0], c[1]);
        lap->AddKey(CAnimationEffector::TRACK_Y, c[0], c[2]);
    }
    lap->Start();
    AddToManager(engine, lap);
    pickTimer = new CTimer(kPickTimer, this);
    // As a child of the trail the timer goes with it, which is why EndTrail clears pickTimer
    // without killing it.
    pickTimer->AttachTo(trail);
    pickTimer->playMode = 0;
    pickTimer->AddEvent(kTrailStops, kTrailStopsAt);
    pickTimer->AddEvent(kTrailEnds, kTrailEndsAt);
    pickTimer->Resume();
    AddToManager(engine, pickTimer);
    selected = true;
    if (face) face->Show();
    PlayDialogSound(engine, "BrickSelect");
}

void CBrickEntity::OnTimer(int timerId, int eventId) {
    if (timerId != kPickTimer) return;
    if (eventId == kTrailStops) {
        if (trail && trail->system) trail->system->Stop();
        // A timer reports one event per update and stops after its last
        // time: a frame that passes both would never end the trail, and the
        // pair would wait face up for good.
        if (pickTimer && pickTimer->time >= kTrailEndsAt) EndTrail();
    } else if (eventId == kTrailEnds) {
        EndTrail();
    }
}

void CBrickEntity::EndTrail() {
    // OnTimer can reach this from either event; a second call finds no trail and must not pay
    // twice.
    if (!trail) return;
    trail->Kill();
    trail = nullptr;
    pickTimer = nullptr;
    if (!content.empty()) {
        ShowBonus(content);
        if (listener) listener->OnBrickBonus(this, content);
        Vanish();
        // Cleared last, since the calls above take content by reference.
        content.clear();
    }
}

void CBrickEntity::Deselect() {
    selected = false;
    if (face) face->Hide();
}

void CBrickEntity::Vanish() {
    // The pop-in drives scale and alpha too, so it must end before vanish takes them over.
    if (appear) appear->Kill();
    appear = nullptr;
    // A second call, such as ClearField on a brick already vanishing, keeps the running animation.
    if (vanish) return;
    vanish = new CAnimationEffector;
    vanish->playMode = 0;
    vanish->AttachTo(this);
    vanish->AddKey(CAnimationEffector::TRACK_SCALE, 0.0f, 1.0f);
    vanish->AddKey(CAnimationEffector::TRACK_SCALE, 0.2f, 1.3f);
    vanish->AddKey(CAnimationEffector::TRACK_SCALE, 0.6f, 0.0f);
    vanish->AddKey(CAnimationEffector::TRACK_ALPHA, 0.0f, 1.0f);
    vanish->AddKey(CAnimationEffector::TRACK_ALPHA, 0.2f, 1.0f);
    vanish->AddKey(CAnimationEffector::TRACK_ALPHA, 0.6f, 0.0f);
    vanish->AddKey(CAnimationEffector::TRACK_ANGLE, 0.2f, 0.0f);
    const float spin = engine && engine->hge ? engine->hge->Random_Float(-2.0f, 2.0f) : 0.0f;
    vanish->AddKey(CAnimationEffector::TRACK_ANGLE, 0.6f, spin);
    vanish->Start();
    AddToManager(engine, vanish);
    vanishing = true;
    PlayDialogSound(engine, "BrickDes");
}

void CBrickEntity::SetShaking(bool on) {
    shaking = on;
    if (!shake) return;
    if (on)
        shake->Resume();
    else
        shake->Pause();
}

void CBrickEntity::StopAllShaking() {
    for (CBrickEntity* brick : AllBricks) brick->SetShaking(false);
}

void CBrickEntity::ShowBonus(const std::string& resource) {
    static const char* const kKeys[][2] = {{"wood", "TEXT_MATCH3_WOOD_BONUS"},     {"stone", "TEXT_MATCH3_STONE_BONUS"},
                                           {"skines", "TEXT_MATCH3_SKINES_BONUS"}, {"banana", "TEXT_MATCH3_BANANAS_BONUS"},
                                           {"coco", "TEXT_MATCH3_COCO_BONUS"},     {"fish", "TEXT_MATCH3_FISH_BONUS"}};
    std::string text;
    for (const auto& k : kKeys)
        if (resource == k[0]) {
            const char* said = LookupText(engine, k[1]);
            text = std::string("+1 ") + (said ? said : "");
        }
    // Not attached to the brick: the label runs 2 s, while the brick's own vanish takes 0.6 s. An
    // unknown resource leaves the text empty.
    auto* bonus = new CBonusBrickEntity(text, GetAbsoluteX(), GetAbsoluteY() - 40.0f, GetAbsoluteLayer() + 0.4f);
    AddToManager(engine, bonus);
    bonus->Start();
}

}  // namespace OrbinFramework
