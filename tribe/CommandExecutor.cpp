/*
 * Carries out one step of a member's front order by looking its state up in a table and running
 * the matching function. A typical case first tests whether the member has arrived; if so it turns
 * the member, sets an animation and marks the order started. Otherwise it searches for a cell and
 * a path and sets the member walking, so that a later run of the same case finds it in place.
 * Where that fails, the cases variously wait, wander, pick another target or end the order.
 * Progress lives in the order itself: target, stand cell, approach cell, started flag, countdown
 * and retries.
 */
#include "tribe/CommandExecutor.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "objects/CCampEntity.h"
#include "objects/CGardenEntity.h"
#include "objects/CHutEntity.h"
#include "objects/CLassoEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CPalmEntity.h"
#include "objects/CStableEntity.h"
#include "objects/CSwingEntity.h"
#include "objects/CTotemEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CLoveEntity.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/SCommand.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OrbinFramework {

namespace {

// Pause before another attempt when a place cannot be reached; WaitAndAsk and Work both put it
// into the order's countdown.
constexpr float kWaitSeconds = 5.0f;
constexpr float kNoFoodSeconds = 3.0f;
constexpr int kNoFoodAlarms = 3;
// Bananas the decoy needs in store.
constexpr float kDecoyBananas = 20.0f;
// Partners talk at this Chebyshev distance.
constexpr int kPartnerDistance = 3;
constexpr int kFacingDown = 3;
constexpr int kFacingLeftDown = 6;

using Human = CHumanEntity;

// ---- Terms shared by the cases ----

bool AtCell(const Human& h, const SCommand& r) { return h.cell == r.cell; }
// Arrival with some slack, measured to the order's stand cell and not to its target: a distance of
// 2 passes, 3 does not. Cases that need the exact place use AtCell or compare with the target.
bool Near(const Human& h, const SCommand& r) { return h.DistanceTo(r.cell) <= 2; }

// Writes the route into the member's own path, so a second call replaces the first result. True
// does not promise any steps: callers that must really move also test path.count.
bool PathTo(Human& h, const hgeVector& x) { return h.net && h.net->FindPath(h.cell, x, h.path); }

// Has to succeed before a case walks to r.approach or r.cell, because the search works on the
// order itself. Without a net it fails like a search that found nothing.
bool ApproachSearch(Human& h, SCommand& r) { return h.net && h.net->ChooseApproachCell(&h, r); }

// The walk to the claimed work cell. Its path ends beside that cell, and
// may end farther than near from the order's stand cell: from there the
// path is empty, the walk ends at once and the same search finds the same
// empty path on every frame, the member frozen for good. Such a member walks
// to the stand cell instead.
bool PathToApproach(Human& h, SCommand& r) {
    // A failed search is final here; only a successful but empty path leads to the second search,
    // whose route then takes its place.
    if (!PathTo(h, r.approach)) return false;
    return h.path.count > 0 || PathTo(h, r.cell);
}

void BowDown(Human& h) { h.SetAnimation(CURTSEY_DOWN, HGEANIM_NOLOOP); }

void Stand(Human& h) { h.SetAnimation(NONE_STATE, HGEANIM_LOOP); }

// Larger of the two axis differences, so a diagonal step counts as one. Cells (4,7) and (6,2)
// differ by 2 and 5, which gives 5.
int Dist3(const Human& a, const Human& b) {
    return static_cast<int>(std::max(std::fabs(a.cell.x - b.cell.x), std::fabs(a.cell.y - b.cell.y)));
}

// Null for a missing world or a cell outside the grid. Callers that cast the result need no check
// in between, since dynamic_cast of null gives null.
CObject* ObjectAt(const Human& h, const hgeVector& p) {
    CTerrainEntity* world = h.GetWorld();
    const int i = static_cast<int>(p.x);
    const int j = static_cast<int>(p.y);
    return world && world->IsCellInGrid(i, j) ? world->GetObjectAt(i, j) : nullptr;
}

// Wait before the next attempt; the question tells the player.
void WaitAndAsk(Human& h, SCommand& r) {
    r.started = false;
    Stand(h);
    r.countdown = kWaitSeconds;
    // Build compares this count with its limit and then stops waiting; TakeGather, the other
    // caller, sets no limit.
    ++r.retries;
    h.ShowQuestion();
}

// ---- The cases ----

void Walk(Human& h, SCommand& r) {
    if (h.cell == r.target) {
        h.FinishCommand();
        return;
    }
    // An empty path is treated like a failed one: the member is not on the target, and a walk
    // without steps would bring it no nearer.
    if (PathTo(h, r.target) && h.path.count > 0) {
        h.StartWalking(r);
        return;
    }
    hgeVector free;
    // The order survives with the nearest free cell as its new target, and the next run tries to
    // reach that one. The orders are cleared only if no free cell turns up either.
    if (h.net && h.net->FindNearestFreeCell(h.cell, free)) {
        r.target = free;
        Stand(h);
        return;
    }
    h.ClearCommands();
}

void EatOrDrink(Human& h, SCommand& r) {
    if (Near(h, r)) {
        h.ChooseWantedFood();
        const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
        // Only eating depends on the stores, so drinking goes straight on to the bow. A missing
        // player profile counts as empty stores.
        if (r.state == EAT_STATE && !(player && player->Cargo.HasAny())) {
            if (r.retries >= kNoFoodAlarms) {
                h.FinishCommand();
                return;
            }
            // The order stays in the queue, not started and with a three second countdown, so the
            // stores are looked at again later.
            r.started = false;
            r.countdown = kNoFoodSeconds;
            h.ShowIdea(h.GetNoEatIdea(), CHumanEntity::kIdeaSeconds);
            h.PlaySound("Alarm");
            Stand(h);
            return;
        }
        h.FaceCell(r.approach);
        BowDown(h);
        r.started = true;
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.approach)) {
        h.StartWalking(r);
        return;
    }
    h.FinishCommand();
}

