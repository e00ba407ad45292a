// The tutorial hints of the selected member: the needs window, the shaman's
// mark, the next-member and information buttons, the needs, the illness mark.
#include "tribe/CHumanEntity.h"

#include "app/CGameData.h"
#include "app/HintId.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/member/CInfoHumanScreen.h"
#include "tribe/SelectedMemberHints.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

#include <iterator>

namespace OrbinFramework {

namespace {

bool FullyShown(const CEntity* e) { return e && e->IsShown() && e->GetAbsoluteAlpha() == 1.0f; }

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
    const auto& rows = SelectedMemberHintRows();
    static_assert(std::size(conditions) == kSelectedHintRows);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!conditions[i]) continue;
        const SSelectedHintRow& r = rows[i];
        if (world->ShowFastHintWithPointer(r.hint, r.textKey, r.textOffset, r.clickToContinue, r.position, r.pointer,
                                           0.0f))
            return;
    }
}

}  // namespace OrbinFramework
