// The process-wide engine behind the HGE interface: system states, the frame
// loop, log, timer, random numbers, ini file, input, textures, render targets
// and resource files, drawing through a GfxBackend.
#pragma once

#include "platform/gfx/GfxBackend.h"
#include "platform/gfx/QuadBatcher.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/RandomGenerator.h"
#include "platform/hge/ResourcePacks.h"
#include "platform/hge/TextureStore.h"
#include "platform/hge/hge.h"
#include "platform/ini/IniFile.h"
#include "platform/input/InputState.h"

#include <cstdarg>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace OrbinFramework {

class HgeImpl {
public:
    // Never destroyed: helper objects may outlive the last Release.
    static HgeImpl& Instance();

    HGE* AddRef();
    void Release();

    bool Initiate();
    // Why the last Initiate failed; empty after a success.
    const std::string& ErrorMessage() const { return m_error; }
    void Shutdown();
    bool Start();
    void Log(const char* format, va_list args);
    void Snapshot(const char* filename);

    void SetBool(hgeBoolState state, bool value);
    bool GetBool(hgeBoolState state);
    void SetFunc(hgeFuncState state, hgeCallback value);
    hgeCallback GetFunc(hgeFuncState state) const;
    void SetInt(hgeIntState state, int value);
    int GetInt(hgeIntState state) const;
    void SetString(hgeStringState state, const char* value);
    const char* GetString(hgeStringState state) const;

    void* ResourceLoad(const char* filename, DWORD* size);
    bool AttachPack(const char* filename, const char* password) { return m_packs.Attach(filename ? filename : "", password); }
    void RemovePack(const char* filename) { m_packs.Remove(filename ? filename : ""); }
    void RemoveAllPacks() { m_packs.RemoveAll(); }
    char* MakePath(const char* filename);

    IniFile& Ini() { return m_ini; }
    std::string& IniString() { return m_iniString; }
    RandomGenerator& Random() { return m_random; }
    void RandomSeed(int seed);
    // Seconds of the clock seeds come from (see SeedClockSeconds).
    double SeedClock();
    InputState& Input() { return m_input; }
    void SetMousePos(float x, float y);

    float Time();
    float Delta() const { return m_delta; }
    int Fps() const { return m_fps; }

    bool BeginScene(HTARGET target);
    void EndScene();
    void Clear(DWORD color);
    void RenderLine(float x1, float y1, float x2, float y2, DWORD color);
    void RenderQuad(const hgeQuad& quad);
    void SetClipping(int x, int y, int w, int h);

    HTARGET CreateTarget(int width, int height);
    void FreeTarget(HTARGET target);
    HTEXTURE TargetTexture(HTARGET target) const;

    HTEXTURE LoadTexture(const char* filename, DWORD size, bool mipmap);
    HTEXTURE CreateTexture(int width, int height) { return m_textures.FromPixels(width, height, nullptr); }
    void FreeTexture(HTEXTURE tex);
    const TextureStore::Texture* FindTexture(HTEXTURE tex) const { return m_textures.Find(tex); }
    TextureStore& Textures() { return m_textures; }

    // Headless controls.
    void UseNull(bool initiateSucceeds);
    bool NullSelected() const;
    void SetFrameDelta(float seconds);
    bool StepFrame();
    void PushWindowEvent(GfxBackend::WindowEvent event) { m_scriptedEvents.push_back(event); }
    const std::vector<hge_test::DrawRecord>& Draws() const { return m_draws; }
    void ClearDraws() { m_draws.clear(); }
    int LastSceneBatchCount() const { return m_lastSceneBatches; }
    const std::vector<std::string>& LogLines() const { return m_logLines; }
    void ClearLog() { m_logLines.clear(); }
    void Reset();

private:
    HgeImpl();
    // One loop iteration; false once the loop has ended.
    bool RunIteration();
    void Record(const hge_test::DrawRecord& record);
    void ApplyClip();
    void InstallSignalHandlers(bool install);
    // A real window on the test's clock: set by SetFrameDelta, which makes
    // every frame last the step, drawn as fast as it can be.
    bool Stepped() const;
    // The loop's clock in seconds: the stepped one or the backend's.
    double Now();

    int m_refs = 0;
    HGE* m_facade = nullptr;

    // States.
    bool m_windowed = false;
    bool m_zbuffer = false;
    bool m_textureFilter = true;
    bool m_useSound = false;
    bool m_dontSuspend = false;
    bool m_hideMouse = true;
    bool m_showSplash = false;
    hgeCallback m_funcs[6] = {};
    int m_ints[9] = {};
    std::string m_title, m_iniFile, m_logFile;
    std::string m_error;

    // Backend and loop.
    std::unique_ptr<GfxBackend> m_backend;
    bool m_initiated = false;
    bool m_forceNull = false;
    bool m_nullInitFails = false;
    double m_step = 1.0 / 300.0;
    bool m_testStep = false;  // a test set the frame delta
    double m_stepTime = 0.0;  // the stepped window's clock
    bool m_ended = false;
    bool m_focused = true;
    bool m_suspended = false;
    double m_suspendStart = 0.0;
    double m_frameStart = 0.0;
    double m_timeBase = 0.0;
    float m_delta = 0.0f;
    int m_fps = 0;
    int m_fpsFrames = 0;
    double m_fpsStart = 0.0;
    std::vector<GfxBackend::WindowEvent> m_scriptedEvents;

    // Drawing.
    QuadBatcher m_batcher;
    bool m_inScene = false;
    HTARGET m_sceneTarget = 0;
    int m_clip[4] = {0, 0, 0, 0};
    int m_lastSceneBatches = 0;
    std::vector<hge_test::DrawRecord> m_draws;

    struct Target {
        HTEXTURE tex = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<HTARGET, Target> m_targets;
    HTARGET m_nextTarget = 1;

    TextureStore m_textures;
    ResourcePacks m_packs;
    IniFile m_ini;
    std::string m_iniString;
    RandomGenerator m_random;
    InputState m_input;
    std::vector<std::string> m_logLines;
    std::string m_madePath;
};

}  // namespace OrbinFramework
