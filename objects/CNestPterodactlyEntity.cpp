/*
 * Holds one gold piece as the root of a small tree: the fall, the sparkle timer and the sparkle
 * hang on the gold, so killing it ends them all. PutGold builds the tree, OnTimer fires the
 * sparkle, and Update polls the mouse and clears away a finished fall. The four pointers are reset
 * together in RemoveGold, which also runs before new gold is placed. A save keeps just whether
 * gold is there, so a fall in progress comes back as gold at rest.
 */
#include "objects/CNestPterodactlyEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CGoldPterodactylEntity.h"
#include "platform/hge/hge.h"
#include "world/CTerrainEntity.h"

#include <tinyxml.h>

namespace OrbinFramework {

namespace {

// Rewinds the stream first, so a repeated sound starts over. A sound that is not found or has no
// stream is skipped silently.
void PlayFromStart(CEngine* engine, const char* name) {
    CSoundTrack* sound = engine && engine->audio ? engine->audio->GetSound(name) : nullptr;
    if (!sound || !sound->GetStream()) return;
    sound->GetStream()->reset();
    sound->GetStream()->setVolume(engine->audio->GetSoundVolume());
    sound->GetStream()->play();
}

}  // namespace

CNestPterodactlyEntity::CNestPterodactlyEntity(SObjectDescription* objectDescription, float objectOrder,
                                               const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {}

CNestPterodactlyEntity::~CNestPterodactlyEntity() = default;

// Refuses just when all four conditions hold; without a world or a current player the gold can be
// taken.
bool CNestPterodactlyEntity::CanTakeGold() const {
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    return !(world && player && player->use_hint && world->IsHintPending(HINT_FAST_MAP_QUICKLY_GO));
}

void CNestPterodactlyEntity::Update(float dt) {
    CObject::Update(dt);
    HGE* hge = engine ? engine->hge : nullptr;
    // A paused effector has finished, so the gold can be clicked from landing on, but not in the
    // air.
    const bool falling = drop && !drop->IsPaused();
    if (hge && gold && !falling && hge->Input_KeyDown(HGEK_LBUTTON)) {
        // The height test keeps clicks on the panel at the bottom of the screen from reaching a
        // nest behind it.
        if (engine->mouseY < CTerrainEntity::kHudTop && IsMouseOver() && CanTakeGold()) {
            // The flying piece needs the gold's screen position, so it is created before
            // RemoveGold clears the pointer.
            AddToManager(engine, new CGoldPterodactylEntity(hgeVector(gold->GetAbsoluteX(), gold->GetAbsoluteY())));
            RemoveGold();
            PlayFromStart(engine, "TakeMoney");
            if (world && world->GetActiveHint() && world->GetActiveHint()->GetHintId() == HINT_NEST_GOLD)
                world->CloseFastHint(HINT_NEST_GOLD);
        }
    }
    if (drop && drop->IsPaused()) {
        drop->Kill();
        drop = nullptr;
    }
}

void CNestPterodactlyEntity::PutGold(bool withFall) {
    RemoveGold();
    gold = new CSpriteEntity;
    gold->CreateSprite("PterodactylPart");
    gold->AttachTo(this);
    gold->SetPosition(30.0f, 20.0f);
    gold->SetOrder(0.001f);
    AddToManager(engine, gold);

    if (withFall) {
        // Drops from 70 px up, bounces once and spins into the bowl.
        drop = new CAnimationEffector;
        drop->AttachTo(gold);
        // Plays once and then pauses, which Update takes as the landing; a looping fall would keep
        // the gold from being taken.
        drop->playMode = 0;
        drop->AddKey(CAnimationEffector::TRACK_Y, 0.0f, -70.0f);
        drop->AddKey(CAnimationEffector::TRACK_Y, 1.0f, 0.0f);
        drop->AddKey(CAnimationEffector::TRACK_Y, 1.3f, -20.0f);
        drop->AddKey(CAnimationEffector::TRACK_Y, 1.8f, 15.0f);
        drop->AddKey(CAnimationEffector::TRACK_X, 1.8f, 35.0f);
        drop->AddKey(CAnimationEffector::TRACK_ANGLE, 0.0f, 0.0f);
        drop->AddKey(CAnimationEffector::TRACK_ANGLE, 1.8f, 12.0f);
        drop->Start();
        AddToManager(engine, drop);
    }

    sparkleTimer = new CTimer(kSparkleTimerId, this);
    sparkleTimer->AttachTo(gold);
    sparkleTimer->playMode = CTimer::PLAY_LOOP;
    sparkleTimer->AddEvent(kSparkleEvent, kSparkleSeconds);
    sparkleTimer->Resume();
    AddToManager(engine, sparkleTimer);

    sparkle = new CParticleEntity;
    sparkle->AttachTo(gold);
    sparkle->Load("data\\Particle\\puzzle.psi", "PartPreciousStone");
    sparkle->SetPosition(10.0f, 10.0f);
    sparkle->SetOrder(1.0f);
    AddToManager(engine, sparkle);
}

void CNestPterodactlyEntity::RemoveGold() {
    // The fall, the timer and the sparkle are the gold's children.
    if (gold) gold->Kill();
    gold = nullptr;
    drop = nullptr;
    sparkleTimer = nullptr;
    sparkle = nullptr;
}

void CNestPterodactlyEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    // The sparkle is null once the gold is gone, so a late timer event does nothing.
    if (timerId != kSparkleTimerId || !sparkle) return;
    sparkle->moveParticles = true;
    sparkle->Fire();
}

bool CNestPterodactlyEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    element->SetAttribute("eggs", BoolToString(HasGold()));
    return true;
}

bool CNestPterodactlyEntity::Load(const TiXmlElement* element) {
    const bool read = CObject::Load(element);
    const char* value = element ? element->Attribute("eggs") : nullptr;
    // Loaded gold skips the fall and can be taken at once.
    if (value && StringToBool(value)) PutGold(false);
    else RemoveGold();
    return read;
}

}  // namespace OrbinFramework