void EatHealthGrass(Human& h, SCommand& r) {
    if (Near(h, r)) {
        r.started = true;
        h.FaceCell(r.target);
        BowDown(h);
        return;
    }
    // Failure changes neither the started flag nor the queue; the next run simply searches again,
    // where EatOrDrink would end its order.
    if (ApproachSearch(h, r) && PathTo(h, r.approach)) h.StartWalking(r);
}

// Bowing on the spot: grass, stones, tools, skins, eggs.
void Curtsey(Human& h, SCommand& r) {
    if (h.cell == r.target) {
        r.started = true;
        BowDown(h);
        return;
    }
    // The bow happens on the target cell itself, without the slack of Near. An empty path from any
    // other cell therefore means that the target cannot be reached, and the member wanders off.
    if (PathTo(h, r.target) && h.path.count > 0) {
        h.StartWalking(r);
        return;
    }
    h.WalkRandomly(5, 5);
    h.ShowQuestion();
}

// A found spot is claimed through the approach point, so that a second
// member looks for another one.
bool FindSpot(Human& h, SCommand& r) {
    if (!h.net || !h.net->FindFishingSpot(&h, r.target, r)) return false;
    r.approach = r.cell;
    return true;
}

// The spot's water lies to its left or right (the order's target). Drinking
// has no picture facing down, so a member would vanish while it drinks.
void FaceTheWater(Human& h, const SCommand& r) {
    h.FaceCell(r.target);
    if (h.facing == kFacingDown) h.SetDirection(kFacingLeftDown);
}

void DrinkFromRiver(Human& h, SCommand& r) {
    // Tested before the search, so that a member back from its walk drinks at the spot it has
    // already claimed and does not look for another.
    if (Near(h, r)) {
        FaceTheWater(h, r);
        BowDown(h);
        r.started = true;
        return;
    }
    if (!FindSpot(h, r)) {
        h.FinishCommand();
        return;
    }
    // An empty path releases the order again on the next frame.
    PathTo(h, r.cell);
    h.StartWalking(r);
}

// Goes through the world's objects and skips those that are not huts, as the cast gives null for
// them. Without a world the answer is false, and GiveUpHut then makes a hidden member visible.
bool ListedInSomeHut(const Human& h) {
    CTerrainEntity* world = h.GetWorld();
    if (!world) return false;
    for (CObject* object : world->objects) {
        const auto* hut = dynamic_cast<const CHutEntity*>(object);
        if (hut && hut->Lists(&h)) return true;
    }
    return false;
}

