#include "framework/entity/CAnimEntity.h"

#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeAnimation.h"

namespace OrbinFramework {

CAnimEntity::CAnimEntity() = default;

CAnimEntity::~CAnimEntity() {
    if (ownsAnimation) delete animation;
}

void CAnimEntity::Replace(hgeAnimation* a, bool owned) {
    // Setting the animation already held must not free it under our feet.
    if (ownsAnimation && animation != a) delete animation;
    if (animation == a && ownsAnimation) owned = true;
    animation = a;
    ownsAnimation = owned;
}

void CAnimEntity::SetAnimation(hgeAnimation* a) {
    Replace(a, false);
    if (animation) colour = animation->GetColor(0);
}

void CAnimEntity::SetAnimationCopy(const hgeAnimation& a) {
    // Copy before releasing the old one: a may be the animation we own.
    auto* copy = new hgeAnimation(a);
    Replace(copy, true);
    colour = animation->GetColor(0);
}

void CAnimEntity::CreateAnimation(const std::string& textureName, int frames, float fps, float rx, float ry,
                                  float w, float h) {
    auto* made = new hgeAnimation(LookupTexture(engine, textureName), frames, fps, rx, ry, w, h);
    made->SetHotSpot(w / 2, h / 2);
    Replace(made, true);
    colour = 0xFFFFFFFF;
}

void CAnimEntity::Update(float dt) {
    if (animation) animation->Update(dt);
}

void CAnimEntity::Render() {
    if (animation) DrawSprite(*animation, colour, *this);
}

}  // namespace OrbinFramework
