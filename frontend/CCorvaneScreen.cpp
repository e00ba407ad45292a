#include "frontend/CCorvaneScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CZeltLogoScreen.h"
#include "frontend/LogoPage.h"

namespace OrbinFramework {

CCorvaneScreen::CCorvaneScreen()
{
    backdrop = new hgeSprite(0, 0.0f, 0.0f, 1.0f, 1.0f);
    elapsed = 0.0f;
    StartLogoPage(this, 1.1f);
    FadeIn();
}

CCorvaneScreen::~CCorvaneScreen()
{
    delete backdrop;
}

void CCorvaneScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (closeWhenFaded)
        return;
    elapsed += dt;
    if (!LogoPageDone(this, elapsed))
        return;
    engine->entityManager->Add(new CZeltLogoScreen("ZeltLogoScreen"));
    // Fades out over the developer's logo (layer 1.1 over 1.0).
    Close();
}

void CCorvaneScreen::Render()
{
    RenderLogoPage(this, backdrop, "CorvaneLogo");
}

}  // namespace OrbinFramework
