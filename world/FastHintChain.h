// The tutorial's chain of fast hints that the island world's hint driver
// walks every frame, as one table: each step's gate, hint, text, placement
// and what follows a shown panel. The tests and the data check walk the
// same table.
#pragma once

#include "framework/hge/hgeVector.h"

#include <vector>

namespace OrbinFramework {

class CEntity;
class CHumanEntity;
class CObject;
class CTerrainEntity;
struct SPlayerProfile;

// What the steps read, looked up once per frame.
struct SFastHintFrame {
    CTerrainEntity* world = nullptr;
    SPlayerProfile* player = nullptr;
    CHumanEntity* shaman = nullptr;
    // The shaman-hut site (HUT_SHAMAN_BASIS_2), or null.
    CObject* site = nullptr;
};

// Where a step whose gate holds puts its panel, what it follows and what
// its parchment leaves in sight besides (the panel's keepClearOf).
struct SFastHintTarget {
    hgeVector worldPoint;
    CEntity* anchor = nullptr;
    CEntity* keepClearOf = nullptr;
};

struct SFastHintStep {
    int hint;
    const char* textKey;
    // A screen step shows its panel at a screen position with a pointer; a
    // world step stands by a world point, or points there from the view's
    // edge while it is off the view.
    bool screen;
    // Screen position, or the panel's offset from the screen centre.
    hgeVector placement;
    hgeVector textOffset;
    bool clickToContinue;
    hgeVector pointer;
    float pointerAngle;
    bool removePointer;
    // True when the step may show; fills the target of a world step.
    bool (*gate)(const SFastHintFrame& frame, SFastHintTarget& target);
    // Below 1 for an arrow that must fit between the bar's counters and
    // buttons to reach its control.
    float pointerScale = 1.0f;
};

const std::vector<SFastHintStep>& FastHintChain();

}  // namespace OrbinFramework
