// Which class the world's factory makes for an object type, and the steps
// that follow its construction. Each class adds its row when it is built;
// until then its types get a plain CObject.
#pragma once

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CObject;
class CTerrainEntity;
struct SObjectDescription;

struct SObjectClassRow {
    // Inclusive range of ObjectType values.
    int firstType;
    int lastType;
    // Null makes a plain CObject.
    CObject* (*make)(SObjectDescription* description, float order, const hgeVector& position);
    // Runs right after construction; may be null.
    void (*extraSteps)(CTerrainEntity& world, CObject& object);
};

// The row of the type; a type without a row gives a plain CObject and no steps.
SObjectClassRow FindObjectClass(int type);

// Constructs the object of the type's class and runs its extra steps.
CObject* MakeObjectOfClass(CTerrainEntity& world, SObjectDescription* description, float order,
                           const hgeVector& position);

}  // namespace OrbinFramework
