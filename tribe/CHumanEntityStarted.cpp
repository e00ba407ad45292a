// The second half of a started order: once the executor has brought the
// member to its place, most orders run as a chain of body animations (bow
// down, act, straighten up) and things happen where one animation ends.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "app/ToolType.h"
#include "framework/hge/hgeAnimation.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CGrassEntity.h"
#include "objects/CLassoEntity.h"
#include "objects/CNestEntity.h"
#include "objects/CStableEntity.h"
#include "tribe/CSkinesEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CNet.h"
#include "world/CObject.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/CToolsEntity.h"
#include "world/SCommand.h"

#include <memory>
#include <vector>

namespace OrbinFramework {

namespace {

// Work per second of a beginner: half a unit of work takes about 33 s.
constexpr float kBuildRate = 0.015f;
constexpr float kBuildRetrySeconds = 15.0f;
constexpr float kLongevityAge = 16.2f;
constexpr int kBananasForBait = 20;
// Straightening up is the bowing animation played backwards, once.
constexpr int kBackwardsOnce = HGEANIM_REV | HGEANIM_NOLOOP;

using Human = CHumanEntity;

// The activity shows X and the body no longer plays it.
bool Ended(const Human& h, int x) { return h.activity == x && !(h.body && h.body->IsPlaying(x, h.facing)); }

void StraightenUp(Human& h) { h.SetAnimation(CURTSEY_UP, kBackwardsOnce); }

// The object whose footprint holds the cell.
CObject* OwnerOf(const Human& h, const hgeVector& p) {
    CTerrainEntity* world = h.GetWorld();
    const int i = static_cast<int>(p.x);
    const int j = static_cast<int>(p.y);
    return world && world->IsCellInGrid(i, j) ? world->cells.At(i, j).owner : nullptr;
}

// ---- Things on the ground -----------------------------------------------
// Each taker answers whether it found its thing on the member's cell and
// took it.

bool TakePreciousStone(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    CPuzzlePartEntity* stone = world ? world->FindPreciousStoneAt(h.cell) : nullptr;
    if (!stone) return false;
    h.StructGather::Set(CURTSEY_PRECIOUS_STONE, 1.0f);
    stone->StartCarry();
    return true;
}

// A picked fern grows again elsewhere; the member carries one grass.
bool TakeFern(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    CGrassEntity* fern = world ? world->FindGrassAt(h.cell) : nullptr;
    if (!fern) return false;
    h.StructGather::Set(CURTSEY_GRASS, 1.0f);
    fern->Relocate();
    return true;
}

// The skin turns up at once somewhere else out of view.
bool TakeSkins(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    CSkinesEntity* skin = world ? world->FindSkinsAt(h.cell) : nullptr;
    if (!skin) return false;
    h.StructGather::Set(CURTSEY_SKINS, 5.0f);
    skin->MoveToRandomCell();
    return true;
}

// The egg in the stable's nest, wherever the member bows.
bool TakeNestEgg(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    CNestEntity* nest = world && world->stable ? world->stable->GetNest() : nullptr;
    if (!nest || !nest->HasEgg()) return false;
    h.StructGather::Set(CURTSEY_EGGS, 20.0f);
    nest->TakeEgg();
    return true;
}

// The fern eaten for a long life moves away.
void RelocateEatenFern(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    if (CGrassEntity* fern = world ? world->FindGrassAt(h.cell) : nullptr) fern->Relocate();
}

// The decoy cell of the world's stable; false when the stable is gone.
bool FindDecoyCell(Human& h, hgeVector& cell) {
    CTerrainEntity* world = h.GetWorld();
    CLassoEntity* decoy = world && world->stable ? world->stable->GetLasso() : nullptr;
    if (!decoy) return false;
    cell = decoy->GetDecoyCell();
    return true;
}

bool TakeTool(Human& h) {
    CTerrainEntity* world = h.GetWorld();
    CToolsEntity* tool = world ? world->FindToolAt(h.cell) : nullptr;
    if (!tool) return false;
    const int type = tool->GetToolType();
    h.StructGather::Set(CURTSEY_TOOLS, 0.0f);
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->SetTool(type, true);
    if (CTerrainScreen* screen = GetGameData()->GetTerrainScreen()) screen->OpenTakeToolsScreen(type);
    world->RemoveToolAt(h.cell);
    world->OnToolOpened(type);
    if (type == TOOLS_BASKET) world->CloseFastHint(HINT_FAST_BASKET);
    if (type == TOOLS_MOLOT && !world->CloseFastHint(HINT_FAST_RIGHT_BUTTON))
        world->RemovePendingHint(HINT_FAST_RIGHT_BUTTON);
    return true;
}

// ---- The chains ----------------------------------------------------------

// One builder's step on the site; the site's next stage owns the same
// cells, so the builder goes on with it.
void BuildOn(Human& h, SCommand& r, float dt) {
    CObject* site = OwnerOf(h, r.target);
    if (!site || !site->buildState) {
        StraightenUp(h);
        return;
    }
    // No work is done while a tutorial hint stands.
    const float work =
        CHintGlobalScreen::OpenCount != 0 ? 0.0f : static_cast<float>(h.GetBuilderLevel() + 1) * dt * kBuildRate;
    std::string missing;
    site->BuildStep(work, missing);
    if (missing.empty()) return;
    StraightenUp(h);
    h.ShowIdea(missing, CHumanEntity::kIdeaSeconds);
    if (r.retries < CHumanEntity::kBuildRetries) {
        auto again = std::make_unique<SCommand>(0, BUILD_STATE, r.target);
        again->retries = r.retries;
        again->countdown = kBuildRetrySeconds;
        // Given in front: the failed order waits behind the retry.
        h.GiveCommand(again);
    }
    h.PlaySound("Alarm");
}

// Eating, drinking, health grass and building: bow, act, straighten up.
void ActInPlace(Human& h, SCommand& r, float dt) {
    switch (h.activity) {
        case CURTSEY_DOWN:
            if (!Ended(h, CURTSEY_DOWN)) return;
            h.SetAnimation(r.state, r.state == EAT_HEALTH_GRASS ? HGEANIM_NOLOOP : HGEANIM_LOOP);
            return;
        case EAT_HEALTH_GRASS:
            if (!Ended(h, EAT_HEALTH_GRASS)) return;
            if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer(); player && player->Cargo.Grass != 0) {
                h.SetIll(false);
                player->Cargo.AddGrass(-1);
            }
            StraightenUp(h);
            return;
        case DRINK_STATE:
        case DRINK_FROM_RIVER:
            // Drinking ends through the needs.
            h.PlaySound("Drink");
            return;
        case BUILD_STATE:
            BuildOn(h, r, dt);
            return;
        case CURTSEY_UP:
            if (Ended(h, CURTSEY_UP)) h.FinishCommand();
            return;
        default: return;
    }
}

void EatLongevityGrass(Human& h) {
    if (Ended(h, CURTSEY_DOWN)) {
        h.SetAnimation(EAT_LONGEVITY_GRASS, HGEANIM_NOLOOP);
        h.SetDirection(h.facing);
    } else if (Ended(h, EAT_LONGEVITY_GRASS)) {
        h.SetIll(false);
        h.SetAge(kLongevityAge);
        RelocateEatenFern(h);
        StraightenUp(h);
        h.SetDirection(h.facing);
    } else if (Ended(h, CURTSEY_UP)) {
        h.FinishCommand();
        h.SetAnimation(STAMP, HGEANIM_NOLOOP);
        h.SetDirection(h.facing);
    }
}

void PickUp(Human& h) {
    if (Ended(h, CURTSEY_DOWN)) {
        StraightenUp(h);
        // The first thing lying on the cell is taken, in this order.
        if (TakePreciousStone(h) || TakeFern(h) || TakeSkins(h) || TakeTool(h) || TakeNestEgg(h)) {
            h.PlaySound("TakeWithGround");
            return;
        }
        h.ShowIdea("IdeasQuestion", CHumanEntity::kIdeaSeconds);
        h.PlaySound("Question");
        h.ClearCommands();
        return;
    }
    if (!Ended(h, CURTSEY_UP)) return;
    std::vector<int> types;
    h.GetDeliveryTypes(types);
    hgeVector to;
    if (h.amount == 0.0f || !h.net || !h.net->FindNearestCellOfTypes(&h, types, to)) {
        h.FinishCommand();
        return;
    }
    auto carry = std::make_unique<SCommand>(0, TAKE_GATHER_STATE, to);
    h.GiveCommand(carry);
}

void DivertEnd(Human& h, SCommand& r) {
    if (h.age <= CHumanEntity::kChildAge || !Ended(h, DIVERT_STATE)) return;
    Human* child = r.partner;
    h.WalkRandomly(10, 10);
    if (child) child->WalkRandomly(10, 10);
}

void IntercourseTurn(Human& h, SCommand& r) {
    if (!Ended(h, INTERCOURSE_STATE)) return;
    h.SetAnimation(STAMP, HGEANIM_LOOP);
    Human* p = r.partner;
    if (!p) return;
    p->SetAnimation(INTERCOURSE_STATE, HGEANIM_NOLOOP);
    p->ShowIdea("SmileIntercourse", CHumanEntity::kIdeaSeconds);
    p->PlayDialogVoice();
}

void BaitForDecoy(Human& h) {
    if (Ended(h, CURTSEY_DOWN)) {
        StraightenUp(h);
        return;
    }
    if (!Ended(h, CURTSEY_UP)) return;
    hgeVector decoy;
    if (!FindDecoyCell(h, decoy)) {
        // The stable or its lasso went while the member bowed: no bait.
        h.ClearCommands();
        return;
    }
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) player->Cargo.AddBananas(-static_cast<float>(kBananasForBait));
    auto carry = std::make_unique<SCommand>(1, CREATE_DECOY_STATE, decoy);
    h.GiveCommand(carry);
}

}  // namespace

