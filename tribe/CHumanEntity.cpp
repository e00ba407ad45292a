/*
 * Runs one tribe member: its body layers, its walk over the cell grid, its queue of orders,
 * selection and death. GiveCommand fills the queue, whose front is the current order, and Update
 * advances everything once per call. The started and walking flags on the front order tie the walk
 * to the order's execution. Outside a hut the member's cell is marked HUMAN in the world grid, so
 * cell and mark must change together. Layers, timers and effectors are child entities handed to
 * the entity manager.
 */
#include "tribe/CHumanEntity.h"

#include "app/FamilyRole.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/XmlChildText.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTMovEffector.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/Conversions.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeRect.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CChooseHumanEntity.h"
#include "tribe/CLoveEntity.h"
#include "tribe/CarriedItem.h"
#include "tribe/body/CBodyBacketEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace OrbinFramework {

namespace {

constexpr float kManSpeed = 75.0f;
constexpr float kWomanSpeed = 80.0f;
constexpr float kIllnessLimit = 1000.0f;
// Five of these steps stay below the 0.0001 that separates neighbouring columns, so one member's
// layers do not mix with those of the next.
constexpr float kOrderStep = 0.00001f;

bool IsNeedState(int state) {
    return state == EAT_STATE || state == DRINK_STATE || state == DRINK_FROM_RIVER || state == SLEEPING_STATE ||
           state == INTERCOURSE_STATE || state == SEX_STATE;
}

bool IsWorkState(int state) {
    return state == CHOP_STATE || state == GATHER_FRUITS_BANANAS || state == GATHER_FRUITS_COCO ||
           state == QUARRY_STONE || state == TAKE_GATHER_STATE || state == BUILD_STATE;
}

}  // namespace

// The body is built first because its scale enters GetCellScreenPosition, and the position is read
// after SetInHut because that may move the member to another free cell.
CHumanEntity::CHumanEntity(CNet* navigation, int humanId, const SAppearance& look, float years, bool inside,
                           const hgeVector& startCell, const std::string& humanName)
    : net(navigation), id(humanId), cell(startCell), name(humanName), age(years), activity(NONE_STATE) {
    appearance.CopyFrom(look);
    RebuildBody();

    mover = new CTMovEffector;
    mover->AttachTo(this);
    if (engine && engine->entityManager) engine->entityManager->Add(mover);

    SetInHut(inside);
    if (!inside) SetCellType(cell, HUMAN, false);
    const hgeVector position = GetCellScreenPosition();
    SetPosition(position.x, position.y);

    idleTimer = new CTimer(CHumanEntity::kIdleTimerId, this);
    idleTimer->playMode = CTimer::PLAY_LOOP;
    idleTimer->AddEvent(CHumanEntity::kTimerEvent, RandomFloat(engine, 500.0f, 600.0f));
    idleTimer->AttachTo(this);
    // A new timer is paused.
    idleTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(idleTimer);

    PickIdleStatus();
    // Only the children draw.
    SetVisible(false);
}

CHumanEntity::~CHumanEntity() {
    // Children die with the member through the manager, not here.
    commands.clear();
}

// Null without a navigation net, so callers check the result.
CTerrainEntity* CHumanEntity::GetWorld() const {
    return net ? net->GetTerrain() : nullptr;
}

// With onlyIfHuman set, a cell that has meanwhile been given another type is left as it is.
// Coordinates are cut to whole cells.
void CHumanEntity::SetCellType(const hgeVector& at, int type, bool onlyIfHuman) {
    CTerrainEntity* world = GetWorld();
    const int i = static_cast<int>(at.x);
    const int j = static_cast<int>(at.y);
    // A member off the grid marks nothing rather than failing in the grid.
    if (!world || !world->IsCellInGrid(i, j)) return;
    int& cellType = world->cells.At(i, j).type;
    if (onlyIfHuman && cellType != HUMAN) return;
    cellType = type;
}

