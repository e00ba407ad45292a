/*
 * Runs the island: the cell grid, the objects and creatures on it, the scrolled view, and the
 * queue of tutorial hints. An object is recorded in three places: the object list, the anchor
 * grid, which names one object per cell, and the owner of each cell it covers. CreateObject fills
 * these and RemoveObject clears them, so they must change together. Update turns mouse presses
 * into drags or clicks and then drives scrolling, tasks, sounds and hints. The entity's own
 * position is the scroll offset: a screen point is the world point plus that position.
 */
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CTask.h"
#include "hud/tasks/CTaskManager.h"
#include "objects/CGrassEntity.h"
#include "objects/GopherPositions.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "world/CChooseRegionEntity.h"
#include "world/CMouseBuildObject.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/ObjectClassTable.h"
#include "world/CSystemWaterEntity.h"
#include "world/CTerrainScreen.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

struct STileName {
    const char* name;
    float x;
    float y;
};

// Three columns by two rows at a spacing of 1024 pixels, placed at scale 1; Render multiplies the
// positions by the current scale.
const STileName kTiles[] = {
    {"BG_Island__1", 0.0f, 0.0f},       {"BG_Island__2", 1024.0f, 0.0f},    {"BG_Island__3", 2048.0f, 0.0f},
    {"BG_Island__4", 0.0f, 1024.0f},    {"BG_Island__5", 1024.0f, 1024.0f}, {"BG_Island__6", 2048.0f, 1024.0f},
};

// The tutorial's hints in the order a new game queues them.
const int kAllFastHints[] = {52, 7,  6,  14, 15, 16, 17, 13, 8,  9,  0,  2,  11, 12, 3,  4,  5,
                             18, 19, 20, 21, 1,  22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 35,
                             36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 56, 57, 25};
static_assert(sizeof(kAllFastHints) / sizeof(kAllFastHints[0]) == 49, "the tutorial queues 49 hints");

// A press and release closer than this (pixels) is a click, not a drag.
constexpr float kClickDistance = 10.0f;

// Hints that point at a place on the island: the view may be dragged there.
bool PointsAtIsland(int id) {
    // IsDragScrollAllowed asks this about the front panel only, so an id missing here blocks
    // dragging while its hint is open.
    switch (id) {
        case 31: case 32: case 33: case 39: case 58: case 59: return true;
        default: return false;
    }
}

// Build permissions the debug key grants, in the order it grants them.
const int kDebugPermissions[] = {HUT_1,          HUT_DEPOT_EAT,   HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_WOOD,
                                 HUT_DEPOT_WOOD_BASIS_1, CAMP_BASIS_1, WELL_BASIS_1, WATER_TOWER_BASIS_1,
                                 BRIDGE_BASIS_1, STABLE_BASIS_1, TOTEM_1_BASIS_1, TOTEM_2_BASIS_1,
                                 TOTEM_3_BASIS_1, GARTEN_BASIS_1, KINDER_GARTEN_BASIS_1, OVEN_BASIS_1,
                                 MILL_BASIS_1,   SWING,           SHIPYARD_BASIS_1};

const int kDebugMiniGames[] = {MAGIC_PLACE_REPLACE, MAGIC_PLACE_SPROUT, MAGIC_PLACE_PUZZLE, MAGIC_PLACE_ANIMALS,
                               MAGIC_PLACE_COMPARE, MAGIC_PLACE_GOMOKU, MAGIC_PLACE_TAILS,  MAGIC_PLACE_BRICK};

struct SStageRow {
    int first;
    int second;
    int finished;
};

// One row per building: first site, second site, finished type. GetNextBuildStage walks a row from
// left to right, and a type that has no row never grows.
const SStageRow kStages[] = {
    {HUT_1_BASIS_1, HUT_1_BASIS_2, HUT_1},
    {HUT_2_BASIS_1, HUT_2_BASIS_2, HUT_2},
    {HUT_3_BASIS_1, HUT_3_BASIS_2, HUT_3},
    {HUT_SHAMAN_BASIS_1, HUT_SHAMAN_BASIS_2, HUT_SHAMAN},
    {HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2, HUT_DEPOT_EAT},
    {HUT_DEPOT_WOOD_BASIS_1, HUT_DEPOT_WOOD_BASIS_2, HUT_DEPOT_WOOD},
    {WELL_BASIS_1, WELL_BASIS_2, WELL},
    {KINDER_GARTEN_BASIS_1, KINDER_GARTEN_BASIS_2, KINDER_GARTEN},
    {STABLE_BASIS_1, STABLE_BASIS_2, STABLE},
    {GARTEN_BASIS_1, GARTEN_BASIS_2, GARTEN},
    {MILL_BASIS_1, MILL_BASIS_2, MILL},
    {OVEN_BASIS_1, OVEN_BASIS_2, OVEN},
    {SWING_BASIS_1, SWING_BASIS_2, SWING},
    {BRIDGE_BASIS_1, BRIDGE_BASIS_2, BRIDGE},
    {TOTEM_1_BASIS_1, TOTEM_1_BASIS_2, TOTEM_1},
    {TOTEM_2_BASIS_1, TOTEM_2_BASIS_2, TOTEM_2},
    {TOTEM_3_BASIS_1, TOTEM_3_BASIS_2, TOTEM_3},
    {CAMP_BASIS_1, CAMP_BASIS_2, CAMP},
    {SHIPYARD_BASIS_1, SHIPYARD_BASIS_2, SHIPYARD},
    {WATER_TOWER_BASIS_1, WATER_TOWER_BASIS_2, WATER_TOWER},
};

