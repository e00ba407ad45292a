/*
 * Decides when the tutorial's hints may show and where those tied to the island point. A gate
 * reads the frame's lookups and the world's pending hints, returns whether its step may show, and
 * for a world step fills the target. Many gates wait until an earlier hint is no longer pending,
 * so progress lives in the world and not here, and a gate can be asked again on any frame. Small
 * helpers turn a found object or member into a target, and kChain ties the gates to their texts
 * and positions.
 */
#include "world/FastHintChain.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "hud/tasks/CTaskManager.h"
#include "objects/CNestPterodactlyEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CToolsEntity.h"

namespace OrbinFramework {

namespace {

// Scales cell indices to world units with no half cell added: cell (35, 58) becomes (35 *
// kCellSize, 58 * kCellSize).
hgeVector CellPoint(const hgeVector& cell) { return hgeVector(cell.x * CTerrainEntity::kCellSize, cell.y * CTerrainEntity::kCellSize); }

// A hint counts as done as soon as it is not pending, whether or not its panel was ever on screen.
bool Done(const SFastHintFrame& f, int hint) { return !f.world->IsHintPending(hint); }

// Null fails and leaves the target untouched, so gates can pass a lookup's result straight in and
// call this last.
bool AtObject(CObject* object, SFastHintTarget& t) {
    if (!object) return false;
    t.worldPoint = CellPoint(object->cell);
    t.anchor = object;
    return true;
}

bool AtMember(CHumanEntity* member, SFastHintTarget& t) {
    if (!member) return false;
    t.worldPoint = CellPoint(member->cell);
    t.anchor = member;
    return true;
}

// Shown and its burst of appearance particles spent (a tool loaded as shown
// has none).
bool AtSettledTool(const SFastHintFrame& f, int toolType, SFastHintTarget& t) {
    // A missing, hidden or still sparkling tool only fails the gate for now; the step can pass on
    // a later frame.
    CToolsEntity* tool = f.world->FindTool(toolType);
    if (!tool || tool->hidden || tool->particles) return false;
    return AtObject(tool, t);
}

// Leaves the target empty, which suits a screen step, since its position comes from the row.
bool NoGate(const SFastHintFrame&, SFastHintTarget&) { return true; }

// Holds only on a frame that began with a mouse move, and fails while there is no shaman.
bool Shaman(const SFastHintFrame& f, SFastHintTarget& t) { return f.mouseMoved && AtMember(f.shaman, t); }
bool Hammer(const SFastHintFrame& f, SFastHintTarget& t) { return AtSettledTool(f, TOOLS_MOLOT, t); }
// Tests the hint about the hammer, not whether a member really holds the tool.
bool HammerTaken(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_RIGHT_BUTTON); }
// Tests its own row's hint, so the gate closes once that hint is no longer pending.
bool SelectShaman(const SFastHintFrame& f, SFastHintTarget& t) {
    return f.world->IsHintPending(HINT_FAST_SELECT_HUMAN) && AtMember(f.shaman, t);
}
// Needs both: the hammer's hint is done and the world no longer finds a hammer.
bool TaskButton(const SFastHintFrame& f, SFastHintTarget&) {
    return Done(f, HINT_FAST_RIGHT_BUTTON) && !f.world->FindTool(TOOLS_MOLOT);
}
bool AfterTask(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_BTTN_TASK); }
bool AfterResources(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_RESOURCE_PANEL); }
// Open between two hints: the resource hint must be done and the hut's own still pending. Without
// a site of the expected stage the gate stays shut.
bool Site(const SFastHintFrame& f, SFastHintTarget& t) {
    return Done(f, HINT_FAST_ENOUGH_RESOURCE) && f.world->IsHintPending(HINT_FAST_SHAMAN_HUT) && AtObject(f.site, t);
}
// Fails when every member is selected, because the lookup then has nobody to return.
bool Unselected(const SFastHintFrame& f, SFastHintTarget& t) {
    return Done(f, HINT_FAST_SHAMAN_HUT) && AtMember(f.world->FindUnselectedHuman(), t);
}
// The selection is read at the moment of asking, so deselecting everyone closes this gate again.
bool SiteHelp(const SFastHintFrame& f, SFastHintTarget& t) {
    return f.world->FindSelectedHuman() && Done(f, HINT_FAST_SELECT_ANOTHER_HUMAN) && AtObject(f.site, t);
}
bool AfterHelp(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_SHAMAN_HUT_HELP); }
bool AfterDeselect(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_DESELECT_HUMAN); }
bool Drag(const SFastHintFrame& f, SFastHintTarget& t) {
    hgeVector cell;
    // The net is checked before it is used. The search starts from cell (96, 57) and its result is
    // used only when it succeeds; otherwise the target stays as it was.
    if (!Done(f, HINT_FAST_LOOK_AROUND) || !f.world->net ||
        !f.world->net->FindNearestFreeCell(hgeVector(96.0f, 57.0f), cell))
        return false;
    t.worldPoint = CellPoint(cell);
    // A bare cell has no object to follow, so the world itself serves as the anchor.
    t.anchor = f.world;
    return true;
}
bool AfterDrag(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_HOLD_LEFT_CLICK); }
bool AfterEdge(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_EDGE_SCREEN); }
bool AfterMoveAround(const SFastHintFrame& f, SFastHintTarget&) { return Done(f, HINT_FAST_MOVE_AROUND); }
// Only a real nest counts, not a plain object of its type.
bool Nest(const SFastHintFrame& f, SFastHintTarget& t) {
    // No row of kChain carries this hint, so whether it is still pending is decided outside the
    // table.
    if (!Done(f, HINT_FAST_MAP_QUICKLY_GO)) return false;
    CObject* nest = f.world->GetObjectAt(35, 58);
    // The cast of a null pointer is null, so an empty cell is turned away here together with
    // objects of another class.
    if (!dynamic_cast<CNestPterodactlyEntity*>(nest)) return false;
    return AtObject(nest, t);
}
// Zero experience keeps the step back even after the nest's hint is done.
bool Score(const SFastHintFrame& f, SFastHintTarget&) {
    return f.player && f.player->experience != 0 && Done(f, HINT_NEST_GOLD);
}
bool HaveFun(const SFastHintFrame& f, SFastHintTarget& t) {
    if (!Done(f, HINT_NEST_GOLD) || !AtObject(f.site, t)) return false;
    // Has to follow AtObject, which sets the anchor to the site; the world point it filled in is
    // kept.
    t.anchor = nullptr;
    return true;
}
bool Basket(const SFastHintFrame& f, SFastHintTarget& t) { return AtSettledTool(f, TOOLS_BASKET, t); }
bool FruitTree(const SFastHintFrame& f, SFastHintTarget& t) {
    // The task number must be at least 1 and the basket already owned before a banana palm is
    // looked up.
    return f.player && f.player->task > 0 && f.player->HasTool(TOOLS_BASKET) &&
           AtObject(f.world->FindObjectOfType(PALM_1_BANAN), t);
}
bool CoconutTree(const SFastHintFrame& f, SFastHintTarget& t) {
    if (!Done(f, HINT_FAST_FRUIT_TREE) || !AtObject(f.world->FindObjectOfType(PALM_3_COCO), t)) return false;
    // Moves the point 15 units right and 20 up, since y grows downwards: a palm at cell (10, 20)
    // gives (10 * kCellSize + 15, 20 * kCellSize - 20).
    t.worldPoint.x += 15.0f;
    t.worldPoint.y -= 20.0f;
    return true;
}
bool BuildButton(const SFastHintFrame& f, SFastHintTarget&) {
    if (!f.player) return false;
    // One allowed building of these four is enough; other types do not open the step.
    for (int type : {HUT_1, HUT_DEPOT_EAT, HUT_DEPOT_WOOD, SWING})
        if (f.player->IsBuildAllowed(type)) return true;
    return false;
}
bool TotemReturn(const SFastHintFrame& f, SFastHintTarget& t) {
    // Task 3 still fails and task 4 is the first to pass.
    return f.player && f.player->task > 3 && AtObject(f.world->FindObjectOfType(TOTEM_1), t);
}
// Shared test of the two building-stage gates: a task must be running, the hint must still be
// pending and an object of the stage's type must stand on the island.
bool TaskStage(const SFastHintFrame& f, int hint, int type, SFastHintTarget& t) {
    return GetTaskManager()->currentTask && f.world->IsHintPending(hint) &&
           AtObject(f.world->FindObjectOfType(type), t);
}
// A row's gate takes just the frame and the target, so this wrapper supplies the hint and type.
// The hint must match the one in its row, or the gate would watch the wrong step.
bool TotemStage(const SFastHintFrame& f, SFastHintTarget& t) {
    return TaskStage(f, HINT_FAST_TOTEM_1, TOTEM_1_BASIS_1, t);
}
bool TowerStage(const SFastHintFrame& f, SFastHintTarget& t) {
    return TaskStage(f, HINT_FAST_WATER_TOWER, WATER_TOWER_BASIS_1, t);
}

