// The window over SDL2 and drawing over OpenGL 2.1 (fixed function). The
// logical screen keeps its size: full screen shows it letterboxed on the
// desktop, and mouse positions are mapped back to it.
#pragma once

#include "platform/gfx/GfxBackend.h"

#include <memory>
#include <string>

namespace OrbinFramework {

class GlBackend : public GfxBackend {
public:
    GlBackend();
    ~GlBackend() override;

    bool IsNull() const override { return false; }
    bool Open(const Settings& settings, TextureStore* textures) override;
    void Close() override;
    void PumpEvents(InputState& input, std::vector<WindowEvent>& events) override;
    void WaitEvents(int ms) override;
    double Now() override;
    void SleepUntil(double time) override;
    void SetWindowed(bool windowed) override;
    bool IsWindowed() const override;
    void SetHideMouse(bool hide) override;
    void SetTitle(const std::string& title) override;
    void WarpMouse(float x, float y) override;
    bool BeginScene(HTARGET target) override;
    void EndScene() override;
    void Clear(DWORD color) override;
    void DrawBatch(const BatchKey& key, const hgeVertex* vertices, int count) override;
    void SetClip(bool full, int x, int y, int w, int h) override;
    void TextureFreed(HTEXTURE tex) override;
    bool CreateTarget(HTARGET target, HTEXTURE colour, int width, int height) override;
    void FreeTarget(HTARGET target) override;
    bool Snapshot(const std::string& file) override;

    // Why the last Open failed.
    const std::string& OpenError() const;

    // What the OpenGL context opened last says of itself (for the log);
    // empty strings before any context was opened.
    struct ContextInfo {
        std::string renderer;  // GL_RENDERER
        std::string version;   // GL_VERSION
        int textureUnits = 0;  // GL_MAX_TEXTURE_UNITS
    };
    static const ContextInfo& LastContext();

private:
    struct State;
    std::unique_ptr<State> m;
};

}  // namespace OrbinFramework