// The order matters. UpdateWalk runs first, so an arrival is already noted on the front order when
// ExecuteCommand runs, and CheckDeath follows UpdateNeeds to judge the levels as this frame leaves
// them.
void CHumanEntity::Update(float dt) {
    UpdateWalk();
    ExecuteCommand(dt);
    UpdateWork(dt);
    UpdateStartedCommand(dt);
    if (age < kChildAge) UpdateChild(dt);
    UpdateNeeds(dt);
    UpdateIdea();
    CheckDeath(dt);
    UpdateDeathEnd();
    // The death's end removed the member: it is killed and out of the list.
    if (dead) return;
    UpdateActivityEffects();
    if (selected) ShowSelectedHints();
}


// Takes at most one cell per call, and only once the mover has finished the last one. The path is
// stored backwards: the last entry is the next cell and entry 0 the destination. When it runs out,
// clearing both flags lets the front order start again, now at its place.
void CHumanEntity::UpdateWalk() {
    if (mover && mover->active) return;
    if (path.count <= 0) {
        if (!commands.empty() && commands.front()->walking) {
            commands.front()->walking = false;
            commands.front()->started = false;
        }
        return;
    }
    CTerrainEntity* world = GetWorld();
    const SPathBuffer::Cell next = path.cells[path.count - 1];
    const SPathBuffer::Cell end = path.cells[0];
    // The destination is tested at every step too, so the member stops as soon as it is blocked
    // rather than on reaching it.
    if (!world || !world->IsCellTypePassable(next.x, next.y) || !world->IsCellTypePassable(end.x, end.y)) {
        // The executor tries again once the next frame releases the order.
        if (!commands.empty()) commands.front()->started = false;
        // The walking flag stays set, so the next call finds an empty path and clears it as on
        // arrival.
        SetAnimation(NONE_STATE, HGEANIM_LOOP);
        path.count = 0;
        return;
    }
    --path.count;
    const hgeVector from = cell;
    // The new cell is claimed at once, while the mover still slides the picture there; other
    // walkers see it as taken from the first moment. The old cell is saved above because the
    // direction needs both.
    MoveToCell(hgeVector(static_cast<float>(next.x), static_cast<float>(next.y)));
    if (mover) {
        mover->target = GetCellScreenPosition();
        mover->speed = IsMan() ? kManSpeed : kWomanSpeed;
        mover->active = true;
    }
    SetDirection(GetDirectionTo(from, cell));
    UpdateOrder();
}

// The shaman is exempt from both causes of death.
void CHumanEntity::CheckDeath(float dt) {
    if (IsShaman()) return;
    // All four levels have to be used up together; a single one above zero keeps the member alive.
    if (hunger <= 0.0f && thirst <= 0.0f && vivacity <= 0.0f && tiredness <= 0.0f) StartDying();
    if (IsIll()) {
        // Adds up only while the member is ill and is not reset here when it recovers.
        illnessCounter += dt;
        if (illnessCounter > kIllnessLimit) StartDying();
    }
}

hgeVector CHumanEntity::GetCellScreenPosition() const {
    hgeVector p(cell.x * CTerrainEntity::kCellSize + 10.0f, (cell.y - 2.0f) * CTerrainEntity::kCellSize);
    // Youths, drawn at 0.8 or 0.85, are set 10 pixels lower than full-size bodies.
    if (std::max(hscale, vscale) != 1.0f) p.y += 10.0f;
    return p;
}

// The old cell is released before cell is overwritten, and only if it still reads HUMAN. Inside a
// hut the new cell stays unmarked, since the member does not stand on it.
void CHumanEntity::MoveToCell(const hgeVector& newCell) {
    SetCellType(cell, NONE, true);
    cell = newCell;
    if (!inHut) SetCellType(cell, HUMAN, false);
}

