/*
 * Runs the building menu, from its fade-in to the placing cursor it leaves on the island. The
 * constructor builds the window, OK and four building buttons, then pushes the screen on the
 * manager's stack. A press on a building goes through OnButtonPressed to StartCursor, which hands
 * a new cursor to the terrain, and then closes the menu. Update asks for the swing hint once the
 * menu is fully opaque and swings are allowed. closeWhenFaded is the shared guard: once set,
 * presses, activation and deactivation are ignored.
 */
#include "objects/CBuildScreen.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/DrawSprite.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/DialogParts.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CButtonBuildEntity.h"
#include "platform/hge/hge.h"
#include "world/CMouseBuildHut.h"
#include "world/CMouseBuildObject.h"
#include "world/CMouseBuildSwing.h"
#include "world/CTerrainEntity.h"

#include <map>

namespace OrbinFramework {

namespace {

constexpr float kCursorLayer = 15.0f;

}  // namespace

CBuildScreen::CBuildScreen() : CScreenEntity("BuildScreen") {
    // Paired with the Purge in the destructor, and done before the parts that use the art are
    // made.
    if (engine && engine->resources) engine->resources->Precache(kArtGroup);
    // Neither draws nor takes the mouse: it only carries the rest.
    window = new CWindowEntity;
    window->AttachTo(this);
    window->SetPosition(400.0f, 310.0f);
    window->SetOrder(-2.0f);
    AddToManager(window);
    MakeDialogPicture(window, 0.9f, 1.18f);
    okButton = MakeDialogButton(window, this, "Ok", 0xFFFFE40E, 0.0f, 200.0f, HGEK_ENTER);
    okButton->SetCaption("OK");
    okButton->captionOffsetY = 5.0f;
    okButton->captionScale = 0.8f;
    okButton->SetOrder(5.0f);
    AddBuildButton(-130.0f, -110.0f, "HUT_1", 0.45f, "TEXT_BUILDING_HUT_1");
    AddBuildButton(130.0f, -110.0f, "HUT_DEPOT_EAT", 0.35f, "TEXT_BUILDING_HUT_FOOD_STOTAGE");
    AddBuildButton(-130.0f, 80.0f, "HUT_DEPOT_WOOD", 0.35f, "TEXT_BUILDING_HUT_WOOD_STOTAGE");
    AddBuildButton(130.0f, 80.0f, "SWING", 0.65f, "TEXT_BUILDING_SWING");
    // The fade begins at 0.2, and Update holds the hint back until alpha is exactly 1.
    SetAlpha(0.2f);
    FadeIn();
    if (engine && engine->entityManager) engine->entityManager->PushScreen(this);
}

CBuildScreen::~CBuildScreen() {
    // The buttons may be gone already: leaving the stack must not touch them.
    closeWhenFaded = true;
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    if (engine && engine->resources) engine->resources->Purge(kArtGroup);
    buttons.clear();
}

void CBuildScreen::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// The button is a child of window, so px and py count from the window's position. The buttons
// vector holds plain pointers for pausing and press checks.
void CBuildScreen::AddBuildButton(float px, float py, const std::string& typeName, float iconScale,
                                  const std::string& caption) {
    auto* button = new CButtonBuildEntity(typeName, this);
    button->AttachTo(window);
    button->SetPosition(px, py);
    button->SetOrder(5.0f);
    button->SetObjectType(typeName, iconScale);
    button->SetCaption(caption);
    AddToManager(button);
    buttons.push_back(button);
}

void CBuildScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    if (GetAbsoluteAlpha() != 1.0f) return;
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!player || !world || !player->IsBuildAllowed(SWING)) return;
    // Asked for on each frame while the conditions hold, and a null result is skipped. A returned
    // hint goes one layer above the menu.
    if (CHintGlobalScreen* hint = world->ShowFastHintWithPointer(
            HINT_FAST_BUILD_SWING, "TEXT_HINT_FAST_BUILD_SWING", hgeVector(0.0f, -45.0f), false,
            hgeVector(520.0f, 400.0f), hgeVector(0.0f, 50.0f), 0.0f))
        hint->SetLayer(GetAbsoluteLayer() + 1.0f);
}

