/*
 * Runs the matching game over a heap of bricks. Pressed bricks arrive through OnBrickSelected and
 * fill two picks; once both trails are done, Update calls Compare, which removes an equal pair or
 * turns both face down. Update then checks for a win and after that for a remaining move. A timer
 * shakes a random free pair as a hint. Vanish only starts an animation, so bricks leave the list
 * later, through OnBrickRemoved. When active is false, play stops and Update waits for clearCount
 * to reach zero.
 */
#include "minigames/bricks/CBricksField.h"

#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/DialogParts.h"
#include "minigames/bricks/CBrickEntity.h"
#include "minigames/kit/CFieldListener.h"
#include "platform/hge/hge.h"
#include "platform/os/StdRandom.h"

#include <algorithm>
#include <cstring>

namespace OrbinFramework {

namespace {

constexpr int kBricksHintTimer = 10;
constexpr int kHintShake = 101;
constexpr int kHintCalm = 102;

}  // namespace

CBricksField::CBricksField(const std::string& fieldName, CFieldListener* fieldListener)
    : CFieldScreen(fieldName, fieldListener) {
    hintTimer = new CTimer(kBricksHintTimer, this);
    hintTimer->AttachTo(this);
    hintTimer->duration = 15.0f;
    hintTimer->playMode = CTimer::PLAY_LOOP;
    hintTimer->AddEvent(kHintShake, 16.0f);
    hintTimer->AddEvent(kHintCalm, 20.0f);
    hintTimer->Resume();
    if (engine && engine->entityManager) engine->entityManager->Add(hintTimer);
}

const SBrickUnit* CBricksField::FindUnit(char unitKey) const {
    for (const auto& unit : units)
        if (unit->key == unitKey) return unit.get();
    return nullptr;
}

CBrickEntity* CBricksField::CreateBrick(float bx, float by, float bz, char brickKey) {
    const SBrickUnit* unit = FindUnit(brickKey);
    if (!unit) return nullptr;
    auto* brick = new CBrickEntity(this, brickKey, unit->texture);
    brick->AttachTo(this);
    brick->x = bx;
    brick->y = by;
    // x and y are set directly, so the hit box must be refreshed by hand; IsFree depends on it.
    // Attaching comes first because the box uses absolute coordinates.
    brick->OnPositionChanged();
    brick->SetOrder(bz);
    bricks.push_back(brick);
    if (engine && engine->entityManager) engine->entityManager->Add(brick);
    return brick;
}

void CBricksField::RestartHint() {
    if (hintTimer) hintTimer->Rewind();
}

void CBricksField::OnBrickSelected(CBrickEntity* brick) {
    if (!firstPick) {
        firstPick = brick;
        brick->Select();
        return;
    }
    // With both picks taken a third brick is ignored, though the hint still restarts.
    if (!secondPick) {
        secondPick = brick;
        brick->Select();
    }
    RestartHint();
    CBrickEntity::StopAllShaking();
}

void CBricksField::OnBrickRemoved(CBrickEntity* brick) {
    bricks.erase(std::remove(bricks.begin(), bricks.end(), brick), bricks.end());
    // No pick outlives its brick.
    if (firstPick == brick) firstPick = nullptr;
    if (secondPick == brick) secondPick = nullptr;
    // Counts down what ClearField set; a zero or negative count is left alone.
    if (clearCount > 0) --clearCount;
}

void CBricksField::OnBrickBonus(CBrickEntity*, const std::string& resource) { AddBonus(resource); }

void CBricksField::AddBonus(const std::string& resource) {
    if (resource == "wood")
        winnings.AddWood(1);
    else if (resource == "stone")
        winnings.AddStones(1);
    else if (resource == "skines")
        winnings.AddSkins(1);
    else if (resource == "banana")
        winnings.AddBananas(1);
    else if (resource == "coco")
        winnings.AddCoco(1);
    else if (resource == "fish")
        winnings.AddFish(1);
}

void CBricksField::OnTimer(int timerId, int eventId) {
    if (timerId != kBricksHintTimer) return;
    if (eventId == kHintShake) {
        std::vector<CBrickEntity*> pair;
        if (FindPair(pair))
            for (CBrickEntity* brick : pair) brick->SetShaking(true);
    } else if (eventId == kHintCalm) {
        CBrickEntity::StopAllShaking();
    }
}

void CBricksField::Compare() {
    CBrickEntity* a = firstPick;
    CBrickEntity* b = secondPick;
    if (a->key == b->key) {
        const SBrickUnit* unit = FindUnit(a->key);
        const char* resource = nullptr;
        if (unit && std::strcmp(unit->texture, "ItemWood") == 0)
            resource = "wood";
        else if (unit && std::strcmp(unit->texture, "ItemStone") == 0)
            resource = "stone";
        else if (unit && std::strcmp(unit->texture, "ItemSkin") == 0)
            resource = "skines";
        // Only these three textures pay on a match, once for each brick: a wood pair adds 2 wood.
        if (resource) {
            a->ShowBonus(resource);
            AddBonus(resource);
            b->ShowBonus(resource);
            AddBonus(resource);
        }
        a->Vanish();
        b->Vanish();
        PlayDialogSound(engine, "BrickYesCombi");
    } else {
        a->Deselect();
        b->Deselect();
        PlayDialogSound(engine, "BrickNoCombi");
    }
    // Both picks are freed whatever the result, so the next press starts a new pair.
    firstPick = secondPick = nullptr;
    RestartHint();
}

void CBricksField::Update(float dt) {
    CFieldScreen::Update(dt);
    if (!active) {
        if (clearCount == 0 && listener) listener->OnFieldClosed();
        return;
    }
    // A bonus brick vanishes by itself when its trail ends; letting go of it here keeps it out of
    // Compare and frees the pick.
    if (firstPick && firstPick->vanishing) firstPick = nullptr;
    if (secondPick && secondPick->vanishing) secondPick = nullptr;
    if (firstPick && secondPick && firstPick->IsTrailDone() && secondPick->IsTrailDone()) Compare();
    elapsedTime += dt;
    // Must come before HasMoves: an empty field has no moves and would count as failed.
    if (IsLevelComplete()) {
        active = false;
        if (listener) listener->OnLevelComplete();
        return;
    }
    if (!HasMoves()) {
        active = false;
        if (listener) listener->OnLevelFailed();
    }
}

bool CBricksField::IsLevelComplete() {
    HGE* hge = engine ? engine->hge : nullptr;
    if (hge && hge->Ini_GetInt("DEBUG", "DebugInfo", 0) != 0 && hge->Input_KeyDown(HGEK_F1)) return true;
    // Vanishing bricks are still listed, so the win waits for the last animation.
    return bricks.empty();
}

bool CBricksField::HasMoves() {
    for (const CBrickEntity* brick : bricks) {
        // A vanishing brick still covers others; its removal may open a move, so failure must
        // wait.
        if (brick->vanishing) return true;
        // A bonus brick vanishes by itself when picked: that is a move too.
        if (!brick->content.empty() && brick->IsFree()) return true;
    }
    std::vector<CBrickEntity*> pair;
    return FindPair(pair);
}

bool CBricksField::FindPair(std::vector<CBrickEntity*>& pair) {
    if (bricks.empty()) return false;
    std::vector<CBrickEntity*> candidates;
    for (CBrickEntity* brick : bricks)
        if (!brick->vanishing && brick->IsFree()) candidates.push_back(brick);
    while (!candidates.empty()) {
        // The draw uses StdRand, and HasMoves can bring Update here on every frame.
        const size_t i = static_cast<size_t>(StdRand()) % candidates.size();
        for (size_t j = 0; j < candidates.size(); ++j) {
            if (j == i || candidates[j]->key != candidates[i]->key) continue;
            pair.clear();
            pair.push_back(candidates[i]);
            pair.push_back(candidates[j]);
            return true;
        }
        // No partner here means no other candidate has this key, so dropping it loses no pair.
        // From A, B, B, drawing A leaves B, B, which match.
        candidates.erase(candidates.begin() + static_cast<long>(i));
    }
    return false;
}

void CBricksField::ClearField() {
    clearCount = 0;
    for (CBrickEntity* brick : bricks) {
        brick->Vanish();
        // Bricks already vanishing are counted too, as their removal still arrives: three bricks
        // give 3, then 2, 1, 0. An empty field gives 0 and closes at the next update.
        ++clearCount;
    }
    active = false;
    firstPick = secondPick = nullptr;
}

}  // namespace OrbinFramework
