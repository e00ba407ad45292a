/*
 * Keeps at most one egg as a child sprite, whose pointer doubles as the nest's whole state for
 * queries and saves.
 */
#include "objects/CNestEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/Conversions.h"

#include <tinyxml.h>

namespace OrbinFramework {

CNestEntity::CNestEntity() { SetSprite("StableNest"); }

CNestEntity::~CNestEntity() = default;

hgeVector CNestEntity::GetApproachCell() const { return hgeVector(cell.x - 10.0f, cell.y + 5.0f); }

void CNestEntity::PutEgg() {
    // Drops the old sprite first; otherwise it would stay attached with no pointer left to remove
    // it.
    TakeEgg();
    egg = new CSpriteEntity;
    egg->CreateSprite("StableNestEgg");
    egg->AttachTo(this);
    egg->SetOrder(0.00001f);
    if (engine && engine->entityManager) engine->entityManager->Add(egg);
}

void CNestEntity::TakeEgg() {
    if (egg) egg->Kill();
    egg = nullptr;
}

bool CNestEntity::Save(TiXmlElement* element) {
    if (!element) return false;
    element->SetAttribute("eggs", BoolToString(HasEgg()));
    return true;
}

// A null element or a missing attribute empties the nest, and the result is still true.
bool CNestEntity::Load(const TiXmlElement* element) {
    const char* value = element ? element->Attribute("eggs") : nullptr;
    if (value && StringToBool(value)) PutEgg();
    else TakeEgg();
    return true;
}

}  // namespace OrbinFramework
