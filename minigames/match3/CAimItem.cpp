/*
 * Assembles the chest from child sprites, as the base piece gets no texture: one chest picture and
 * two glows turning in opposite directions. It refuses swaps and falls, so it holds its place on
 * the board. Open changes the picture and sets the opened flag.
 */
#include "minigames/match3/CAimItem.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CGlowEffector.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

CAimItem::CAimItem(CItemListener* itemListener, int x, int y) : CItemEntity(itemListener, x, y, kUnitChar, "") {
    chestPicture = new CSpriteEntity;
    chestPicture->CreateSprite("Chest");
    chestPicture->AttachTo(this);
    chestPicture->SetScale(1.1f);
    AddToManager(engine, chestPicture);
    AddGlow(0.3f);
    AddGlow(-0.3f);
}

// Each glow sprite carries its own effector, and the sign of turnRate sets the direction it turns.
// With 0.3 and -0.3 the two glows turn against each other at equal speed.
void CAimItem::AddGlow(float turnRate) {
    auto* glow = new CSpriteEntity;
    glow->CreateSprite("Shock");
    glow->AttachTo(this);
    glow->SetOrder(-0.5f);
    glow->SetScale(0.8f);
    glow->SetAlpha(0.4f);
    // CreateSprite can leave the sprite null, so the blend mode is set only when there is one.
    if (glow->sprite) glow->sprite->SetBlendMode(0);
    AddToManager(engine, glow);
    auto* pulse = new CGlowEffector;
    pulse->pulseSpeed = 0.4f;
    pulse->turnRate = turnRate;
    pulse->AttachTo(glow);
    AddToManager(engine, pulse);
}

int CAimItem::GetKind() { return 3; }
bool CAimItem::CanSwap() { return false; }
bool CAimItem::CanFall() { return false; }

void CAimItem::Open() {
    if (chestPicture) chestPicture->CreateSprite("ChestOpen");
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("ChestOpn", false);
    // Set even when the picture or the audio is absent, so the state does not depend on either.
    opened = true;
}

}  // namespace OrbinFramework