// Codes are 0 left, 1 right, 2 up, 3 down, 4 up-left, 5 up-right, 6 down-left and 7 down-right,
// with y growing downwards. From (5, 5) to (6, 4) gives 5. Equal cells keep the present facing.
int CHumanEntity::GetDirectionTo(const hgeVector& from, const hgeVector& to) const {
    if (to.x > from.x) return to.y > from.y ? 7 : (to.y == from.y ? 1 : 5);
    if (to.x < from.x) return to.y > from.y ? 6 : (to.y == from.y ? 0 : 4);
    if (to.y > from.y) return 3;
    if (to.y < from.y) return 2;
    return facing;
}

// Going in clears the cell mark, drops the shadow and hides the member. Coming out looks for a
// free cell if its own is blocked, marks it and makes a new shadow.
void CHumanEntity::SetInHut(bool inside) {
    inHut = inside;
    if (shadow) shadow->Kill();
    shadow = nullptr;
    if (inside) {
        SetCellType(cell, NONE, false);
        activity = SLEEPING_STATE;
        Hide();
        return;
    }
    CTerrainEntity* world = GetWorld();
    if (world && !world->IsCellPassable(static_cast<int>(cell.x), static_cast<int>(cell.y))) {
        hgeVector free;
        // The world came from net, so net is not null here. If no free cell is found, the member
        // keeps its own.
        if (net->FindNearestFreeCell(cell, free)) cell = free;
    }
    SetCellType(cell, HUMAN, false);
    shadow = new CSpriteEntity;
    shadow->SetSprite(LookupSprite(engine, "ShadowHuman"));
    shadow->AttachTo(this);
    shadow->SetPosition(0.0f, 50.0f);
    if (age < kChildAge) shadow->SetScale(0.8f);
    if (engine && engine->entityManager) engine->entityManager->Add(shadow);
    UpdateOrder();
    Show();
}

void CHumanEntity::SetSelected(bool select) {
    CTerrainEntity* world = GetWorld();
    if (world && IsShaman() && select) {
        world->CloseFastHint(HINT_FAST_LEFT_BUTTON);
        world->CloseFastHint(HINT_FAST_SELECT_HUMAN);
    }
    if (world && !selected) world->CloseFastHint(HINT_FAST_SELECT_ANOTHER_HUMAN);
    const CHintGlobalScreen* hint = world ? world->GetActiveHint() : nullptr;
    const bool swingHint =
        hint && (hint->hintId == HINT_FAST_SELECT_SWING || hint->hintId == HINT_FAST_DELETE_SWING);
    // While one of the two swing hints is up, selecting is refused but deselecting still goes
    // through.
    if (!(select && swingHint)) {
        selected = select;
        if (select && !IsDying()) {
            // Selecting a member twice replaces its marker, so there are never two under it.
            if (marker) marker->Kill();
            marker = new CChooseHumanEntity(this);
            marker->AttachTo(this);
            marker->SetPosition(0.0f, 55.0f);
            marker->SetOrder((body ? body->order : 0.0f) - 0.0001f);
            if (engine && engine->entityManager) engine->entityManager->Add(marker);
            CAudioManager* audio = engine ? engine->audio : nullptr;
            PlaySound(age > kChildAge ? music.GetInSound() : (audio ? audio->GetSound("DivertAdult") : nullptr));
        } else if (!select) {
            // The pointer is dropped at once, so UpdateOrder no longer touches a marker that is
            // closing.
            if (marker) marker->Close();
            marker = nullptr;
        }
    }
    // Applies whatever was asked for, so a dying member cannot stay selected.
    if (IsDying()) selected = false;
}

// Does nothing while orders wait, which is why ClearCommands and FinishCommand remove theirs
// before calling it.
void CHumanEntity::PickIdleStatus() {
    if (!commands.empty()) return;
    idleStatus = "NOTNING_STATE_" + std::to_string(1 + RandomInt(engine, 0, 4));
}

void CHumanEntity::RestartIdleTimer() {
    if (idleTimer) idleTimer->Resume();
}

// The pointers are cleared because the methods that pass on facing, activity and draw order skip a
// layer only when it is null. The basket has its own type and cannot join the loop.
void CHumanEntity::KillLayers() {
    for (CPartBodyEntity** layer : {&body, &dress, &hair, &accessory}) {
        if (*layer) (*layer)->Kill();
        *layer = nullptr;
    }
    if (basket) basket->Kill();
    basket = nullptr;
}

