/*
 * Runs what happens inside a hut from a list of member ids. AddOccupant looks at the list and the
 * arriving member's command to start sleep or love, and Update then drops members who have left,
 * wakes a rested sleeper and finishes a love that has run its course. Sleep and love share the
 * hut's one sound track, and both end through KillSleepEffects. A member counts as inside only
 * while the world finds the id and its inHut flag is set, so the flag has to be kept in step with
 * the list.
 */
#include "objects/CHutEntity.h"

#include "app/FamilyRole.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CLoveEntity.h"
#include "world/CTerrainEntity.h"

#include <algorithm>

namespace OrbinFramework {

namespace {

constexpr float kSleepParticleOrder = 5.0f;
constexpr float kLoveOrder = 0.001f;
constexpr float kCurtainOrder = 0.0001f;
// Six bursts 3 s apart, alternating sides: the love lasts about 22 s.
constexpr int kLoveBursts = 6;
constexpr float kBurstSpacing = 3.0f;

bool IsFinishedHutType(int type) { return type == HUT_1 || type == HUT_2 || type == HUT_3 || type == HUT_SHAMAN; }

}  // namespace

CHutEntity::CHutEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    MarkHutBuilt(world, GetType());
}

// Only ever sets the flag; construction stages and a null terrain leave it as it is.
void CHutEntity::MarkHutBuilt(CTerrainEntity* terrain, int type) {
    if (terrain && IsFinishedHutType(type)) terrain->hutBuilt = true;
}

// Filters without changing the list. The result is a fresh vector, so callers may clear inHut
// flags or remove occupants while walking through it.
std::vector<CHumanEntity*> CHutEntity::GetOccupants() const {
    std::vector<CHumanEntity*> inside;
    if (!world) return inside;
    for (int id : occupants) {
        CHumanEntity* h = world->FindHumanById(id);
        if (h && h->inHut) inside.push_back(h);
    }
    return inside;
}

bool CHutEntity::Lists(const CHumanEntity* human) const {
    return human && std::find(occupants.begin(), occupants.end(), human->id) != occupants.end();
}

// The marriage is read from the occupants' family links, not from the arriving member's, and one
// matching link is enough.
bool CHutEntity::MayEnter(const CHumanEntity* human) const {
    if (!human) return false;
    const std::vector<CHumanEntity*> inside = GetOccupants();
    if (inside.empty()) return true;
    for (const CHumanEntity* h : inside)
        for (const SFamilyMember& link : h->members)
            if (link.id == human->id && (link.role == HUSBAND || link.role == WIFE)) return true;
    return false;
}

// The caller must also set the member's inHut flag, which is not done here; otherwise the next
// Update drops the id again.
void CHutEntity::AddOccupant(CHumanEntity* human) {
    if (!human) return;
    // Stale ids would spoil the counts tested below. If the list holds one member who has already
    // left, it becomes empty here and a new sleeper gets the sleep effects.
    DropLeftOccupants();
    if (occupants.empty() && human->HasCommand(SLEEPING_STATE)) {
        KillSleepEffects();
        sleepParticle = new CParticleEntityEx;
        sleepParticle->AttachTo(this);
        sleepParticle->SetOrder(kSleepParticleOrder);
        sleepParticle->Load("data\\Particle\\sleeping.psi", "PartSleeping");
        if (sleepParticle->system) sleepParticle->system->info.nEmission = 1;
        sleepParticle->moveParticles = true;
        sleepParticle->Fire();
        AddToManager(engine, sleepParticle);
        if (human->IsMan())
            SetSoundTrack(LookupSound(engine, "Sleeping_Man"));
        else
            SetSoundTrack(LookupSound(engine, "Sleeping_Woman"));
    } else if (occupants.size() == 1 && human->HasCommand(SEX_STATE)) {
        if (love) love->Kill();
        love = new CLoveEntity;
        love->AttachTo(this);
        // Gives start times 0, 3, 6, 9, 12 and 15 s, with the flag true for the even bursts.
        for (int n = 0; n < kLoveBursts; ++n) love->AddBurst(kBurstSpacing * float(n), n % 2 == 0);
        love->SetOrder(kLoveOrder);
        AddToManager(engine, love);
        SetSoundTrack(LookupSound(engine, "Kiss"));
    }
    // Added last, because the tests above need the number of occupants before this arrival.
    occupants.push_back(human->id);
}

