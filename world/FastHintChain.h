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
    // The frame's first input event was a mouse move.
    bool mouseMoved = false;
    SPlayerProfile* player = nullptr;
    CHumanEntity* shaman = nullptr;
    // The shaman-hut site (HUT_SHAMAN_BASIS_2), or null.
    CObject* site = nullptr;
};

// Where a step whose gate holds puts its panel and what it follows.
struct SFastHintTarget {
    hgeVector worldPoint;
    CEntity* anchor = nullptr;
};

struct SFastHintStep {
    int hint;
    const char* textKey;
    // A screen step shows its panel at a screen position with a pointer; a
    // world step scrolls the view to a world point.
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
};

const std::vector<SFastHintStep>& FastHintChain();

}  // namespace OrbinFramework
