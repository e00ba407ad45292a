#include "minigames/match3/Match3MapOpener.h"

namespace OrbinFramework {

// The map itself comes with the level map screen.
void OpenMatch3LevelMap() {}

}  // namespace OrbinFramework