// Replaces all layers according to age and looks. Since the new ones know neither facing nor
// activity, it ends by turning the member to face down and stamp; a change of looks therefore
// interrupts the animation being shown.
void CHumanEntity::RebuildBody() {
    KillLayers();
    auto makeLayer = [this](CPartBodyEntity* layer) {
        layer->AttachTo(this);
        if (engine && engine->entityManager) engine->entityManager->Add(layer);
        return layer;
    };
    const bool man = IsMan();
    body = makeLayer(new CPartBodyEntity);
    body->LoadAnimations(man, age, "Body", 0, appearance.ColorBody);
    if (age > kChildAge) {
        dress = makeLayer(new CPartBodyEntity);
        dress->LoadAnimations(man, age, "Dress", appearance.dress.type, appearance.dress.colour);
    }
    const std::string& correct = appearance.hair.correct;
    // Children get hair even when their looks say "without". The bone or flower exists only
    // together with hair, which the nested checks elsewhere rely on.
    if (correct != "without" || age < kChildAge) {
        hair = makeLayer(new CPartBodyEntity);
        hair->LoadAnimations(man, age, "Hair", appearance.hair.type, appearance.hair.colour);
        if (correct == "bone" || correct == "flower") {
            accessory = makeLayer(new CPartBodyEntity);
            accessory->LoadAnimations(man, age, correct == "bone" ? "Bone" : "Flower", 0, 0xFFFFFFFF);
        }
    }
    if (age > kChildAge) {
        // The cast is sound because makeLayer returns the very pointer it was given.
        basket = static_cast<CBodyBacketEntity*>(makeLayer(new CBodyBacketEntity));
        basket->LoadAnimations(man);
    }
    const bool youth = age > kChildAge && age < kAdultAge;
    SetScale(youth ? (man ? 0.8f : 0.85f) : 1.0f);
    OnScaleChanged();
    SetDirection(3);
    SetAnimation(STAMP, HGEANIM_LOOP);
}

void CHumanEntity::SetAppearance(const SAppearance& look) {
    appearance.CopyFrom(look);
    RebuildBody();
}

void CHumanEntity::SetDirection(int newFacing) {
    facing = newFacing;
    if (body) body->SetDirection(newFacing);
    if (dress) dress->SetDirection(newFacing);
    if (hair) {
        hair->SetDirection(newFacing);
        if (accessory) accessory->SetDirection(newFacing);
    }
    // Comes after the body has turned, since the basket is matched to the body's animation for the
    // current activity.
    if (basket) basket->SetDirectionSynced(newFacing, body ? body->GetAnimation(activity, newFacing) : nullptr);
}

// Also empties the basket and decides about strolling. Only NONE_STATE and STAMP get a stroll
// timer, with a wait of 60 plus a random part of up to 30; each call drops the old timer, so any
// new animation starts the wait afresh or ends it.
void CHumanEntity::SetAnimation(int state, int mode) {
    if (body) body->SetActivity(state, mode);
    if (dress) dress->SetActivity(state, mode);
    if (hair) {
        hair->SetActivity(state, mode);
        if (accessory) accessory->SetActivity(state, mode);
    }
    if (basket) basket->SetBasket(NONE_STATE, mode, ITEM_NONE, nullptr);
    activity = state;
    UpdateOrder();
    if (strollTimer) strollTimer->Kill();
    strollTimer = nullptr;
    if (state != NONE_STATE && state != STAMP) return;
    strollTimer = new CTimer(CHumanEntity::kStrollTimerId, this);
    strollTimer->AttachTo(this);
    strollTimer->playMode = CTimer::PLAY_LOOP;
    strollTimer->AddEvent(CHumanEntity::kTimerEvent, 60.0f + RandomFloat(engine, 0.0f, 30.0f));
    strollTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(strollTimer);
}