// An object's cell is the anchor it was made on.
bool IsAnchoredAt(const CObject& object, int i, int j) {
    // Both coordinates are truncated, as CreateObject truncates the anchor when it writes the
    // grid, so the two agree on the cell.
    return static_cast<int>(object.GetCell().x) == i && static_cast<int>(object.GetCell().y) == j;
}

// The kindergarten and the stable are anchored at this footprint entry,
// not at their first 'X'.
bool IsWideYard(int type) { return type >= KINDER_GARTEN && type <= STABLE_BASIS_2; }

// Pairs hgeCreate, which hands out the shared HGE interface and counts a reference, with the
// Release that gives it back. Copying is barred because a copy would release the same reference
// twice.
class ScopedHge {
public:
    ScopedHge() : hge(hgeCreate(HGE_VERSION)) {}
    ~ScopedHge() { hge->Release(); }
    ScopedHge(const ScopedHge&) = delete;
    ScopedHge& operator=(const ScopedHge&) = delete;
    HGE* operator->() const { return hge; }

private:
    HGE* hge;
};

}  // namespace

// The player is fetched once here, so this pointer keeps naming the profile that was current when
// the world was made. The tiles are owned by this object and deleted in the destructor, while the
// net and the water watcher are attached as children and handed to the entity manager.
CTerrainEntity::CTerrainEntity() {
    player = GetGameData()->GetCurrentPlayer();
    for (const STileName& t : kTiles) {
        STerrainTile* tile = new STerrainTile;
        tile->sprite = LookupSprite(engine, t.name);
        tile->x = t.x;
        tile->y = t.y;
        tiles.push_back(tile);
    }
    net = new CNet(this);
    net->AttachTo(this);
    AddToManager(net);
    auto* water = new CSystemWaterEntity(this);
    water->AttachTo(this);
    AddToManager(water);
}

CTerrainEntity::~CTerrainEntity() {
    // Drags may outlive us in the manager for a moment, the live one and
    // those a release killed this frame: none may look back.
    // So may build cursors, the current one and those already killed.
    for (CEntity* child : children) {
        // Cleared on every such child, not just on regionDrag, because that pointer names only the
        // latest drag.
        if (auto* drag = dynamic_cast<CChooseRegionEntity*>(child)) drag->world = nullptr;
        if (auto* cursor = dynamic_cast<CMouseBuildObject*>(child)) cursor->world = nullptr;
    }
    KillRegionDrag();
    // Windows dying later in the same purge reach the world through the screen.
    if (auto* screen = dynamic_cast<CTerrainScreen*>(parent))
        if (screen->world == this) screen->world = nullptr;
    for (STerrainTile* tile : tiles) delete tile;
    tiles.clear();
    StopAllObjectSounds();
}

// Clears the pointer along with the kill, so calling it with no drag running does nothing and a
// dead drag is not asked for its distance.
void CTerrainEntity::KillRegionDrag() {
    if (!regionDrag) return;
    regionDrag->Kill();
    regionDrag = nullptr;
}

// Without an engine or a manager the entity is not registered, which lets the world be built
// without either.
void CTerrainEntity::AddToManager(CEntity* e) {
    if (engine && engine->entityManager) engine->entityManager->Add(e);
}

// ---- Frame ----------------------------------------------------------------

void CTerrainEntity::Update(float dt) {
    ScopedHge hge;
    // 1: a left press on the island starts a drag, which scrolls the view
    // while the button is held. The press that places or drops a build
    // cursor is the cursor's: its release gives no order.
    if (hge->Input_KeyDown(HGEK_LBUTTON) && engine && engine->mouseY < CTerrainEntity::kHudTop && !buildCursor) {
        // A drag left over from a press whose release was never seen is ended first, so there is
        // at most one live drag.
        KillRegionDrag();
        regionDrag = new CChooseRegionEntity(this);
        regionDrag->AttachTo(this);
        AddToManager(regionDrag);
    }
    // 2: its release is a click when the mouse stayed within a few pixels.
    bool click = false;
    if (hge->Input_KeyUp(HGEK_LBUTTON) && regionDrag) {
        // The distance must be read before the drag is killed, because KillRegionDrag clears the
        // pointer. A distance of 9.9 pixels still counts as a click and 10 does not.
        click = regionDrag->GetDragDistance() < kClickDistance;
        KillRegionDrag();
    }
    // 3, 4: a click selects the member under the mouse, or else gives orders.
    if (click) HandleLeftClick(dt);
    // 5: end of a smooth scroll.
    if (scrollEffector && scrollEffector->IsPaused()) {
        // The effector pauses when its keys have run out. Dropping the pointer also lets the next
        // unforced ScrollViewTo start, since that refuses while one is set.
        scrollEffector->Kill();
        scrollEffector = nullptr;
    }
    // 6: the task's goal test, held back while its window is open.
    if (GetGameData()->playScreen && GetTaskManager()->currentTask && CNewTaskScreen::OpenCount == 0)
        GetTaskManager()->currentTask->Update(dt);
    // 7: the object sounds.
    UpdateObjectSounds(dt);
    // 8: debug keys; the setting is read every frame.
    if (hge->Ini_GetInt("DEBUG", "DebugInfo", 0) != 0) RunDebugKeys(dt);
    // 9: the fast-hint driver.
    UpdateFastHints(dt);
    // 10: the right-click selection.
    HandleRightClick(dt);
}

