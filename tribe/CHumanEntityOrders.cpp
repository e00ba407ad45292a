// The member's side of the orders: the obedience test, the executor's step,
// the idle strolls, the partner search and the idea bubble.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HumanState.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeAnimation.h"
#include "objects/CKinderGartenEntity.h"
#include "tribe/CIdeasEntity.h"
#include "tribe/CommandExecutor.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"

#include <algorithm>
#include <initializer_list>

namespace OrbinFramework {

namespace {

// The bubble's y offset from the member it is attached to; ShowIdea picks the child's smaller one
// below kChildAge.
constexpr float kAdultIdeaY = -70.0f;
constexpr float kChildIdeaY = -30.0f;
// Partner search: any real distance is smaller.
constexpr int kOrderFarAway = 1000000;
// Pairs differ in age by less than this.
constexpr float kPairAgeGap = 12.0f;
// The stroll's counter starts here and is decremented before each try.
constexpr int kStrollTries = 10;

}  // namespace

// Only the front order is looked at. Once it is marked started or walking, this returns early, so
// RunCommandCase is not run on it again and UpdateStartedCommand carries it on.
void CHumanEntity::ExecuteCommand(float dt) {
    if (commands.empty()) return;
    SCommand& order = *commands.front();
    if (order.started || order.walking) return;
    // A delayed order, such as a build retry given 15 s, holds up the queue behind it. The call
    // that brings the countdown to 0 still returns; the order runs on the next one.
    if (order.countdown != 0.0f) {
        order.CountDown(dt);
        return;
    }
    RunCommandCase(*this, order);
}

// The tests run from illness to the order's own conditions to age, and the first that refuses
// picks the bubble.
bool CHumanEntity::CanObey(const SCommand& order) {
    const int s = order.state;
    if (IsIll()) {
        // These orders skip the remaining tests, so an ill child may eat health grass although the
        // children's list below lacks it.
        if (OneOf(s, {WALK_STATE, EAT_HEALTH_GRASS, EAT_LONGEVITY_GRASS, CURTSEY_GRASS, CURTSEY_TOOLS,
                      TAKE_GATHER_STATE, INTERCOURSE_STATE}))
            return true;
        ShowIdea(IsShaman() ? "IdeasIllShaman" : "IdeasIll", kIdeaSeconds);
        return false;
    }
    std::string reason;
    if (!CheckCommand(order, reason)) {
        // An empty reason refuses without a bubble.
        if (!reason.empty()) ShowIdea(reason, kIdeaSeconds);
        return false;
    }
    if (age < kChildAge) {
        if (OneOf(s, {WALK_STATE, WALK_KINDERGARTEN_STATE, SUCK_DUMMY, CHILD_THINK, SWING_STATE})) return true;
        ShowQuestion();
        return false;
    }
    // Youths, up to and including kAdultAge, are barred only from these three jobs.
    if (age > kChildAge && age <= kAdultAge && OneOf(s, {CHOP_STATE, QUARRY_STONE, BUILD_STATE})) {
        ShowQuestion();
        return false;
    }
    return true;
}

// A member has one bubble at a time: the old one is killed before the pointer is overwritten, or
// it could no longer be reached through idea.
void CHumanEntity::ShowIdea(const std::string& key, float seconds) {
    if (idea) idea->Kill();
    idea = new CIdeasEntity(key);
    idea->AttachTo(this);
    idea->SetPosition(0.0f, age < kChildAge ? kChildIdeaY : kAdultIdeaY);
    idea->SetLayer(GetAbsoluteLayer() + RandomFloat(engine, 0.1f, 0.2f));
    idea->remaining = seconds;
    if (engine && engine->entityManager) engine->entityManager->Add(idea);
}

// Waits for remaining to be exactly 0. The pointer is dropped after Close, so a later ShowIdea
// does not kill a bubble that is already closing.
void CHumanEntity::UpdateIdea() {
    if (!idea || idea->remaining != 0.0f) return;
    idea->Close();
    idea = nullptr;
}

void CHumanEntity::PlaySound(const std::string& soundName) {
    CAudioManager* audio = engine ? engine->audio : nullptr;
    // The argument is a track pointer, so this calls the other overload, which ignores null.
    PlaySound(audio ? audio->GetSound(soundName) : nullptr);
}

void CHumanEntity::ShowQuestion() {
    ShowIdea("IdeasQuestion", kIdeaSeconds);
    PlaySound("Question");
}

void CHumanEntity::ShowRefusal(const std::string& key) { ShowIdea(key, kIdeaSeconds); }

void CHumanEntity::StartWalking(SCommand& order) {
    order.started = true;
    order.walking = true;
    SetAnimation(WALK_STATE, HGEANIM_LOOP);
}

void CHumanEntity::FaceCell(const hgeVector& point) { SetDirection(GetDirectionTo(cell, point)); }

// Orders and partners are dropped before a target is sought, so even a false result leaves the old
// orders gone. Callers must copy what they need from an order first, as DivertEnd does with the
// partner.
bool CHumanEntity::WalkRandomly(int w, int h) {
    if (!GetGameData()->playScreen) return false;
    ReleasePartners();
    ClearCommands();
    CTerrainEntity* world = GetWorld();
    if (!world || !net) return false;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const int lastColumn = world->GetColumns() - 1;
    const int lastRow = world->GetRows() - 1;
    // The box is centred on the member and cut at the grid's edges: with w = 20 and x = 5, x runs
    // from 0 to 15 if the grid has that many columns.
    const int x0 = std::max(x - w / 2, 0);
    const int y0 = std::max(y - h / 2, 0);
    const int x1 = x + w / 2 < lastColumn ? x + w / 2 : lastColumn;
    const int y1 = y + h / 2 < lastRow ? y + h / 2 : lastRow;
    // The decrement comes first, so 10 gives nine tries.
    for (int tries = kStrollTries; --tries > 0;) {
        const hgeVector target(static_cast<float>(RandomInt(engine, x0, x1)),
                               static_cast<float>(RandomInt(engine, y0, y1)));
        if (!net->IsReachable(cell, target)) continue;
        auto walk = std::make_unique<SCommand>(1, WALK_STATE, target);
        GiveCommand(walk);
        ShowIdea("IdeasWalk", kIdeaSeconds);
        return true;
    }
    return false;
}

bool CHumanEntity::WalkIntoKindergarten() {
    // The swing sends its child here without asking: no kindergarten, no walk.
    CTerrainEntity* world = GetWorld();
    if (!world || !world->kinderGarten || !net) return false;
    // A copy, because rejected cells are erased from it. Each entry is tried at most once, so the
    // loop ends, and it fails only when no play cell qualifies.
    std::vector<hgeVector> cells = world->kinderGarten->playCells;
    while (!cells.empty()) {
        const int pick = RandomInt(engine, 0, static_cast<int>(cells.size()) - 1);
        const hgeVector target = cells[static_cast<size_t>(pick)];
        // A play cell under the sea or a swing counts as reached from beside
        // it, but the walk cannot end on it and the child would stop outside
        // the play area.
        if (world->IsCellPassable(static_cast<int>(target.x), static_cast<int>(target.y)) &&
            net->IsReachable(cell, target)) {
            auto walk = std::make_unique<SCommand>(1, WALK_KINDERGARTEN_STATE, target);
            GiveCommand(walk);
            ShowIdea("IdeasWalkKindergarten", CHumanEntity::kIdeaSeconds);
            return true;
        }
        cells.erase(cells.begin() + pick);
    }
    return false;
}

// Only an adult with work to do qualifies; a need, a partner in a queued order or an earlier
// diversion rules it out.
bool CHumanEntity::CanBeDiverted() const {
    for (const auto& c : commands)
        if (c->partner) return false;
    return age > kAdultAge && !commands.empty() && GetNeedCommand() == NONE_STATE &&
           GetWorkCommand() != NONE_STATE && !HasCommand(DIVERT_STATE);
}

bool CHumanEntity::CanPair(const CHumanEntity& other) const {
    // Ages 30 and 41.5 may pair, 30 and 42 may not.
    return members.empty() && other.members.empty() && IsMan() != other.IsMan() &&
           std::fabs(age - other.age) < kPairAgeGap;
}

// Family links come first, then members who pass CanPair, then the nearest free one. The first two
// passes return the first match in list order; only the last compares distances.
CHumanEntity* CHumanEntity::FindLovePartner() const {
    CTerrainEntity* world = GetWorld();
    if (!world) return nullptr;
    auto isFree = [this](const CHumanEntity* m) {
        return m && m != this && !m->HasNeedCommand() && !m->IsSoughtForLove() && m->age > kChildAge;
    };
    for (const SFamilyMember& link : members) {
        CHumanEntity* relative = world->FindHumanById(link.id);
        if (isFree(relative)) return relative;
    }
    for (CHumanEntity* m : world->humans)
        if (m && CanPair(*m) && isFree(m)) return m;
    CHumanEntity* nearest = nullptr;
    int best = kOrderFarAway;
    for (CHumanEntity* m : world->humans) {
        if (!isFree(m)) continue;
        const int d = DistanceTo(m->cell);
        // On a tie the member earlier in the list stays.
        if (d < best) {
            best = d;
            nearest = m;
        }
    }
    return nearest;
}

}  // namespace OrbinFramework
