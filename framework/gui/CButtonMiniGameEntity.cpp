/*
 * Puts a lock sprite on a button and uses the pointer to it as the locked state. While it is set,
 * hover and press calls stop here and do not reach CMyButtonEntity. Hot keys are held back too,
 * because the base Update sends them through the virtual OnLeftButton.
 */
#include "framework/gui/CButtonMiniGameEntity.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

CButtonMiniGameEntity::CButtonMiniGameEntity(const std::string& entityName, CButtonListener* buttonListener)
    : CMyButtonEntity(entityName, buttonListener) {}

CButtonMiniGameEntity::~CButtonMiniGameEntity() = default;

void CButtonMiniGameEntity::Lock(const hgeVector& offset) {
    // A second Lock replaces the icon. The old one is killed, not deleted, since the entity
    // manager owns it.
    if (lock) lock->Kill();
    lock = new CSpriteEntity;
    lock->AttachTo(this);
    lock->SetOrder(1.0f);
    lock->x = offset.x;
    lock->y = offset.y;
    lock->OnPositionChanged();
    hgeSprite* icon = LookupSprite(engine, "IconLock");
    if (icon) lock->SetSpriteCopy(*icon);
    lock->hscale = 0.7f;
    lock->vscale = 0.7f;
    lock->OnScaleChanged();
    if (engine && engine->entityManager) engine->entityManager->Add(lock);
}

void CButtonMiniGameEntity::Unlock() {
    if (!lock) return;
    lock->Kill();
    lock = nullptr;
}

void CButtonMiniGameEntity::OnMouseOver(bool over) {
    if (lock) return;
    CMyButtonEntity::OnMouseOver(over);
}

void CButtonMiniGameEntity::OnLeftButton(bool down) {
    if (lock) return;
    CMyButtonEntity::OnLeftButton(down);
}

}  // namespace OrbinFramework
