/*
 * Helpers that work on the screen passed in; its engine must already be set, as they use it
 * unchecked.
 */
#include "frontend/LogoPage.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntity.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"

namespace OrbinFramework {

void StartLogoPage(CEntity* screen, float layer)
{
    g_startupFinished = false;
    screen->SetLayer(layer);
    screen->SetAlpha(0.2f);
    screen->engine->hge->System_SetState(HGE_DONTSUSPEND, true);
}

bool LogoPageDone(CEntity* screen, float elapsed)
{
    return screen->engine->hge->Input_GetKey() != 0 || elapsed > 3.0f;
}

void RenderLogoPage(CEntity* screen, hgeSprite* backdrop, const std::string& logoSprite)
{
    // Must stay within 0 to 1, as a larger value would lose its high bits in the shift. An alpha
    // of 0.2 gives 51, or 0x33, and so the colour 0x33FFFFFF.
    const DWORD alpha = static_cast<DWORD>(screen->GetAbsoluteAlpha() * 255.0f);
    const DWORD colour = (alpha << 24) | 0x00FFFFFF;
    backdrop->SetColor(colour);
    backdrop->RenderStretch(0.0f, 0.0f, 800.0f, 600.0f);
    hgeResourceManager* resources = screen->engine->resources;
    if (hgeSprite* logo = resources ? resources->GetSprite(logoSprite.c_str()) : nullptr) {
        logo->SetColor(colour);
        logo->Render(400.0f, 300.0f);
    }
}

}  // namespace OrbinFramework
