#pragma once

// Whether TARVELO_VIDEO=null asks for the headless backend: no window, and
// no question to a display.
bool NullVideoChosen();