// A member loaded inside whose hut refuses it must not stay hidden for good.
void GiveUpHut(Human& h) {
    // A member that some hut still lists stays hidden, since that hut counts it as being inside.
    if (h.inHut && !ListedInSomeHut(h)) h.SetInHut(false);
    h.FinishCommand();
}

void EnterHut(Human& h, SCommand& r) {
    if (Near(h, r)) {
        auto* hut = dynamic_cast<CHutEntity*>(ObjectAt(h, r.target));
        // The target must hold a hut that admits this member, and a sleeper also needs it empty.
        // With one occupant inside, SLEEPING_STATE is refused while SEX_STATE depends on MayEnter
        // alone.
        if (hut && hut->MayEnter(&h) && !(r.state == SLEEPING_STATE && hut->HasOccupants())) {
            hut->AddOccupant(&h);
            h.SetInHut(true);
            h.SetSelected(false);
            r.started = true;
            return;
        }
        GiveUpHut(h);
        return;
    }
    if (h.net && h.net->ChooseNearestApproachCell(&h, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    GiveUpHut(h);
    Stand(h);
}

void Work(Human& h, SCommand& r) {
    const CPalmEntity* palm = dynamic_cast<const CPalmEntity*>(ObjectAt(h, r.target));
    // The item shown in the animation: stone for quarrying, otherwise whatever the palm bears, or
    // none if the target holds no palm.
    const int item = r.state == QUARRY_STONE ? ITEM_STONE : (palm ? palm->GetFruitKind() : ITEM_NONE);
    // Checked before any walking, so nobody sets out for a palm with a load of exactly zero. This
    // applies to chopping as well as to gathering.
    if (palm && palm->GetFruitLoad() == 0.0f) {
        h.WalkRandomly(15, 15);
        return;
    }
    static const std::vector<hgeVector> kSides = {hgeVector(-3, 0), hgeVector(3, 0)};
    std::vector<hgeVector> palmCells;
    if (r.state == CHOP_STATE && palm) palm->GetGatherCells(palmCells);
    // Offsets of the stand cells from the target. A palm names its own for chopping; the other
    // jobs use three cells to either side, so a target at (20,8) is worked from (17,8) or (23,8).
    // This is a reference, so both lists must outlive the searches below.
    const std::vector<hgeVector>& offsets = r.state == CHOP_STATE ? palmCells : kSides;
    if (AtCell(h, r)) {
        h.FaceCell(r.approach);
        h.SetAnimationWithItem(r.state, HGEANIM_LOOP, item);
        h.StructGather::SetState(r.state);
        r.started = true;
        return;
    }
    if (h.net && h.net->ChooseApproachCellFrom(h.cell, offsets, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    // This target has no reachable stand cell, so look for another object that suits the same job:
    // empty palms for chopping, palms with the wanted fruit for gathering, stone for quarrying.
    std::vector<int> kinds;
    switch (r.state) {
        case CHOP_STATE: kinds = {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY}; break;
        case GATHER_FRUITS_BANANAS: kinds = {PALM_1_BANAN, PALM_2_BANAN, PALM_3_BANAN}; break;
        case GATHER_FRUITS_COCO: kinds = {PALM_1_COCO, PALM_2_COCO, PALM_3_COCO}; break;
        default: kinds = {STONE}; break;
    }
    hgeVector other;
    r.started = false;
    if (h.net && h.net->FindNearestObjectCell(h.cell, kinds, offsets, other)) {
        // Only the target changes here. The next run starts from the top and works out the palm,
        // the item and the offsets afresh for the new object.
        r.target = other;
        Stand(h);
        return;
    }
    // Nothing suitable elsewhere: wait and try again. Retries are not counted, so this case sets
    // no limit to its attempts.
    r.countdown = kWaitSeconds;
    h.ShowQuestion();
}

// Needs neither target nor path, so it starts at once wherever the member is.
void SuckDummy(Human& h, SCommand& r) {
    h.SetAnimation(SUCK_DUMMY, HGEANIM_NOLOOP);
    r.started = true;
}

void ChildThink(Human& h, SCommand& r) {
    h.SetAnimation(CHILD_THINK, HGEANIM_NOLOOP);
    r.started = true;
    r.countdown = kNoFoodSeconds;
    // The child stands still: its standing loops stop where they are.
    for (CPartBodyEntity* layer : {h.body, h.hair}) {
        // Only the loop for the current facing is stopped; a missing layer or animation is passed
        // over.
        CAnimEntity* stamp = layer ? layer->GetAnimation(STAMP, h.facing) : nullptr;
        if (stamp && stamp->animation) stamp->animation->Stop();
    }
}

// Walks up to the partner, stopping short of it; false when the partners
// are already at talking distance.
bool ApproachPartner(Human& h, SCommand& r, Human& p) {
    const int d = Dist3(h, p);
    if (d == kPartnerDistance) return false;
    if (d > kPartnerDistance) {
        if (PathTo(h, p.cell)) {
            // Shortens the route by two entries, for example from 8 to 6, so that the walk does
            // not end on the partner's own cell.
            h.path.KeepLast(h.path.count - 2);
            h.StartWalking(r);
        } else {
            h.FinishCommand();
        }
        // Also true after FinishCommand: the caller must return at once, because its order may be
        // gone.
        return true;
    }
    // Closer than talking distance, the member moves to another cell near the partner. If none can
    // be reached the result is still true, so the caller does nothing and the distance is measured
    // again on the next run.
    hgeVector spot;
    if (h.net && h.net->FindCellNearHuman(&h, &p, spot) && PathTo(h, spot)) h.StartWalking(r);
    return true;
}

void Divert(Human& h, SCommand& r) {
    Human* p = r.partner;
    // Only a child has to ask whether its partner can be diverted; a member of kChildAge or more
    // needs just a partner.
    if (!p || (h.age < CHumanEntity::kChildAge && !p->CanBeDiverted())) {
        h.FinishCommand();
        return;
    }
    if (ApproachPartner(h, r, *p)) return;
    // The adult's side of the exchange. The child's request below gives the partner an order of
    // this same state naming the child, which brings an adult partner here; this branch gives no
    // further order, so the exchange ends.
    if (h.age >= CHumanEntity::kChildAge) {
        h.FaceCell(p->cell);
        h.SetAnimation(DIVERT_STATE, HGEANIM_NOLOOP);
        h.ShowIdea("SmileIntercourse", CHumanEntity::kIdeaSeconds);
        r.started = true;
        return;
    }
    auto ask = std::make_unique<SCommand>(1, DIVERT_STATE, &h);
    // Asked before the child turns and stamps, so a refusal leaves no animation or sound behind.
    if (!p->GiveCommand(ask)) {
        h.FinishCommand();
        return;
    }
    h.FaceCell(p->cell);
    h.SetAnimation(STAMP, HGEANIM_LOOP);
    h.ShowIdea("IdeasDivert", CHumanEntity::kIdeaSeconds);
    h.PlaySound("DivertAdult");
    r.started = true;
}

void Intercourse(Human& h, SCommand& r) {
    Human* p = r.partner;
    if (!p) {
        h.FinishCommand();
        return;
    }
    if (ApproachPartner(h, r, *p)) return;
    // A partner with a need of its own is left to it, and this order ends before anything is
    // changed on the partner.
    if (p->HasNeedCommand()) {
        h.FinishCommand();
        return;
    }
    // The partner answers with a love order of its own naming this member.
    SCommand* answer = p->GoLove(&h);
    if (!answer) {
        h.FinishCommand();
        return;
    }
    h.FaceCell(p->cell);
    h.SetAnimation(INTERCOURSE_STATE, HGEANIM_NOLOOP);
    h.ShowIdea("SmileIntercourse", CHumanEntity::kIdeaSeconds);
    h.PlayDialogVoice();
    r.started = true;
    // The partner is posed from here, and its answering order is marked started in the same run,
    // so both sides begin together.
    p->FaceCell(h.cell);
    p->SetAnimation(STAMP, HGEANIM_LOOP);
    answer->started = true;
}

void TakeGather(Human& h, SCommand& r) {
    if (AtCell(h, r)) {
        h.DeliverGather();
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.cell)) {
        // Started and walking are set by hand instead of through StartWalking, because the walk
        // has to show the carried item.
        h.SetAnimationWithItem(TAKE_GATHER_STATE, HGEANIM_LOOP, h.GetCarriedItem());
        r.started = true;
        r.walking = true;
        return;
    }
    WaitAndAsk(h, r);
}

void Build(Human& h, SCommand& r) {
    // A building with no build state left needs no more work, perhaps because others finished it
    // during the walk. An empty target cell does not end the order here.
    if (CObject* site = ObjectAt(h, r.target); site && !site->buildState) {
        h.FinishCommand();
        return;
    }
    if (AtCell(h, r)) {
        r.started = true;
        h.FaceCell(r.approach);
        BowDown(h);
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    // WaitAndAsk raises the count after this test, so counting from zero with a limit of 3 the
    // member waits four times before it wanders off.
    if (r.retries > CHumanEntity::kBuildRetries) {
        h.WalkRandomly(10, 10);
        return;
    }
    WaitAndAsk(h, r);
}

void InLove(Human& h, SCommand&) {
    // Holds the order while the love entity is still running. A member without one passes straight
    // through and finishes.
    if (h.love && !h.love->IsFinished()) return;
    if (h.love) h.love->Kill();
    h.love = nullptr;
    h.FinishCommand();
}

void Swing(Human& h, SCommand& r) {
    CSwingEntity* swing = dynamic_cast<CSwingEntity*>(ObjectAt(h, r.target));
    // Repeated on every run, also after the walk, since another member may have taken the swing in
    // the meantime.
    if (!swing || !swing->IsFree()) {
        h.FinishCommand();
        h.ShowQuestion();
        return;
    }
    if (Near(h, r)) {
        r.started = true;
        h.FaceCell(r.target);
        h.SetAnimation(SWING_STATE, HGEANIM_NOLOOP);
        h.SetSelected(false);
        // The flag that hides members inside huts also hides the rider; the swing is told who it
        // is by id.
        h.SetInHut(true);
        swing->StartSwinging(h.id);
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.approach)) {
        h.StartWalking(r);
        return;
    }
    h.WalkRandomly(10, 10);
}

void Fish(Human& h, SCommand& r) {
    if (AtCell(h, r)) {
        r.started = true;
        // Direction 1 if the water lies at a larger x, else 0: from x 10, a target at x 12 gives 1
        // and one at x 8 gives 0.
        h.SetDirection(r.target.x > h.cell.x ? 1 : 0);
        h.StructGather::SetState(FISH_STATE);
        h.SetAnimationWithItem(FISH_STATE, HGEANIM_LOOP, ITEM_FISH);
        return;
    }
    if (!FindSpot(h, r)) {
        h.FinishCommand();
        return;
    }
    if (PathTo(h, r.cell) && h.path.count > 0) {
        h.StartWalking(r);
        return;
    }
    // With an empty path, as when the claimed spot is the member's own cell, it is enough to
    // stand: the next run then passes AtCell.
    Stand(h);
}

// The building whose footprint holds the cell (orders name a building by any
// of its cells), else the one anchored there.
CObject* BuildingAt(const Human& h, const hgeVector& p) {
    CTerrainEntity* world = h.GetWorld();
    const int i = static_cast<int>(p.x);
    const int j = static_cast<int>(p.y);
    if (!world || !world->IsCellInGrid(i, j)) return nullptr;
    if (CObject* owner = world->cells.At(i, j).owner) return owner;
    return world->GetObjectAt(i, j);
}

// Harvesters stand right of a gather cell, facing the field.
void PlantCollect(Human& h, SCommand& r) {
    if (AtCell(h, r)) {
        h.SetDirection(0);
        h.SetAnimationWithItem(PLANT_COLLECT_STATE, HGEANIM_LOOP, ITEM_CORN);
        h.StructGather::SetState(PLANT_COLLECT_STATE);
        r.started = true;
        return;
    }
    // One cell to the right of the gather cell: corn at (10,6) is harvested from (11,6), with
    // direction 0 turning the member back towards it.
    static const std::vector<hgeVector> kRight = {hgeVector(1, 0)};
    const auto* field = dynamic_cast<const CGardenEntity*>(BuildingAt(h, r.target));
    if (field && field->IsRipe() && h.net && h.net->ChooseApproachCellFrom(h.cell, kRight, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    // Reached when the field is missing, unripe or out of reach. A hit leaves the order in place
    // for the next run to walk; otherwise the member drops its orders and wanders.
    if (h.net && h.net->FindGardenCell(&h, kRight, r)) return;
    h.ClearCommands();
    h.WalkRandomly(40, 40);
}

// Meal from the mill to the nearest oven; the delivery sends the carrier back.
void CarryMeal(Human& h, SCommand& r) {
    auto* mill = dynamic_cast<CMillEntity*>(BuildingAt(h, r.target));
    if (!mill || mill->meal == 0) {
        h.ShowQuestion();
        h.FinishCommand();
        return;
    }
    if (AtCell(h, r)) {
        hgeVector oven;
        // The oven is found before anything leaves the mill, so no meal is taken without a
        // destination. With 5 in stock the member takes one, 4 remain, and a delivery order to the
        // oven follows.
        if (h.net && h.net->FindNearestCellOfType(&h, OVEN, oven) && mill->meal > 0) {
            h.StructGather::Set(CARRY_MEAL_STATE, 1.0f);
            mill->SetMeal(mill->meal - 1);
            auto carry = std::make_unique<SCommand>(1, TAKE_GATHER_STATE, oven);
            h.GiveCommand(carry);
        } else {
            h.WalkRandomly(30, 30);
        }
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    h.ShowQuestion();
    h.FinishCommand();
}

// Bread from the oven to the nearest food depot, and back.
void CarryBake(Human& h, SCommand& r) {
    auto* oven = dynamic_cast<COvenEntity*>(BuildingAt(h, r.target));
    if (!oven || oven->bread == 0) {
        h.ShowQuestion();
        h.FinishCommand();
        return;
    }
    if (AtCell(h, r)) {
        hgeVector depot;
        // Any of the three depot types will do. As with the mill, the oven's stock goes down only
        // once a destination is known.
        if (h.net && h.net->FindNearestCellOfTypes(&h, {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2},
                                                   depot)) {
            h.StructGather::Set(CARRY_BAKE_STATE, 1.0f);
            oven->SetBread(oven->bread - 1);
            auto carry = std::make_unique<SCommand>(1, TAKE_GATHER_STATE, depot);
            h.GiveCommand(carry);
        } else {
            h.WalkRandomly(30, 30);
        }
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    h.ShowQuestion();
    h.WalkRandomly(20, 20);
}

void FireCamp(Human& h, SCommand& r) {
    if (Near(h, r)) {
        auto* camp = dynamic_cast<CCampEntity*>(ObjectAt(h, r.target));
        // A camp that already burns is left alone. Either way the member's orders are cleared and
        // it walks off.
        if (camp && !camp->HasFire()) camp->StartFire();
        h.ClearCommands();
        h.WalkRandomly(30, 30);
        return;
    }
    if (ApproachSearch(h, r) && PathToApproach(h, r)) h.StartWalking(r);
}

// The totem's mini-game comes with the totem class.
void PlayTotem(Human& h, SCommand& r) {
    if (Near(h, r)) {
        // Copied because ClearCommands may destroy the order, while the totem is looked up only
        // afterwards.
        const hgeVector target = r.target;
        h.ClearCommands();
        h.WalkRandomly(30, 30);
        CTerrainEntity* world = h.GetWorld();
        auto* totem = world ? dynamic_cast<CTotemEntity*>(world->GetObjectAt(int(target.x), int(target.y))) : nullptr;
        if (totem && GetGameData()->GetTerrainScreen()) CTotemEntity::StartMiniGame(totem->GetType());
        return;
    }
    if (ApproachSearch(h, r) && PathTo(h, r.approach)) {
        h.StartWalking(r);
        return;
    }
    h.WalkRandomly(10, 10);
}

CStableEntity* WorldStable(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    return world ? world->stable : nullptr;
}

void GatherBananForDecoy(Human& h, SCommand& r) {
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    // Exactly 20 is enough, 19.5 is not, and a missing player counts as too few. The test comes
    // first on every run, so a stock that shrinks during the walk still ends the order.
    if (!player || player->Cargo.Banans < kDecoyBananas) {
        h.ShowRefusal("IdeasNoEatBanan");
        h.PlaySound("Alarm");
        h.FinishCommand();
        // The bubble alone does not say how many bananas it takes.
        CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
        if (screen && screen->panel && screen->panel->statusLine)
            screen->panel->statusLine->ShowNotice("TEXT_DECOY_NEEDS_BANANAS");
        return;
    }
    if (Near(h, r)) {
        CStableEntity* stable = WorldStable(h);
        if (stable && stable->GetLasso()) {
            BowDown(h);
            r.started = true;
        } else {
            h.ClearCommands();
        }
        return;
    }
    hgeVector depot(0.0f, 0.0f);
    if (h.net) h.net->FindNearestCellOfTypes(&h, {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2}, depot);
    // Set again on every run that has not arrived, so the approach search works around the depot
    // and not around the cell the order first named.
    r.target = depot;
    if (ApproachSearch(h, r) && PathTo(h, r.cell)) {
        h.StartWalking(r);
        return;
    }
    h.ShowQuestion();
}

void CreateDecoy(Human& h, SCommand& r) {
    // Measured to the target and not to a stand cell, because this case searches for no approach
    // cell and its path leads to the target itself.
    if (h.DistanceTo(r.target) <= 2) {
        if (CStableEntity* stable = WorldStable(h)) stable->GetLasso()->PutBait();
        h.WalkRandomly(40, 40);
        return;
    }
    if (PathTo(h, r.target)) {
        h.SetAnimationWithItem(TAKE_GATHER_STATE, HGEANIM_LOOP, ITEM_BANANA);
        r.started = true;
        r.walking = true;
        return;
    }
    h.ShowQuestion();
}

struct CaseRow {
    int state;
    void (*run)(Human&, SCommand&);
};

// States that share a function are told apart inside it by r.state, as in Work and EnterHut. Each
// state may have one row only, since the search stops at the first match.
const CaseRow kCases[] = {
    {WALK_STATE, Walk},
    {WALK_KINDERGARTEN_STATE, Walk},
    {EAT_STATE, EatOrDrink},
    {DRINK_STATE, EatOrDrink},
    {EAT_HEALTH_GRASS, EatHealthGrass},
    {EAT_LONGEVITY_GRASS, Curtsey},
    {CURTSEY, Curtsey},
    {CURTSEY_GRASS, Curtsey},
    {CURTSEY_PRECIOUS_STONE, Curtsey},
    {CURTSEY_TOOLS, Curtsey},
    {CURTSEY_SKINS, Curtsey},
    {CURTSEY_EGGS, Curtsey},
    {DRINK_FROM_RIVER, DrinkFromRiver},
    {SLEEPING_STATE, EnterHut},
    {SEX_STATE, EnterHut},
    {CHOP_STATE, Work},
    {GATHER_FRUITS_BANANAS, Work},
    {GATHER_FRUITS_COCO, Work},
    {QUARRY_STONE, Work},
    {SUCK_DUMMY, SuckDummy},
    {CHILD_THINK, ChildThink},
    {DIVERT_STATE, Divert},
    {TAKE_GATHER_STATE, TakeGather},
    {BUILD_STATE, Build},
    {INTERCOURSE_STATE, Intercourse},
    {IN_LOVE_STATE, InLove},
    {SWING_STATE, Swing},
    {FISH_STATE, Fish},
    {PLANT_COLLECT_STATE, PlantCollect},
    {CARRY_MEAL_STATE, CarryMeal},
    {CARRY_BAKE_STATE, CarryBake},
    {FIRE_CAMP, FireCamp},
    {PLAY_TOTEM_STATE, PlayTotem},
    {GATHER_BANAN_FOR_DECOY, GatherBananForDecoy},
    {CREATE_DECOY_STATE, CreateDecoy},
};

const CaseRow* FindCase(int state) {
    for (const CaseRow& row : kCases)
        if (row.state == state) return &row;
    return nullptr;
}

}  // namespace

void RunCommandCase(CHumanEntity& human, SCommand& order) {
    if (const CaseRow* row = FindCase(order.state)) row->run(human, order);
}

// Uses the same lookup as RunCommandCase, so the two cannot disagree about a state.
bool HasCommandCase(int state) { return FindCase(state) != nullptr; }

}  // namespace OrbinFramework