// Used when something is carried: the basket takes the item and follows the body's animation
// instead of being emptied.
void CHumanEntity::SetAnimationWithItem(int state, int mode, int item) {
    if (body) body->SetActivity(state, mode);
    if (dress) dress->SetActivity(state, mode);
    if (hair) {
        hair->SetActivity(state, mode);
        if (accessory) accessory->SetActivity(state, mode);
    }
    if (basket) basket->SetBasket(state, mode, item, body ? body->GetAnimation(state, facing) : nullptr);
    activity = state;
    UpdateOrder();
}

void CHumanEntity::UpdateOrder() {
    // Single precision on purpose: the draw-order keys are floats.
    const float base = cell.y / 10.0f + cell.x * 0.0001f;
    const float d = kOrderStep;
    const bool fishing = activity == FISH_STATE;
    if (marker) marker->SetOrder(base - 0.0001f);
    if (shadow) shadow->SetOrder(base - d);
    if (body) body->SetOrder(base + (fishing ? 2 * d : d));
    if (dress) dress->SetOrder(base + (fishing ? 3 * d : 2 * d));
    // While fishing the basket lies behind the body and dress; otherwise it sits just in front of
    // the dress.
    if (basket) basket->SetOrder(base + (fishing ? d : 2.3f * d));
    if (hair) hair->SetOrder(base + 4 * d);
    if (accessory) accessory->SetOrder(base + 5 * d);
}

bool CHumanEntity::IsMouseOverBody() const {
    hgeRect box;
    // The box is filled only when GetBodyRect returns true, so it must be tested first.
    return engine && GetBodyRect(box) && box.TestPoint(engine->mouseX, engine->mouseY);
}

// Uses the body layer's own state and facing, which give the animation now on show. Without a body
// or animation it returns false and leaves the box untouched.
bool CHumanEntity::GetBodyRect(hgeRect& box) const {
    const CAnimEntity* a = body ? body->GetAnimation(body->state, body->facing) : nullptr;
    if (!a || !a->animation) return false;
    // Mirrored as drawn: the right-hand facings flip the left-hand frames
    // about their hot spot, which the work poses keep off the frame's middle.
    const float flip = a->GetAbsoluteScaleX() < 0.0f ? -1.0f : 1.0f;
    a->animation->GetBoundingBoxEx(GetAbsoluteX(), GetAbsoluteY(), 0.0f, flip, 1.0f, &box);
    return true;
}

void CHumanEntity::Save(TiXmlElement* element) const {
    StructNeeds::Save(element);
    StructProfession::Save(element);
    StructFamily::Save(element);
    StructGather::Save(element);
    // Only members older than kChildAge have a basket, so children write nothing for it.
    if (basket) basket->Save(element);
    AppendTextChild(element, "ill", IsIll() ? "1" : "0");
    element->SetAttribute("Music", IntToString(music.package));
}

void CHumanEntity::Load(const TiXmlElement* element) {
    if (!element) return;
    StructNeeds::Load(element);
    StructProfession::Load(element);
    StructFamily::Load(element);
    StructGather::Load(element);
    if (basket) basket->Load(element);
    std::string ill;
    // Without an "ill" entry the present state of health is kept.
    if (ReadChildText(element, "ill", ill)) SetIll(StringToBool(ill));
}

// Mode 1 replaces the whole queue, mode 0 goes in front of it, and an order of any other mode is
// destroyed and reported as accepted. An accepted order is taken from the caller; on false the
// caller still owns it.
bool CHumanEntity::GiveCommand(std::unique_ptr<SCommand>& order) {
    if (!order || IsDying()) return false;
    if (order->mode == 1) {
        // A refused order still empties the queue and leaves the member standing.
        if (!CanObey(*order)) {
            ClearCommands();
            SetAnimation(NONE_STATE, HGEANIM_LOOP);
            path.count = 0;
            return false;
        }
        // Has to come before ClearCommands, because the partners are found through the orders
        // about to be deleted.
        ReleasePartners();
        ClearCommands();
        commands.push_front(std::move(order));
        path.count = 0;
        return true;
    }
    if (order->mode == 0) {
        if (commands.empty()) {
            // Come back to where the member stood once the order is done.
            auto back = std::make_unique<SCommand>(1, WALK_STATE, cell);
            // This call uses mode 1, which gives no further orders, so the recursion ends after
            // one level.
            GiveCommand(back);
        } else {
            // The interrupted orders lose their progress flags and the path is dropped below, so
            // they begin again when they come back to the front.
            for (auto& queued : commands) {
                queued->started = false;
                queued->walking = false;
            }
        }
        commands.push_front(std::move(order));
        path.count = 0;
        return true;
    }
    order.reset();
    return true;
}

