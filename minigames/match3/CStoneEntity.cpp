/*
 * Draws one stone and runs its short life: it is built hidden, Appear shows it with a growing,
 * turning fade-in, Shake makes it tremble and Destroy replaces it with a burst. Update only clears
 * away the finished appear animation. The effects are separate effectors attached to the stone, so
 * Render just draws the sprite with the current transform.
 */
#include "minigames/match3/CStoneEntity.h"

#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CMortalEffector.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CShakeEffector.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeSprite.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

namespace {

using A = CAnimationEffector;

}  // namespace

CStoneEntity::CStoneEntity(CStoneListener* stoneListener, const std::string& spriteName, int character,
                           const std::string& stoneContent)
    // Stone sprites are named by the level files; the data check follows them there.
    : listener(stoneListener), sprite(LookupSprite(engine, spriteName)), stoneChar(character), content(stoneContent) {
    Hide();
}

void CStoneEntity::Appear(float delay) {
    if (appearAnimation) return;
    // The first keys sit at 0, not at the delay, so a longer delay slows the growth. With delay
    // 0.5 the scale reaches 1.2 at 0.8 and settles to 1 at 1.0.
    appearAnimation = StartMatch3Animation(this, {{A::TRACK_SCALE, 0.0f, 0.0f},
                                                  {A::TRACK_ANGLE, 0.0f, -2.5f},
                                                  {A::TRACK_ALPHA, 0.0f, 0.0f},
                                                  {A::TRACK_SCALE, delay + 0.3f, 1.2f},
                                                  {A::TRACK_ANGLE, delay + 0.3f, 0.0f},
                                                  {A::TRACK_ALPHA, delay + 0.3f, 1.0f},
                                                  {A::TRACK_SCALE, delay + 0.5f, 1.0f}});
    // Shown only once the animation exists.
    Show();
}

void CStoneEntity::Update(float) {
    if (Match3AnimationDone(appearAnimation)) KillMatch3Animation(appearAnimation);
}

void CStoneEntity::Render() {
    if (sprite) DrawSprite(*sprite, 0xFFFFFFFF, *this);
}

void CStoneEntity::Destroy() {
    // Either sign is enough to stop a second burst and sound.
    if (explosion || dead) return;
    explosion = MakeMatch3Burst(this);
    explosion->Load("data\\Particle\\piece_expl.psi", "Part08");
    FireMatch3Burst(explosion);
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("StoneDes", false);
    // Last, because the burst is made from this stone.
    Kill();
}

void CStoneEntity::Shake() {
    auto* shake = new CShakeEffector;
    shake->AttachTo(this);
    shake->Start(2.0f, 2.0f, 30.0f);
    shake->decaying = true;
    shake->decay = 10.0f;
    AddToManager(engine, shake);
    auto* end = new CMortalEffector(2.0f);
    // Attached to the shake, not the stone, so its lifetime of 2 applies to the tremble alone.
    end->AttachTo(shake);
    AddToManager(engine, end);
}

}  // namespace OrbinFramework
