// The editor's mouse work: placing what the held mode makes, painting cell
// types with the brush, scrolling at the screen's edges, and R.
#include "editor/CMapEditorScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "editor/CMouseTypeEntity.h"
#include "framework/engine/CEngine.h"
#include "objects/CDinoEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/GopherPositions.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"

#include <string>
#include <utility>
#include <vector>

namespace OrbinFramework {

// Input_KeyDown is true just in the frame the button goes down, so a held button places one item
// rather than one per frame. The blocks are tested one after another without else; the header's
// rule of one mode at a time is what keeps a click from placing two kinds of thing. Where the
// world call reports a result, unsavedEdits is raised on success alone, so a refused click does
// not count as work to keep.
void CMapEditorScreen::PlaceAtMouse() {
    HGE* hge = engine->hge;
    const bool click = hge->Input_KeyDown(HGEK_LBUTTON);
    const hgeVector cell = world->GetMouseCell();
    if (click && objectPreview) {
        if (world->CreateObject(objectPreview->descriptionId, cell, true)) unsavedEdits = true;
    }
    // The sex goes into the look before RandomizeAppearance runs, and the name is drawn for the
    // same sex, so look and name agree with the kind that was picked.
    if (click && humanKind) {
        SAppearance look;
        look.sex = humanKind->isMan;
        world->RandomizeAppearance(look);
        const std::string name = world->RandomFreeName(humanKind->isMan);
        if (world->AddHuman(cell, world->NextHumanId(), humanKind->age, false, look, name, -1)) unsavedEdits = true;
    }
    if (click && dinoPreview) {
        if (world->AddDinosaur(cell, dinoPreview->kind)) unsavedEdits = true;
    }
    if (click && stonePreview) {
        if (CPuzzlePartEntity* stone =
                world->AddPreciousStone(stonePreview->GetTexture(), cell, false, false, stonePreview->totem)) {
            stone->Place(cell);
            unsavedEdits = true;
        }
    }
    if (click && fernPreview) {
        CGrassEntity* fern = world->AddGrass();
        fern->SetCell(cell);
        fern->Show();
        unsavedEdits = true;
    }
    if (click && toolsPreview) {
        // The tool is asked for by type rather than always newly made. The clicked cell joins its
        // candidate cells, and the tool is then shown at the latest one.
        CToolsEntity* tool = world->FindOrAddTool(toolsPreview->GetToolType());
        tool->AddCandidateCell(cell);
        tool->ShowAt(cell);
        unsavedEdits = true;
    }
    if (click && skinsPreview) {
        if (CSkinesEntity* skin = world->AddSkins()) {
            skin->SetCell(cell);
            unsavedEdits = true;
        }
    }
    if (click && gopherPreview) {
        world->AddGopher(cell);
        unsavedEdits = true;
    }
    // The middle button works beside the left one in gopher mode: it notes the cell through
    // AddGopherPosition and adds no gopher to the world.
    if (gopherPreview && hge->Input_KeyDown(HGEK_MBUTTON)) {
        AddGopherPosition(cell);
        unsavedEdits = true;
    }
    if (click && pterodactylPreview) {
        CPterodactylEntity* pterodactyl = world->AddPterodactyl();
        pterodactyl->SetAbsolutePosition(engine->mouseX, engine->mouseY);
        pterodactyl->SetCell(cell);
        pterodactyl->StartNextPass();
        unsavedEdits = true;
    }
}

// One press paints one stamp; dragging with the button held paints nothing further. At mouse cell
// (10, 7) the stamp is that single cell, or with Shift the nine cells from (9, 6) to (11, 8).
// Besides setting the type it clears what stood on those cells, members last.
void CMapEditorScreen::PaintMask() {
    HGE* hge = engine->hge;
    if (!maskBrush || !hge->Input_KeyDown(HGEK_LBUTTON)) return;
    const hgeVector centre = world->GetMouseCell();
    std::vector<hgeVector> brush = {centre};
    if (hge->Input_GetKeyState(HGEK_SHIFT)) {
        static const int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : kAround) brush.emplace_back(centre.x + d[0], centre.y + d[1]);
    }
    // Near the border part of the Shift stamp lies outside: a centre at (0, 5) yields three cells
    // with x = -1. The grid test keeps SetCellType away from those.
    for (const hgeVector& cell : brush) {
        if (world->IsCellInGrid(static_cast<int>(cell.x), static_cast<int>(cell.y)))
            world->SetCellType(cell, maskBrush->cellType);
        if (world->FindToolAt(cell)) world->RemoveToolAt(cell);
        world->RemoveGrassAt(cell);
        world->RemovePreciousStoneAt(cell);
        world->RemoveDinosaurAt(cell);
    }
    // Through the world, so families and sound groups forget them too.
    std::vector<int> under;
    // The ids are collected first and the members removed afterwards, so world->humans is not
    // changed while this loop walks it.
    for (CHumanEntity* human : world->humans)
        for (const hgeVector& cell : brush)
            if (human->cell.x == cell.x && human->cell.y == cell.y) {
                under.push_back(human->id);
                break;
            }
    for (int id : under) world->RemoveHuman(id);
    // A press counts as an edit even if the cells already had this type and nothing stood on them.
    unsavedEdits = true;
}

void CMapEditorScreen::UpdateEdgeScroll(float dt) {
    // The skins preview is the one mode that keeps the view still.
    if (!HoldsMode() || skinsPreview) return;
    // Scaling by dt makes the speed independent of the frame rate: at dt = 0.02 the step is 350 *
    // 0.02 = 7 pixels. The two axes are tested separately, so in a corner the view moves
    // diagonally.
    const float s = kEdgeScrollSpeed * dt;
    const float mx = engine->mouseX, my = engine->mouseY;
    if (my < kEdge)
        world->ScrollBy(hgeVector(0.0f, s));
    else if (my > 600.0f - kEdge)
        world->ScrollBy(hgeVector(0.0f, -s));
    if (mx < kEdge)
        world->ScrollBy(hgeVector(s, 0.0f));
    else if (mx > 800.0f - kEdge)
        world->ScrollBy(hgeVector(-s, 0.0f));
}

void CMapEditorScreen::ReplaceAllObjects() {
    // Descriptions and cells are copied out before anything is removed, because removal changes
    // the list being read. Every old object goes before the first new one is made, so a new object
    // does not meet a neighbour's old copy on its cells.
    std::vector<std::pair<int, hgeVector>> noted;
    for (CObject* object : world->objects) noted.emplace_back(object->descriptionId, object->GetCell());
    for (const auto& n : noted) world->RemoveObjectAt(n.second);
    for (const auto& n : noted) world->CreateObject(n.first, n.second, true);
    if (!noted.empty()) unsavedEdits = true;
}

}  // namespace OrbinFramework
