/*
 * Runs the bake from Update, with the smoke pointer as its state. With no smoke and at least one
 * meal it lights smoke and fire; when the smoke's particle system has stopped it removes both and
 * turns one meal into one bread. Counts change through the setters, which rebuild the badges to
 * match.
 */
#include "objects/COvenEntity.h"

#include "app/PlayerFileNumbers.h"
#include "app/XmlChildText.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeParticleSystem.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "objects/CountBadge.h"

#include <tinyxml.h>

namespace OrbinFramework {

COvenEntity::COvenEntity(SObjectDescription* d, float objectOrder, const hgeVector& position)
    : CObject(d, objectOrder, position) {}

// The lifetime goes onto the loaded system before Fire starts it. If no system was loaded, Update
// finds none on its next call and ends the bake right away.
CParticleEntityEx* COvenEntity::AddFlame(const char* file, const char* sprite, float dx, float dy) {
    auto* p = new CParticleEntityEx;
    p->AttachTo(this);
    p->SetOrder(0.0001f);
    p->Load(file, sprite);
    p->SetPosition(dx, dy);
    p->OnPositionChanged();
    // The bake lasts as long as the smoke's system lives.
    if (p->system) p->system->info.fLifetime = kBakeSeconds;
    p->moveParticles = true;
    p->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(p);
    return p;
}

void COvenEntity::Update(float dt) {
    CObject::Update(dt);
    if (smoke) {
        if (!smoke->system || smoke->system->GetAge() == hgeParticleSystem::kStoppedAge) {
            smoke->Kill();
            smoke = nullptr;
            if (fire) fire->Kill();
            fire = nullptr;
            // The meal is used up at the end, not at the start: 3 meals and 0 bread become 2 and
            // 1, and the meal badge goes from 2 to 1.
            SetMeal(meal - 1);
            SetBread(bread + 1);
        }
        // The next bake therefore starts one Update after the last one ends.
        return;
    }
    if (meal < 1) return;
    smoke = AddFlame("data\\Particle\\smoke_oven.psi", "PartSmokeOven", 2.0f, -72.0f);
    fire = AddFlame("data\\Particle\\fire_oven.psi", "PartFireOven", 0.0f, 35.0f);
}

void COvenEntity::SetMeal(int count) {
    meal = count < 0 ? 0 : count;
    if (mealBadge) mealBadge->Kill();
    // The badge counts the meals waiting behind the one that bakes.
    mealBadge = meal >= 2 ? MakeCountBadge(this, "ToolsBagMini", -40.0f, 35.0f, meal - 1, "TEXT_MEAL") : nullptr;
}

void COvenEntity::SetBread(int count) {
    bread = count < 0 ? 0 : count;
    if (breadBadge) breadBadge->Kill();
    breadBadge = bread > 0 ? MakeCountBadge(this, "InterfaceBread", 0.0f, 66.0f, bread, "TEXT_BREAD") : nullptr;
}

bool COvenEntity::Save(TiXmlElement* element) {
    if (!CObject::Save(element)) return false;
    auto* oven = new TiXmlElement("oven");
    // Includes the meal being baked, so after a load its bake starts again from the beginning and
    // no meal is lost.
    oven->SetAttribute("Meal", meal);
    oven->SetAttribute("Patty", bread);
    element->LinkEndChild(oven);
    return true;
}

bool COvenEntity::Load(const TiXmlElement* element) {
    CObject::Load(element);
    const TiXmlElement* oven = element ? element->FirstChildElement("oven") : nullptr;
    // Without the child element the present counts stay and the load still succeeds.
    if (!oven) return true;
    int flour = meal, loaves = bread;
    ReadAmount(oven, "Meal", 0, kMaxSavedCount, flour);
    ReadAmount(oven, "Patty", 0, kMaxSavedCount, loaves);
    SetMeal(flour);
    SetBread(loaves);
    return true;
}

}  // namespace OrbinFramework
