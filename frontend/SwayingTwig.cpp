/*
 * Makes a twig with a random period and amplitude, or with the middle of each range (10 and 0.2)
 * when there is no engine to draw from.
 */
#include "frontend/SwayingTwig.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTwigEntity.h"

namespace OrbinFramework {

CTwigEntity* AddSwayingTwig(CEntity* parent, float scaleX, float scaleY, float order, float startAngle, float x,
                            float y) {
    CEngine* engine = parent->engine;
    HGE* hge = engine ? engine->hge : nullptr;
    const float period = hge ? hge->Random_Float(8.0f, 12.0f) : 10.0f;
    const float amplitude = hge ? hge->Random_Float(0.1f, 0.3f) : 0.2f;
    auto* twig = new CTwigEntity(startAngle, amplitude, period);
    twig->AttachTo(parent);
    twig->SetScaleX(scaleX);
    twig->SetScaleY(scaleY);
    // Called once after both scales are set, so that it sees the final pair.
    twig->OnScaleChanged();
    twig->SetOrder(order);
    twig->SetPosition(x, y);
    if (engine && engine->entityManager) engine->entityManager->Add(twig);
    return twig;
}

}  // namespace OrbinFramework
