// The tutorial's chain of fast hints: the last step of the world's hint driver.
#include "world/CTerrainEntity.h"

#include "app/SPlayerProfile.h"
#include "hud/story/CHintGlobalScreen.h"
#include "framework/engine/CEngine.h"
#include "platform/hge/hge.h"
#include "world/FastHintChain.h"

namespace OrbinFramework {

void CTerrainEntity::UpdateFastHintChain(SPlayerProfile* current, CHumanEntity* shaman, CObject* site) {
    // The first step takes the frame's first input event, whatever follows.
    hgeInputEvent event;
    const bool mouseMoved =
        engine && engine->hge && engine->hge->Input_GetEvent(&event) && event.type == INPUT_MOUSEMOVE;
    // No step can open a panel while one lives or for a player without
    // hints: skip their searches.
    if (!current || !current->use_hint || CHintGlobalScreen::OpenCount != 0) return;
    SFastHintFrame frame;
    frame.mouseMoved = mouseMoved;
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
