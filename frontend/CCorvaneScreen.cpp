#include "frontend/CCorvaneScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "frontend/CZeltLogoScreen.h"

namespace OrbinFramework {

CCorvaneScreen::CCorvaneScreen() : CLogoPageScreen("", 1.1f, "CorvaneLogo") {}

void CCorvaneScreen::ShowNext()
{
    engine->entityManager->Add(new CZeltLogoScreen("ZeltLogoScreen"));
    // Fades out over the developer's logo (layer 1.1 over 1.0).
    Close();
}

}  // namespace OrbinFramework