void CTerrainEntity::Render() {
    const hgeRect screen(0.0f, 0.0f, 800.0f, 600.0f);
    const SAbsTransform t = GetAbsoluteTransform();
    // The offset is cut to whole pixels before the tiles are added, so every tile shares the same
    // rounding.
    const float ax = static_cast<float>(static_cast<int>(t.x));
    const float ay = static_cast<float>(static_cast<int>(t.y));
    const float scale = std::max(hscale, vscale);
    // The alpha goes into the top byte over white, so the tiles fade without being tinted: an
    // alpha of 0.5 gives 127, which makes 0x7FFFFFFF.
    const DWORD colour = (DWORD(static_cast<int>(t.alpha * 255.0f) & 0xFF) << 24) | 0x00FFFFFFu;
    ScopedHge hge;
    for (STerrainTile* tile : tiles) {
        if (!tile->sprite) continue;
        const float px = tile->x * scale + ax;
        const float py = tile->y * scale + ay;
        hgeRect box;
        // The box is taken at the sprite's own size at this position, and a tile whose box misses
        // the 800 by 600 screen is not drawn.
        tile->sprite->GetBoundingBox(px, py, &box);
        if (!box.Intersect(&screen)) continue;
        // Nearest sampling keeps the seams between tiles invisible.
        hge->System_SetState(HGE_TEXTUREFILTER, false);
        tile->sprite->SetColor(colour);
        tile->sprite->RenderEx(float(int(px)), float(int(py)), 0.0f, scale, 0.0f);
        // The filter is turned back on after each tile, so that whatever is drawn next gets smooth
        // sampling again.
        hge->System_SetState(HGE_TEXTUREFILTER, true);
    }
}

void CTerrainEntity::Pause() {
    paused = true;
    // With the drag gone, a button released after the pause is not taken for a click, because
    // Update needs a live drag for that.
    KillRegionDrag();
    for (CHumanEntity* human : humans) human->Pause();
    for (CWaveEntity* wave : waves) wave->Pause();
    // The stones themselves, never their timers: a resumed timer restarts.
    for (CPuzzlePartEntity* stone : preciousStones) stone->CEntity::Pause();
    for (CSkinesEntity* skin : skins) skin->Pause();
    for (CGrassEntity* fern : grass) fern->Pause();
    StopAllObjectSounds();
}

// Mirrors Pause for the same five groups, again calling the base version for the stones. The drag
// that Pause killed is not brought back; scrolling by hand needs a new press.
void CTerrainEntity::Resume() {
    paused = false;
    for (CHumanEntity* human : humans) human->Resume();
    for (CWaveEntity* wave : waves) wave->Resume();
    for (CPuzzlePartEntity* stone : preciousStones) stone->CEntity::Resume();
    for (CSkinesEntity* skin : skins) skin->Resume();
    for (CGrassEntity* fern : grass) fern->Resume();
}

void CTerrainEntity::RunDebugKeys(float dt) {
    ScopedHge hge;
    // Null when there is no player, so each key that changes the stock tests it first.
    SCargo* stock = player ? &player->Cargo : nullptr;
    if (hge->Input_KeyDown(HGEK_F1) && stock) stock->AddWood(50);
    if (hge->Input_KeyDown(HGEK_F2) && stock) stock->AddStones(50);
    if (hge->Input_KeyDown(HGEK_F3) && stock) {
        stock->AddBananas(10);
        stock->AddCoco(10);
        stock->AddFish(10);
        stock->AddBake(10);
        stock->AddGrass(10);
        stock->AddEggs(10);
    }
    if (hge->Input_KeyDown(HGEK_NUMLOCK))
        if (CTask* task = GetTaskManager()->currentTask) task->Complete();
    if (hge->Input_KeyDown(HGEK_F4) && stock) stock->AddSkins(50);
    // Takes a plain function pointer, so the lambdas passed to it must capture nothing. It runs
    // the change on each selected human and does nothing when none is selected.
    auto forSelected = [this](void (*change)(CHumanEntity&)) {
        for (CHumanEntity* human : humans)
            if (human->selected) change(*human);
    };
    if (hge->Input_KeyDown(HGEK_F5))
        forSelected([](CHumanEntity& h) {
            h.SetHunger(h.hunger - 1.0f);
            h.SetTiredness(h.tiredness - 1.0f);
            h.SetVivacity(h.vivacity - 1.0f);
            h.SetThirst(h.thirst - 1.0f);
        });
    if (hge->Input_KeyDown(HGEK_F6)) forSelected([](CHumanEntity& h) { h.SetAge(h.GetAge() + 5.0f); });
    if (hge->Input_KeyDown(HGEK_F7)) forSelected([](CHumanEntity& h) { h.SetHunger(h.hunger - 1.0f); });
    if (hge->Input_KeyDown(HGEK_F8)) forSelected([](CHumanEntity& h) { h.SetTiredness(h.tiredness - 1.0f); });
    if (hge->Input_KeyDown(HGEK_F9)) forSelected([](CHumanEntity& h) { h.SetVivacity(h.vivacity - 1.0f); });
    if (hge->Input_KeyDown(HGEK_F10)) forSelected([](CHumanEntity& h) { h.SetThirst(h.thirst - 1.0f); });
    if (hge->Input_KeyDown(HGEK_F11) && player) {
        for (int tool = 0; tool <= 6; ++tool) player->SetTool(tool, true);
        for (int type : kDebugPermissions) player->SetBuildPermission(type, true);
        for (int game : kDebugMiniGames)
            if (SLevelProgress* progress = player->GetLevelProgress(game)) progress->open = true;
    }
}

