/*
 * Moves a particle emitter along the path characters of the field's cells. OnAttached builds the
 * emitter and the mover that carries it. Update gives the mover the next cell whenever it is
 * inactive, and stops the emission when there is no next cell to go to.
 */
#include "minigames/match3/CPathTrail.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/hge/hgeParticleSystem.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CMatch3Field.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

namespace {

constexpr float kTrailSpeed = 300.0f;

}  // namespace

CPathTrail::CPathTrail(int x, int y) : cellX(x), cellY(y), size(Match3CellSize(engine)) {}

void CPathTrail::OnAttached() {
    // Keeps a second attachment from building another set of particles.
    if (particles) return;
    particles = new CParticleEntity;
    particles->AttachTo(this);
    particles->SetPosition(cellX * size, cellY * size);
    particles->SetOrder(18.0f);
    particles->Load("data\\Particle\\trail_replace_path.psi", "Trace");
    particles->Fire();
    if (engine && engine->entityManager) engine->entityManager->Add(particles);
    mover = new CTMovEffector;
    mover->AttachTo(particles);
    if (engine && engine->entityManager) engine->entityManager->Add(mover);
}

void CPathTrail::Update(float) {
    if (!parent || !particles) return;
    // A new target is chosen only while the mover is inactive, so one step ends before the next
    // begins.
    if (!mover->active) {
        auto* field = dynamic_cast<CMatch3Field*>(parent);
        CCellEntity* cell = field ? field->GetCell(cellX, cellY) : nullptr;
        int nx = cellX;
        int ny = cellY;
        switch (cell ? cell->pathChar : 0) {
            case 'L': nx -= 1; break;
            case 'R': nx += 1; break;
            case 'U': ny -= 1; break;
            case 'D': ny += 1; break;
            default: break;
        }
        // A circular path would keep the trail alive for good.
        const bool walkedTheBoard = field && steps >= field->width * field->height;
        if ((nx != cellX || ny != cellY) && field && field->GetCell(nx, ny) && !walkedTheBoard) {
            ++steps;
            mover->target = hgeVector(nx * size, ny * size);
            mover->speed = kTrailSpeed;
            mover->active = true;
            // Advanced as the move starts: during it cellX and cellY name the destination, not the
            // place where the particles are.
            cellX = nx;
            cellY = ny;
        } else if (particles->system) {
            particles->system->Stop();
        }
    }
    // Without a loaded system there are no particles to wait for, so the trail ends here as well.
    if (!particles->system || particles->system->GetParticlesAlive() == 0) Kill();
}

}  // namespace OrbinFramework
