/*
 * Passes an entity to its engine's manager, and does nothing when either the engine or the manager
 * is null.
 */
#include "framework/entity/AddToManager.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/entity/CEntityManager.h"

namespace OrbinFramework {

void AddToManager(CEngine* engine, CEntity* entity) {
    if (engine && engine->entityManager) engine->entityManager->Add(entity);
}

// Reads the entity's engine, so the entity must not be null.
void AddToManager(CEntity* entity) { AddToManager(entity->engine, entity); }

}  // namespace OrbinFramework