// ---- Life cycle -------------------------------------------------------------

void CTerrainEntity::Reset() {
    // The list, not the grid: objects may share an anchor cell (the editor
    // stacks them, a save holds up to eight a cell) while the grid names one.
    for (CObject* object : objects) object->Kill();
    for (uint32_t i = 0; i < objectGrid.width; ++i) {
        for (uint32_t j = 0; j < objectGrid.height; ++j) {
            // Both grids can be walked with one pair of indices because SetSize gives them the
            // same columns and rows. The owner is cleared with the type, so no cell keeps pointing
            // at an object killed above.
            objectGrid.At(i, j) = nullptr;
            STerrainCell& cell = cells.At(i, j);
            cell.type = NONE;
            cell.owner = nullptr;
        }
    }
    for (CHumanEntity* human : humans) human->Kill();
    humans.clear();
    KillWildlife();
    for (CWaveEntity* wave : waves) wave->Kill();
    waves.clear();
    for (CPuzzlePartEntity* stone : preciousStones) stone->Kill();
    preciousStones.clear();
    for (CGrassEntity* fern : grass)
        if (fern) fern->Kill();
    grass.clear();
    for (CToolsEntity* tool : tools)
        if (tool) tool->Kill();
    tools.clear();
    skins.clear();
    KillGophers();
    pterodactyls.clear();
    storageCapacity.Clear();
    // Set after Clear, so an island without any storage building still has room for 5 grass.
    storageCapacity.Grass = 5;
    kinderGarten = nullptr;
    stable = nullptr;
    // The list can be emptied only after the loop at the top has killed its objects, since that
    // loop finds them through it.
    objects.clear();
    fishingSpots.clear();
    pendingHints.clear();
    // From here to the end the state tied to the old island goes too: the building flag, the
    // shared gopher positions and the running sounds, none of which the grid loop touches.
    hutBuilt = false;
    GopherPositions().clear();
    StopAllObjectSounds();
}

void CTerrainEntity::SetSize(int pixelWidth, int pixelHeight) {
    // Integer division drops a partial cell at the right or bottom edge, and a negative size
    // becomes an empty grid.
    const int columns = std::max(0, pixelWidth / static_cast<int>(kCellSize));
    const int rows = std::max(0, pixelHeight / static_cast<int>(kCellSize));
    objectGrid.Resize(columns, rows);
    cells.Resize(columns, rows);
    std::fill(objectGrid.cells.begin(), objectGrid.cells.end(), nullptr);
    for (STerrainCell& cell : cells.cells) cell.type = NONE;
    // Last, because the net must be rebuilt for the new size and the cell types just written.
    if (net) net->Rebuild();
}

// ---- View -------------------------------------------------------------------

void CTerrainEntity::ClampViewPosition(hgeVector& p) {
    // The position is the island's offset on the screen, so it is zero or negative: above zero
    // would show a gap at the left or top, and below the minimum one at the far side.
    if (p.x > 0.0f) p.x = 0.0f;
    if (p.y > 0.0f) p.y = 0.0f;
    if (p.x < kMinViewX) p.x = kMinViewX;
    if (p.y < kMinViewY) p.y = kMinViewY;
}

// Only the player scrolls by steps: the drag, the keys and the edge arrows.
void CTerrainEntity::ScrollBy(const hgeVector& delta) {
    SetViewPosition(hgeVector(x, y) + delta);
}

void CTerrainEntity::SetViewPosition(const hgeVector& p) {
    // Every jump and step of the view passes through this clamp. ScrollViewTo clamps its target
    // itself, because the effector moves the position directly.
    hgeVector clamped = p;
    ClampViewPosition(clamped);
    SetPosition(clamped.x, clamped.y);
}

void CTerrainEntity::CenterViewOn(const hgeVector& worldPoint) {
    const float width = engine ? engine->screenWidth : 800.0f;
    const float height = engine ? engine->screenHeight : 600.0f;
    // With an 800 by 600 screen, centring on (1000, 700) gives 400 - 1000 = -600 and 300 - 700 =
    // -400. Near an edge the clamp wins and the point ends up off centre.
    SetViewPosition(hgeVector(width / 2 - worldPoint.x, height / 2 - worldPoint.y));
}

