/*
 * Shows the player's tools on one background picture and closes on "Done" unless an explanation is
 * still pending. The constructor takes the art group, makes the button, starts the fade and adds
 * icons from the tool table. When the fade is complete, Update asks the world for the explaining
 * hint; OnButtonPressed checks that same hint before it lets the window close. The destructor
 * leaves the screen stack and releases the art group.
 */
#include "hud/tools/CToolsScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/DialogParts.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/hge.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tools/ToolWindowTable.h"
#include "world/CTerrainEntity.h"

namespace OrbinFramework {

CToolsScreen::CToolsScreen() {
    GetResourceGroupCounter()->AddRef(kToolWindowsGroup);
    // "Done" is the name OnButtonPressed compares with; the caption "OK" set below is only what
    // the player reads, so the two can change separately.
    doneButton = new CMyButtonEntity("Done", this);
    doneButton->AttachTo(this);
    doneButton->SetSprite("ButtonWhite");
    doneButton->colour = 0xFFD3F900;
    doneButton->SetCaption("OK");
    doneButton->SetPosition(400.0f, 560.0f);
    doneButton->SetOrder(1.0f);
    doneButton->SetHitSize(130, 60);
    doneButton->hotKeys.push_back(HGEK_ENTER);
    AddToManager(engine, doneButton);
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Without a current player each row counts as owned, which gives all seven icons.
    for (const SToolWindowRow& row : ToolWindowRows())
        if (!player || player->HasTool(row.toolType)) AddToolIcon(row.icon, row.x, row.y);
}

CToolsScreen::~CToolsScreen() {
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    GetResourceGroupCounter()->Release(kToolWindowsGroup);
}

void CToolsScreen::AddToolIcon(const std::string& textureName, float px, float py) {
    auto* icon = new CSpriteEntity;
    icon->AttachTo(this);
    icon->CreateSprite(textureName);
    icon->SetPosition(px, py);
    icon->SetOrder(1.0f);
    AddToManager(engine, icon);
    icons.push_back(icon);
}

void CToolsScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The hint waits until the alpha is exactly 1, so it is not asked for during a fade. After
    // that the request is repeated on each update, and a null panel simply ends the step.
    if (GetAbsoluteAlpha() != 1.0f || !world) return;
    CHintGlobalScreen* panel =
        world->ShowFastHintWithPointer(HINT_FAST_TOOL_SCREEN, "TEXT_HINT_FAST_TOOL_SCREEN", hgeVector(0.0f, -45.0f),
                                       true, hgeVector(400.0f, 400.0f), hgeVector(0.0f, 50.0f), 0.0f);
    if (!panel) return;
    // One layer above this window, so a window on layer 20 puts the panel on 21.
    panel->SetLayer(GetAbsoluteLayer() + 1.0f);
    panel->RemovePointer();
}

void CToolsScreen::Render() {
    hgeSprite* picture = engine && engine->resources ? engine->resources->GetSprite("WindowTools") : nullptr;
    if (!picture) return;
    const float alpha = GetAbsoluteAlpha();
    // The colour is set before each drawing because the sprite belongs to the resources and must
    // follow this window's fade. Icons and button are entities of their own and are not drawn
    // here.
    picture->SetColor(ScaleAlpha(0xFFFFFFFF, alpha));
    picture->Render(400.0f, 300.0f);
}

void CToolsScreen::OnActivate() {
    if (closeWhenFaded || dead) return;
    PlayDialogMusic(engine);
    paused = false;
    doneButton->Resume();
}

void CToolsScreen::OnDeactivate() {
    // Also reached from the destructor, when the children are gone.
    if (closeWhenFaded || dead) return;
    paused = true;
    // The button is paused separately from the screen and resumed in OnActivate; the two methods
    // have to stay mirror images.
    doneButton->Pause();
}

void CToolsScreen::OnButtonPressed(const std::string& buttonName) {
    // The sound comes before the tests, so a press that is then refused is still heard.
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName != "Done" || closeWhenFaded) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = GetGameData()->GetTerrain();
    // The explanation is read before the window goes.
    if (player && player->use_hint && world && world->IsHintPending(HINT_FAST_TOOL_SCREEN)) return;
    // Reached when there is no player or no world, when the player has hints switched off, or when
    // the hint is no longer pending.
    Close();
}

void CToolsScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

}  // namespace OrbinFramework
