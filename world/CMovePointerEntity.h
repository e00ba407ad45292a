// An edge-scroll arrow of the island screen: fades in while the mouse rests in
// its hot rectangle and scrolls the island every frame it is fully shown. The
// island screen attaches, places and keeps the ten of them; they die with it.
#pragma once

#include "framework/entity/CEntity.h"
#include "world/SPointerRect.h"

#include <functional>

namespace OrbinFramework {

class CAnimationEffector;

class CMovePointerEntity : public CEntity {
public:
    CMovePointerEntity(std::function<void()> action, const SPointerRect& rect);
    ~CMovePointerEntity() override;

    void Update(float dt) override;
    void Render() override;

    void SetCondition(std::function<bool()> condition);
    // False while a drag or a tutorial panel holds the screen, unless the
    // world's active hint lets the arrows work (all but the swing hints).
    static bool CanScroll();
    void StartFade(bool in);

    SPointerRect rect;
    // Children of the arrow; null when none runs.
    CAnimationEffector* fadeIn = nullptr;
    CAnimationEffector* fadeOut = nullptr;
    std::function<void()> action;
    std::function<bool()> condition;
    // Seconds scrolled since the last fade started.
    float scrollTime = 0.0f;
};

}  // namespace OrbinFramework
