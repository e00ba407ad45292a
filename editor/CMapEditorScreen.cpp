/*
 * Runs the island editing screen: a world to edit, a mouse-held mode for what is being placed, and
 * the lists and keys that choose it. A key or a palette answer leads to a list, whose choice comes
 * back through OnListChoice and creates a preview, a brush or a human kind. Update then handles
 * the mouse and keys for that mode, while Render moves the previews to the mouse. One mode is held
 * at a time, so DropMode has to run before a new one is set. The player stays suspended from
 * before the world is made until the editor is left.
 */
#include "editor/CMapEditorScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "editor/CBuildEditorScreen.h"
#include "editor/CMapListScreen.h"
#include "editor/CMouseTypeEntity.h"
#include "editor/EditorButton.h"
#include "editor/EditorTables.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "frontend/CMenuScreen.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/CPterodactylEntity.h"
#include "platform/hge/hge.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <cstdlib>
#include <utility>

namespace OrbinFramework {

namespace {

// The wave preview shows this frame of "WaveAnim", stopped.
constexpr int kWavePreviewFrame = 5;

}  // namespace

CMapEditorScreen::CMapEditorScreen(const std::string& screenName) : CScreenEntity(screenName) {
    CGameData* data = GetGameData();
    // Before the world is made: it takes the current player once.
    suspendedPlayer = !data->playerSuspended;
    // suspendedPlayer is true only if the flag was clear on entry. If the player was already
    // suspended, the editor leaves the flag set on its way out.
    data->playerSuspended = true;

    CEntityManager* manager = engine ? engine->entityManager : nullptr;
    world = new CTerrainEntity;
    world->AttachTo(this);
    world->SetSize(kWorldWidth, kWorldHeight);
    world->SetLayer(1.0f);
    if (manager) manager->Add(world);

    createButton = MakeEditorButton(this, this, "Create", "TEXT_EDITOR_MENU", 70.0f, 45.0f, 120.0f, 50.0f);
    createButton->captionScale = 0.9f;
    createButton->SetLayer(12.0f);

    SetAlpha(0.2f);
    FadeIn();
    // Leave takes the screen off again with RemoveScreen.
    if (manager) manager->PushScreen(this);
}

CMapEditorScreen::~CMapEditorScreen() {
    // The list keeps a pointer back to its editor; it is cleared in case the list outlives this
    // screen.
    if (openList) openList->editor = nullptr;
    // Leave resets suspendedPlayer when it gives the player back, so after a normal exit this does
    // not clear the flag a second time.
    if (suspendedPlayer) GetGameData()->playerSuspended = false;
    // The dinosaur preview is no child of the editor: it goes with it.
    if (dinoPreview) dinoPreview->Kill();
}

// A human kind counts although it has no preview entity. A new kind of mode must be added here and
// in DropMode.
bool CMapEditorScreen::HoldsMode() const {
    return objectPreview || maskBrush || humanKind || wavePreview || dinoPreview || fernPreview || toolsPreview ||
           skinsPreview || gopherPreview || pterodactylPreview || stonePreview;
}

void CMapEditorScreen::Update(float dt) {
    CScreenEntity::Update(dt);
    // Once the screen is closing it takes no more input, so nothing can be placed or opened during
    // the fade.
    if (closeWhenFaded || !engine || !engine->hge) return;
    HGE* hge = engine->hge;
    if (hge->Input_KeyDown(HGEK_ESCAPE)) {
        Leave();
        return;
    }
    // Must run before the right button drops the mode below: in wave mode a right click first
    // removes the wave under the mouse, and for that the preview still has to exist.
    UpdateWaveMode();
    PaintMask();
    UpdateEdgeScroll(dt);
    if (hge->Input_KeyDown(HGEK_RBUTTON)) DropMode();
    // Comes after the right button check, so on a frame with a right click it runs with no mode
    // held.
    PlaceAtMouse();
    // The letter keys below are ignored while a list is open, but painting, scrolling and the
    // mouse handling above still run.
    if (openList) return;
    // The file picked from the list comes back to OnListChoice under the name "save", and "open"
    // works the same way. The else chain acts on one key a frame.
    if (hge->Input_KeyDown(HGEK_S))
        OpenList(EditorIslandFiles(), "save");
    else if (hge->Input_KeyDown(HGEK_O))
        OpenList(EditorIslandFiles(), "open");
    else if (hge->Input_KeyDown(HGEK_M))
        OpenList(EditorMaskTypes(), "maska");
    else if (hge->Input_KeyDown(HGEK_R))
        ReplaceAllObjects();
}

void CMapEditorScreen::UpdateWaveMode() {
    HGE* hge = engine->hge;
    if (wavePreview) {
        wavePreview->SetAbsolutePosition(engine->mouseX, engine->mouseY);
        // These keys are read as held, so the wave turns by kWaveTurn on each frame, while the
        // buttons below act once per press.
        if (hge->Input_GetKeyState(HGEK_NUMPAD3))
            wavePreview->SetAngle(wavePreview->GetAbsoluteAngle() + kWaveTurn);
        else if (hge->Input_GetKeyState(HGEK_NUMPAD9))
            wavePreview->SetAngle(wavePreview->GetAbsoluteAngle() - kWaveTurn);
        if (hge->Input_KeyDown(HGEK_LBUTTON)) {
            // The preview stays in hand, so further clicks add more waves with the same angle.
            world->AddWave(*wavePreview);
            unsavedEdits = true;
        } else if (hge->Input_KeyDown(HGEK_RBUTTON)) {
            // The number of waves before and after tells whether one was really removed; a click
            // on empty water does not mark the island as edited.
            const std::size_t before = world->waves.size();
            world->RemoveWaveAt(hgeVector(engine->mouseX, engine->mouseY));
            if (world->waves.size() != before) unsavedEdits = true;
        }
    }
    if (hge->Input_KeyDown(HGEK_U)) {
        DropMode();
        OpenList(EditorWaveItems(), "wave");
    }
}

void CMapEditorScreen::Render() {
    // Without an engine the previews sit at (0, 0).
    const hgeVector mouse(engine ? engine->mouseX : 0.0f, engine ? engine->mouseY : 0.0f);
    if (objectPreview) {
        // The position is set right before drawing, so the preview does not trail the mouse by a
        // frame. The place it was created at therefore does not matter.
        objectPreview->SetAbsolutePosition(mouse.x, mouse.y);
        objectPreview->Render();
    }
    if (stonePreview) {
        stonePreview->SetPosition(mouse.x, mouse.y);
        stonePreview->OnPositionChanged();
        stonePreview->Render();
    }
    if (fernPreview) {
        fernPreview->SetAbsolutePosition(mouse.x, mouse.y);
        fernPreview->Render();
    }
    if (toolsPreview) {
        toolsPreview->SetAbsolutePosition(mouse.x, mouse.y);
        toolsPreview->Render();
        // Repeated on each frame while a tool is held, and only for a tool of the same type
        // already on the island; there may be none.
        if (CToolsEntity* placed = world->FindTool(toolsPreview->GetToolType())) placed->world = world;
    }
    // These four are moved but not drawn here.
    for (CEntity* preview : {static_cast<CEntity*>(skinsPreview), static_cast<CEntity*>(gopherPreview),
                             static_cast<CEntity*>(dinoPreview), static_cast<CEntity*>(pterodactylPreview)})
        if (preview) preview->SetAbsolutePosition(mouse.x, mouse.y);
    // Stones wait hidden in a game; the editor shows every one on its cell.
    for (CPuzzlePartEntity* stone : world->preciousStones) {
        // The centre is kept in cells, so it is scaled by the cell size to give a position. This
        // runs for all stones on each frame, whether or not a mode is held.
        stone->SetPosition(stone->centre.x * CTerrainEntity::kCellSize, stone->centre.y * CTerrainEntity::kCellSize);
        stone->OnPositionChanged();
        stone->Render();
    }
}

void CMapEditorScreen::OnActivate() {
    // A screen that is already closing must not be woken again.
    if (closeWhenFaded) return;
    paused = false;
    if (world) world->Resume();
}

// The world is paused along with the screen, and OnActivate resumes both.
void CMapEditorScreen::OnDeactivate() {
    if (closeWhenFaded) return;
    paused = true;
    if (world) world->Pause();
}

void CMapEditorScreen::OnButtonPressed(const std::string& buttonName) {
    if (buttonName != "Create" || closeWhenFaded) return;
    // The held mode goes before the palette opens. An immediate palette entry relies on this, as
    // it calls OnListChoice without passing through OpenList.
    DropMode();
    auto* palette = new CBuildEditorScreen("BuildEditorScreen", this);
    palette->SetLayer(20.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(palette);
}

void CMapEditorScreen::OnTextAnswer(const std::string&, const std::string& text) {
    // These two have no list of variants, so their modes start at once.
    if (text == "Gopher") {
        SelectGopherMode();
        return;
    }
    if (text == "Pterodactyl") {
        SelectPterodactylMode();
        return;
    }
    const SEditorList* list = FindEditorPaletteList(text);
    if (!list) return;
    // The list choice brings back just a texture name, so the totem it belongs to is remembered
    // here until the stone preview is made.
    if (list->stoneTotem > 0) stoneTotem = list->stoneTotem;
    // An immediate list skips the list screen and takes its first item, so it must hold at least
    // one.
    if (list->immediate)
        OnListChoice(list->listName, list->items.front());
    else
        OpenList(list->items, list->listName);
}

void CMapEditorScreen::OpenList(const std::vector<std::string>& items, const std::string& listName) {
    // OnListChoice overwrites the preview pointers without killing what they held, so the old mode
    // has to be gone before a choice can arrive.
    DropMode();
    openList = new CMapListScreen(this, items, listName);
    // Layer 50 is above the Create button at 12 and the palette at 20.
    openList->SetLayer(50.0f);
    if (engine && engine->entityManager) engine->entityManager->Add(openList);
}

// The common steps for a preview that needs no special care. The caller keeps the pointer in its
// own member, through which DropMode kills it.
void CMapEditorScreen::AddStandard(CEntity* preview) {
    preview->SetLayer(50.0f);
    preview->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(preview);
}

// The list name decides what is made and the item which variant. An item that is not recognised
// may leave the editor with no mode, which the callers accept.
void CMapEditorScreen::OnListChoice(const std::string& listName, const std::string& item) {
    // Cleared first, so that the letter keys in Update work again whatever the choice leads to.
    openList = nullptr;
    CGameData* data = GetGameData();
    if (listName == "save") {
        SaveIsland(item);
    } else if (listName == "open") {
        OpenIsland(item);
    } else if (listName == "palm") {
        // The item name is turned into a type number and that into a description; if there is
        // none, no preview is made.
        SObjectDescription* d = data->GetObjectDescriptionByType(data->GetObjectTypeId(item));
        if (!d) return;
        objectPreview = new CPalmEntity(d, 20.0f, hgeVector(100.0f, 100.0f));
        AddStandard(objectPreview);
    } else if (listName == "fern") {
        fernPreview = new CGrassEntity;
        AddStandard(fernPreview);
    } else if (listName == "hut_1" || listName == "hut_2" || listName == "hut" || listName == "hut build" ||
               listName == "totem" || listName == "icon_totem" || listName == "garten" || listName == "mill" ||
               listName == "oven" || listName == "camp" || listName == "kinder_garten" || listName == "stable" ||
               listName == "swing" || listName == "shipyard" || listName == "watertower" ||
               listName == "PterodactylNest") {
        SObjectDescription* d = data->GetObjectDescriptionByType(data->GetObjectTypeId(item));
        if (!d) return;
        objectPreview = new CObject(d, 20.0f, hgeVector(0.0f, 0.0f));
        AddStandard(objectPreview);
    } else if (listName == "maska") {
        // A name that is no cell type ("WELL_PLACE") paints NONE.
        SObjectDescription scratch;
        // The scratch description serves to turn the item name into a cell type and is then thrown
        // away.
        scratch.SetTypeByName(item);
        maskBrush = new CMouseTypeEntity(20, 20, scratch.type);
        AddStandard(maskBrush);
    } else if (listName == "man" || listName == "woman") {
        const bool man = listName == "man";
        if (item != (man ? "MAN16" : "WOMAN16") && item != (man ? "MAN12" : "WOMAN12")) return;
        // No entity follows the mouse for a human; the kind itself is the mode.
        humanKind = std::make_unique<SHumanKind>(SHumanKind{man, 16.0f});
    } else if (listName == "baby12") {
        if (item != "kinder_man_12" && item != "kinder_woman_12") return;
        // This list holds both sexes, so the item decides the sex, where the lists above decide it
        // by their name.
        humanKind = std::make_unique<SHumanKind>(SHumanKind{item == "kinder_man_12", 0.1f});
    } else if (listName == "wave") {
        wavePreview = new CWaveEntity;
        wavePreview->SetLayer(50.0f);
        wavePreview->AttachTo(this);
        // The wave is made to stand still: its timer is stopped, the animation is started so that
        // there is a frame to show, then it is halted on that frame. Updates are switched off
        // below for the same reason.
        wavePreview->StopTimer();
        wavePreview->PlayWave();
        if (wavePreview->animation && wavePreview->animation->animation) {
            wavePreview->animation->animation->SetFrame(kWavePreviewFrame);
            wavePreview->animation->animation->Stop();
        }
        wavePreview->SetUpdatable(false);
        if (engine && engine->entityManager) engine->entityManager->Add(wavePreview);
    } else if (listName == "TotemPreciousStone") {
        stonePreview = new CPuzzlePartEntity;
        stonePreview->SetTexture(item);
        stonePreview->totem = stoneTotem;
        AddStandard(stonePreview);
    } else if (listName == "dino") {
        // Making it marks the 3 x 3 cells around (0, 0) DINO: put them back.
        std::vector<std::pair<hgeVector, int>> corner;
        // The types have to be read before the dinosaur is made. Of the nine cells around (0, 0)
        // those with an index below 0 are off the grid, which leaves (0, 0), (1, 0), (0, 1) and
        // (1, 1).
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                if (world->IsCellInGrid(i, j))
                    corner.emplace_back(hgeVector(float(i), float(j)), world->GetCellType(i, j));
        dinoPreview = new CDinoEntity(world->net, hgeVector(0.0f, 0.0f), std::atoi(item.c_str()));
        // Put back at once, so the marks of a mere preview never reach painting, placing or a
        // saved island.
        for (const auto& c : corner) world->cells.At(int(c.first.x), int(c.first.y)).type = c.second;
        // Held paused by the manager: never updated, drawn through its body
        // and shadow, and freed with them when the mode is dropped.
        dinoPreview->SetLayer(50.0f);
        if (engine && engine->entityManager) engine->entityManager->Add(dinoPreview);
        dinoPreview->Pause();
    } else if (listName == "tools") {
        toolsPreview = new CToolsEntity(data->GetToolTypeId(item));
        toolsPreview->AttachTo(this);
        // The preview has to be visible, so the flag is cleared and the render list is then
        // rebuilt to match it.
        toolsPreview->hidden = false;
        toolsPreview->UpdateRenderList();
        if (engine && engine->entityManager) engine->entityManager->Add(toolsPreview);
    } else if (listName == "Skins") {
        skinsPreview = new CSkinesEntity;
        skinsPreview->AttachTo(this);
        if (engine && engine->entityManager) engine->entityManager->Add(skinsPreview);
    }
}

// Both previews keep their own layer. They have no world (the editor has no
// play root), so the gopher preview marks no cells.
void CMapEditorScreen::SelectGopherMode() {
    // Must come before the new preview is stored, or it would kill the one just made. No list is
    // opened on this path to do it.
    DropMode();
    gopherPreview = new CGopherEntity(hgeVector(0.0f, 0.0f));
    gopherPreview->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(gopherPreview);
}

void CMapEditorScreen::SelectPterodactylMode() {
    DropMode();
    pterodactylPreview = new CPterodactylEntity;
    pterodactylPreview->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(pterodactylPreview);
}

void CMapEditorScreen::DropMode() {
    // The array holds copies of the pointers, so killing through it does not clear the members.
    // Each is set to null below; otherwise Render and HoldsMode would go on using dead entities.
    CEntity* previews[] = {objectPreview, maskBrush,    wavePreview,   dinoPreview,        fernPreview,
                           toolsPreview,  skinsPreview, gopherPreview, pterodactylPreview, stonePreview};
    for (CEntity* preview : previews)
        if (preview) preview->Kill();
    objectPreview = nullptr;
    maskBrush = nullptr;
    humanKind.reset();
    wavePreview = nullptr;
    dinoPreview = nullptr;
    fernPreview = nullptr;
    toolsPreview = nullptr;
    skinsPreview = nullptr;
    gopherPreview = nullptr;
    pterodactylPreview = nullptr;
    stonePreview = nullptr;
}

void CMapEditorScreen::Leave() {
    // Comes first, while the world and its edits are still there to be kept.
    KeepUnsavedWork();
    if (suspendedPlayer) {
        GetGameData()->playerSuspended = false;
        // Tells the destructor that the player was given back. It may run later, when something
        // else could have suspended the player again.
        suspendedPlayer = false;
    }
    Close();
    if (!engine || !engine->entityManager) return;
    // The editor leaves the screen stack before the menu is created and added.
    engine->entityManager->RemoveScreen(this);
    auto* menu = new CMenuScreen("MenuScreen");
    menu->SetLayer(1.0f);
    engine->entityManager->Add(menu);
}

}  // namespace OrbinFramework