void CHumanEntity::ClearCommands() {
    commands.clear();
    path.count = 0;
    PickIdleStatus();
}

// Removes only the front order; the next one, if any, takes its place and needs a path of its own.
// A new idle status is picked only when the queue has run empty.
void CHumanEntity::FinishCommand() {
    if (commands.empty()) return;
    commands.pop_front();
    path.count = 0;
    SetAnimation(NONE_STATE, HGEANIM_LOOP);
    PickIdleStatus();
}

// Undoes shared orders from the partner's side: the partner loses its order naming this member,
// leaves the hut, stands idle if nothing else waits, and both lose their love entity. This
// member's own orders stay, so the caller clears them.
void CHumanEntity::ReleasePartners() {
    for (auto& order : commands) {
        CHumanEntity* partner = order->partner;
        if (!partner) continue;
        partner->RemoveCommandWithPartner(this);
        if (partner->inHut) partner->SetInHut(false);
        if (partner->commands.empty()) partner->SetAnimation(STAMP, HGEANIM_LOOP);
        for (CHumanEntity* h : {this, partner}) {
            if (h->love) h->love->Kill();
            h->love = nullptr;
        }
    }
}

// Removes the first match only and returns at once, since erasing makes the iterator invalid.
bool CHumanEntity::RemoveCommandWithPartner(const CHumanEntity* partner) {
    for (auto it = commands.begin(); it != commands.end(); ++it) {
        if ((*it)->partner == partner) {
            commands.erase(it);
            return true;
        }
    }
    return false;
}

bool CHumanEntity::HasCommand(int state) const {
    return std::any_of(commands.begin(), commands.end(), [state](const auto& c) { return c->state == state; });
}

bool CHumanEntity::HasLoveCommand() const { return HasCommand(INTERCOURSE_STATE); }

bool CHumanEntity::HasNeedCommand() const {
    return std::any_of(commands.begin(), commands.end(), [](const auto& c) { return IsNeedState(c->state); });
}

// Returns the need order nearest the front, or NONE_STATE during a curtsey even if one is queued.
// HasNeedCommand makes no such exception.
int CHumanEntity::GetNeedCommand() const {
    if (activity == CURTSEY || activity == CURTSEY_DOWN || activity == CURTSEY_UP) return NONE_STATE;
    for (const auto& c : commands)
        if (IsNeedState(c->state)) return c->state;
    return NONE_STATE;
}

// Finds the first work order even when a need order stands ahead of it.
int CHumanEntity::GetWorkCommand() const {
    for (const auto& c : commands)
        if (IsWorkState(c->state)) return c->state;
    return NONE_STATE;
}

// Only front orders count, so a member that still has something else to do first is not yet
// seeking anyone.
bool CHumanEntity::IsSoughtForLove() const {
    CTerrainEntity* world = GetWorld();
    if (!world) return false;
    for (const CHumanEntity* h : world->humans) {
        if (!h || h->commands.empty()) continue;
        const SCommand& front = *h->commands.front();
        if (front.state == INTERCOURSE_STATE && front.partner == this) return true;
    }
    return false;
}

// Waiting orders count as well as the current one.
bool CHumanEntity::HasOrderAtTarget(const hgeVector& point) const {
    return std::any_of(commands.begin(), commands.end(), [&point](const auto& c) { return c->target == point; });
}

}  // namespace OrbinFramework
