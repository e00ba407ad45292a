/*
 * Moves a dinosaur over the cell grid and plays out one order at a time. An order passes through
 * two flags: RunOrder sets started and walking when it finds a path, WalkStep follows the path and
 * clears both on arrival, and RunOrder then starts the activity at the goal. FinishActivity waits
 * for that animation and picks what comes next, while ChooseActivity fills an empty list by
 * chance. The animal holds a block of 3x3 cells marked DINO, which moves with its cell. The lure
 * into the stable and the laying of an egg are orders too, and they work the stable's barrier.
 */
#include "objects/CDinoEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CLassoEntity.h"
#include "objects/CNestEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/CStableEntity.h"
#include "platform/hge/hge.h"
#include "tribe/body/CBodyDinoEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

CDinoEntity::CDinoEntity(CNet* grid, const hgeVector& startCell, int dinoKind) : net(grid), kind(dinoKind) {
    mover = new CTMovEffector;
    mover->AttachTo(this);
    AddToManager(engine, mover);

    body = new CBodyDinoEntity;
    body->AttachTo(this);
    AddToManager(engine, body);
    body->LoadAnimations("Dino", kind);

    shadow = new CSpriteEntity;
    shadow->AttachTo(this);
    if (hgeSprite* s = LookupSprite(engine, "ShadowHuman")) shadow->SetSpriteCopy(*s);
    shadow->SetPosition(0.0f, 10.0f);
    shadow->SetScale(1.5f);
    AddToManager(engine, shadow);

    // These two need the children made above: SetDirection uses the body, and SetActivity also
    // sets the draw order of body and shadow.
    SetDirection(3);
    SetActivity(NONE_STATE, 0);

    cell = startCell;
    // Marking the block makes the animal's place count as taken on the grid from the start.
    if (CTerrainEntity* world = GetWorld()) world->SetCellTypeAround(int(cell.x), int(cell.y), DINO);
    const hgeVector at = GetCellScreenPosition();
    SetPosition(at.x, at.y);
    visible = false;
    UpdateRenderList();
}

// The list holds plain pointers that this object owns.
CDinoEntity::~CDinoEntity() { ClearCommands(); }

CTerrainEntity* CDinoEntity::GetWorld() const { return net ? net->GetTerrain() : nullptr; }

CStableEntity* CDinoEntity::Stable() const {
    CTerrainEntity* world = GetWorld();
    return world ? world->stable : nullptr;
}

int CDinoEntity::Random(int from, int to) const {
    // Without an engine the lower bound comes back, so ChooseActivity falls to its long walk and a
    // finished meal ends at once.
    return engine && engine->hge ? engine->hge->Random_Int(from, to) : from;
}

// Replaces what the animal was doing. The list keeps its own copy, made after the old orders are
// deleted, so the argument must not be one of them, and a pointer from FrontCommand is dead after
// this call. The path is dropped as well; RunOrder searches again for the new order.
bool CDinoEntity::AddCommand(const SCommand& order) {
    ClearCommands();
    commands.push_back(new SCommand(order));
    path.count = 0;
    return true;
}

void CDinoEntity::ClearCommands() {
    for (SCommand* c : commands) delete c;
    commands.clear();
}

void CDinoEntity::FinishCommand() {
    if (!commands.empty()) {
        delete commands.front();
        commands.erase(commands.begin());
    }
    // The path belonged to the finished order; WalkStep would otherwise go on following it.
    path.count = 0;
}

bool CDinoEntity::HasCommand(int state) const {
    for (const SCommand* c : commands)
        if (c->GetState() == state) return true;
    return false;
}

int CDinoEntity::GetDirection(const hgeVector& from, const hgeVector& to) const {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Facings are 0 left, 1 right, 2 up, 3 down, 4 up left, 5 up right, 6 down left and 7 down
    // right, with y growing downwards. From (5, 5) to (6, 4) dx is 1 and dy is -1, which gives 5.
    // Equal points keep the present facing.
    if (dx > 0) return dy > 0 ? 7 : (dy == 0 ? 1 : 5);
    if (dx < 0) return dy > 0 ? 6 : (dy == 0 ? 0 : 4);
    if (dy > 0) return 3;
    if (dy < 0) return 2;
    return facing;
}

