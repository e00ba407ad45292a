/*
 * Maps a dinosaur's state to one of four activity slots and shows that slot in the stored facing.
 * LoadAnimations has to fill the slots first; until then SetState finds null and returns false.
 * SetDirection goes back through SetState, so a turn repeats the whole hide, look-up and show.
 */
#include "tribe/body/CBodyDinoEntity.h"

#include "app/HumanState.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "tribe/body/CAnimStateBody.h"

#include <cstdio>

namespace OrbinFramework {

namespace {

struct SActivity {
    const char* name;
    int flags;
};

// Rows must stay in the order of the Slot enum, because LoadAnimations uses the slot number as the
// index here.
const SActivity kActivities[CBodyDinoEntity::SLOT_COUNT] = {
    {"WalkBody", CAnimStateBody::ALL_DIRECTIONS},
    {"FeedTreeBody", CAnimStateBody::FLAG_LEFT},
    {"FeedGroundBody", CAnimStateBody::ALL_DIRECTIONS},
    {"LayEggBody", CAnimStateBody::FLAG_DOWN},
};

}  // namespace

CBodyDinoEntity::CBodyDinoEntity() {
    visible = false;
    updatable = false;
    UpdateRenderList();
}

CBodyDinoEntity::~CBodyDinoEntity() = default;

int CBodyDinoEntity::SlotOf(int s) {
    switch (s) {
        case WALK_STATE: return SLOT_WALK;
        case FEED_TREE: return SLOT_FEED_TREE;
        case FEED_GROUND: return SLOT_FEED_GROUND;
        case LAY_EGG_STATE: return SLOT_LAY_EGG;
        default: return -1;
    }
}

void CBodyDinoEntity::LoadAnimations(const std::string& bodyName, int kind) {
    if (bodyName != "Dino") return;
    char prefix[32];
    // Kind 2 gives the prefix "Dino2_", so the walking slot is built as "Dino2_WalkBody".
    std::snprintf(prefix, sizeof prefix, "Dino%d_", kind);
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        if (activities[slot]) activities[slot]->Kill();
        auto* activity =
            new CAnimStateBody(std::string(prefix) + kActivities[slot].name, kActivities[slot].flags, 0xFFFFFFFF);
        activity->AttachTo(this);
        activities[slot] = activity;
        if (engine && engine->entityManager) engine->entityManager->Add(activity);
    }
}

bool CBodyDinoEntity::SetState(int newState, int animationMode) {
    HideAll();
    // Cleared before the look-up, so a request without an activity leaves NONE_STATE behind and
    // not the state shown before.
    state = NONE_STATE;
    const int slot = SlotOf(newState);
    CAnimStateBody* activity = slot >= 0 ? activities[slot] : nullptr;
    if (!activity) return false;
    // Eating restarts from its first frame, also when SetDirection repeats the state; walking and
    // egg laying are not rewound here.
    if (newState == FEED_TREE || newState == FEED_GROUND) activity->SetFrame(0);
    if (activity->mode != animationMode) activity->SetMode(animationMode);
    mode = animationMode;
    activity->Play(facing);
    activity->Show();
    state = newState;
    return true;
}

void CBodyDinoEntity::SetDirection(int newFacing) {
    facing = newFacing;
    SetState(state, mode);
}

void CBodyDinoEntity::HideAll() {
    for (CAnimStateBody* activity : activities) {
        if (!activity) continue;
        activity->HideExcept(nullptr);
        activity->Hide();
    }
}

void CBodyDinoEntity::RemoveAll() {
    for (CAnimStateBody*& activity : activities) {
        if (activity) activity->Kill();
        // The pointer is cleared after the kill so that later calls take the null path instead of
        // reaching a killed activity.
        activity = nullptr;
    }
}

bool CBodyDinoEntity::IsPlaying(int s, int f) const {
    const int slot = SlotOf(s);
    return slot >= 0 && activities[slot] && activities[slot]->IsPlaying(f);
}

CAnimEntity* CBodyDinoEntity::GetAnimation(int s, int f) const {
    const int slot = SlotOf(s);
    return slot >= 0 && activities[slot] ? activities[slot]->GetAnimation(f) : nullptr;
}

}  // namespace OrbinFramework