// An unforced call gives way to a scroll already running and returns false, while a forced one
// replaces it.
bool CTerrainEntity::ScrollViewTo(const hgeVector& worldPoint, bool forced) {
    if (scrollEffector && !forced) return false;
    const float width = engine ? engine->screenWidth : 800.0f;
    const float height = engine ? engine->screenHeight : 600.0f;
    hgeVector target(width / 2 - worldPoint.x, height / 2 - worldPoint.y);
    // Clamped before the distance is measured, so the duration fits the path really travelled.
    // Otherwise a target beyond the edge would make the scroll crawl.
    ClampViewPosition(target);
    const float distance = (target - hgeVector(x, y)).Length();
    // The time grows with the distance, which keeps the speed constant: going from (0, 0) to
    // (-300, -400) covers 500 pixels and lasts 500 / kScrollSpeed.
    const float duration = distance / kScrollSpeed;
    // A held drag would fight the effector over the position, so it ends here, as does an earlier
    // scroll.
    KillRegionDrag();
    CancelScroll();
    scrollEffector = new CAnimationEffector;
    scrollEffector->playMode = 0;
    scrollEffector->AttachTo(this);
    if (forced) scrollEffector->name = "forcibly";
    // Two keys per axis: the present position at time zero and the clamped target at the end. Both
    // axes share the duration, so the view moves in a straight line.
    scrollEffector->AddKey(CAnimationEffector::TRACK_X, 0.0f, x);
    scrollEffector->AddKey(CAnimationEffector::TRACK_Y, 0.0f, y);
    scrollEffector->AddKey(CAnimationEffector::TRACK_X, duration, target.x);
    scrollEffector->AddKey(CAnimationEffector::TRACK_Y, duration, target.y);
    scrollEffector->Start();
    AddToManager(scrollEffector);
    return true;
}

// Stops the view where it is; the rest of the path is dropped.
void CTerrainEntity::CancelScroll() {
    if (!scrollEffector) return;
    scrollEffector->Kill();
    scrollEffector = nullptr;
}

hgeVector CTerrainEntity::GetMouseCell() const {
    int i, j;
    GetMouseCellInt(i, j);
    return hgeVector(float(i), float(j));
}

void CTerrainEntity::QueryMouseCell(hgeVector& out) const { out = GetMouseCell(); }

void CTerrainEntity::GetMouseCellInt(int& i, int& j) const {
    const float mouseX = engine ? engine->mouseX : 0.0f;
    const float mouseY = engine ? engine->mouseY : 0.0f;
    // Subtracting the scroll offset turns the screen point into a world point: mouse 410 with the
    // view at -600 is 1010, which is then divided by the cell size. The result is not checked
    // against the grid, so callers must do so before using it as an index.
    i = static_cast<int>((mouseX - x) / kCellSize);
    j = static_cast<int>((mouseY - y) / kCellSize);
}

// ---- Objects ----------------------------------------------------------------

CObject* CTerrainEntity::CreateObject(int descriptionId, const hgeVector& anchor, bool startConstruction) {
    SObjectDescription* description = GetGameData()->GetObjectDescriptionById(descriptionId);
    const int ai = static_cast<int>(anchor.x);
    const int aj = static_cast<int>(anchor.y);
    // Checked before anything is made, so a null result leaves the world unchanged. Only the
    // anchor has to lie in the grid; other footprint cells may fall outside.
    if (!description || !IsCellInGrid(ai, aj)) return nullptr;
    float fx, fy;
    description->FindFirstFootprintCell(fx, fy);
    const hgeVector position = anchor * kCellSize;
    // Rows decide the order and columns only break ties: anchor (12, 30) gives 3.0 + 0.00012 =
    // 3.00012. One row is worth 0.1, so the column part cannot outweigh it on a grid under 10000
    // columns wide.
    const float objectOrder = anchor.y / 10.0f + anchor.x * 0.00001f;
    CObject* object = MakeObjectOfClass(*this, description, objectOrder, position);
    // Objects made outside a game (bake, editor, tests) still stand on this world.
    if (!object->world) object->world = this;
    object->AttachTo(this);
    object->SetOrder(objectOrder);
    AddToManager(object);
    // Overwrites an object already anchored on this cell; that one stays in the list, and
    // RemoveObject can give it the cell back.
    objectGrid.At(ai, aj) = object;
    objects.push_back(object);
    object->SetCell(anchor);
    if (IsWideYard(description->type)) {
        // Replaces the offset found above, so that the anchor falls on entry 21, character 0 of
        // the footprint.
        fx = 21.0f;
        fy = 0.0f;
    }
    for (unsigned a = 0; a < description->fieldRows && a < description->field.size(); ++a) {
        const std::string& entry = description->field[a];
        for (unsigned b = 0; b < entry.size(); ++b) {
            // Entries run along x and characters along y. With anchor (10, 20) and offset (1, 2),
            // entry 0, character 3 lands on (10 - 1 + 0, 20 - 2 + 3) = (9, 21).
            const int ci = static_cast<int>(anchor.x - fx + float(a));
            const int cj = static_cast<int>(anchor.y - fy + float(b));
            // A footprint hanging over the edge is cut off instead of failing the whole object.
            if (!IsCellInGrid(ci, cj)) continue;
            const char c = entry[b];
            STerrainCell& cell = cells.At(ci, cj);
            if (c == 'G') {
                cell.type = TAKE_GATHER;
                // Gather cells are also listed on the object, so they can be found without
                // searching the grid.
                object->gatherCells.push_back(hgeVector(float(ci), float(cj)));
            } else if (c == 'T') {
                cell.type = IMPASSABILITY;
            } else if (c == 'X') {
                cell.type = description->type;
            } else {
                // Any other character leaves both the type and the owner of the cell as they were;
                // the owner line below is only for cells the object takes.
                continue;
            }
            cell.owner = object;
        }
    }
    if (startConstruction) {
        // A finished building has no next stage, so the flag has no effect on it.
        const int next = GetNextBuildStage(description->type);
        if (next != NONE) object->BeginConstruction(next);
    }
    // A site placed over a stone, or a building grown to its next stage.
    MoveCoveredStonesOut(object);
    return object;
}