void CDinoEntity::SetDirection(int newFacing) {
    facing = newFacing;
    body->SetDirection(newFacing);
}

void CDinoEntity::SetActivity(int state, int animationMode) {
    // Standing has no animation of its own: it is the walking pose, stopped. The activity still
    // records NONE_STATE, so code that asks for walking does not take it for a walk.
    if (state == NONE_STATE) {
        body->SetState(WALK_STATE, animationMode);
        if (CAnimEntity* pose = body->GetAnimation(WALK_STATE, facing))
            if (pose->animation) pose->animation->Stop();
    } else {
        body->SetState(state, animationMode);
    }
    activity = state;
    UpdateOrder();
}

void CDinoEntity::UpdateOrder() {
    // Rows further down get a higher order. In row 12 the shadow has 1.2 and the body 1.2002,
    // which keeps the body just above its own shadow.
    const float o = cell.y / 10.0f + 0.0001f;
    shadow->SetOrder(o - 0.0001f);
    body->SetOrder(o + 0.0001f);
}

// Cells are 20 px wide and high, and the point is the middle of the cell's lower edge: cell (3, 4)
// gives (70, 100).
hgeVector CDinoEntity::GetCellScreenPosition() const { return hgeVector(cell.x * 20.0f + 10.0f, (cell.y + 1.0f) * 20.0f); }

// The old block is cleared before the new one is marked, because they overlap. Going from (5, 5)
// to (6, 5) they share columns 5 and 6, and clearing last would wipe those marks.
void CDinoEntity::MoveToCell(const hgeVector& next) {
    CTerrainEntity* world = GetWorld();
    if (world) {
        std::vector<CNet::Cell> area;
        CNet::ListArea3x3(int(cell.x), int(cell.y), area);
        // Cells beyond the grid's edge are skipped, and so are those that no longer carry the DINO
        // mark, so another object's mark is not erased.
        for (const CNet::Cell& c : area)
            if (world->IsCellInGrid(c.x, c.y) && world->GetCellType(c.x, c.y) == DINO)
                world->cells.At(c.x, c.y).type = NONE;
    }
    cell = next;
    if (world) world->SetCellTypeAround(int(cell.x), int(cell.y), DINO);
}

bool CDinoEntity::CanStepTo(const hgeVector& next) const {
    CTerrainEntity* world = GetWorld();
    if (!world) return false;
    std::vector<CNet::Cell> own, area;
    CNet::ListArea3x3(int(cell.x), int(cell.y), own);
    CNet::ListArea3x3(int(next.x), int(next.y), area);
    // The animal's own block does not count as an obstacle. For a step from (5, 5) to (6, 5) only
    // column 7 in rows 4 to 6 has to be passable.
    for (const CNet::Cell& c : area) {
        bool mine = false;
        for (const CNet::Cell& o : own) mine = mine || (o.x == c.x && o.y == c.y);
        if (!mine && !world->IsCellPassable(c.x, c.y)) return false;
    }
    return true;
}

bool CDinoEntity::IsNear(const SCommand& order, int distance) const {
    // Distance is counted along x plus along y, so a diagonal neighbour is 2 away.
    return static_cast<int>(std::fabs(order.target.x - cell.x) + std::fabs(order.target.y - cell.y)) <= distance;
}

void CDinoEntity::PlaySound(const char* trackName) {
    CTerrainEntity* world = GetWorld();
    CSoundTrack* track = engine && engine->audio ? engine->audio->GetSound(trackName) : nullptr;
    if (world && track) world->PlayObjectSound(track, this);
}

// WalkStep comes before RunOrder so that an arrival is acted on in the same update. ChooseActivity
// comes after it, so an order it picks starts with the next update.
void CDinoEntity::Update(float dt) {
    WalkStep();
    RunOrder(dt);
    ChooseActivity();
    FinishActivity();
    PlayActivitySounds();
}

