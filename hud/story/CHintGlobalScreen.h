// A tutorial hint panel. For now only what the island world reads of it: the
// hint it shows, how many panels live, and the closing without a fade; the
// text, pointer, scroll and click-to-continue come with the task chain.
// Owned by the entity manager; the world's list of open panels only points
// at it.
#pragma once

#include "app/HintId.h"
#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CHintGlobalScreen : public CScreenEntity {
public:
    CHintGlobalScreen();
    // Leaves the screen stack and takes its hint off the world's pending
    // list: a hint no longer pending has been shown.
    ~CHintGlobalScreen() override;

    // Dies at once, without fading.
    virtual void CloseImmediately();

    int GetHintId() const { return hintId; }

    // HINT_NONE until the creator sets it.
    int hintId = HINT_NONE;

    // Live panels; while not 0 the island holds back clicks and new hints.
    static int OpenCount;
};

}  // namespace OrbinFramework
