#pragma once

namespace OrbinFramework {

// One bone meter: the frame "InterfaceBoneBasis" at (x, y) and the filling
// "InterfaceBoneMaska" at (x + 5, y + 5), revealed from its left edge by
// value / maximum of its width through the engine's clipping, which is reset
// to the whole screen afterwards. White at alpha x 255. A filling narrower
// than one pixel, a maximum at or below 0 or a value that is not a number
// leave the frame alone. Both sprites are looked up at each call.
void DrawBoneMeter(float x, float y, float value, float maximum, float alpha);

}  // namespace OrbinFramework
