// The tutorial's chain of fast hints: the last step of the world's hint driver.
#include "world/CTerrainEntity.h"

#include "app/HintId.h"
#include "app/SPlayerProfile.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "world/FastHintChain.h"

namespace OrbinFramework {

void CTerrainEntity::UpdateFastHintChain(SPlayerProfile* current, CHumanEntity* shaman, CObject* site) {
    if (!current || !current->use_hint) return;
    // Builds go on while hints stand, so the tribe can finish the shaman's
    // hut before the player sent helpers: those steps then have nothing left
    // to teach, and the chain goes on without them.
    if (!site && !IsHintPending(HINT_FAST_SHAMAN_HUT))
        for (int moot : {HINT_FAST_SELECT_ANOTHER_HUMAN, HINT_FAST_SHAMAN_HUT_HELP})
            if (!CloseFastHint(moot)) RemovePendingHint(moot);
    // No step can open a panel while one lives: skip their searches. Nor
    // behind a task window, which the panel's place would be hidden by.
    if (CHintGlobalScreen::OpenCount != 0 || CNewTaskScreen::OpenCount != 0) return;
    SFastHintFrame frame;
    frame.world = this;
    frame.player = current;
    frame.shaman = shaman;
    frame.site = site;
    for (const SFastHintStep& step : FastHintChain()) {
        if (!IsHintPending(step.hint)) continue;
        SFastHintTarget target;
        if (!step.gate(frame, target)) continue;
        CHintGlobalScreen* panel =
            step.screen ? ShowFastHintWithPointer(step.hint, step.textKey, step.textOffset, step.clickToContinue,
                                                  step.placement, step.pointer, step.pointerAngle)
                        : ShowFastHint(step.hint, step.textKey, step.textOffset, step.clickToContinue,
                                       target.worldPoint, step.placement);
        if (!panel) continue;
        panel->anchor = target.anchor;
        if (step.removePointer) panel->RemovePointer();
        return;
    }
}

}  // namespace OrbinFramework
