// The player's side of the swap field: selection, swaps and tutorial hints.
#include "minigames/match3/CReplaceField.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CTimer.h"
#include "minigames/match3/CCellEntity.h"
#include "minigames/match3/CItemEntity.h"
#include "minigames/match3/CStoneEntity.h"
#include "minigames/match3/Match3HintBubble.h"
#include "minigames/match3/Match3Parts.h"

namespace OrbinFramework {

void CReplaceField::OnCellPressed(int x, int y) {
    if (!playing) return;
    // Set before the piece is checked, so a drag may also begin on a cell whose piece cannot be
    // selected.
    buttonHeld = true;
    CItemEntity* piece = GetItem(x, y);
    if (!piece || !piece->CanSwap() || !piece->IsIdle()) return;
    // The order matters: a press on the selected cell deselects it, a press beside it swaps, and a
    // press elsewhere falls through and moves the selection. With nothing selected the coordinates
    // are -1, no piece is found there and Swap refuses.
    if (ClearSelectionAt(x, y)) return;
    if (Swap(x, y, selectedX, selectedY)) return;
    if (CCellEntity* old = GetCell(selectedX, selectedY)) old->SetSelected(false);
    selectedX = x;
    selectedY = y;
    if (CCellEntity* cell = GetCell(x, y)) cell->SetSelected(true);
    if (CAudioManager* audio = Match3Audio(engine)) audio->PlaySound("ItemSlct", false);
}

void CReplaceField::OnCellReleased(int, int) { buttonHeld = false; }

void CReplaceField::OnCellEnter(int x, int y) {
    if (buttonHeld) {
        // Dragging from the selected cell into a neighbour swaps the two. Swap clears the
        // selection, so dragging further does nothing until a new cell is selected.
        Swap(x, y, selectedX, selectedY);
        return;
    }
    CItemEntity* piece = GetItem(x, y);
    if (!piece || piece->moveAnimation) return;
    piece->SetShake(30.0f, true);
    piece->SetShaking(true);
}

void CReplaceField::OnCellLeave(int x, int y) {
    // The trembling announces the refill; the cursor must not calm it.
    if (reshufflePending) return;
    CItemEntity* piece = GetItem(x, y);
    if (piece && !piece->moveAnimation) piece->SetShaking(false);
}

bool CReplaceField::ClearSelectionAt(int x, int y) {
    if (x != selectedX || y != selectedY) return false;
    if (CCellEntity* cell = GetCell(x, y)) cell->SetSelected(false);
    selectedX = -1;
    selectedY = -1;
    // A deselection starts the 31-second wait for the move hint over.
    hintTimer->time = 0.0f;
    hintTimer->nextIndex = 0;
    hintTimer->Resume();
    return true;
}

// Refuses without changing anything unless both cells hold idle, swappable pieces and share an
// edge. Otherwise the pieces start moving and the coordinates for a possible undo are recorded.
bool CReplaceField::Swap(int x1, int y1, int x2, int y2) {
    CItemEntity* first = GetItem(x1, y1);
    CItemEntity* second = GetItem(x2, y2);
    if (!first || !second || !first->CanSwap() || !second->CanSwap() || !first->IsIdle() || !second->IsIdle())
        return false;
    // Each piece moves towards the other's cell. For (3, 2) and (2, 2) x1 is x2 + 1, so the first
    // goes left and the second right; y grows downwards. Equal, diagonal and distant cells end in
    // the refusal.
    char d1 = 0;
    char d2 = 0;
    if (y1 == y2 && x1 == x2 + 1) {
        d1 = 'L';
        d2 = 'R';
    } else if (y1 == y2 && x2 == x1 + 1) {
        d1 = 'R';
        d2 = 'L';
    } else if (x1 == x2 && y1 == y2 + 1) {
        d1 = 'U';
        d2 = 'D';
    } else if (x1 == x2 && y2 == y1 + 1) {
        d1 = 'D';
        d2 = 'U';
    } else {
        return false;
    }
    first->Move(d1);
    second->Move(d2);
    // The grid changes at once, while the pieces are still under way; not being idle keeps them
    // out of matches until they arrive.
    pieces.At(x1, y1) = second;
    pieces.At(x2, y2) = first;
    // Called with the selection's own coordinates it always matches, so the hint timer restarts
    // even if nothing was selected.
    ClearSelectionAt(selectedX, selectedY);
    swapX1 = x1;
    swapY1 = y1;
    swapX2 = x2;
    swapY2 = y2;
    // One for each piece; Update judges the swap once OnItemMoved has counted both down to 0.
    movesOutstanding = 2;
    return true;
}

void CReplaceField::OnItemMoved(int x, int y) {
    // Only the swap's own moves count; falls do not nudge here.
    if ((x == swapX1 && y == swapY1) || (x == swapX2 && y == swapY2)) movesOutstanding -= 1;
}

void CReplaceField::ShowTutorialHints() {
    CGameData* data = GetGameData();
    SPlayerProfile* player = data ? data->GetCurrentPlayer() : nullptr;
    SLevelProgress* progress = player ? player->GetLevelProgress(MAGIC_PLACE_REPLACE) : nullptr;
    if (!progress || !player->use_hint) return;

    bool haveTarget = false;
    float targetX = 0.0f;
    float targetY = 0.0f;
    const char* textKey = "";
    float offsetY = -50.0f;
    // The first entity in reading order that the test accepts.
    auto first = [this](auto accept) -> CEntity* {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (CEntity* e = accept(x, y)) return e;
        return nullptr;
    };
    // A later hint overrides an earlier one found in the same pass.
    auto check = [&](int hintId, CEntity* target, const char* key) {
        // A hint that is taken is removed from the progress, so it is shown once at most. A hint
        // without a target on this board stays in the progress for a later one.
        if (!target || !progress->HasHint(hintId)) return false;
        haveTarget = true;
        targetX = target->GetAbsoluteX();
        targetY = target->GetAbsoluteY();
        textKey = key;
        progress->RemoveHint(hintId);
        return true;
    };
    auto pieceOfKind = [this](int kind) {
        return [this, kind](int x, int y) -> CEntity* {
            CItemEntity* p = GetItem(x, y);
            return p && p->GetKind() == kind ? p : nullptr;
        };
    };
    auto stone = [this](int x, int y) -> CEntity* { return GetStone(x, y); };

    check(HINT_MATCH3_MOTION, first(pieceOfKind(2)), "TEXT_HINT_MATCH3_MOTION");
    check(HINT_MATCH3_HINT_STONE_DESTROY, first(stone), "TEXT_HINT_STONE_DESTROY");
    if (check(HINT_MATCH3_CHAIN, first(pieceOfKind(4)), "TEXT_HINT_MACTH3_CHAIN")) offsetY = -75.0f;
    // With the chest open, the remaining stones are what still keeps IsLevelComplete from
    // succeeding, apart from winningsTexts.
    if (IsChestOpen() && HasStones())
        check(HINT_MATCH3_HINT_STONE_DESTROY_AFTER_KEY, first(stone), "TEXT_HINT_STONE_DESTROY_AFTER_KEY");

    // Opened after all the checks, so one pass shows one bubble at most.
    if (haveTarget) OpenMatch3HintBubble(targetX, targetY, textKey, offsetY, GetAbsoluteLayer() + 2.0f);
}

}  // namespace OrbinFramework
