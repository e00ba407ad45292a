#include "minigames/match3/Match3HintBubble.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeVector.h"
#include "minigames/kit/CHintMiniGameScreen.h"

namespace OrbinFramework {

void OpenMatch3HintBubble(float x, float y, const std::string& textKey, float offsetY, float layer) {
    // The bubble pushes itself, so the board below pauses until it is gone.
    auto* bubble = new CHintMiniGameScreen;
    bubble->SetTarget(x, y);
    bubble->SetText(textKey, hgeVector(0.0f, offsetY));
    CEngine* engine = GetEngine();
    if (engine && engine->entityManager) engine->entityManager->Add(bubble);
    bubble->SetLayer(layer);
}

}  // namespace OrbinFramework
