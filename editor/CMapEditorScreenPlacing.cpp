// The editor's mouse work: placing what the held mode makes (or saying at
// the mouse why the island cannot hold it there), painting cell types with
// the brush, scrolling at the screen's edges, and R.
#include "editor/CMapEditorScreen.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "editor/CMouseTypeEntity.h"
#include "editor/CPlaceMessageEntity.h"
#include "editor/EditorPlacement.h"
#include "framework/engine/CEngine.h"
#include "framework/gui/LookupText.h"
#include "objects/CDinoEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CPterodactylEntity.h"
#include "objects/GopherPositions.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"

#include <algorithm>
#include <map>
#include <string>
#include <tinyxml.h>
#include <utility>
#include <vector>

namespace OrbinFramework {

namespace {

// What a log line says of a refused cell.
const char* RefusalReason(EPlaceRefusal refusal) {
    static const char* const kReasons[] = {"", "lies off the island", "is water", "is impassable",
                                           "is taken by something else"};
    return kReasons[static_cast<int>(refusal)];
}

}  // namespace

bool CMapEditorScreen::Allowed(EPlaceRefusal refusal, const hgeVector& cell, const char* what) {
    if (refusal == EPlaceRefusal::None) return true;
    engine->hge->System_Log("Editor: %s not placed: cell (%d, %d) %s", what, static_cast<int>(cell.x),
                            static_cast<int>(cell.y), RefusalReason(refusal));
    return false;
}

float CMapEditorScreen::MessageGameSeconds(const std::string& text) const {
    // Read in the player's seconds; the game's clock may run faster.
    const float scale = engine && engine->timeScale > 0.0f ? engine->timeScale : 1.0f;
    return CPlaceMessageEntity::SecondsToRead(text) * scale;
}

void CMapEditorScreen::MovePlaceMessage(float x, float y) {
    const float half = CPlaceMessageEntity::kMaxWidth / 2.0f;
    placeMessage->SetPosition(std::clamp(x, half + 4.0f, 800.0f - half - 4.0f),
                              placeMessage->hangsBelow ? y : std::clamp(y - 40.0f, 24.0f, 600.0f - 24.0f));
}


int CMapEditorScreen::SettleReadMembers(const std::string& path) {
    // Where the file puts each member: the world may already have walked a
    // member off a cell nobody can pass, to a place the editor would refuse.
    std::map<int, hgeVector> filed;
    TiXmlDocument document;
    if (document.LoadFile(PathResolver::Resolve(path).c_str())) {
        std::vector<const TiXmlElement*> open{document.RootElement()};
        while (!open.empty()) {
            const TiXmlElement* e = open.back();
            open.pop_back();
            if (!e) continue;
            for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) open.push_back(c);
            double x = 0.0, y = 0.0;
            int id = 0;
            if (std::string(e->Value()) == "human" && e->QueryDoubleAttribute("x", &x) == TIXML_SUCCESS &&
                e->QueryDoubleAttribute("y", &y) == TIXML_SUCCESS && e->QueryIntAttribute("Id", &id) == TIXML_SUCCESS)
                filed[id] = hgeVector(static_cast<float>(x), static_cast<float>(y));
        }
    }
    std::vector<std::pair<CHumanEntity*, hgeVector>> refused;
    // In the file's order: of two members on one spot, the first stays.
    std::vector<hgeVector> kept;
    for (CHumanEntity* h : world->humans) {
        if (h->inHut) continue;
        const auto f = filed.find(h->id);
        const hgeVector from = f != filed.end() ? f->second : h->cell;
        const bool onAnother = std::any_of(kept.begin(), kept.end(),
                                           [&](const hgeVector& k) { return MembersOverlap(k, h->cell); });
        if (onAnother || StandingRefusal(*world, from) != EPlaceRefusal::None ||
            StandingRefusal(*world, h->cell) != EPlaceRefusal::None)
            refused.emplace_back(h, from);
        else
            kept.push_back(h->cell);
    }
    HGE* hge = engine ? engine->hge : nullptr;
    for (const auto& [h, from] : refused) {
        const EPlaceRefusal refusal = StandingRefusal(*world, from);
        const char* reason = RefusalReason(refusal == EPlaceRefusal::None ? EPlaceRefusal::Taken : refusal);
        // Its own mark where the world put it does not take a cell from it.
        const int ci = static_cast<int>(h->cell.x), cj = static_cast<int>(h->cell.y);
        if (world->IsCellInGrid(ci, cj) && world->GetCellType(ci, cj) == HUMAN) world->cells.At(ci, cj).type = NONE;
        hgeVector to;
        if (NearestMemberCell(*world, from, h, to)) {
            h->MoveToCell(to);
            const hgeVector p = h->GetCellScreenPosition();
            h->SetPosition(p.x, p.y);
            h->UpdateOrder();
            if (hge)
                hge->System_Log("Editor: %s: member %d at cell (%g, %g) refused, the cell %s; moved to (%d, %d)",
                                path.c_str(), h->id, from.x, from.y, reason, static_cast<int>(to.x),
                                static_cast<int>(to.y));
            AddReadMessage(LookupText(engine, "M_EDITOR_READ_MEMBER_MOVED"), to, to.y);
        } else {
            if (hge)
                hge->System_Log("Editor: %s: member %d at cell (%g, %g) refused, the cell %s; left out, no free land",
                                path.c_str(), h->id, from.x, from.y, reason);
            world->RemoveHuman(h->id);
            AddReadMessage(LookupText(engine, "M_EDITOR_READ_MEMBER_LEFT_OUT"), from, from.y);
        }
    }
    return static_cast<int>(refused.size());
}

