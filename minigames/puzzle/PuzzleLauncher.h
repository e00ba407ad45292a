#pragma once

namespace OrbinFramework {

// Puts the puzzle into the play root's table of mini-games; it is ready only
// while level 0 of its list reads into a playable level.
void RegisterPuzzleLauncher();

// True when level 0 of the puzzle's list reads into a playable level; else
// one "-ERROR: " line naming the file and the reason.
bool IsPuzzleLevelPlayable();

}  // namespace OrbinFramework
