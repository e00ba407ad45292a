// The member's needs step: the needs fall, the member ages, a need whose
// order is being carried out is served, and every 5 seconds a member older
// than 10 queues the orders for what it lacks. Also the five need orders.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CSoundTrack.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CHutEntity.h"
#include "objects/CKinderGartenEntity.h"
#include "tribe/CIdeasEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <memory>

namespace OrbinFramework {

namespace {

constexpr float kAgeingRate = 0.0015f;
// Units of food eaten per second of game time, and the hunger they give.
constexpr float kEatRate = 1.2f;
// Food is eaten at the same pace either way, so one point of hunger costs 6 units of the wanted
// food (5 seconds) but 12 units of another (10 seconds).
constexpr float kWantedFoodRefill = 0.2f;
constexpr float kOtherFoodRefill = 0.1f;
constexpr float kDrinkRefill = 0.4f;
constexpr float kSleepRefill = 0.04f;
constexpr float kLoveRefill = 0.4f;
// Below this a need is urgent; below the second the idle member sees to it.
constexpr float kUrgent = 2.0f;
constexpr float kLow = 5.0f;
constexpr float kCheckSeconds = 5.0f;

bool IsNeed(int state) {
    return state == EAT_STATE || state == DRINK_STATE || state == DRINK_FROM_RIVER || state == SLEEPING_STATE ||
           state == INTERCOURSE_STATE || state == SEX_STATE;
}

}  // namespace

// Members up to age 10 skip the decay but still grow older. The need is read before SetAge, which
// can empty the queue, so ServeNeed has to cope with an order that is already gone.
void CHumanEntity::UpdateNeeds(float dt) {
    const int need = GetNeedCommand();
    const int work = GetWorkCommand();
    CTerrainEntity* world = GetWorld();
    if (age > kChildAge) Decay(dt, work, need, world && world->hutBuilt);
    SetAge(age + kAgeingRate * dt);
    // Served only once the walk is over and the body shows the state of the order. Changing the
    // animation is therefore enough to end the serving, even with the order still queued.
    if (path.count <= 0 && need != NONE_STATE && need == activity) {
        ServeNeed(need, dt);
        return;
    }
    if (need != NONE_STATE) return;
    CheckNeeds();
}

void CHumanEntity::ServeNeed(int need, float dt) {
    switch (need) {
        case EAT_STATE: {
            SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
            if (!player) return;
            SFood& food = player->Cargo;
            if (food.HasAny()) {
                if (food.HasType(wantEat)) {
                    food.AddByType(wantEat, -kEatRate * dt);
                    SetHunger(hunger + kWantedFoodRefill * dt);
                } else {
                    food.AddByType(food.PickAvailableType(), -kEatRate * dt);
                    SetHunger(hunger + kOtherFoodRefill * dt);
                    if (!idea) ShowIdea(GetNoEatIdea(), CHumanEntity::kIdeaSeconds);
                }
                // The exact comparison relies on SetHunger stopping at kFull. CURTSEY_UP replaces
                // the eating activity, so UpdateNeeds no longer calls this case.
                if (hunger == kFull) {
                    wantEat = WANT_EAT_NONE;
                    SetAnimation(CURTSEY_UP, HGEANIM_REV);
                }
                return;
            }
            // An empty store ends the meal at whatever hunger was reached. The new animation also
            // stops the serving, so the alarm is not repeated on every update.
            ShowIdea(GetNoEatIdea(), CHumanEntity::kIdeaSeconds);
            PlaySound("Alarm");
            SetAnimation(CURTSEY_UP, HGEANIM_REV);
            if (hunger > kFull / 2.0f) ChooseWantedFood();
            return;
        }
        case DRINK_STATE:
        case DRINK_FROM_RIVER:
            SetThirst(thirst + kDrinkRefill * dt);
            if (thirst == kFull) {
                SetAnimation(CURTSEY_UP, HGEANIM_REV);
                CAudioManager* audio = engine ? engine->audio : nullptr;
                if (audio && audio->GetDevice()) {
                    // Stop also clears the repeat flag.
                    if (CSoundTrack* drink = audio->GetSound("Drink")) drink->Stop();
                }
            }
            return;
        case SLEEPING_STATE:
            // Rest counts only inside the hut. Nothing here tests for full or ends the order.
            if (inHut) SetTiredness(tiredness + kSleepRefill * dt);
            return;
        case INTERCOURSE_STATE: {
            // The queue can be empty after SetAge. The pointer is copied out because it is still
            // needed once FinishCommand has dealt with the order holding it.
            CHumanEntity* partner = commands.empty() ? nullptr : commands.front()->partner;
            if (!partner || partner->GetNeedCommand() != INTERCOURSE_STATE) return;
            SetVivacity(vivacity + kLoveRefill * dt);
            // Each partner fills its own vivacity in its own update. The first to see both full
            // closes both orders, so the outcome below is settled once for the pair.
            if (vivacity != kFull || partner->vivacity != kFull) return;
            FinishCommand();
            SetAnimation(NONE_STATE, HGEANIM_LOOP);
            partner->FinishCommand();
            if (CanPair(*partner)) {
                Marry(partner, true);
            } else if (IsSpouseWithoutChild(*partner)) {
                if (SCommand* order = GoSex(partner)) {
                    // The partner is sent to the same hut; a search of its own might choose
                    // another.
                    const hgeVector hut = order->target;
                    partner->GoSex(this, &hut);
                }
            }
            return;
        }
        default:
            return;
    }
}

// The wish is chosen first because the store test below reads it. With only other food in store
// the member still sets out, and the no-food bubble then replaces the one from GoEat.
void CHumanEntity::GoEatForHunger(bool toEmptyStore) {
    ChooseWantedFood();
    const SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (toEmptyStore || !player || player->Cargo.HasAny()) GoEat();
    if (player && !player->Cargo.HasType(wantEat)) {
        ShowIdea(GetNoEatIdea(), CHumanEntity::kIdeaSeconds);
        PlaySound("Alarm");
    }
}

void CHumanEntity::CheckNeeds() {
    if (needCountdown > 0.0f || love || inHut) return;
    needCountdown = kCheckSeconds;
    // With no food at all in store a walk to it only keeps gatherers from
    // their work, and a starving tribe never fills the store.
    if (hunger < kUrgent && !HasNeedCommand()) GoEatForHunger(false);
    // A need order queued above shuts out the needs after it: with hunger 1.5, thirst 1.0 and food
    // in store, eating goes first. If none was queued, the next need gets its turn.
    if (thirst < kUrgent && !HasNeedCommand()) GoDrink();
    if (vivacity < kUrgent && !HasNeedCommand()) GoLove();
    if (tiredness < kUrgent && !HasNeedCommand()) GoSleep();
    if (!commands.empty() || IsInKindergarten()) return;
    // Each goes to the front: the last given is carried out first. The queue
    // is empty, so a walk to an empty store keeps the member from no work.
    if (hunger < kLow) GoEatForHunger(true);
    // With hunger, thirst and tiredness all at 4, the member sleeps, then drinks, then eats.
    // Vivacity has no such milder check.
    if (thirst < kLow) GoDrink();
    if (tiredness < kLow) GoSleep();
}

// GoSleep and GoSex refuse a repeat only when this first need order is already theirs; one further
// back does not stop them.
int CHumanEntity::FirstNeedOrder() const {
    for (const auto& c : commands)
        if (IsNeed(c->state)) return c->state;
    return NONE_STATE;
}

bool CHumanEntity::GoEat(const hgeVector* target) {
    if (HasCommand(EAT_STATE)) return false;
    hgeVector point;
    if (target) {
        point = *target;
    } else if (!net || !net->FindNearestCellOfTypes(this, {HUT_DEPOT_EAT, HUT_DEPOT_EAT_BASIS_1, HUT_DEPOT_EAT_BASIS_2},
                                                    point)) {
        return false;
    }
    auto order = std::make_unique<SCommand>(0, EAT_STATE, point);
    if (GiveCommand(order)) {
        ShowIdea(GetWantEatIdea(), CHumanEntity::kIdeaSeconds);
        return true;
    }
    ShowQuestion();
    return false;
}

bool CHumanEntity::GoDrink(const hgeVector* target) {
    if (HasCommand(DRINK_STATE)) return false;
    hgeVector point;
    if (target) {
        point = *target;
    } else if (!net || !net->FindNearestCellOfType(this, WELL, point)) {
        // Without a well the order names the member's own cell. The false returned here does not
        // mean that nothing was queued, which is why CheckNeeds asks HasNeedCommand instead of
        // using the result.
        auto river = std::make_unique<SCommand>(0, DRINK_FROM_RIVER, cell);
        GiveCommand(river);
        ShowIdea("IdeasDrink", CHumanEntity::kIdeaSeconds);
        return false;
    }
    auto order = std::make_unique<SCommand>(0, DRINK_STATE, point);
    if (!GiveCommand(order)) return false;
    ShowIdea("IdeasDrink", CHumanEntity::kIdeaSeconds);
    return true;
}

// A member already sought by another looks for no partner and shows no question; it leaves the
// meeting to the other's order. A partner passed in is used even then.
SCommand* CHumanEntity::GoLove(CHumanEntity* partner) {
    if (HasCommand(INTERCOURSE_STATE)) return nullptr;
    const bool sought = IsSoughtForLove();
    if (!partner && !sought) partner = FindLovePartner();
    if (partner) {
        auto order = std::make_unique<SCommand>(0, INTERCOURSE_STATE, partner);
        SCommand* queued = order.get();
        if (!GiveCommand(order)) return nullptr;
        ShowIdea("SmileIntercourse", CHumanEntity::kIdeaSeconds);
        return queued;
    }
    if (!sought) ShowQuestion();
    return nullptr;
}

bool CHumanEntity::GoSleep(const hgeVector* target) {
    if (FirstNeedOrder() == SLEEPING_STATE) return false;
    hgeVector point;
    bool found = false;
    CTerrainEntity* world = GetWorld();
    if (target && world) {
        const int i = static_cast<int>(target->x);
        const int j = static_cast<int>(target->y);
        // Only an occupied hut is turned down, and then the nearest empty one is sought. A target
        // without a hut is taken as it stands. The grid test comes first so that GetObjectAt is
        // asked only about cells inside.
        const auto* hut = world->IsCellInGrid(i, j) ? dynamic_cast<const CHutEntity*>(world->GetObjectAt(i, j)) : nullptr;
        if (!hut || !hut->HasOccupants()) {
            point = *target;
            found = true;
        }
    }
    if (!found && !(net && net->FindNearestEmptyHut(this, point))) return false;
    auto order = std::make_unique<SCommand>(0, SLEEPING_STATE, point);
    const bool accepted = GiveCommand(order);
    ShowIdea("IdeasSleep", CHumanEntity::kIdeaSeconds);
    return accepted;
}

// The returned order belongs to the queue, so the pointer is good only while the order stays
// there; ServeNeed copies the target at once.
SCommand* CHumanEntity::GoSex(CHumanEntity* partner, const hgeVector* point) {
    if (FirstNeedOrder() == SEX_STATE) return nullptr;
    hgeVector target;
    if (point) {
        target = *point;
    } else if (!net || !net->FindNearestEmptyHut(this, target)) {
        return nullptr;
    }
    auto order = std::make_unique<SCommand>(0, SEX_STATE, target);
    order->partner = partner;
    SCommand* queued = order.get();
    return GiveCommand(order) ? queued : nullptr;
}

// Limits CheckNeeds to the urgent needs while the member stands on a play cell.
bool CHumanEntity::IsInKindergarten() const {
    const CTerrainEntity* world = GetWorld();
    return world && world->kinderGarten && world->kinderGarten->IsPlayCell(cell);
}

}  // namespace OrbinFramework