void CDinoEntity::WalkStep() {
    // The picture is still gliding to the current cell; the next step waits until it gets there.
    if (mover->active) return;
    SCommand* order = FrontCommand();
    if (path.count > 0) {
        // The path is stored backwards: the last entry is the next cell, and taking a step just
        // lowers the count.
        const SPathBuffer::Cell& c = path.cells[path.count - 1];
        const hgeVector next(float(c.x), float(c.y));
        // The way was free when the path was found, but something may stand there by now, so each
        // step is checked again.
        if (CanStepTo(next)) {
            // MoveToCell overwrites the cell, and the direction below needs the one just left.
            const hgeVector old = cell;
            --path.count;
            // The grid moves at once, while the picture only follows with the mover. Others thus
            // see the new cells as taken before the animal is drawn there.
            MoveToCell(next);
            mover->target = GetCellScreenPosition();
            mover->speed = kind == 2 ? kHeavySpeed : kSpeed;
            mover->active = true;
            SetDirection(GetDirection(old, next));
            UpdateOrder();
        } else {
            // Walking stays set, so RunOrder leaves the order alone in this update. The next
            // WalkStep finds the path empty and clears it, and RunOrder then looks for a new way
            // round.
            if (order) order->started = false;
            SetActivity(NONE_STATE, 4);
            path.count = 0;
        }
        return;
    }
    // The path is used up and the glide is over. Clearing both flags hands the order back to
    // RunOrder, which now finds the animal at the goal.
    if (order && order->walking) {
        order->walking = false;
        order->started = false;
    }
}

void CDinoEntity::RunOrder(float dt) {
    SCommand* order = FrontCommand();
    if (!order || order->started || order->walking) return;
    // A delayed order waits here, and nothing else is chosen meanwhile because the list is not
    // empty.
    if (order->countdown > 0.0f) {
        order->CountDown(dt);
        return;
    }
    CTerrainEntity* world = GetWorld();
    auto walk = [this, order] {
        order->started = true;
        order->walking = true;
        SetActivity(WALK_STATE, 4);
    };
    // FinishCommand and CreateCommandExploreIsland can delete the order in hand, so a branch that
    // calls them must not touch it afterwards.
    switch (order->state) {
        case WALK_STATE:
            if (IsNear(*order, 0)) {
                path.count = 0;
                FinishCommand();
            } else if (net && net->FindDinoPath(cell, order->target, path) && path.count > 0) {
                walk();
            } else {
                // An order with no way to its goal is dropped; ChooseActivity can pick another one
                // in this same update.
                FinishCommand();
            }
            break;
        case FEED_TREE: {
            auto* palm = world ? dynamic_cast<CPalmEntity*>(world->GetObjectAt(int(order->target.x),
                                                                                int(order->target.y)))
                               : nullptr;
            if (!palm) {
                // A hand-made file: nothing to eat there.
                CreateCommandExploreIsland(40, 40);
                break;
            }
            std::vector<hgeVector> offsets;
            palm->GetGatherCells(offsets);
            // The first visit normally plans the way to a cell beside the palm. After the walk the
            // case runs again, and this test starts the meal, facing the palm.
            if (cell == order->cell) {
                SetDirection(GetDirection(cell, order->approach));
                SetActivity(FEED_TREE, 0);
                order->started = true;
            } else if (net->ChooseApproachCellFrom(cell, offsets, *order) &&
                       net->FindDinoPath(cell, order->cell, path)) {
                walk();
            } else {
                CreateCommandExploreIsland(40, 40);
            }
            break;
        }
        case FEED_GROUND:
            SetActivity(FEED_GROUND, 0);
            order->started = true;
            break;
        case GO_IN_DECOY_STATE:
            if (!Stable()) {
                CreateCommandExploreIsland(40, 40);
            } else if (cell == order->cell) {
                SetDirection(GetDirection(cell, order->target));
                // The animal eats the bait with the grazing animation, so the activity differs
                // from the order's state. FinishActivity checks for this very pair.
                SetActivity(FEED_GROUND, 0);
                order->started = true;
                GetHtmlLog()->Warning("Create command GO_IN_DECOY_STATE");
            } else if (net->FindDinoPath(cell, order->cell, path)) {
                walk();
            } else {
                GetHtmlLog()->Warning("CreateCommandExploreIsland(40, 40);");
                CreateCommandExploreIsland(40, 40);
            }
            break;
        case LAY_EGG_STATE: {
            CStableEntity* stable = Stable();
            if (!stable) {
                CreateCommandExploreIsland(40, 40);
            } else if (cell == order->target) {
                SetDirection(3);
                SetActivity(LAY_EGG_STATE, 0);
                order->started = true;
            } else if (net->FindDinoPath(cell, order->target, path)) {
                walk();
            } else {
                // Shut in with no way to the nest: open up rather than stay
                // locked in a stable that never works again.
                if (!stable->IsBarrierOpen()) stable->SetBarrier(true);
                CreateCommandExploreIsland(40, 40);
            }
            break;
        }
        default:
            FinishCommand();
            break;
    }
}