int CMapEditorScreen::SettleReadObjects(const std::string& path) {
    // In the file's order: of two that overlap, the first keeps its place.
    const std::vector<CObject*> read = world->objects;
    CellSet kept;
    HGE* hge = engine ? engine->hge : nullptr;
    int refusedCount = 0;
    for (CObject* object : read) {
        // A fern's entry is the fern's, placed by the rule for ferns.
        if (object->GetType() == FERN_HEALTH) continue;
        const EPlaceRefusal refusal = StandingObjectRefusal(*world, *object, kept);
        if (refusal == EPlaceRefusal::None) {
            kept.merge(ObjectCells(*world, *object));
            continue;
        }
        ++refusedCount;
        const hgeVector from = object->cell;
        const int id = object->descriptionId;
        const std::string type = GetGameData()->GetObjectTypeName(object->GetType());
        const std::size_t index = std::find(world->objects.begin(), world->objects.end(), object) - world->objects.begin();
        // Its state goes with it; what it stood on stays as the file has it.
        TiXmlElement state("object");
        object->Save(&state);
        RemoveReadObject(object);
        hgeVector to;
        if (NearestAcceptedAnchor(*world, id, from, to)) {
            CObject* moved = world->CreateObject(id, to, false);
            moved->Load(&state);
            // In its place in the list, so that a save keeps the file's order.
            world->objects.pop_back();
            world->objects.insert(world->objects.begin() + std::min(index, world->objects.size()), moved);
            kept.merge(ObjectCells(*world, *moved));
            if (hge)
                hge->System_Log("Editor: %s: object %s at cell (%d, %d) refused, the cell %s; moved to (%d, %d)",
                                path.c_str(), type.c_str(), static_cast<int>(from.x), static_cast<int>(from.y),
                                RefusalReason(refusal), static_cast<int>(to.x), static_cast<int>(to.y));
            int foot = static_cast<int>(to.y);
            for (const auto& cell : ObjectCells(*world, *moved)) foot = std::max(foot, cell.second);
            AddReadMessage(LookupText(engine, "M_EDITOR_READ_OBJECT_MOVED"), to, static_cast<float>(foot));
        } else {
            if (hge)
                hge->System_Log("Editor: %s: object %s at cell (%d, %d) refused, the cell %s; left out, no free land",
                                path.c_str(), type.c_str(), static_cast<int>(from.x), static_cast<int>(from.y),
                                RefusalReason(refusal));
            AddReadMessage(LookupText(engine, "M_EDITOR_READ_OBJECT_LEFT_OUT"), from, from.y);
        }
    }
    return refusedCount;
}

