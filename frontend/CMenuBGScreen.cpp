/*
 * Builds the menu's painted backdrop once, in the constructor, as a set of attached child entities
 * that carry the animation, while the backdrop itself only draws the picture behind them. Orders
 * decide what covers what: water at 0.0001, the mask at 0.0005, palms from 0.01, clouds at 0.6,
 * then twigs and emblem above. Each child is attached first and handed to the entity manager when
 * there is one. The lists of twigs, palms and water only keep pointers for later use, such as
 * pausing the twigs.
 */
#include "frontend/CMenuBGScreen.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CClouds.h"
#include "framework/entity/CCloudsEntity.h"
#include "framework/entity/CDynamicWaterEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/SwayingTwig.h"

namespace OrbinFramework {

namespace {

const int kCloudCount = 5;

struct SMenuTwig {
    float x, y, scaleX, scaleY, orderBase, angle;
};

// Foliage round the signpost: the order base puts each twig over the signs
// whose orders it exceeds (101 exit .. 104 play).
const SMenuTwig kMenuTwigs[] = {
    {160, 70, 0.8f, 0.8f, 1.11f, 0.8f},    {190, 130, 0.7f, 0.7f, 4.1f, 1.8f},   {150, 130, 0.7f, 0.7f, 4.12f, 2.2f},
    {90, 140, 0.8f, 0.8f, 4.14f, 2.9f},    {80, 110, 0.8f, 0.8f, 1.14f, 3.3f},   {40, 70, 0.7f, 0.7f, 1.14f, 4.6f},
    {180, 35, 0.6f, 0.6f, 1.01f, 0.1f},    {80, 35, 0.5f, 0.5f, 1.02f, -0.5f},   {130, 25, 0.6f, 0.6f, 1.03f, -0.4f},
    {140, 230, 0.6f, 0.6f, 1.04f, 1.9f},   {16, 53, -0.6f, 0.6f, 1.04f, 5.6f},   {131, 212, 0.6f, 0.6f, 3.04f, 6.5f},
    {58, 278, 0.6f, 0.6f, 3.05f, 3.1f},    {143, 237, 0.6f, 0.6f, 3.06f, 1.9f},  {62, 200, -0.6f, 0.6f, 3.07f, 0.0f},
    {102, 172, -0.6f, 0.6f, 3.07f, 0.15f}, {174, 335, -0.6f, 0.6f, 2.06f, 2.1f}, {75, 307, -0.6f, 0.6f, 2.07f, -1.0f},
    {162, 374, 0.5f, 0.5f, 2.08f, 3.25f},  {52, 307, -0.6f, 0.6f, 2.01f, -0.4f}, {149, 444, -0.7f, 0.7f, 1.01f, 8.85f},
    {-4, 395, 0.6f, 0.6f, 1.01f, 11.1f},   {21, 509, 0.5f, 0.5f, 0.01f, 10.4f},  {42, 505, -0.6f, 0.6f, 0.02f, 5.05f},
    {78, 567, -0.8f, 0.8f, 1.02f, 12.8f},  {94, 557, 0.9f, 0.9f, 1.03f, 12.5f},
};

}  // namespace

CMenuBGScreen::CMenuBGScreen() {
    // With the backdrop at order 100, a base of 3.04 gives 100 + 3.04 + 0.7 = 103.74: over the
    // mini-game sign at 103, under the play sign at 104.
    for (const SMenuTwig& t : kMenuTwigs) AddTwig(t.scaleX, t.scaleY, t.orderBase, t.angle, t.x, t.y);

    CEntityManager* entities = engine ? engine->entityManager : nullptr;
    for (int i = 0; i < kCloudCount; ++i) {
        auto* cloud = new CCloudsEntity;
        cloud->CreateSprite("Clouds");
        cloud->AttachTo(this);
        // Above the totem pictures, under the empty places and the signs.
        cloud->SetOrder(0.6f);
        if (entities) entities->Add(cloud);
        // Each cloud gets its own CClouds entity, attached to the cloud and not to the backdrop.
        auto* drift = new CClouds(0.0f, 600.0f);
        drift->AttachTo(cloud);
        if (entities) entities->Add(drift);
    }

    AddWholeTexture("CircleLogo", 50.0f, 110.0f, 102.0f);

    // The palms must exist before SortPalms, which gives orders and layers only to those already
    // in the list.
    AddPalms(kPalmBaseX, kPalmBaseY);
    SortPalms();

    auto* sea = new CDynamicWaterEntity;
    sea->AttachTo(this);
    // Lowest of the children: the mask at 0.0005 lies over the water, and the first palm at 0.01
    // over both.
    sea->SetOrder(0.0001f);
    sea->SetAbsolutePosition(-400.0f, 200.0f);
    sea->StartScrolling();
    if (entities) entities->Add(sea);
    water.push_back(sea);

    AddWholeTexture("BGMainMenu_Maska", 0.0005f, 400.0f, 300.0f);
    AddWholeTexture("LogoTarveloText", 100.0f, 520.0f, 56.0f);
}

CMenuBGScreen::~CMenuBGScreen() = default;

void CMenuBGScreen::AddWholeTexture(const char* textureName, float entityOrder, float px, float py) {
    auto* picture = new CSpriteEntity;
    picture->CreateSprite(textureName);
    picture->AttachTo(this);
    picture->SetOrder(entityOrder);
    picture->SetPosition(px, py);
    if (engine && engine->entityManager) engine->entityManager->Add(picture);
}

void CMenuBGScreen::AddTwig(float scaleX, float scaleY, float orderBase, float startAngle, float px, float py) {
    // The added 0.7 lifts even the lowest base over the clouds at 0.6: 0.01 becomes 0.71.
    twigs.push_back(AddSwayingTwig(this, scaleX, scaleY, orderBase + 0.7f, startAngle, px, py));
}

void CMenuBGScreen::Update(float) {}

void CMenuBGScreen::Render() {
    hgeSprite* backdrop = engine && engine->resources ? engine->resources->GetSprite("BGMainMenu") : nullptr;
    // Without an engine, resources or the sprite only the painted picture is left out; the
    // children are separate entities.
    if (!backdrop) return;
    // The sprite is shared: its colour is set before every draw.
    backdrop->SetColor(ScaleAlpha(0xFFFFFFFF, GetAbsoluteAlpha()));
    backdrop->Render(400.0f, 300.0f);
}

void CMenuBGScreen::Pause() {
    CEntity::Pause();
    for (CTwigEntity* twig : twigs) twig->Pause();
}

void CMenuBGScreen::Resume() {
    CEntity::Resume();
    for (CTwigEntity* twig : twigs) twig->Resume();
}

void CMenuBGScreen::OnTimer(int, int) {}

}  // namespace OrbinFramework
