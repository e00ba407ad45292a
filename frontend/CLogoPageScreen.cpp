/*
 * Shows one logo on a white backdrop for up to three seconds, then calls ShowNext, where a derived
 * class opens the following screen. ShowNext must also close this page, because Update calls it
 * again on each later frame until closeWhenFaded is set.
 */
#include "frontend/CLogoPageScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

CLogoPageScreen::CLogoPageScreen(const std::string& entityName, float layer, const std::string& logoSprite)
    : CScreenEntity(entityName), logoSprite(logoSprite)
{
    // A sprite without a texture draws plain colour, so one pixel can be stretched over the whole
    // screen. Owned here and deleted in the destructor.
    backdrop = new hgeSprite(0, 0.0f, 0.0f, 1.0f, 1.0f);
    g_startupFinished = false;
    SetLayer(layer);
    SetAlpha(0.2f);
    engine->hge->System_SetState(HGE_DONTSUSPEND, true);
    FadeIn();
}

CLogoPageScreen::~CLogoPageScreen()
{
    delete backdrop;
}

void CLogoPageScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (closeWhenFaded)
        return;
    elapsed += dt;
    if (engine->hge->Input_GetKey() != 0 || elapsed > 3.0f)
        ShowNext();
}

void CLogoPageScreen::Render()
{
    const DWORD alpha = static_cast<DWORD>(GetAbsoluteAlpha() * 255.0f);
    const DWORD colour = (alpha << 24) | 0x00FFFFFF;
    backdrop->SetColor(colour);
    backdrop->RenderStretch(0.0f, 0.0f, 800.0f, 600.0f);
    if (hgeSprite* logo = engine->resources ? engine->resources->GetSprite(logoSprite.c_str()) : nullptr) {
        logo->SetColor(colour);
        logo->Render(400.0f, 300.0f);
    }
}

}  // namespace OrbinFramework
