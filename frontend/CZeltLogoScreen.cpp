#include "frontend/CZeltLogoScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CLoadScreen.h"
#include "frontend/LogoPage.h"

namespace OrbinFramework {

CZeltLogoScreen::CZeltLogoScreen(const std::string& entityName) : CScreenEntity(entityName)
{
    backdrop = new hgeSprite(0, 0.0f, 0.0f, 1.0f, 1.0f);
    elapsed = 0.0f;
    StartLogoPage(this, 1.0f);
    FadeIn();
}

CZeltLogoScreen::~CZeltLogoScreen()
{
    delete backdrop;
}

void CZeltLogoScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (closeWhenFaded)
        return;
    elapsed += dt;
    if (!LogoPageDone(this, elapsed))
        return;
    engine->entityManager->Add(new CLoadScreen());
    Kill();
}

void CZeltLogoScreen::Render()
{
    RenderLogoPage(this, backdrop, "ZeltLogo");
}

}  // namespace OrbinFramework
