// No window and no GPU: draw calls go nowhere (the engine records them).
// The clock steps by a fixed delta per loop iteration, so tests run frames
// as fast as they like; a headless game switches to the real clock, where
// the frame limiter sleeps as it does in a window.
#pragma once

#include "platform/gfx/FrameWait.h"
#include "platform/gfx/GfxBackend.h"

namespace OrbinFramework {

class NullBackend : public GfxBackend {
public:
    void SetStep(double seconds) { m_step = seconds; }
    void SetRealClock(bool real) { m_realClock = real; }

    bool IsNull() const override { return true; }
    bool Open(const Settings& settings, TextureStore*) override;
    void Close() override {}
    void PumpEvents(InputState&, std::vector<WindowEvent>&) override {}
    void WaitEvents(int) override {}
    double Now() override { return m_realClock ? MonotonicSeconds() : m_time; }
    void BeginIteration() override {
        if (!m_realClock) m_time += m_step;
    }
    void SleepUntil(double time) override {
        if (m_realClock) WaitUntil(time);
    }
    void SetWindowed(bool windowed) override { m_windowed = windowed; }
    bool IsWindowed() const override { return m_windowed; }
    void SetHideMouse(bool) override {}
    void SetTitle(const std::string&) override {}
    void WarpMouse(float, float) override {}
    bool BeginScene(HTARGET) override { return true; }
    void EndScene() override {}
    void Clear(DWORD) override {}
    void DrawBatch(const BatchKey&, const hgeVertex*, int) override {}
    void SetClip(bool, int, int, int, int) override {}
    void TextureFreed(HTEXTURE) override {}
    bool CreateTarget(HTARGET, HTEXTURE, int, int) override { return true; }
    void FreeTarget(HTARGET) override {}
    bool Snapshot(const std::string&) override { return false; }

private:
    double m_time = 0.0;
    double m_step = 1.0 / 300.0;
    bool m_windowed = false;
    bool m_realClock = false;
};

}  // namespace OrbinFramework
