/*
 * Creates a particle system from a file and a sprite looked up by name in the manager, then reuses
 * it until Free.
 */
#include "framework/hge/RParticle.h"

#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeParticleSystem.h"

ResHandle RParticle::Get(hgeResourceManager* rm) {
    if (!handle) {
        hgeParticleSystem* par = new hgeParticleSystem(filename, rm->GetSprite(spritename));
        handle = reinterpret_cast<ResHandle>(par);
    }
    return handle;
}

void RParticle::Free() {
    if (handle) {
        // Only the particle system is deleted here; the sprite record is left alone.
        delete reinterpret_cast<hgeParticleSystem*>(handle);
    }
    handle = 0;
}

ResDesc* RParticle::CloneDefaults() const {
    RParticle* copy = new RParticle(*this);
    copy->handle = 0;
    return copy;
}
