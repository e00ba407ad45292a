#pragma once

class HGE;

namespace OrbinFramework {

// Clipping that nests one level: a screen part that confines a whole group
// of entities (the overview map round the shrunk island) is the outer area;
// an entity inside it that clips its own drawing (a construction bar) is cut
// to the outer area and gives it back when done, where a plain reset would
// lift it for everything drawn after. Boxes are x, y, width, height in whole
// screen pixels. A null engine interface does nothing.

// Sets the outer area and clips to it.
void BeginClipArea(HGE* hge, int x, int y, int w, int h);
// Forgets the outer area and clips to the whole screen again.
void EndClipArea(HGE* hge);
// Clips to the box, cut to the outer area if one is set.
void ClipWithinArea(HGE* hge, int x, int y, int w, int h);
// Back to the outer area, or to the whole screen without one.
void EndClipWithinArea(HGE* hge);

}  // namespace OrbinFramework
