// The tutorial hints of the selected member: the needs window, the shaman's
// mark, the next-member and information buttons, the needs, the illness mark.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/member/CInfoHumanScreen.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <iterator>

namespace OrbinFramework {

namespace {

bool FullyShown(const CEntity* e) { return e && e->IsShown() && e->GetAbsoluteAlpha() == 1.0f; }

struct SSelectedHintRow {
    int hint;
    const char* textKey;
    hgeVector position;
    hgeVector textOffset;
    hgeVector pointer;
    bool clickToContinue;
};

}  // namespace

void CHumanEntity::ShowSelectedHints() {
    CPlayScreen* root = GetGameData()->playScreen;
    CTerrainScreen* screen = root ? root->gameScreen : nullptr;
    CTerrainEntity* world = screen ? screen->world : nullptr;
    if (!world) return;
    CInfoHumanScreen* panel = screen->humanPanel;
    if (!FullyShown(panel) || !screen->IsStatusLineSettled() || world->IsHintPending(HINT_FAST_LEFT_BUTTON)) return;
    // Row 7 reads the member the needs window shows: the first selected one.
    const CHumanEntity* shown = world->FindHumanById(panel->GetHumanId());
    const bool conditions[] = {
        true,
        IsShaman(),
        FullyShown(screen->nextHumanButton),
        true,
        !world->IsHintPending(HINT_FAST_NEXT_HUMAN_QUICKLY),
        FullyShown(screen->infoButton),
        IsIll() && !IsShaman() && shown && shown->illnessCounter != 0.0f,
    };
    // The arrows end on what the texts name: the shaman's or the ill sign,
    // the next-member arrow (a longer arrow, so that the panel stays above
    // the member's name), the details button.
    static const SSelectedHintRow rows[] = {
        {HINT_FAST_HUMAN_PANEL, "TEXT_HINT_FAST_HUMAN_PANEL", {400, 480}, {0, -65}, {0, 50}, true},
        {HINT_FAST_SHAMAN_SYMBOL, "TEXT_HINT_FAST_SHAMAN_SYMBOL", {254, 518}, {0, -45}, {0, 50}, true},
        {HINT_FAST_NEXT_HUMAN_BTTN, "TEXT_HINT_FAST_NEXT_HUMAN_BTTN", {340, 547}, {0, -40}, {0, 72}, false},
        {HINT_FAST_NEXT_HUMAN_QUICKLY, "TEXT_HINT_FAST_NEXT_HUMAN_QUICKLY", {340, 547}, {0, -80}, {0, 72}, true},
        {HINT_FAST_OWN_NEEDS, "TEXT_HINT_FAST_OWN_NEEDS", {400, 300}, {0, -35}, {0, 0}, true},
        {HINT_FAST_INFORMATION_BUTTON, "TEXT_HINT_FAST_INFORMATION_BUTTON", {543, 537}, {0, -25}, {0, 50}, false},
        {HINT_FAST_ILL_SYMBOL, "TEXT_HINT_FAST_ILL_SYMBOL", {254, 518}, {0, -85}, {0, 50}, true},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        if (!conditions[i]) continue;
        const SSelectedHintRow& r = rows[i];
        if (world->ShowFastHintWithPointer(r.hint, r.textKey, r.textOffset, r.clickToContinue, r.position, r.pointer,
                                           0.0f))
            return;
    }
}

}  // namespace OrbinFramework