bool CTerrainEntity::RemoveObjectAt(const hgeVector& at) {
    const int i = static_cast<int>(at.x);
    const int j = static_cast<int>(at.y);
    if (!IsCellInGrid(i, j)) return false;
    // Every object anchored there, however many share the cell: the grid
    // names only the last one made.
    std::vector<CObject*> anchored;
    for (CObject* object : objects)
        if (IsAnchoredAt(*object, i, j)) anchored.push_back(object);
    // Works from the copied list, because RemoveObject erases from objects and would upset a loop
    // running over it.
    for (CObject* object : anchored) RemoveObject(object);
    return !anchored.empty();
}

bool CTerrainEntity::RemoveObject(CObject* object) {
    // The grid names only listed objects, each at its own anchor cell.
    if (!object || std::find(objects.begin(), objects.end(), object) == objects.end()) return false;
    const int i = static_cast<int>(object->GetCell().x);
    const int j = static_cast<int>(object->GetCell().y);
    const bool named = IsCellInGrid(i, j) && objectGrid.At(i, j) == object;
    // Done while the object is still intact, so the capacity total no longer counts what it held.
    if (SCargo* contents = object->GetResources()) storageCapacity.Subtract(*contents);
    // No panel may show an object that is about to die.
    CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    if (screen && screen->world == this && screen->GetPanelObject() == object) screen->CloseObjectPanel();
    // The whole grid is scanned by owner instead of laying the footprint out again, so cells since
    // taken over by another object keep their type and owner.
    for (STerrainCell& cell : cells.cells) {
        if (cell.owner != object) continue;
        cell.type = NONE;
        cell.owner = nullptr;
    }
    objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
    if (IsCellInGrid(i, j)) {
        cells.At(i, j).type = NONE;
        // Another object anchored there, if any, is the cell's again.
        if (named) {
            // The loop runs to the end, so the last match wins. Objects are appended as they are
            // made, which gives the cell to the newest one left, or null when there is none.
            CObject* next = nullptr;
            for (CObject* other : objects)
                if (IsAnchoredAt(*other, i, j)) next = other;
            objectGrid.At(i, j) = next;
        }
    }
    if (static_cast<void*>(object) == static_cast<void*>(kinderGarten)) kinderGarten = nullptr;
    if (static_cast<void*>(object) == static_cast<void*>(stable)) stable = nullptr;
    // The manager deletes it soon: no sound group may read it after that.
    RemoveObjectFromSoundGroups(object);
    object->Kill();
    return true;
}

// HUT_1_BASIS_1 gives HUT_1_BASIS_2, that gives HUT_1, and HUT_1 itself gives NONE, which callers
// must treat as no further stage.
int CTerrainEntity::GetNextBuildStage(int type) {
    for (const SStageRow& row : kStages) {
        if (type == row.first) return row.second;
        if (type == row.second) return row.finished;
    }
    return NONE;
}

bool CTerrainEntity::CanPlaceObject(int descriptionId, const hgeVector& anchor) {
    SObjectDescription* description = GetGameData()->GetObjectDescriptionById(descriptionId);
    if (!description) return false;
    float fx, fy;
    description->FindFirstFootprintCell(fx, fy);
    // The smaller of the declared row count and the rows really present, so a short description is
    // not read past its end.
    const int rows = static_cast<int>(std::min<size_t>(description->fieldRows, description->field.size()));
    int rowLength = 0;
    for (int a = 0; a < rows; ++a) {
        const std::string& entry = description->field[a];
        rowLength = std::max(rowLength, static_cast<int>(entry.size()));
        for (int b = 0; b < static_cast<int>(entry.size()); ++b) {
            const int ci = static_cast<int>(anchor.x - fx + float(a));
            const int cj = static_cast<int>(anchor.y - fy + float(b));
            if (!IsCellInGrid(ci, cj)) return false;
            // A '0' entry only has to lie in the grid at this point, while any other character
            // needs a cell clear of tools, stones, skins and grass as well.
            if (entry[b] != '0' && !IsCellFree(ci, cj)) return false;
        }
    }
    // Open ground all around: a PASSABILITY border refuses the building too.
    for (int a = -1; a <= rows; ++a) {
        // Covers the whole bounding box plus a ring one cell wide, '0' entries included. For 3
        // entries with a longest length of 4 that is 5 by 6, or 30 cells, and one cell off the
        // grid is enough to refuse.
        for (int b = -1; b <= rowLength; ++b) {
            const int ci = static_cast<int>(anchor.x - fx + float(a));
            const int cj = static_cast<int>(anchor.y - fy + float(b));
            if (!IsCellInGrid(ci, cj) || cells.At(ci, cj).type != NONE) return false;
        }
    }
    return true;
}

// Lists the cells that CreateObject would take for this anchor. They are not tested against the
// grid, so some may lie outside it, and an unknown description gives an empty list.
std::vector<hgeVector> CTerrainEntity::GetFootprintCells(int descriptionId, const hgeVector& anchor) const {
    std::vector<hgeVector> footprint;
    SObjectDescription* description = GetGameData()->GetObjectDescriptionById(descriptionId);
    if (!description) return footprint;
    float fx, fy;
    description->FindFirstFootprintCell(fx, fy);
    // As CreateObject lays it out.
    if (IsWideYard(description->type)) {
        fx = 21.0f;
        fy = 0.0f;
    }
    for (unsigned a = 0; a < description->fieldRows && a < description->field.size(); ++a) {
        const std::string& entry = description->field[a];
        for (unsigned b = 0; b < entry.size(); ++b)
            if (entry[b] == 'G' || entry[b] == 'T' || entry[b] == 'X')
                footprint.emplace_back(anchor.x - fx + float(a), anchor.y - fy + float(b));
    }
    return footprint;
}