void CMapEditorScreen::RemoveReadObject(CObject* object) {
    // The cells it took, as read: removing it clears them.
    std::vector<std::pair<std::size_t, int>> kept;
    auto& cells = world->cells.cells;
    auto index = [&](const hgeVector& c) {
        return static_cast<std::size_t>(&world->cells.At(static_cast<int>(c.x), static_cast<int>(c.y)) - cells.data());
    };
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k].owner == object) kept.emplace_back(k, cells[k].type);
    const int ai = static_cast<int>(object->cell.x), aj = static_cast<int>(object->cell.y);
    // Ground its anchor stood on, when that is no cell of its own.
    std::size_t ground = cells.size();
    const std::size_t anchor = index(object->cell);
    if (cells[anchor].owner != object) {
        ground = anchor;
        kept.emplace_back(anchor, cells[anchor].type);
    }
    world->RemoveObjectAt(object->cell);
    // The objects it overlapped get their cells and anchors back; water
    // it was put on, or ground its anchor stood on, stays.
    for (CObject* other : world->objects) {
        if (other->cell == object->cell) world->objectGrid.At(ai, aj) = other;
        for (const hgeVector& cell : world->GetFootprintCells(other->descriptionId, other->cell)) {
            if (!world->IsCellInGrid(static_cast<int>(cell.x), static_cast<int>(cell.y))) continue;
            const std::size_t at = index(cell);
            for (const auto& [k, type] : kept)
                if (k == at) {
                    cells[k].owner = other;
                    cells[k].type = type;
                }
        }
    }
    for (const auto& [k, type] : kept)
        if (!cells[k].owner && (type == DEEP_WATER || k == ground)) cells[k].type = type;
}

void CMapEditorScreen::AddReadMessage(const char* text, const hgeVector& cell, float footRow) {
    // The island in the editor now differs from its file.
    unsavedEdits = true;
    // A place left out may lie off the grid: its message stands at the edge.
    const float lastRow = float(world->GetRows() - 1);
    const hgeVector at(std::clamp(cell.x, 0.0f, float(world->GetColumns() - 1)), std::clamp(cell.y, 0.0f, lastRow));
    readMessages.push_back({text ? text : "", at, std::clamp(footRow, at.y, lastRow)});
    if (!paused && (!readMessageShown || placeMessageLeft <= 0.0f)) ShowNextReadMessage();
}

hgeVector CMapEditorScreen::UnderPlace(const SReadMessage& message) const {
    const float size = CTerrainEntity::kCellSize;
    // A few pixels more for the shadow under a building or a member.
    constexpr float kUnderFoot = 8.0f;
    return hgeVector(world->GetAbsoluteX() + (message.cell.x + 0.5f) * size,
                     world->GetAbsoluteY() + (message.footRow + 1.0f) * size + kUnderFoot);
}

void CMapEditorScreen::ShowNextReadMessage() {
    if (readMessages.empty() || !placeMessage) return;
    const SReadMessage next = readMessages.front();
    readMessages.pop_front();
    const float size = CTerrainEntity::kCellSize;
    world->SetViewPosition(hgeVector(400.0f - (next.cell.x + 0.5f) * size, 300.0f - (next.cell.y + 0.5f) * size));
    placeMessage->text = next.text;
    placeMessage->hangsBelow = true;
    const hgeVector under = UnderPlace(next);
    MovePlaceMessage(under.x, under.y);
    placeMessage->SetAlpha(1.0f);
    placeMessage->Show();
    placeMessageLeft = MessageGameSeconds(next.text);
    readMessageShown = true;
    shownReadMessage = next;
}

void CMapEditorScreen::UpdatePlaceMessage(float dt) {
    if (!placeMessage) return;
    if (placeMessageLeft <= 0.0f) {
        ShowNextReadMessage();
        return;
    }
    placeMessageLeft -= dt;
    // A file's message stays at its place while the view scrolls.
    if (readMessageShown) {
        const hgeVector under = UnderPlace(shownReadMessage);
        MovePlaceMessage(under.x, under.y);
    }
    // The last half second fades it out.
    placeMessage->SetAlpha(std::clamp(placeMessageLeft / 0.5f, 0.0f, 1.0f));
    if (placeMessageLeft <= 0.0f) {
        placeMessage->Hide();
        readMessageShown = false;
    }
}

