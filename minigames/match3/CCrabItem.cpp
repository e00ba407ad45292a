/*
 * Shows the tiger through one child animation that is swapped as the piece moves. Move starts the
 * walk for its direction, and OnMoveFinished goes back to the waiting animation. The constructor
 * uses that same call to give the tiger its first picture.
 */
#include "minigames/match3/CCrabItem.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

namespace OrbinFramework {

namespace {

hgeAnimation* Walk(CEngine* engine, char direction) {
    hgeResourceManager* r = engine ? engine->resources : nullptr;
    if (!r) return nullptr;
    switch (direction) {
        case 'D': return r->GetAnimation("TigerForward");
        case 'U': return r->GetAnimation("TigerBack");
        // Both 'L' and 'R' come here; Move does the mirroring.
        default: return r->GetAnimation("TigerRight");
    }
}

hgeAnimation* Wait(CEngine* engine) {
    hgeResourceManager* r = engine ? engine->resources : nullptr;
    return r ? r->GetAnimation("TigerWait") : nullptr;
}

}  // namespace

CCrabItem::CCrabItem(CItemListener* itemListener, int x, int y) : CItemEntity(itemListener, x, y, kUnitChar, "") {
    moveTime = 0.5f;
    animation = new CAnimEntity;
    animation->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(animation);
    // Called last, since it uses the animation child without a null check.
    OnMoveFinished();
}

int CCrabItem::GetKind() { return 2; }
bool CCrabItem::CanSwap() { return false; }
bool CCrabItem::CanFall() { return false; }

void CCrabItem::Move(char direction) {
    CItemEntity::Move(direction);
    // Left is the right-facing walk mirrored.
    if (hgeAnimation* walk = Walk(engine, direction)) {
        animation->SetAnimationCopy(*walk);
        // Checked because the child may hold no animation even after the copy.
        if (animation->animation) animation->animation->Play();
    }
    // Set on every move, so a step to the right, up or down undoes the mirroring of an earlier
    // step to the left.
    animation->SetScaleX(direction == 'L' ? -1.0f : 1.0f);
}

// The horizontal scale is left as it is, so after a step to the left the tiger also waits
// mirrored.
void CCrabItem::OnMoveFinished() {
    if (hgeAnimation* wait = Wait(engine)) {
        animation->SetAnimationCopy(*wait);
        if (animation->animation) animation->animation->Play();
    }
}

}  // namespace OrbinFramework