bool CTerrainEntity::CanDestroyObjectAt(const hgeVector& at) {
    CObject* object = GetObjectAt(static_cast<int>(at.x), static_cast<int>(at.y));
    if (!object) return false;
    const int type = object->GetType();
    // The range tests rely on each building's finished type and its two site types being
    // neighbours in the type numbering.
    if ((type >= HUT_1 && type <= HUT_3_BASIS_2) || (type >= SWING && type <= SWING_BASIS_2)) return true;
    // The last food store must stay, and sites count towards the total: one finished store and one
    // site make 2, so either may go. The wood store below follows the same rule.
    if (type >= HUT_DEPOT_EAT && type <= HUT_DEPOT_EAT_BASIS_2)
        return CountObjectsOfType(HUT_DEPOT_EAT) + CountObjectsOfType(HUT_DEPOT_EAT_BASIS_1) +
                   CountObjectsOfType(HUT_DEPOT_EAT_BASIS_2) > 1;
    if (type >= HUT_DEPOT_WOOD && type <= HUT_DEPOT_WOOD_BASIS_2)
        return CountObjectsOfType(HUT_DEPOT_WOOD) + CountObjectsOfType(HUT_DEPOT_WOOD_BASIS_1) +
                   CountObjectsOfType(HUT_DEPOT_WOOD_BASIS_2) > 1;
    return false;
}

CObject* CTerrainEntity::GetObjectAt(int i, int j) const {
    return IsCellInGrid(i, j) ? objectGrid.At(i, j) : nullptr;
}

// The guard for raw grid access: cells.At and objectGrid.At are called with outside coordinates
// only after this has passed.
bool CTerrainEntity::IsCellInGrid(int i, int j) const {
    return i >= 0 && j >= 0 && i < GetColumns() && j < GetRows();
}

void CTerrainEntity::WriteMapLine(TiXmlElement* parent, int y1, int y2, int x, int type) const {
    if (!parent) return;
    // Allocated here but not deleted, because LinkEndChild hands the node to its TinyXML parent,
    // which frees it.
    TiXmlElement* line = new TiXmlElement("line");
    line->SetAttribute("Y1", y1);
    line->SetAttribute("Y2", y2);
    line->SetAttribute("X", x);
    line->SetAttribute("types", GetGameData()->GetObjectTypeName(type));
    parent->LinkEndChild(line);
}

// The type an object was made with: a stable answers GetType by the mouse,
// and these searches must see it as a stable wherever the mouse is.
namespace {
// Objects without a description fall back on GetType.
int MadeType(const CObject& object) {
    return object.description ? object.description->type : object.GetType();
}
}  // namespace

int CTerrainEntity::CountObjectsOfType(int type) const {
    int count = 0;
    for (CObject* object : objects)
        if (MadeType(*object) == type) ++count;
    return count;
}

// Returns the one made first when several match, as the list keeps the order of creation.
CObject* CTerrainEntity::FindObjectOfType(int type) const {
    for (CObject* object : objects)
        if (MadeType(*object) == type) return object;
    return nullptr;
}

// ---- Cells ------------------------------------------------------------------

bool CTerrainEntity::IsCellPassable(int i, int j) const { return IsCellInGrid(i, j) && IsCellTypePassable(i, j); }

// Reads the cell without a bounds test, so the caller must know that it is in the grid;
// IsCellPassable is the checked form.
bool CTerrainEntity::IsCellTypePassable(int i, int j) const {
    const int type = cells.At(i, j).type;
    return type == PASSABILITY || type == NONE;
}

// Tests the cell and its eight neighbours. A cell on the border of the grid always fails, since
// some neighbours lie outside.
bool CTerrainEntity::IsAreaPassable(int i, int j) const {
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di)
            if (!IsCellPassable(i + di, j + dj)) return false;
    return true;
}

bool CTerrainEntity::IsCellFree(int i, int j) const {
    if (!IsCellPassable(i, j)) return false;
    // A tool fading in or out does not block.
    const hgeVector at(static_cast<float>(i), static_cast<float>(j));
    // Stricter than passable: things lying on the ground do not change the cell type, so each kind
    // has to be looked up by its cell. A tool blocks only at full alpha, and hidden stones and
    // skins are ignored.
    for (const CToolsEntity* tool : tools)
        if (tool->GetCell() == at && tool->GetAbsoluteAlpha() == 1.0f) return false;
    for (const CPuzzlePartEntity* stone : preciousStones)
        if (stone->GetCell() == at && !stone->IsHidden()) return false;
    for (const CSkinesEntity* skin : skins)
        if (skin->GetCell() == at && !skin->IsHidden()) return false;
    return FindGrassAt(at) == nullptr;
}

bool CTerrainEntity::IsAreaFree(int i, int j) const {
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di)
            if (!IsCellFree(i + di, j + dj)) return false;
    return true;
}

