// Children's play and idle strolls: a child with nothing to do rolls what to
// do next at the start of its standing loop, and the two timers of a member
// send it strolling.
#include "tribe/CHumanEntity.h"

#include "app/HumanState.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/EngineRandom.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "hud/story/CHintGlobalScreen.h"
#include "platform/hge/hge.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CNet.h"
#include "world/CTerrainEntity.h"
#include "world/SCommand.h"

#include <memory>

namespace OrbinFramework {

namespace {

// A member in the kindergarten strolls off only on a roll above this.
constexpr int kLeaveKindergartenRoll = 95;

}  // namespace

// A child rolls only with no orders and while its standing animation shows frame 0; if that frame
// lasts over several calls, each of them rolls again.
void CHumanEntity::UpdateChild(float) {
    if (!commands.empty()) return;
    const CAnimEntity* stamp = body ? body->GetAnimation(STAMP, facing) : nullptr;
    if (!stamp || !stamp->animation || stamp->animation->GetFrame() != 0) return;
    CTerrainEntity* world = GetWorld();
    const bool kinderGarten = world && world->kinderGarten;
    // Both ends are included, so each value is 1 in 100. The bands below cover 35 values; on the
    // other 65 the child goes on standing.
    const int r = RandomInt(engine, 0, 99);
    if (r >= 1 && r <= 4) {
        if (!kinderGarten)
            WalkRandomly(20, 20);
        else if (IsInKindergarten())
            WalkIntoKindergarten();
        else
            WalkRandomly(50, 50);
    } else if (r >= 11 && r <= 19) {
        auto order = std::make_unique<SCommand>(1, SUCK_DUMMY, cell);
        GiveCommand(order);
    } else if (r >= 31 && r <= 39) {
        // Only a child outside an existing kindergarten bothers adults.
        if (kinderGarten && !IsInKindergarten()) DivertAdult();
    } else if (r >= 41 && r <= 49) {
        auto order = std::make_unique<SCommand>(1, CHILD_THINK, cell);
        GiveCommand(order);
    } else if (r >= 51 && r <= 54) {
        hgeVector swing;
        if (net && net->FindRandomSwing(swing)) {
            auto order = std::make_unique<SCommand>(1, SWING_STATE, swing);
            GiveCommand(order);
        }
    }
}

// Takes the first suitable adult in list order, not the nearest. The order goes to the child, with
// the adult as its partner; with no suitable adult nothing happens.
void CHumanEntity::DivertAdult() {
    CTerrainEntity* world = GetWorld();
    if (!world) return;
    for (CHumanEntity* h : world->humans) {
        if (!h || !h->CanBeDiverted()) continue;
        auto order = std::make_unique<SCommand>(0, DIVERT_STATE, h);
        GiveCommand(order);
        ShowIdea("IdeasDivert", CHumanEntity::kIdeaSeconds);
        return;
    }
}

void CHumanEntity::OnTimer(int timerId, int eventId) {
    if (eventId != CHumanEntity::kTimerEvent) return;
    if (timerId == CHumanEntity::kIdleTimerId) {
        // WalkRandomly clears the queue, so a member seeing to a need must be left out here.
        if (HasNeedCommand()) return;
        WalkRandomly(30, 30);
        PlaySound("Yawn");
        return;
    }
    // Strolls are held back while a story hint is open; the idle timer above is not.
    if (timerId != CHumanEntity::kStrollTimerId || CHintGlobalScreen::OpenCount != 0) return;
    if (IsInKindergarten()) {
        // The roll must be 96 to 99, so 4 times in 100.
        if (RandomInt(engine, 0, 99) > kLeaveKindergartenRoll) WalkRandomly(20, 20);
        return;
    }
    WalkRandomly(70, 70);
}

}  // namespace OrbinFramework