void CDinoEntity::ChooseActivity() {
    if (!commands.empty()) return;
    // Of 100 equal draws, 4 give a short walk, 19 a meal at a palm, 19 grazing on the spot and the
    // other 58 a longer walk. If no palm is found, the list stays empty and the next update draws
    // again.
    const int r = Random(0, 99);
    if (r >= 1 && r <= 4) {
        CreateCommandExploreIsland(20, 20);
    } else if (r >= 21 && r <= 39) {
        hgeVector palm;
        const std::vector<int> types = {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY};
        // The animal feeds from three cells to the left or right of the palm.
        const std::vector<hgeVector> offsets = {hgeVector(-3, 0), hgeVector(3, 0)};
        if (net && net->FindNearestObjectCell(cell, types, offsets, palm)) {
            SCommand order(1, FEED_TREE, palm);
            order.cell = palm;
            AddCommand(order);
        }
    } else if (r >= 41 && r <= 59) {
        AddCommand(SCommand(1, FEED_GROUND, cell));
    } else {
        CreateCommandExploreIsland(40, 40);
    }
}

void CDinoEntity::CreateCommandExploreIsland(int width, int height) {
    CTerrainEntity* world = GetWorld();
    // This test stands before FinishCommand, so the present order survives when no walk can be
    // planned at all.
    if (!GetGameData()->playScreen || !world || !net) return;
    FinishCommand();
    const int cx = int(cell.x);
    const int cy = int(cell.y);
    // The area is centred on the animal and cut off at the grid's edges: at column 5 with a width
    // of 40 it runs from 0 to 25.
    const int x1 = std::max(0, cx - width / 2);
    const int x2 = std::min(cx + width / 2, world->GetColumns() - 1);
    const int y1 = std::max(0, cy - height / 2);
    const int y2 = std::min(cy + height / 2, world->GetRows() - 1);
    CStableEntity* stable = world->stable;
    // The counter is lowered before the test, so there are nine tries. If none succeeds, the list
    // is empty and ChooseActivity decides afresh.
    for (int tries = 10; --tries > 0;) {
        const int x = Random(x1, x2);
        const int y = Random(y1, y2);
        const hgeVector to{float(x), float(y)};
        // A walk must not end inside the stable.
        if (stable && stable->IsInside(to)) continue;
        // The search only proves that the goal can be reached, since AddCommand drops the path and
        // RunOrder finds it again. The count rules out the cell the animal already stands on.
        if (net->FindDinoPath(cell, to, path) && path.count > 0) {
            AddCommand(SCommand(1, WALK_STATE, to));
            return;
        }
    }
    // Cells left over from a failed search would be followed by WalkStep.
    path.count = 0;
}

void CDinoEntity::AddCommandDecoy(const hgeVector& decoyCell) {
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    // The animal stops two cells to the right of the bait or, failing that, two above it, and
    // turns towards it there. If neither place is passable, it keeps its present order.
    const hgeVector candidates[] = {hgeVector(decoyCell.x + 2, decoyCell.y), hgeVector(decoyCell.x, decoyCell.y - 2)};
    for (const hgeVector& c : candidates) {
        if (!world->IsAreaPassable(int(c.x), int(c.y))) continue;
        SCommand order(0, GO_IN_DECOY_STATE, decoyCell);
        order.cell = c;
        AddCommand(order);
        return;
    }
}

int CDinoEntity::CurrentFrame() const {
    CAnimEntity* a = body->GetAnimation(activity, facing);
    // Without an animation -1 stands for no frame.
    return a && a->animation ? a->animation->GetFrame() : -1;
}

