/*
 * Grinds wheat into meal one unit at a time. SetWheat is the switch for the whole machine: above
 * zero it runs the parts, sprays, sound and a one-shot grind timer, and at zero it stops the show.
 * When the timer fires, OnTimer moves one unit from wheat to meal and calls SetWheat again, which
 * starts the next round. Loading goes through the same setters, so the machine always matches the
 * counts.
 */
#include "objects/CMillEntity.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/PlayerFileNumbers.h"
#include "app/SPlayerProfile.h"
#include "app/XmlChildText.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "objects/CountBadge.h"

#include <tinyxml.h>

namespace OrbinFramework {

CMillEntity::CMillEntity(SObjectDescription* d, float objectOrder, const hgeVector& position)
    : CObject(d, objectOrder, position) {
    // Parts and sprays must exist before SetWheat, which uses them without null checks. Setting
    // zero then leaves a new mill at rest.
    blades = AddPart("Blades", -0.00001f);
    interior = AddPart("Interior", 0.00001f);
    wheel = AddPart("Wheel", 0.00002f);
    AddSpray(-115.0f, 30.0f);
    AddSpray(-95.0f, 30.0f);
    SetWheat(0);
    SetMeal(0);
    // A finished mill opens the tails game; the bake and tests make mills without a player.
    if (GetType() == MILL)
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
            if (SLevelProgress* tails = player->GetLevelProgress(MAGIC_PLACE_TAILS)) tails->open = true;
}

// Returns a part even when the animation is not found, so the three members are never null after
// construction.
CAnimEntity* CMillEntity::AddPart(const char* animation, float partOrder) {
    auto* part = new CAnimEntity;
    part->AttachTo(this);
    part->SetOrder(partOrder);
    if (engine && engine->resources)
        if (hgeAnimation* a = engine->resources->GetAnimation(animation)) {
            part->SetAnimationCopy(*a);
            part->animation->SetMode(HGEANIM_FWD | HGEANIM_LOOP);
            part->animation->Play();
        }
    if (engine && engine->entityManager) engine->entityManager->Add(part);
    return part;
}

void CMillEntity::AddSpray(float dx, float dy) {
    auto* spray = new CParticleEntity;
    spray->AttachTo(this);
    spray->Load("data\\Particle\\part_spray_mill.psi", "PartSprayMill");
    spray->SetOrder(0.00005f);
    spray->SetPosition(dx, dy);
    spray->OnPositionChanged();
    spray->moveParticles = true;
    spray->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(spray);
    sprays.push_back(spray);
}

// Negative counts become zero. Calling it with a higher count during a grind changes only the
// number and keeps the running timer.
void CMillEntity::SetWheat(int count) {
    corn = count < 0 ? 0 : count;
    if (corn == 0) {
        for (CAnimEntity* part : {blades, interior, wheel}) part->Pause();
        for (CParticleEntity* spray : sprays) {
            // Pausing alone would leave the spray visible, so it is hidden too; the running branch
            // undoes both.
            spray->Pause();
            spray->Hide();
        }
        SetSoundTrack(nullptr);
        return;
    }
    // A delivery while grinding does not restart the clock.
    if (!grindTimer) {
        grindTimer = new CTimer(kGrindTimerId, this);
        grindTimer->AttachTo(this);
        grindTimer->playMode = CTimer::PLAY_ONCE;
        grindTimer->AddEvent(kEvent, kGrindSeconds);
        grindTimer->Resume();
        if (engine && engine->entityManager) engine->entityManager->Add(grindTimer);
    }
    for (CAnimEntity* part : {blades, interior, wheel}) part->Resume();
    for (CParticleEntity* spray : sprays) {
        spray->Resume();
        spray->Show();
        spray->Fire();
    }
    SetSoundTrack(engine && engine->audio ? engine->audio->GetSound("MillWork") : nullptr);
}

void CMillEntity::SetMeal(int count) {
    meal = count < 0 ? 0 : count;
    if (mealBadge) mealBadge->Kill();
    // The badge is built anew for each count, and at zero none is shown and the pointer is null.
    mealBadge = meal > 0 ? MakeCountBadge(this, "ToolsBagMini", 100.0f, -15.0f, meal, "TEXT_MEAL") : nullptr;
}

void CMillEntity::OnTimer(int timerId, int eventId) {
    CObject::OnTimer(timerId, eventId);
    if (timerId != kGrindTimerId || eventId != kEvent) return;
    if (grindTimer) grindTimer->Kill();
    // Must be cleared before SetWheat, which creates a timer only when there is none. From 3 wheat
    // and 0 meal, the first firing gives 2 and 1 with a new timer; the third gives 0 and 3 and no
    // timer.
    grindTimer = nullptr;
    SetWheat(corn - 1);
    SetMeal(meal + 1);
}

bool CMillEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    auto* mill = new TiXmlElement("mill");
    mill->SetAttribute("Wheat", corn);
    mill->SetAttribute("Meal", meal);
    // The parent element takes ownership of the new one, so it is not deleted here.
    element->LinkEndChild(mill);
    return true;
}

bool CMillEntity::Load(const TiXmlElement* element) {
    CObject::Load(element);
    const TiXmlElement* mill = element ? element->FirstChildElement("mill") : nullptr;
    if (!mill) return true;
    // The current counts serve as starting values for the reads. The progress of a grind is not
    // saved, so a loaded mill with wheat starts a full one.
    int wheat = corn, flour = meal;
    ReadAmount(mill, "Wheat", 0, kMaxSavedCount, wheat);
    ReadAmount(mill, "Meal", 0, kMaxSavedCount, flour);
    SetWheat(wheat);
    SetMeal(flour);
    return true;
}

}  // namespace OrbinFramework