bool CTerrainEntity::SetCellType(const hgeVector& at, int type) {
    const int i = static_cast<int>(at.x);
    const int j = static_cast<int>(at.y);
    if (!IsCellInGrid(i, j)) return false;
    // Must come before the type is written, because removing an object resets its cells to NONE,
    // this one included. Only objects anchored here are removed, not one that merely covers the
    // cell.
    RemoveObjectAt(at);
    cells.At(i, j).type = type;
    return true;
}

// Writes the types of a 3 by 3 block and nothing else: unlike SetCellType it leaves objects and
// cell owners in place. Neighbours off the grid are skipped.
void CTerrainEntity::SetCellTypeAround(int i, int j, int type) {
    for (int dj = -1; dj <= 1; ++dj)
        for (int di = -1; di <= 1; ++di)
            if (IsCellInGrid(i + di, j + dj)) cells.At(i + di, j + dj).type = type;
}

bool CTerrainEntity::IsPointOnScreen(const hgeVector& worldPoint) const {
    static const hgeRect screen(0.0f, 0.0f, 800.0f, 600.0f);
    // Adding the scroll offset turns the world point into a screen point: world (1000, 700) with
    // the view at (-600, -400) is tested as (400, 300).
    return screen.TestPoint(worldPoint.x + x, worldPoint.y + y);
}

namespace {
// The part of the screen the bar leaves to the island.
const hgeRect kIslandView(0.0f, 0.0f, 800.0f, CTerrainEntity::kHudTop);
}  // namespace

bool CTerrainEntity::IsPointInView(const hgeVector& worldPoint) const {
    // Differs from IsPointOnScreen in its lower limit: a point behind the bar is on the screen but
    // not in view.
    return kIslandView.TestPoint(worldPoint.x + x, worldPoint.y + y);
}

bool CTerrainEntity::IsShapeInView(const hgeRect& screenRect) {
    // A rectangle without area has no shape to judge and counts as in view. Otherwise only its
    // centre is tested, so a shape that is partly visible can still be refused.
    if (screenRect.x1 >= screenRect.x2 || screenRect.y1 >= screenRect.y2) return true;
    return kIslandView.TestPoint((screenRect.x1 + screenRect.x2) / 2.0f, (screenRect.y1 + screenRect.y2) / 2.0f);
}

void CTerrainEntity::RebuildFishingSpots() {
    fishingSpots.reserve(500);
    for (int i = 0; i < GetColumns(); ++i) {
        for (int j = 0; j < GetRows(); ++j) {
            if (cells.At(i, j).type != DEEP_WATER) continue;
            // Stores the walkable cell beside the water, not the water cell itself, and looks only
            // along x. A cell with deep water on both sides is listed twice.
            if (IsCellPassable(i - 1, j)) fishingSpots.push_back(hgeVector(float(i - 1), float(j)));
            if (IsCellPassable(i + 1, j)) fishingSpots.push_back(hgeVector(float(i + 1), float(j)));
        }
    }
}

// ---- Fast hints -------------------------------------------------------------

void CTerrainEntity::EnableAllFastHints() {
    // Outside a running game nothing is queued. Otherwise the hints go behind those already
    // pending, in the order of the table.
    if (!GetGameData()->playScreen) return;
    pendingHints.insert(pendingHints.end(), std::begin(kAllFastHints), std::end(kAllFastHints));
}

bool CTerrainEntity::IsHintPending(int id) const {
    return std::find(pendingHints.begin(), pendingHints.end(), id) != pendingHints.end();
}

void CTerrainEntity::RemovePendingHint(int id) {
    auto it = std::find(pendingHints.begin(), pendingHints.end(), id);
    // Removes one entry only, the earliest with this id, and ignores an id that is not pending.
    if (it != pendingHints.end()) pendingHints.erase(it);
}

bool CTerrainEntity::CloseFastHint(int id) {
    auto it = std::find_if(openHintPanels.begin(), openHintPanels.end(),
                           [id](CHintGlobalScreen* panel) { return panel->hintId == id; });
    if (it == openHintPanels.end()) return false;
    CHintGlobalScreen* panel = *it;
    // Taken off the list before it is closed, so GetActiveHint already answers with the next
    // panel. The pointer was copied first because erasing invalidates the iterator.
    openHintPanels.erase(it);
    // A panel not yet faded in has nothing to fade out.
    if (panel->GetAbsoluteAlpha() != 0.0f)
        panel->Close();
    else
        panel->CloseImmediately();
    return true;
}

// The panel at the front of the list is the active one; the result is null when none is open,
// which callers must test.
CHintGlobalScreen* CTerrainEntity::GetActiveHint() const {
    return openHintPanels.empty() ? nullptr : openHintPanels.front();
}

bool CTerrainEntity::IsTaskButtonAllowed() const {
    SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    // Refused only while a player who uses hints still has this hint waiting in the queue. With no
    // player, or with hints switched off, it is allowed.
    return !current || !current->use_hint || !IsHintPending(HINT_FAST_BTTN_TOOL);
}

bool CTerrainEntity::IsDragScrollAllowed() const {
    CHintGlobalScreen* active = GetActiveHint();
    // An island hint at the front permits dragging even though its own panel is open; in any other
    // case a single open panel blocks it.
    if (active && PointsAtIsland(active->hintId)) return true;
    return CHintGlobalScreen::OpenCount == 0;
}

}  // namespace OrbinFramework