void CBuildScreen::Render() {
    const float a = GetAbsoluteAlpha();
    const float x = window->GetAbsoluteX();
    const float y = window->GetAbsoluteY();
    if (hgeSprite* plate = LookupSprite(engine, "WindowOptimal")) {
        // The looked-up sprite keeps its colour between draws, so the fade is set before drawing;
        // -1 colours all four corners.
        plate->SetColor(ScaleAlpha(0xFFFFFFFF, a), -1);
        plate->RenderEx(x, y - 260.0f, 0.0f, 0.25f, 0.2f);
    }
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    if (!font) return;
    const char* title = LookupText(engine, "TEXT_BUILDING_SCREEN");
    font->SetColor(ScaleAlpha(0xFFFFFFFF, a));
    font->scale = 1.2f;
    font->Render(x, y - 280.0f, HGETEXT_CENTER, title ? title : "");
    font->scale = 1.0f;
}

void CBuildScreen::OnActivate() {
    if (closeWhenFaded) return;
    PlayDialogMusic(engine);
    paused = false;
    okButton->Resume();
    for (CButtonBuildEntity* b : buttons) b->Resume();
}

void CBuildScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    okButton->Pause();
    for (CButtonBuildEntity* b : buttons) b->Pause();
}

void CBuildScreen::OnButtonEnter(const std::string&) { PlayDialogSound(engine, "MouseOver"); }

// Picks the hut type the island has least of. The map is keyed by count and sorted, so its first
// entry is the smallest: with counts 2, 1 and 1 for HUT_1, HUT_2 and HUT_3, key 1 holds HUT_3,
// then HUT_2, and HUT_2 is returned.
int CBuildScreen::ChooseHutType() {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    if (!world) return HUT_1;
    // Later entries replace equal counts, so ties go to the lower hut number.
    std::map<int, int> byCount;
    for (int type : {HUT_3, HUT_2, HUT_1}) byCount[world->CountObjectsOfType(type)] = type;
    return byCount.begin()->second;
}

void CBuildScreen::OnButtonPressed(const std::string& buttonName) {
    if (closeWhenFaded) return;
    PlayDialogSound(engine, "ButtonPress");
    if (buttonName == "Ok") {
        // While a hint panel is open the menu closes only by a building.
        if (CHintGlobalScreen::OpenCount == 0) Close();
        return;
    }
    // The chosen button is found by its pressed flag, not by buttonName.
    for (CButtonBuildEntity* button : buttons)
        if (button->pressed) {
            StartCursor(button);
            // The menu stays on the stack while it fades, so the island and
            // the cursor wait for it to go before they take a press.
            Close();
            return;
        }
}

void CBuildScreen::StartCursor(CButtonBuildEntity* chosen) {
    CTerrainEntity* world = GetGameData()->GetTerrain();
    const SObjectDescription* d = GetGameData()->GetObjectDescriptionById(chosen->descriptionId);
    // Nothing has changed yet at this point, so a missing terrain or description leaves any older
    // cursor in place.
    if (!world || !d) return;
    CMouseBuildObject* cursor = nullptr;
    if (d->type == HUT_1) {
        // The menu's one hut button stands for three types; if the chosen one has no description,
        // the button's own is used.
        const SObjectDescription* hut = GetGameData()->GetObjectDescriptionByType(ChooseHutType());
        cursor = new CMouseBuildHut(hut ? hut->id : d->id);
    } else if (d->type == SWING) {
        cursor = new CMouseBuildSwing(d->id);
        // Only the swing's own hint is closed; another active hint stays open.
        if (CHintGlobalScreen* hint = world->GetActiveHint(); hint && hint->hintId == HINT_FAST_BUILD_SWING)
            world->CloseFastHint(HINT_FAST_BUILD_SWING);
    } else {
        cursor = new CMouseBuildObject(d->id);
    }
    // The terrain keeps one build cursor, so the old one is killed before the pointer is replaced.
    // The new one hangs on the terrain, not on the menu, and so does not go with it.
    if (world->buildCursor) world->buildCursor->Kill();
    cursor->AttachTo(world);
    cursor->SetLayer(kCursorLayer);
    AddToManager(cursor);
    world->buildCursor = cursor;
}

}  // namespace OrbinFramework
