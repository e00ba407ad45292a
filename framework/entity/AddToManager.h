#pragma once

namespace OrbinFramework {

class CEngine;
class CEntity;

// Hands the entity to the engine's entity manager, which owns it from then
// on. Without an engine or manager (tests, early start-up) nothing happens
// and the caller keeps it.
void AddToManager(CEngine* engine, CEntity* entity);

// The same with the engine the entity was made under.
void AddToManager(CEntity* entity);

}  // namespace OrbinFramework