using V = hgeVector;
// Names for the third field of a row, so that it does not read as one more bare true or false.
constexpr bool kScreen = true;
constexpr bool kWorld = false;

// Rows fill SFastHintStep by position, so a field added or moved there must be changed in every
// row. The first row reads: world step, panel offset (10, -60), text offset (0, -15), no click to
// continue, pointer (0, 0) at angle 0, pointer kept, gate Shaman. HINT_FAST_SELECT_HUMAN
// deliberately differs from its text key, which it shares with the first row.
const std::vector<SFastHintStep> kChain = {
    {HINT_FAST_LEFT_BUTTON, "TEXT_HINT_FAST_LEFT_BUTTON", kWorld, V(10, -60), V(0, -15), false, V(), 0, false, Shaman},
    {HINT_FAST_RIGHT_BUTTON, "TEXT_HINT_FAST_RIGHT_BUTTON", kWorld, V(0, 0), V(0, -35), false, V(), 0, false, Hammer},
    {HINT_FAST_BTTN_TOOL, "TEXT_HINT_FAST_BTTN_TOOL", kScreen, V(570, 610), V(0, -20), false, V(120, 40), -0.5f, false,
     HammerTaken},
    {HINT_FAST_SELECT_HUMAN, "TEXT_HINT_FAST_LEFT_BUTTON", kWorld, V(10, -60), V(0, -15), false, V(), 0, false,
     SelectShaman},
    {HINT_BTTN_TASK, "HINT_BTTN_TASK", kScreen, V(280, 230), V(0, -45), false, V(-130, -40), 2.0f, false, TaskButton},
    {HINT_FAST_RESOURCE_PANEL, "TEXT_HINT_FAST_RESOURCE_PANEL", kScreen, V(620, 500), V(0, -45), true, V(0, 50), 0,
     false, AfterTask},
    {HINT_FAST_ENOUGH_RESOURCE, "TEXT_HINT_FAST_ENOUGH_RESOURCE", kScreen, V(400, 400), V(0, -25), true, V(0, 50), 0,
     true, AfterResources},
    {HINT_FAST_SHAMAN_HUT, "TEXT_HINT_FAST_SHAMAN_HUT", kWorld, V(0, 0), V(0, -55), false, V(), 0, false, Site},
    {HINT_FAST_SELECT_ANOTHER_HUMAN, "TEXT_HINT_FAST_SELECT_ANOTHER_HUMAN", kWorld, V(10, -60), V(0, -35), false, V(),
     0, false, Unselected},
    {HINT_FAST_SHAMAN_HUT_HELP, "TEXT_HINT_FAST_SHAMAN_HUT_HELP", kWorld, V(0, 0), V(0, -55), false, V(), 0, false,
     SiteHelp},
    {HINT_FAST_DESELECT_HUMAN, "TEXT_HINT_FAST_DESELECT_HUMAN", kScreen, V(400, 300), V(0, -35), false, V(0, 0), 0,
     false, AfterHelp},
    {HINT_FAST_LOOK_AROUND, "TEXT_HINT_FAST_LOOK_AROUND", kScreen, V(400, 400), V(0, -45), true, V(0, 50), 0, true,
     AfterDeselect},
    {HINT_FAST_HOLD_LEFT_CLICK, "TEXT_HINT_FAST_HOLD_LEFT_CLICK", kWorld, V(0, 0), V(0, -45), false, V(), 0, false,
     Drag},
    {HINT_FAST_EDGE_SCREEN, "TEXT_HINT_FAST_EDGE_SCREEN", kScreen, V(400, 300), V(0, -55), false, V(0, 0), 0, false,
     AfterDrag},
    {HINT_FAST_MOVE_AROUND, "TEXT_HINT_FAST_MOVE_AROUND", kScreen, V(400, 400), V(0, -45), true, V(0, 50), 0, true,
     AfterEdge},
    {HINT_FAST_BTTN_MAP, "TEXT_HINT_FAST_BTTN_MAP", kScreen, V(182, 586), V(0, -25), false, V(0, 50), 0, false,
     AfterMoveAround},
    {HINT_NEST_GOLD, "TEXT_HINT_NEST_GOLD", kWorld, V(0, 0), V(0, -25), false, V(), 0, false, Nest},
    {HINT_BTTN_SCORE, "TEXT_HINT_BTTN_SCORE", kScreen, V(530, 580), V(0, -65), true, V(0, 50), 0, false, Score},
    // A world step whose default pointer goes, and no anchor.
    {HINT_FAST_HAVE_FUN, "TEXT_HINT_FAST_HAVE_FUN", kWorld, V(0, 0), V(0, -45), true, V(), 0, true, HaveFun},
    {HINT_FAST_EAT_PANEL, "TEXT_HINT_FAST_EAT_PANEL", kScreen, V(150, 500), V(0, -60), true, V(0, 50), 0, false,
     NoGate},
    {HINT_FAST_BASKET, "TEXT_HINT_FAST_BASKET", kWorld, V(10, 0), V(0, -35), false, V(), 0, false, Basket},
    {HINT_FAST_FRUIT_TREE, "TEXT_HINT_FAST_FRUIT_TREE", kWorld, V(0, -70), V(0, -35), false, V(), 0, false, FruitTree},
    {HINT_FAST_COCONUT_TREE, "TEXT_HINT_FAST_COCONUT_TREE", kWorld, V(0, -70), V(0, -35), false, V(), 0, false,
     CoconutTree},
    {HINT_FAST_BTTN_BUILD, "TEXT_HINT_FAST_BTTN_BUILD", kScreen, V(631, 586), V(0, -25), false, V(0, 50), 0, false,
     BuildButton},
    {HINT_TOTEM_1_RETURN_TO_GAME, "TEXT_HINT_TOTEM_1_RETURN_TO_GAME", kWorld, V(0, -100), V(0, -65), true, V(), 0,
     false, TotemReturn},
    {HINT_FAST_TOTEM_1, "TEXT_HINT_FAST_TOTEM_1", kWorld, V(0, -100), V(0, -15), false, V(), 0, false, TotemStage},
    {HINT_FAST_WATER_TOWER, "TEXT_HINT_FAST_WATER_TOWER", kWorld, V(-30, 0), V(0, -15), false, V(), 0, false,
     TowerStage},
};

}  // namespace

// Returns the one shared table, not a copy. It is filled during static initialisation, so another
// file's static initialiser must not rely on it.
const std::vector<SFastHintStep>& FastHintChain() { return kChain; }

}  // namespace OrbinFramework
