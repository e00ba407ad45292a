// The world's mouse input: which clicks reach the island, the selection of
// members, the search for what lies under the mouse, the click dispatcher
// that turns a click into orders, and the right-click selection of objects.
#include "world/CTerrainEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CGrassEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/CSkinesEntity.h"
#include "platform/hge/hge.h"
#include "tribe/CHumanEntity.h"
#include "tribe/body/CPartBodyEntity.h"
#include "world/CObject.h"
#include "world/CTerrainScreen.h"
#include "world/CToolsEntity.h"
#include "world/ClickOrderTable.h"

#include <vector>

namespace OrbinFramework {

namespace {

float BodyOrder(const CHumanEntity* human) {
    return human->body ? human->body->GetAbsoluteOrder() : human->GetAbsoluteOrder();
}

bool KeyWentDown(CEngine* engine, int key) { return engine && engine->hge && engine->hge->Input_KeyDown(key); }

// The first entity of the list that qualifies, passed over while the
// incoming target lies above it.
template <typename T, typename Qualifies>
T* FirstUnderMouse(const std::vector<T*>& list, const CObject* target, Qualifies qualifies) {
    for (T* e : list)
        if (qualifies(e) && !(target && target->order > e->order)) return e;
    return nullptr;
}

bool ShownUnderMouse(CObject* o) { return !o->IsHidden() && o->IsMouseOver(); }

}  // namespace

bool CTerrainEntity::CanAcceptClicks() const {
    // A hint panel of someone else's (a window's) holds the clicks.
    if (CHintGlobalScreen::OpenCount != 0 && openHintPanels.empty()) return false;
    if (buildCursor || scrollEffector) return false;
    if (!engine || engine->mouseY >= kHudTop) return false;
    if (!GetGameData()->playScreen) return true;
    const CTerrainScreen* screen = GetGameData()->GetTerrainScreen();
    return screen && !screen->IsMouseOverTaskButton();
}

bool CTerrainEntity::IsRightClickAllowed() const {
    const SPlayerProfile* current = GetGameData()->GetCurrentPlayer();
    if (!current || !current->use_hint) return true;
    return !IsHintPending(HINT_FAST_SHAMAN_HUT_HELP);
}

void CTerrainEntity::HandleLeftClick(float dt) {
    CHumanEntity* picked = CanAcceptClicks() ? FindMemberToSelect() : nullptr;
    if (!picked) {
        OrderSelectedHumans(dt);
        return;
    }
    for (CHumanEntity* other : humans)
        if (other != picked && other->selected) other->SetSelected(false);
    for (CObject* object : objects) object->SetSelected(false);
    // Picking a selected member again gives it a new marker and voice.
    picked->SetSelected(true);
}

CHumanEntity* CTerrainEntity::FindMemberToSelect() {
    CHumanEntity* picked = nullptr;
    for (CHumanEntity* human : humans) {
        if (!human->IsMouseOverBody()) continue;
        // An equal order replaces the pick: the later member wins.
        if (picked && BodyOrder(human) < BodyOrder(picked)) continue;
        picked = human;
    }
    return picked;
}

CObject* CTerrainEntity::FindItemUnderMouse(const CObject* above, int& type) {
    // A hidden tool still lies fully opaque at (0, 0): only shown tools count.
    if (CToolsEntity* tool = FirstUnderMouse(tools, above, [](CToolsEntity* t) {
            return !t->IsHidden() && t->IsMouseOver() && t->GetAbsoluteAlpha() == 1.0f;
        })) {
        type = tool->GetType();
        return tool;
    }
    if (CPuzzlePartEntity* stone = FirstUnderMouse(preciousStones, above, ShownUnderMouse)) {
        type = PRECIOUS_STONE;
        return stone;
    }
    if (CSkinesEntity* skin = FirstUnderMouse(skins, above, ShownUnderMouse)) {
        type = skin->GetType();
        return skin;
    }
    if (CGrassEntity* fern = FirstUnderMouse(grass, above, [](CGrassEntity* g) { return g->IsMouseOver(); })) {
        type = fern->GetType();
        return fern;
    }
    return nullptr;
}

bool CTerrainEntity::PickClickTarget(hgeVector& cell, int& type, CObject*& target) {
    int foundType = NONE;
    if (CObject* found = FindItemUnderMouse(target, foundType)) {
        target = found;
        cell = found->GetCell();
        type = foundType;
        return true;
    }
    if (type != NONE) return true;
    cell = GetMouseCell();
    const int i = static_cast<int>(cell.x);
    const int j = static_cast<int>(cell.y);
    if (!IsCellInGrid(i, j)) return false;
    type = cells.At(i, j).type;
    return true;
}

SClickTarget CTerrainEntity::FindClickTarget() {
    SClickTarget click{hgeVector(0.0f, 0.0f), NONE, nullptr};
    for (CObject* object : objects) {
        if (!object->IsMouseOver()) continue;
        // Of overlapping objects the last with the highest order wins.
        if (click.target && click.target->order > object->order) continue;
        click.target = object;
        click.cell = object->cell;
        click.type = object->GetType();
    }
    // Off the grid the type stays NONE and the cell is off the grid: the
    // rows then give no order.
    PickClickTarget(click.cell, click.type, click.target);
    return click;
}

void CTerrainEntity::OrderSelectedHumans(float) {
    if (!CanAcceptClicks()) return;
    const SClickTarget click = FindClickTarget();

    const bool noSmallChild = CountSmallChildren() == 0;
    CAudioManager* audio = engine ? engine->audio : nullptr;
    const std::vector<CHumanEntity*> members = humans;
    for (CHumanEntity* human : members) {
        if (!human->selected) continue;
        // On the way to make a child, while the island has none, a member
        // ignores the player.
        const int need = human->GetNeedCommand();
        if (noSmallChild && (need == INTERCOURSE_STATE || need == SEX_STATE)) continue;
        human->ReleasePartners();
        human->RestartIdleTimer();
        if (click.target) click.target->StartBlink();
        if (!CheckToolsForTarget(human, click.type, click.target)) {
            human->PlaySound(audio ? audio->GetSound("Alarm") : nullptr);
            const hgeVector place = human->GetCell() * kCellSize;
            ScrollViewTo(place, false);
            if (CHintGlobalScreen* panel = ShowFastHint(HINT_FAST_NO_TOOLS, "TEXT_HINT_FAST_NO_TOOLS", hgeVector(0, -40),
                                                        true, place, hgeVector(-160, -50))) {
                panel->humanId = human->GetId();
                panel->SetPointer(hgeVector(120, 40), -0.5f);
            }
            continue;
        }
        human->PlayGoVoice();
        RunClickOrder(*this, *human, click);
    }
}

void CTerrainEntity::HandleRightClick(float) {
    if (!KeyWentDown(engine, HGEK_RBUTTON) || !IsRightClickAllowed()) return;
    for (CHumanEntity* human : humans) human->SetSelected(false);
    CObject* best = nullptr;
    for (CObject* object : objects) {
        if (!object->IsMouseOver()) continue;
        if (best && object->GetAbsoluteOrder() < best->GetAbsoluteOrder()) continue;
        for (CObject* other : objects) other->SetSelected(false);
        best = object;
        best->SetSelected(true);
    }
    const CHintGlobalScreen* active = GetActiveHint();
    if (active && active->hintId == HINT_FAST_DESELECT_HUMAN) CloseFastHint(HINT_FAST_DESELECT_HUMAN);
    // While the swing hints show, only the swing can be selected.
    active = GetActiveHint();
    const bool swingHint =
        active && (active->hintId == HINT_FAST_SELECT_SWING || active->hintId == HINT_FAST_DELETE_SWING);
    if (best && best->GetType() != SWING && swingHint) best->SetSelected(false);
}

}  // namespace OrbinFramework
