/*
 * Gives an ordinary piece a shake effector on its picture, prepared once in the constructor and
 * then switched by pausing and resuming. SetShaking turns it on and off, while SetShake changes
 * its speed and decay without changing whether it runs. Destroy stops it before the base class
 * takes over.
 */
#include "minigames/match3/CCasualItem.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CShakeEffector.h"
#include "framework/entity/CSpriteEntity.h"

namespace OrbinFramework {

namespace {

constexpr float kShakeAmplitude = 2.0f;
constexpr float kShakeDecay = 100.0f;

}  // namespace

CCasualItem::CCasualItem(CItemListener* itemListener, int x, int y, int unit, const std::string& texture)
    : CItemEntity(itemListener, x, y, unit, texture) {
    if (!picture) return;
    shaker = new CShakeEffector;
    shaker->AttachTo(picture);
    shaker->Start(kShakeAmplitude, kShakeAmplitude, 30.0f);
    shaker->decaying = true;
    shaker->decay = kShakeDecay;
    // Start sets the effector going, so it is paused at once and the new piece lies still until
    // SetShaking(true).
    shaker->Pause();
    if (engine && engine->entityManager) engine->entityManager->Add(shaker);
}

void CCasualItem::SetShaking(bool on) {
    // Recorded even for a piece without a picture, where there is no effector to switch.
    shaking = on;
    if (!shaker) return;
    if (on) {
        shaker->Resume();
    } else {
        shaker->Pause();
    }
}

int CCasualItem::GetKind() { return 1; }

void CCasualItem::SetShake(float speed, bool decaying) {
    if (!shaker) return;
    // Back to rest first, so a restart never takes a shaken spot as its rest.
    const bool running = !shaker->paused;
    shaker->Pause();
    shaker->Start(kShakeAmplitude, kShakeAmplitude, speed);
    shaker->decaying = decaying;
    shaker->decay = kShakeDecay;
    // The effector's own paused state decides, not the shaking flag. After Destroy has paused it,
    // a call here leaves it stopped even if shaking is still true.
    if (running) shaker->Resume();
}

void CCasualItem::Destroy() {
    if (shaker) shaker->Pause();
    CItemEntity::Destroy();
}

}  // namespace OrbinFramework
