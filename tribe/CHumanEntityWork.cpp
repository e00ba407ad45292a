// The member's work: what it gathers while the work animation runs, when it
// leaves to deliver, what a delivery adds to the player's stock against the
// island's capacity, and the sounds and particles of the work animations.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CGardenEntity.h"
#include "objects/CMillEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CPalmEntity.h"
#include "platform/os/StdRandom.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "tribe/effects/CParticalChopEntity.h"
#include "tribe/effects/CParticalMineStoneEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <memory>
#include <vector>

namespace OrbinFramework {

namespace {

// One unit gathered in 10 s.
constexpr float kGatherPerSecond = 0.1f;
// The same number TakeSkins loads, but the delivery adds this constant and does not read amount.
constexpr int kSkinsPerBundle = 5;
// Added whole on each delivery, whatever amount holds.
constexpr float kBreadPerDelivery = 15.0f;
// Order of the quarry effect under the rock it is attached to.
constexpr float kQuarryEffectOrder = 0.1f;

// Also shown when stones or skins are over capacity, not only wood.
const char* const kOverloadWood = "IdeasOverloadDepotWood";
const char* const kOverloadEat = "IdeasOverloadDepotEat";

// Only these activities raise amount in UpdateWork; others, such as building, get no further than
// AddSkill.
bool GathersWhileShown(int activity) {
    switch (activity) {
        case CHOP_STATE:
        case GATHER_FRUITS_BANANAS:
        case GATHER_FRUITS_COCO:
        case QUARRY_STONE:
        case FISH_STATE:
        case PLANT_COLLECT_STATE: return true;
        default: return false;
    }
}

// Each list names every building type that will do, and the search picks the nearest cell among
// them. Fruit and fish fall to the default, the food depots.
std::vector<int> DeliveryTargets(int activity) {
    switch (activity) {
        case CHOP_STATE:
        case QUARRY_STONE: return {HUT_DEPOT_WOOD, HUT_DEPOT_WOOD_BASIS_1, HUT_DEPOT_WOOD_BASIS_2};
        case PLANT_COLLECT_STATE: return {MILL};
        default: return {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2};
    }
}

CObject* ObjectAtCell(const CHumanEntity& h, const hgeVector& p) {
    CTerrainEntity* world = h.GetWorld();
    const int i = static_cast<int>(p.x);
    const int j = static_cast<int>(p.y);
    // The grid test must come first, as the target may lie outside the grid; the callers treat
    // null as no object.
    return world && world->IsCellInGrid(i, j) ? world->GetObjectAt(i, j) : nullptr;
}

// The first building of the type, as the target of a carrying order: its
// position divided by the cell size.
bool FindBuildingCell(const CHumanEntity& h, int type, hgeVector& cell) {
    CTerrainEntity* world = h.GetWorld();
    const CObject* building = world ? world->FindObjectOfType(type) : nullptr;
    if (!building) return false;
    cell = hgeVector(static_cast<float>(static_cast<int>(building->x / CTerrainEntity::kCellSize)),
                     static_cast<float>(static_cast<int>(building->y / CTerrainEntity::kCellSize)));
    return true;
}

// The building whose footprint holds the front order's target (a gather or
// delivery cell is rarely the anchor), else the one anchored there.
CObject* FrontTargetBuilding(const CHumanEntity& h) {
    CTerrainEntity* world = h.GetWorld();
    if (!world || h.commands.empty()) return nullptr;
    const hgeVector& t = h.commands.front()->target;
    const int i = static_cast<int>(t.x);
    const int j = static_cast<int>(t.y);
    if (!world->IsCellInGrid(i, j)) return nullptr;
    if (CObject* owner = world->cells.At(i, j).owner) return owner;
    return world->GetObjectAt(i, j);
}

// Every harvester of a field harvests it, restarting its growth.
void HarvestGarden(CHumanEntity& h) {
    // A target that is not a garden, or no longer there, gives null from the cast and nothing is
    // harvested.
    if (auto* field = dynamic_cast<CGardenEntity*>(FrontTargetBuilding(h))) field->Harvest();
}
// The first taken stone, whichever the member carried.
void MarkPreciousStoneFound(CHumanEntity& h) {
    CTerrainEntity* world = h.GetWorld();
    if (CPuzzlePartEntity* stone = world ? world->FindTakenPreciousStone() : nullptr) stone->MarkFound();
}
// One corn whatever was carried.
void AddCornToMill(CHumanEntity& h) {
    if (auto* mill = dynamic_cast<CMillEntity*>(FrontTargetBuilding(h))) mill->SetWheat(mill->corn + 1);
}
void AddMealToOven(CHumanEntity& h) {
    // One meal for each delivery, whatever amount holds.
    if (auto* oven = dynamic_cast<COvenEntity*>(FrontTargetBuilding(h))) oven->SetMeal(oven->meal + 1);
}

// The first frame of the activity's body animation, where a delivery may
// leave without cutting a swing; no animation counts as there.
bool AtFirstFrame(const CHumanEntity& h) {
    const CAnimEntity* a = h.body ? h.body->GetAnimation(h.activity, h.facing) : nullptr;
    return !a || !a->animation || a->animation->GetFrame() == 0;
}

// The frame the body's animation of the activity shows, or -1.
int ShownFrame(const CHumanEntity& h) {
    // The -1 matches no frame number, so UpdateActivityEffects does nothing without an animation.
    const CAnimEntity* a = h.body ? h.body->GetAnimation(h.activity, h.facing) : nullptr;
    return a && a->animation ? a->animation->GetFrame() : -1;
}

const char* Coin(const char* first, const char* second) { return StdRand() % 2 ? second : first; }

}  // namespace

// Runs while the work animation shows: skill grows first, then the load, and a full load sends the
// member off to deliver. At 0.1 a second amount reaches 1 after 10 s, and it goes on growing until
// the animation is back at its first frame.
void CHumanEntity::UpdateWork(float dt) {
    AddSkill(activity, dt);
    if (!GathersWhileShown(activity)) return;
    bool emptied = false;
    if ((activity == GATHER_FRUITS_BANANAS || activity == GATHER_FRUITS_COCO) && !commands.empty()) {
        if (auto* palm = dynamic_cast<CPalmEntity*>(ObjectAtCell(*this, commands.front()->target))) {
            // The palm loses what the member gains in amount, so several gatherers on one palm
            // empty it sooner.
            palm->SetFruitLoad(palm->GetFruitLoad() - kGatherPerSecond * dt);
            if (palm->GetFruitLoad() == 0.0f) {
                palm->StartRegrowth(0.0f);
                // An emptied palm sends the member off with less than a full unit. With amount at
                // 0.4, DeliverGather truncates to 0 and workUnits still yields 1.
                emptied = true;
            }
        }
    }
    amount += kGatherPerSecond * dt;
    if ((amount < 1.0f && !emptied) || !AtFirstFrame(*this)) return;
    // Must come before GiveCommand: the field is found through the front order's target, and the
    // delivery goes in front of that order.
    if (activity == PLANT_COLLECT_STATE) HarvestGarden(*this);
    hgeVector depot;
    if (net && net->FindNearestCellOfTypes(this, DeliveryTargets(activity), depot)) {
        // Mode 0: the work order waits behind the delivery.
        auto deliver = std::make_unique<SCommand>(0, TAKE_GATHER_STATE, depot);
        GiveCommand(deliver);
        return;
    }
    // With no depot to be found the member gives up the work: WalkRandomly clears the queue, the
    // work order included.
    WalkRandomly(30, 30);
}

// What is credited depends on StructGather::state, the kind of load, and not on the animation
// shown. A case credits the stock, ends the order or replaces it with a stroll or a trip back, and
// then, for kinds with a capacity, cuts the stock to the limit.
void CHumanEntity::DeliverGather() {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    CTerrainEntity* world = GetWorld();
    if (!player || !world) {
        FinishCommand();
        return;
    }
    SCargo& stock = player->Cargo;
    const SCargo& capacity = world->storageCapacity;
    // Taken before the cases reset amount. The fraction gathered while waiting for the first frame
    // is dropped: 1.07 counts as 1.
    const int n = static_cast<int>(amount);
    // Only the delivered kind is held to its capacity; the excess is lost.
    auto overloadInt = [&](int& have, int limit, int box, const char* ideaKey) {
        // Reaching the limit exactly already counts as full. With 98 wood, a limit of 100 and 3
        // brought, 101 is cut to 100 and the member strolls off; as that clears the queue, the
        // work order waiting behind the delivery goes too.
        if (have < limit) return;
        have = limit;
        WalkRandomly(box, box);
        // Comes after the walk because WalkRandomly shows its own bubble, which this one replaces.
        if (ideaKey) ShowIdea(ideaKey, CHumanEntity::kIdeaSeconds);
    };
    auto overloadFloat = [&](float& have, float limit, int box, const char* ideaKey) {
        // The same rule for stocks kept as floats.
        if (have < limit) return;
        have = limit;
        WalkRandomly(box, box);
        if (ideaKey) ShowIdea(ideaKey, CHumanEntity::kIdeaSeconds);
    };
    // The level multiplies the load and 1 is added on top: one unit brings 2 at level 0 and 4 at
    // level 2.
    auto workUnits = [n](int level) { return n * (level + 1) + 1; };

    switch (StructGather::state) {
        case CHOP_STATE:
            PlaySound("BringWood");
            stock.Wood += workUnits(GetLumbererLevel());
            amount = 0.0f;
            // The delivery ends before the capacity test, so that a stroll started by a full stock
            // is not itself the order being finished.
            FinishCommand();
            overloadInt(stock.Wood, capacity.Wood, 10, kOverloadWood);
            break;
        case GATHER_FRUITS_BANANAS:
            PlaySound("BringEat");
            stock.Banans += static_cast<float>(workUnits(GetGathererLevel()));
            amount = 0.0f;
            FinishCommand();
            overloadFloat(stock.Banans, capacity.Banans, 10, kOverloadEat);
            break;
        case GATHER_FRUITS_COCO:
            PlaySound("BringEat");
            stock.Coco += static_cast<float>(workUnits(GetGathererLevel()));
            amount = 0.0f;
            FinishCommand();
            overloadFloat(stock.Coco, capacity.Coco, 10, kOverloadEat);
            break;
        case QUARRY_STONE:
            PlaySound("BringStone");
            stock.Stones += workUnits(GetGetterLevel());
            amount = 0.0f;
            FinishCommand();
            overloadInt(stock.Stones, capacity.Stones, 10, kOverloadWood);
            break;
        case FISH_STATE:
            PlaySound("BringEat");
            stock.Fish += static_cast<float>(workUnits(GetFishermanLevel()));
            amount = 0.0f;
            FinishCommand();
            overloadFloat(stock.Fish, capacity.Fish, 10, kOverloadEat);
            break;
        case CURTSEY_GRASS:
            PlaySound("BringEat");
            stock.Grass += 1;
            // No FinishCommand is needed here, as WalkRandomly clears the whole queue, this
            // delivery included.
            WalkRandomly(30, 30);
            // Passing no idea key leaves the stroll's own bubble standing when the grass is full.
            overloadInt(stock.Grass, capacity.Grass, 10, nullptr);
            break;
        case CURTSEY_PRECIOUS_STONE:
            PlaySound("BringStone");
            MarkPreciousStoneFound(*this);
            WalkRandomly(30, 30);
            break;
        case CURTSEY_SKINS:
            PlaySound("BringSkins");
            stock.Skines += kSkinsPerBundle;
            WalkRandomly(30, 30);
            overloadInt(stock.Skines, capacity.Skines, 10, kOverloadWood);
            break;
        case CURTSEY_EGGS:
            PlaySound("BringEat");
            // The whole amount counts, without a skill bonus: TakeNestEgg loads 20 for one egg.
            stock.Eggs += amount;
            amount = 0.0f;
            WalkRandomly(30, 30);
            overloadFloat(stock.Eggs, capacity.Eggs, 20, kOverloadEat);
            break;
        case PLANT_COLLECT_STATE:
            PlaySound("BringEat");
            // Must come before FinishCommand, since the mill is found through the front order.
            AddCornToMill(*this);
            amount = 0.0f;
            FinishCommand();
            break;
        case CARRY_MEAL_STATE: {
            PlaySound("BringEat");
            // The oven is the front order's target, so it is credited before the order back to the
            // mill is given.
            AddMealToOven(*this);
            amount = 0.0f;
            hgeVector mill;
            // The carrier goes back with the same state and the mill as target, which keeps the
            // round going; without a mill it strolls off.
            if (FindBuildingCell(*this, MILL, mill)) {
                auto back = std::make_unique<SCommand>(1, CARRY_MEAL_STATE, mill);
                GiveCommand(back);
            } else {
                WalkRandomly(30, 30);
            }
            break;
        }
        case CARRY_BAKE_STATE: {
            PlaySound("BringEat");
            stock.Bake += kBreadPerDelivery;
            amount = 0.0f;
            hgeVector oven;
            if (FindBuildingCell(*this, OVEN, oven)) {
                auto back = std::make_unique<SCommand>(1, CARRY_BAKE_STATE, oven);
                GiveCommand(back);
                // Tested after the order back is given: a full stock then clears that order as
                // well, and the carrier stops its rounds.
                overloadFloat(stock.Bake, capacity.Bake, 10, kOverloadEat);
            } else {
                WalkRandomly(30, 30);
            }
            break;
        }
        default:
            // Nothing to deliver: the order ends rather than being evaluated
            // at the depot again on every frame.
            FinishCommand();
            break;
    }
}

// Sounds and particles are tied to single frames of the body animation, so a change to an
// animation's frames means changing the numbers here.
void CHumanEntity::UpdateActivityEffects() {
    const int frame = ShownFrame(*this);
    if (frame < 0) return;
    switch (activity) {
        case EAT_STATE:
            if (frame == 14) PlaySound(IsMan() ? "Eat_Man" : "Eat_Woman");
            break;
        case DRINK_STATE:
            if (frame == 18) PlaySound("Drink");
            break;
        case CHOP_STATE: {
            // The frame on which the blow is heard and the chips fly; the other frames do nothing.
            if (frame != 15) break;
            PlaySound(Coin("Chop_1", "Chop_2"));
            CObject* tree = commands.empty() ? nullptr : ObjectAtCell(*this, commands.front()->target);
            // Without the tree there is nothing to keep the chips in place.
            if (!tree) break;
            auto* chips = new CParticalChopEntity(*this);
            // The absolute place is read before AttachTo and set again after it, because a child's
            // position is relative to its parent; otherwise the chips would shift when the tree
            // becomes their parent.
            const hgeVector at(chips->GetAbsoluteX(), chips->GetAbsoluteY());
            chips->AttachTo(tree);
            chips->SetOrder(-1.0f);
            chips->SetAbsolutePosition(at.x, at.y);
            if (engine && engine->entityManager) engine->entityManager->Add(chips);
            break;
        }
        case QUARRY_STONE: {
            if (frame != 14) break;
            PlaySound(Coin("QuarryStone_1", "QuarryStone_2"));
            CObject* rock = commands.empty() ? nullptr : ObjectAtCell(*this, commands.front()->target);
            // The sound has already played by now; only the dust needs the rock.
            if (!rock) break;
            auto* dust = new CParticalMineStoneEntity;
            // Start gives the absolute place, which is set again once the dust hangs on the rock.
            const hgeVector at = dust->Start(*this);
            dust->AttachTo(rock);
            dust->SetOrder(kQuarryEffectOrder);
            dust->SetAbsolutePosition(at.x, at.y);
            if (engine && engine->entityManager) engine->entityManager->Add(dust);
            break;
        }
        case BUILD_STATE:
            if (frame == 8) PlaySound("Build_1");
            break;
        case FISH_STATE:
            // Men and women have their sound on different frames of the fishing animation.
            if (frame == (IsMan() ? 12 : 26)) PlaySound(Coin("Fishing_1", "Fishing_2"));
            break;
        default: break;
    }
}

}  // namespace OrbinFramework
