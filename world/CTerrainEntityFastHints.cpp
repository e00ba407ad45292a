// The tutorial's chain of fast hints: the last step of the world's hint driver.
#include "world/CTerrainEntity.h"

#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "platform/hge/hge.h"
#include "world/FastHintChain.h"

namespace OrbinFramework {

void CTerrainEntity::UpdateFastHintChain(SPlayerProfile* current, CHumanEntity* shaman, CObject* site) {
    // One event every frame the chain runs, whatever is pending: only the
    // frame's first event decides whether the mouse moved.
    hgeInputEvent event{};
    const bool gotEvent = engine && engine->hge && engine->hge->Input_GetEvent(&event);
    // No step can open a panel while one lives or for a player without
    // hints: skip their searches. Nor behind a task window, where a panel
    // would take the view unseen.
    if (!current || !current->use_hint || CHintGlobalScreen::OpenCount != 0 || CNewTaskScreen::OpenCount != 0)
        return;
    // Kept until a panel opens: a step that takes the view waits for the
    // player to leave the mouse alone after the move.
    if (gotEvent && event.type == INPUT_MOUSEMOVE) mouseMovedForHint = true;
    SFastHintFrame frame;
    frame.world = this;
    frame.player = current;
    frame.shaman = shaman;
    frame.site = site;
    frame.mouseMoved = mouseMovedForHint;
    for (const SFastHintStep& step : FastHintChain()) {
        if (!IsHintPending(step.hint)) continue;
        SFastHintTarget target;
        if (!step.gate(frame, target)) continue;
        // A step that takes the view waits for the player, and no later step
        // goes before it.
        if (!step.screen && !MayMoveViewTo(target.worldPoint)) return;
        CHintGlobalScreen* panel =
            step.screen ? ShowFastHintWithPointer(step.hint, step.textKey, step.textOffset, step.clickToContinue,
                                                  step.placement, step.pointer, step.pointerAngle)
                        : ShowFastHint(step.hint, step.textKey, step.textOffset, step.clickToContinue,
                                       target.worldPoint, step.placement);
        if (!panel) continue;
        mouseMovedForHint = false;
        panel->anchor = target.anchor;
        if (step.removePointer) panel->RemovePointer();
        return;
    }
}

}  // namespace OrbinFramework