// Can be called repeatedly, as the pointer is cleared. Stopping the sound here also silences the
// kiss, since EndLove arrives through ClearOccupants.
void CHutEntity::KillSleepEffects() {
    if (sleepParticle) sleepParticle->Kill();
    sleepParticle = nullptr;
    StopSound();
}

void CHutEntity::RemoveOccupant(const CHumanEntity* human) {
    if (!human) return;
    auto it = std::find(occupants.begin(), occupants.end(), human->id);
    if (it == occupants.end()) return;
    occupants.erase(it);
    // With two sleepers the effects go on until the second one has left.
    if (occupants.empty()) KillSleepEffects();
}

void CHutEntity::ClearOccupants() {
    occupants.clear();
    KillSleepEffects();
}

void CHutEntity::DropLeftOccupants() {
    if (occupants.empty()) return;
    std::vector<int> still;
    for (CHumanEntity* h : GetOccupants()) still.push_back(h->id);
    // The filtered list can only be shorter or equal, so equal sizes mean that nobody has left.
    if (still.size() == occupants.size()) return;
    occupants = still;
    if (occupants.empty()) KillSleepEffects();
}

void CHutEntity::Update(float dt) {
    CObject::Update(dt);
    DropLeftOccupants();
    WakeOneSleeper();
    EndLove();
}

// Wakes at most one member per update, so several rested sleepers come out on successive updates.
// Tiredness must equal 7 exactly; at 6.9 the member sleeps on.
void CHutEntity::WakeOneSleeper() {
    for (CHumanEntity* h : GetOccupants()) {
        if (!h->HasCommand(SLEEPING_STATE) || h->tiredness != 7.0f) continue;
        h->SetInHut(false);
        h->FinishCommand();
        RemoveOccupant(h);
        return;
    }
}

void CHutEntity::EndLove() {
    if (!love || !love->IsFinished()) return;
    love->Kill();
    love = nullptr;
    // Taken before the flags are cleared: asking again after the loop would return nobody, and the
    // parents would be lost.
    const std::vector<CHumanEntity*> inside = GetOccupants();
    for (CHumanEntity* h : inside) {
        h->SetInHut(false);
        h->FinishCommand();
    }
    // The first two in order of entry become the parents. If one has left in the meantime, the
    // love still ends but only a log line follows.
    if (inside.size() >= 2 && world) {
        world->BirthBaby(inside[0], inside[1]);
    } else if (engine && engine->hge) {
        engine->hge->System_Log("Hut love ended with %d member(s) inside: no birth", static_cast<int>(inside.size()));
    }
    ClearOccupants();
}

void CHutEntity::AskDelete() {
    // Asks for members really inside, so an id left over in the list does not block the deletion.
    if (!HasOccupants()) {
        CObject::AskDelete();
        return;
    }
    auto* message = new CWinMiniGameScreen("human", this);
    const char* text = LookupText(engine, "TEXT_IN_OBJECT_EXIST_HUMAN");
    // Falls back to showing the text's key when the lookup finds nothing.
    message->SetText(text ? text : "TEXT_IN_OBJECT_EXIST_HUMAN", hgeVector(0.0f, -80.0f));
    message->SetLayer(CTerrainEntity::kMessageLayer);
    AddToManager(engine, message);
}

void CHutEntity::SetCurtain(const std::string& animationName, const hgeVector& offset) {
    if (curtain) curtain->Kill();
    curtain = new CAnimEntity;
    curtain->AttachTo(this);
    hgeAnimation* source = engine && engine->resources ? engine->resources->GetAnimation(animationName.c_str()) : nullptr;
    if (source) {
        // Mode and playback are set on the curtain's own copy, leaving the shared resource alone.
        // If the animation is missing, the curtain is still created, but without one.
        curtain->SetAnimationCopy(*source);
        curtain->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
        curtain->animation->Play();
    }
    curtain->SetOrder(kCurtainOrder);
    curtain->SetPosition(offset.x, offset.y);
    AddToManager(engine, curtain);
}

}  // namespace OrbinFramework
