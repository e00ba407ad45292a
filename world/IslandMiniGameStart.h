// Starts a mini-game asked for from the island (a totem visit, a task's
// totem marker). A game that is not built yet would leave the player before
// a frozen or unchanged island, so it gets a short message instead and the
// island stays open and unsaved.
#pragma once

namespace OrbinFramework {

// Nothing without a play root.
void StartIslandMiniGame(int placeId);

}  // namespace OrbinFramework
