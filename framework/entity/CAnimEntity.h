#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

class hgeAnimation;

namespace OrbinFramework {

// Draws and advances one animation at the entity's absolute transform and
// alpha. Users start it with hgeAnimation::Play.
class CAnimEntity : public CEntity {
public:
    CAnimEntity();
    ~CAnimEntity() override;

    void Update(float dt) override;
    void Render() override;

    // Shares the animation; the colour becomes the animation's.
    void SetAnimation(hgeAnimation* a);
    // Plays an owned copy; the colour becomes the animation's.
    void SetAnimationCopy(const hgeAnimation& a);
    // An owned animation over the named texture, hot spot at the frame centre.
    void CreateAnimation(const std::string& textureName, int frames, float fps, float rx, float ry, float w,
                         float h);

    hgeAnimation* animation = nullptr;
    bool ownsAnimation = false;
    // Tint; users may set it directly.
    DWORD colour = 0xFFFFFFFF;

private:
    void Replace(hgeAnimation* a, bool owned);
};

}  // namespace OrbinFramework