void CDinoEntity::FinishActivity() {
    SCommand* order = FrontCommand();
    if (!order || !order->started) return;
    switch (order->state) {
        case FEED_TREE:
        case FEED_GROUND:
            // A started order may still be on its way with the walking activity; only the meal
            // itself, once its animation has ended, goes on from here.
            if (activity != order->state || body->IsPlaying(activity, facing)) return;
            // After each round the animal leaves a palm with a chance of one in three and the
            // ground with one in two; otherwise it plays the meal again.
            if (Random(0, order->state == FEED_TREE ? 2 : 1) == 0) CreateCommandExploreIsland(30, 30);
            else SetActivity(activity, 0);
            break;
        case GO_IN_DECOY_STATE: {
            if (activity != FEED_GROUND) return;
            CStableEntity* stable = Stable();
            if (!stable) return;
            // The barrier falls in the middle of the meal. Asking whether it is open makes this
            // happen once, though the frame may last for several updates.
            if (CurrentFrame() == kCloseFrame && stable->IsBarrierOpen()) {
                stable->SetBarrier(false);
                stable->GetLasso()->ClearBait();
                CSoundTrack* track = engine && engine->audio ? engine->audio->GetSound("CloseDecoy") : nullptr;
                if (track && GetWorld()) GetWorld()->PlayObjectSound(track, stable->GetLasso());
            }
            // Once the bait is eaten, the order to lay an egg replaces this one and leads to the
            // nest.
            if (!body->IsPlaying(FEED_GROUND, facing))
                AddCommand(SCommand(0, LAY_EGG_STATE, stable->GetNest()->GetApproachCell()));
            break;
        }
        case LAY_EGG_STATE: {
            if (activity != LAY_EGG_STATE || body->IsPlaying(LAY_EGG_STATE, facing)) return;
            CStableEntity* stable = Stable();
            if (!stable) return;
            // The barrier opens before the walk is planned, because the path search runs inside
            // that call and needs the way out.
            stable->SetBarrier(true);
            CreateCommandExploreIsland(80, 80);
            stable->GetNest()->PutEgg();
            CSoundTrack* track = engine && engine->audio ? engine->audio->GetSound("HatshEgg") : nullptr;
            if (track && GetWorld()) GetWorld()->PlayObjectSound(track, stable->GetNest());
            break;
        }
        default:
            break;
    }
}

void CDinoEntity::PlayActivitySounds() {
    if (activity == WALK_STATE) {
        // The draw is made on each update of a walk, and 49 of 1000 values roar.
        if (Random(0, 999) >= 951) PlaySound("DinoRoar");
    } else if (activity == FEED_GROUND) {
        if (CurrentFrame() == kEatSoundFrame) PlaySound("DinoEat");
    }
}

bool CDinoEntity::Save(TiXmlElement* element) {
    if (!element) return false;
    // Load does not read the cell and the kind back; they are arguments of the constructor, so the
    // animal is made with them.
    element->SetAttribute("x", FloatToString(cell.x));
    element->SetAttribute("y", FloatToString(cell.y));
    element->SetAttribute("type", IntToString(kind));
    auto* list = new TiXmlElement("commands");
    for (const SCommand* c : commands) {
        auto* com = new TiXmlElement("com");
        c->WriteXml(com);
        list->LinkEndChild(com);
    }
    element->LinkEndChild(list);
    return true;
}

bool CDinoEntity::Load(const TiXmlElement* element) {
    const TiXmlElement* list = element ? element->FirstChildElement("commands") : nullptr;
    // A save without the list is no error: the animal has no order, and ChooseActivity finds one.
    if (!list) return true;
    for (const TiXmlElement* com = list->FirstChildElement("com"); com; com = com->NextSiblingElement("com")) {
        SCommand order;
        // One that cannot be read is left out (and reported).
        if (!order.ReadXml(com)) continue;
        // Started and walking are not saved: the order starts again.
        order.started = false;
        order.walking = false;
        // AddCommand replaces the order before it, so the last readable one of the list is the one
        // that counts.
        AddCommand(order);
    }
    return true;
}

}  // namespace OrbinFramework
