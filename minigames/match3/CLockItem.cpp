/*
 * Adds chains to an ordinary piece and lets hits remove them one at a time before the piece itself
 * can be destroyed. The count in chains, the two sprite pointers and the two freedom flags
 * describe one state and have to change together, which happens in AddSecondChain and Hit.
 */
#include "minigames/match3/CLockItem.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/MathConstants.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

CLockItem::CLockItem(CItemListener* itemListener, int x, int y, int unit, const std::string& texture)
    : CCasualItem(itemListener, x, y, unit, texture) {
    firstChain = MakeChain(-0.5f, 0.0f);
    // The base gives the picture order -0.5, the same as the first chain, so it is moved to keep
    // the two apart.
    if (picture) picture->SetOrder(-1.0f);
}

CSpriteEntity* CLockItem::MakeChain(float chainOrder, float chainAngle) {
    auto* chain = new CSpriteEntity;
    chain->CreateSprite("Chain");
    chain->AttachTo(this);
    chain->SetOrder(chainOrder);
    chain->SetAngle(chainAngle);
    if (engine && engine->entityManager) engine->entityManager->Add(chain);
    return chain;
}

int CLockItem::GetKind() { return chains == 0 ? 1 : (chains == 1 ? 4 : 5); }
bool CLockItem::CanSwap() { return freeToSwap; }
bool CLockItem::CanFall() { return freeToFall; }

// Sets the count to 2 instead of adding one, so call it while the first chain is still whole. The
// quarter turn lays this chain across the first.
void CLockItem::AddSecondChain() {
    if (secondChain) return;
    chains = 2;
    secondChain = MakeChain(6.0f, kHalfPi);
}

// With two chains, the first hit leaves the piece locked (2 to 1), the second frees it (1 to 0)
// and the third destroys it if it is idle.
void CLockItem::Hit() {
    if (chains == 0) {
        CItemEntity::Hit();
        marked = false;
        return;
    }
    if (!secondChain) {
        if (firstChain) firstChain->Kill();
        firstChain = nullptr;
        freeToSwap = true;
        freeToFall = true;
    } else {
        secondChain->Kill();
        secondChain = nullptr;
    }
    chains -= 1;
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("LockOpen", false);
    CParticleEntity* burst = MakeMatch3Burst(this);
    burst->Load("data\\Particle\\piece_expl.psi", "Part09");
    FireMatch3Burst(burst);
    // The piece survives this hit, so Destroy() does not clear the mark for it.
    marked = false;
}

}  // namespace OrbinFramework