void CMapEditorScreen::PlaceAtMouse() {
    HGE* hge = engine->hge;
    const bool click = hge->Input_KeyDown(HGEK_LBUTTON);
    const hgeVector cell = world->GetMouseCell();
    if (click && objectPreview &&
        Allowed(ObjectRefusal(*world, objectPreview->descriptionId, cell), cell, "object")) {
        if (world->CreateObject(objectPreview->descriptionId, cell, true)) unsavedEdits = true;
    }
    if (click && humanKind && Allowed(MemberRefusal(*world, cell), cell, "member")) {
        SAppearance look;
        look.sex = humanKind->isMan;
        world->RandomizeAppearance(look);
        const std::string name = world->RandomFreeName(humanKind->isMan);
        if (world->AddHuman(cell, world->NextHumanId(), humanKind->age, false, look, name, -1)) unsavedEdits = true;
    }
    if (click && dinoPreview && Allowed(AreaRefusal(*world, cell), cell, "dinosaur")) {
        if (world->AddDinosaur(cell, dinoPreview->kind)) unsavedEdits = true;
    }
    if (click && stonePreview && Allowed(CellRefusal(*world, cell), cell, "precious stone")) {
        if (CPuzzlePartEntity* stone =
                world->AddPreciousStone(stonePreview->GetTexture(), cell, false, false, stonePreview->totem)) {
            stone->Place(cell);
            unsavedEdits = true;
        }
    }
    if (click && fernPreview && Allowed(CellRefusal(*world, cell), cell, "fern")) {
        CGrassEntity* fern = world->AddGrass();
        fern->SetCell(cell);
        fern->Show();
        unsavedEdits = true;
    }
    if (click && toolsPreview && Allowed(CellRefusal(*world, cell), cell, "tool")) {
        CToolsEntity* tool = world->FindOrAddTool(toolsPreview->GetToolType());
        tool->AddCandidateCell(cell);
        tool->ShowAt(cell);
        unsavedEdits = true;
    }
    if (click && skinsPreview && Allowed(CellRefusal(*world, cell), cell, "skin")) {
        if (CSkinesEntity* skin = world->AddSkins()) {
            skin->SetCell(cell);
            unsavedEdits = true;
        }
    }
    if (click && gopherPreview && Allowed(CellRefusal(*world, cell), cell, "gopher")) {
        world->AddGopher(cell);
        unsavedEdits = true;
    }
    if (gopherPreview && hge->Input_KeyDown(HGEK_MBUTTON) &&
        Allowed(GroundRefusal(*world, cell), cell, "gopher position")) {
        AddGopherPosition(cell);
        unsavedEdits = true;
    }
    if (click && pterodactylPreview && Allowed(FlightRefusal(*world, cell), cell, "pterodactyl")) {
        CPterodactylEntity* pterodactyl = world->AddPterodactyl();
        pterodactyl->SetAbsolutePosition(engine->mouseX, engine->mouseY);
        pterodactyl->SetCell(cell);
        pterodactyl->StartNextPass();
        unsavedEdits = true;
    }
}

void CMapEditorScreen::PaintMask() {
    HGE* hge = engine->hge;
    if (!maskBrush || !hge->Input_KeyDown(HGEK_LBUTTON)) return;
    const hgeVector centre = world->GetMouseCell();
    std::vector<hgeVector> brush = {centre};
    if (hge->Input_GetKeyState(HGEK_SHIFT)) {
        static const int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const auto& d : kAround) brush.emplace_back(centre.x + d[0], centre.y + d[1]);
    }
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
    for (CHumanEntity* human : world->humans)
        for (const hgeVector& cell : brush)
            if (human->cell.x == cell.x && human->cell.y == cell.y) {
                under.push_back(human->id);
                break;
            }
    for (int id : under) world->RemoveHuman(id);
    unsavedEdits = true;
}

void CMapEditorScreen::UpdateEdgeScroll(float dt) {
    // The skins preview is the one mode that keeps the view still.
    if (!HoldsMode() || skinsPreview) return;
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
    std::vector<std::pair<int, hgeVector>> noted;
    for (CObject* object : world->objects) noted.emplace_back(object->descriptionId, object->GetCell());
    for (const auto& n : noted) world->RemoveObjectAt(n.second);
    for (const auto& n : noted) world->CreateObject(n.first, n.second, true);
    if (!noted.empty()) unsavedEdits = true;
}

}  // namespace OrbinFramework
