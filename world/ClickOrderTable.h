// The click dispatcher's rows: what a selected member does when the player
// clicks a thing of each ObjectType on the island. One row covers each value
// or range of values, every value of the enumeration exactly once.
#pragma once

#include "framework/hge/hgeVector.h"

namespace OrbinFramework {

class CHumanEntity;
class CObject;
class CTerrainEntity;

// What the click hit: the cell to act at, its type, and the object when the
// click was on one (null for bare ground or a footprint cell off the picture).
struct SClickTarget {
    hgeVector cell;
    int type;
    CObject* target;
};

// Runs the row of the clicked type for one member, after its tool check and
// its go line. Types no row covers do nothing.
void RunClickOrder(CTerrainEntity& world, CHumanEntity& human, const SClickTarget& click);

// The number of rows covering the type: 1 for every ObjectType value.
int CountClickOrderRows(int type);

}  // namespace OrbinFramework
