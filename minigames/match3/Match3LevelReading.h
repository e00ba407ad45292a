#pragma once

namespace OrbinFramework {

class CMatch3Screen;

// Reads level n of the match-3 list into a new game screen: the play root
// and the level map (without a play root) both start levels this way. A
// level that cannot be played gets its field dropped before its first update
// and the not-read message; nothing is recorded or paid. Never null.
CMatch3Screen* ReadMatch3Level(int level);

}  // namespace OrbinFramework
