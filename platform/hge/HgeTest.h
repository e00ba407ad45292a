// Controls of the headless engine for tests and tools. Everything here works
// with the null backend (TARVELO_VIDEO=null, or UseNullBackend() before
// System_Initiate); none of it is used by the game itself.
#pragma once

#include "platform/hge/hge.h"

#include <cstdint>
#include <string>
#include <vector>

namespace hge_test {

// One recorded drawing call of the null backend, in call order.
struct DrawRecord {
    enum Kind { BeginScene, EndScene, Clear, Quad, Line, Clip, Filter };
    Kind kind = Quad;
    hgeQuad quad;              // Quad
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line
    DWORD color = 0;           // Clear, Line
    int clip[4] = {0, 0, 0, 0};  // Clip (x, y, w, h as passed)
    bool filter = true;        // Filter: the new texture filter state
};

// Selects the null backend for the next System_Initiate; with
// initiateSucceeds false, System_Initiate fails (to test start-up errors).
void UseNullBackend(bool initiateSucceeds = true);
bool IsNullBackend();

// A texture made from pixels (B,G,R,A bytes per texel, row by row).
HTEXTURE TextureFromPixels(int width, int height, const uint8_t* bgra);

// The colours of a texture's texels, R,G,B,A bytes row by row (width * 4 a
// row), decoded anew at each call; empty for no texture or a render target.
std::vector<uint8_t> TextureTexels(HTEXTURE tex, int* width, int* height);

// What a texture shows, as a number: the same for every handle loaded from
// the same image bytes (a screen that loads its pictures again gets new
// handles), so decoded texels can be kept by picture. XXH3 of the image file,
// or of the texels of a pixel texture; 0 for no texture or a render target.
uint64_t TextureContent(HTEXTURE tex);

// Frame stepping without a real clock: each frame's delta is this value,
// with the null backend and in a real window alike (the window then draws
// each frame at once, without waiting for the frame rate).
void SetFrameDelta(float seconds);
// Runs one loop iteration (events, frame, render, end of frame). False once
// the loop has ended (frame function returned true or a close was granted).
bool StepFrame();
// Clears this frame's key edges, character and event queue, as the loop
// does after rendering. For tests that call update functions directly.
void EndFrame();

// Scripted input, seen by the next frame (or immediately by direct calls).
void PushKey(int key, bool down);
void PushChar(int chr);
void SetMouse(float x, float y);
void PushMouseMove(float x, float y);
void SetMouseOver(bool over);
void SetFocus(bool focused);
void RequestClose();

// What the null backend recorded since the last ClearDraws.
const std::vector<DrawRecord>& Draws();
void ClearDraws();
// Number of batched draw calls the last completed scene would issue.
int LastSceneBatchCount();

// Lines written by System_Log since the last ClearLog (also in the log file).
const std::vector<std::string>& LogLines();
void ClearLog();

// Resets every state of the engine instance to its defaults (between tests).
void Reset();

}  // namespace hge_test
