/*
 * Draws the camp with its grass, spreads illness on a timer and keeps the fire and the timer's
 * progress in the save. The constructor makes the illness timer running, so Load can simply move
 * it to the saved time. StartFire is the one place that makes the fire, and Load calls it too when
 * the saved camp was lit. Render reads the grass stock afresh from the current player, so nothing
 * has to be updated when the stock changes.
 */
#include "objects/CCampEntity.h"

#include "app/CGameData.h"
#include "app/PlayerFileNumbers.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLog.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr float kFireOrder = 0.0001f;
constexpr int kMaxTufts = 5;
// Tufts stand left of the anchor, 35 px up.
constexpr float kTuftX[kMaxTufts] = {90.0f, 70.0f, 50.0f, 30.0f, 10.0f};
constexpr float kTuftY = 35.0f;
// A draw above this (of 0..100) makes the member ill.
constexpr int kIllnessDraw = 85;

}  // namespace

CCampEntity::CCampEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position)
    : CObject(objectDescription, objectOrder, position) {
    grassSprite = LookupSprite(engine, "CampGrass");
    illnessTimer = new CTimer(kIllnessTimerId, this);
    // Looping makes the illness event come round again after each 900 s instead of once.
    illnessTimer->playMode = CTimer::PLAY_LOOP;
    illnessTimer->AddEvent(kIllnessEvent, kIllnessSeconds);
    illnessTimer->AttachTo(this);
    illnessTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(illnessTimer);
}

void CCampEntity::StartFire() {
    // An earlier fire is killed first, so a second call replaces it instead of leaving two
    // burning.
    if (fire) fire->Kill();
    fire = new CParticleEntityEx;
    fire->AttachTo(this);
    fire->SetOrder(kFireOrder);
    fire->Load("data\\Particle\\fire_camp.psi", "PartFireCamp");
    fire->SetPosition(77.0f, 2.0f);
    fire->moveParticles = true;
    fire->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(fire);
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("FireCamp") : nullptr);
}

void CCampEntity::Render() {
    CObject::Render();
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!grassSprite || !player) return;
    // A stock of 7 draws five tufts; a stock of 3 draws those 90, 70 and 50 px left of the anchor.
    const int n = std::min(player->Cargo.Grass, kMaxTufts);
    if (n < 1) return;
    const SAbsTransform t = GetAbsoluteTransform();
    // The camp's fade goes into the top byte over plain white: an alpha of 0.5 gives 127, or 0x7F.
    // The colour is set on each draw because the sprite is shared.
    const DWORD alpha = static_cast<DWORD>(static_cast<int>(t.alpha * 255.0f) & 0xFF) << 24;
    grassSprite->SetColor(alpha | 0xFFFFFFu);
    // The offsets are scaled like the sprite, so the tufts keep their places on a camp drawn
    // larger or smaller.
    for (int i = 0; i < n; ++i) grassSprite->RenderEx(t.x - kTuftX[i] * t.sx, t.y - kTuftY * t.sy, 0.0f, t.sx, t.sy);
}

void CCampEntity::OnTimer(int timerId, int eventId) {
    // The base class sees each event first; the rest answers only to the illness timer's own
    // event.
    CObject::OnTimer(timerId, eventId);
    if (timerId != kIllnessTimerId || eventId != kIllnessEvent || !world) return;
    // The loop runs over a copy, so what the calls on a member do to the world's list cannot upset
    // it.
    const std::vector<CHumanEntity*> members = world->humans;
    for (CHumanEntity* h : members) {
        // Shamans, the already ill, children up to kChildAge and members with a command to carry
        // out are passed over.
        if (!h || h->IsShaman() || h->IsIll() || h->age <= CHumanEntity::kChildAge ||
            h->GetNeedCommand() != NONE_STATE)
            continue;
        // Each candidate gets a draw of its own: 86 to 100 are 15 of 101 values, so about 15 %.
        // The first one hit ends the loop, which gives at most one new patient per event, or none.
        // Without an engine the draw is 0 and nobody falls ill.
        const int draw = engine && engine->hge ? engine->hge->Random_Int(0, 100) : 0;
        if (draw <= kIllnessDraw) continue;
        h->SetIll(true);
        h->WalkRandomly(10, 10);
        return;
    }
}

bool CCampEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    auto* camp = new TiXmlElement("camp");
    camp->SetAttribute("fire", HasFire() ? "1" : "0");
    camp->SetAttribute("ill", FloatToString(illnessTimer ? illnessTimer->time : 0.0f));
    // The parent element owns the new one from here on, so it is not deleted here.
    element->LinkEndChild(camp);
    return true;
}

bool CCampEntity::Load(const TiXmlElement* element) {
    const TiXmlElement* camp = element ? element->FirstChildElement("camp") : nullptr;
    // A save without this element is no error: the camp stays as constructed, with the timer at
    // its start.
    if (!camp) return true;
    const char* fireText = camp->Attribute("fire");
    if (!fireText) LogIslandNote("Camp saved without \"fire\": loaded unlit");
    if (fireText && StringToBool(fireText)) StartFire();
    float elapsed = 0.0f;
    if (!ReadAmount(camp, "ill", 0.0f, kMaxSavedSeconds, elapsed))
        LogIslandNote("Camp saved without \"ill\": illness timer from 0");
    if (illnessTimer) illnessTimer->SetTime(elapsed);
    return true;
}

}  // namespace OrbinFramework
