#include "minigames/match3/Match3HintBubble.h"

namespace OrbinFramework {

void OpenMatch3HintBubble(float, float, const std::string&, float, float) {}

}  // namespace OrbinFramework
