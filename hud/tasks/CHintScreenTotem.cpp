/*
 * Waits over an island object until the view has reached it, plays a burst there and then opens
 * the mini-game tied to the object's type. The constructor finds the target, notes its cell and
 * type and starts the scroll. Update then moves through the stages: scroll under way, burst
 * created and marker pushed on the screen stack, burst finished and game started. Leave ends the
 * marker, early if the target is lost or the island has changed.
 */
#include "hud/tasks/CHintScreenTotem.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "objects/CTotemParticleMiniGame.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLog.h"
#include "world/CPlayScreen.h"

namespace OrbinFramework {

namespace {

// The well's place on the starting island: its task points at whatever
// stands anchored there.
const hgeVector kWellAnchor(44.0f, 27.0f);

}  // namespace

int CHintScreenTotem::LiveCount = 0;

CHintScreenTotem::CHintScreenTotem(int objectType, float ox, float oy) : offsetX(ox), offsetY(oy) {
    ++LiveCount;
    visible = false;
    UpdateRenderList();
    world = GetGameData()->GetTerrain();
    if (!world) return;
    CObject* target = objectType == WELL ? world->GetObjectAt(int(kWellAnchor.x), int(kWellAnchor.y))
                                         : world->FindObjectOfType(objectType);
    if (!target) return;
    hasTarget = true;
    targetCell = target->GetCell();
    targetType = CreatedTypeOf(*target);
    world->ScrollViewTo(hgeVector(target->x + ox, target->y + oy), true);
}

// A marker that went through Leave has onStack false here, so it is not taken off the stack twice.
CHintScreenTotem::~CHintScreenTotem() {
    --LiveCount;
    if (onStack && engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
}

int CHintScreenTotem::CreatedTypeOf(const CObject& object) {
    return object.description ? object.description->type : object.GetType();
}

CObject* CHintScreenTotem::FetchTarget() const {
    if (!hasTarget || !world) return nullptr;
    CObject* object = world->GetObjectAt(int(targetCell.x), int(targetCell.y));
    // The anchor cell may hold another object by now, so the type must match too; a dead object
    // counts as gone.
    if (!object || object->dead || CreatedTypeOf(*object) != targetType) return nullptr;
    return object;
}

void CHintScreenTotem::Leave() {
    if (onStack && engine && engine->entityManager) engine->entityManager->RemoveScreen(this);
    onStack = false;
    Kill();
}

void CHintScreenTotem::Update(float /*dt*/) {
    if (dead) return;
    CTerrainEntity* island = GetGameData()->GetTerrain();
    if (!island || island != world) {
        Leave();
        return;
    }
    // A type the island has none of: wait for the island to close.
    if (!hasTarget) return;
    CObject* target = FetchTarget();
    if (!target) {
        LogIslandNote("the mini-game marker's target is gone; no game starts");
        Leave();
        return;
    }
    // The burst waits for the view to arrive.
    if (!particle && world->GetScrollEffector()) return;
    if (!particle) {
        particle = new CTotemParticleMiniGame;
        particle->AttachTo(this);
        particle->SetAbsolutePosition(target->GetAbsoluteX() + offsetX, target->GetAbsoluteY() + offsetY);
        particle->SetLayer(target->GetAbsoluteLayer());
        // Half a step above the target's order: a target at 3 gives the burst 3.5.
        particle->SetOrder(target->order + 0.5f);
        if (engine && engine->entityManager) {
            engine->entityManager->Add(particle);
            engine->entityManager->PushScreen(this);
            onStack = true;
        }
        return;
    }
    if (particle && particle->IsFinished()) {
        // The type is copied first because Leave kills the marker, and Leave comes before the game
        // so that the marker is off the screen stack when it opens.
        const int type = targetType;
        Leave();
        StartMiniGameFor(type);
    }
}

void CHintScreenTotem::OnActivate() { paused = false; }

void CHintScreenTotem::OnDeactivate() { paused = true; }

int CHintScreenTotem::MiniGameOf(int objectType) {
    switch (objectType) {
        case STABLE: return MAGIC_PLACE_GOMOKU;
        case TOTEM_1: return MAGIC_PLACE_REPLACE;
        case TOTEM_2: return MAGIC_PLACE_SPROUT;
        case TOTEM_3: return MAGIC_PLACE_BRICK;
        default: return 0;
    }
}

void CHintScreenTotem::StartMiniGameFor(int objectType) {
    CPlayScreen* root = GetGameData()->playScreen;
    const int game = MiniGameOf(objectType);
    // A type with no entry in MiniGameOf gives 0: the burst has played, but no game opens.
    if (root && game) root->StartMiniGame(game);
}

}  // namespace OrbinFramework
