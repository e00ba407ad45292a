#pragma once

#include <string>

namespace OrbinFramework {

// A tutorial hint bubble pointing at the screen point (x, y), its text the
// key at (0, offsetY) from the bubble, on the given layer.
void OpenMatch3HintBubble(float x, float y, const std::string& textKey, float offsetY, float layer);

}  // namespace OrbinFramework
