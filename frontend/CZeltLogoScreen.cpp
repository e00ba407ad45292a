/*
 * Gives the shared logo page its sprite name and, when moving on, adds the loading screen before
 * killing itself.
 */
#include "frontend/CZeltLogoScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "frontend/CLoadScreen.h"

namespace OrbinFramework {

CZeltLogoScreen::CZeltLogoScreen(const std::string& entityName) : CLogoPageScreen(entityName, 1.0f, "ZeltLogo") {}

void CZeltLogoScreen::ShowNext()
{
    engine->entityManager->Add(new CLoadScreen());
    Kill();
}

}  // namespace OrbinFramework