void CHumanEntity::UpdateStartedCommand(float dt) {
    if (commands.empty() || !commands.front()->started) return;
    SCommand& r = *commands.front();
    switch (r.state) {
        case EAT_STATE:
        case EAT_HEALTH_GRASS:
        case DRINK_STATE:
        case DRINK_FROM_RIVER:
        case BUILD_STATE: ActInPlace(*this, r, dt); break;
        case EAT_LONGEVITY_GRASS: EatLongevityGrass(*this); break;
        case CURTSEY:
        case CURTSEY_GRASS:
        case CURTSEY_PRECIOUS_STONE:
        case CURTSEY_TOOLS:
        case CURTSEY_SKINS:
        case CURTSEY_EGGS: PickUp(*this); break;
        case SUCK_DUMMY:
            if (Ended(*this, SUCK_DUMMY)) FinishCommand();
            break;
        case CHILD_THINK:
            // Run down here, past 0: the order's own countdown stops at 0.
            r.countdown -= dt;
            if (r.countdown < 0.0f) FinishCommand();
            break;
        case DIVERT_STATE: DivertEnd(*this, r); break;
        case INTERCOURSE_STATE: IntercourseTurn(*this, r); break;
        case GATHER_BANAN_FOR_DECOY: BaitForDecoy(*this); break;
        default: break;
    }
}

}  // namespace OrbinFramework
