// One step of construction work: the materials it takes from the player's
// stock and the progress it adds.
#pragma once

#include <string>

namespace OrbinFramework {

struct SBuildState;
struct SCargo;

// With n = MaxBuilding / work steps to the stage, each step owes MaxWood / n
// wood (and so on for stones and skins) plus the fraction carried from the
// last step; whole units are taken, at most Max* per stage, in the order
// wood, stones, skins. False, with the idea to show in message, when a
// material owed is missing: units taken before that stay taken, the
// fractions are not carried and no progress is added. Then the fractions
// are carried and the work added. A step of work 0 changes nothing.
bool ApplyBuildWork(SBuildState& state, SCargo& stock, float work, std::string& message);

}  // namespace OrbinFramework
