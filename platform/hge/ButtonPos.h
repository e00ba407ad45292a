// Where a mouse button went down or up, beside the engine's interface: a
// slow frame may see a press, moves and the release all at once, and a
// drag must start where the press was, not where the cursor is now.
#pragma once

class HGE;

// Where the mouse was when the button last went down (down true) or up;
// (0, 0) before it ever did; the cursor's place for a key that is not a
// mouse button.
void Input_GetButtonPos(HGE* hge, int key, bool down, float* x, float* y);
