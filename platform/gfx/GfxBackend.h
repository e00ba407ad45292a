// The window, clock and drawing behind the engine interface: over SDL2 and
// OpenGL, or the null backend that records what it is asked to draw.
#pragma once

#include "platform/gfx/QuadBatcher.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

namespace OrbinFramework {

class InputState;
class TextureStore;

class GfxBackend {
public:
    struct Settings {
        int width = 800;
        int height = 600;
        bool windowed = false;
        bool hideMouse = true;
        std::string title;
    };
    enum class WindowEvent { FocusLost, FocusGained, Close };

    virtual ~GfxBackend() = default;

    virtual bool IsNull() const = 0;
    virtual bool Open(const Settings& settings, TextureStore* textures) = 0;
    virtual void Close() = 0;

    // Input goes into `input`; focus changes and close requests into `events`.
    virtual void PumpEvents(InputState& input, std::vector<WindowEvent>& events) = 0;
    // Blocks up to `ms` for the next event (used while suspended).
    virtual void WaitEvents(int ms) = 0;

    // Seconds on a monotonic clock.
    virtual double Now() = 0;
    // Called at the start of every loop iteration (the null clock steps here).
    virtual void BeginIteration() {}
    virtual void SleepUntil(double time) = 0;

    virtual void SetWindowed(bool windowed) = 0;
    virtual bool IsWindowed() const = 0;
    virtual void SetHideMouse(bool hide) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void WarpMouse(float x, float y) = 0;

    // target 0 is the screen.
    virtual bool BeginScene(HTARGET target) = 0;
    virtual void EndScene() = 0;
    virtual void Clear(DWORD color) = 0;
    virtual void DrawBatch(const BatchKey& key, const hgeVertex* vertices, int count) = 0;
    // Clip rectangle in screen pixels, already inside the screen; w or h 0
    // draws nothing. full: no clipping.
    virtual void SetClip(bool full, int x, int y, int w, int h) = 0;

    virtual void TextureFreed(HTEXTURE tex) = 0;
    virtual bool CreateTarget(HTARGET target, HTEXTURE colour, int width, int height) = 0;
    virtual void FreeTarget(HTARGET target) = 0;

    // PNG of what has been drawn so far; false when unavailable.
    virtual bool Snapshot(const std::string& file) = 0;
};

}  // namespace OrbinFramework
