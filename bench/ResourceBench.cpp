// Resource script loading and precaching, and many live particle systems
// updated and drawn per frame, on the headless engine.
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "tests/support/HeadlessHge.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TinyTga.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// 10 textures, 1,400 sprites, 500 animations and 100 fonts.
std::string WriteScript(const ScratchFolder& folder) {
    std::string script;
    for (int t = 0; t < 10; ++t) {
        // Write's return value goes into the script as the filename, so each declaration points at
        // the scratch file just written.
        const std::string file = folder.Write("tex" + std::to_string(t) + ".tga", TinyTga(256, 256, '\x80'));
        script += "Texture \"tex" + std::to_string(t) + "\" { filename = \"" + file + "\" resgroup = 1 }\n";
    }
    folder.Write("font.tga", TinyTga(128, 128, '\x80'));
    std::string fnt = "[HGEFONT]\nBitmap=font.tga\n";
    // Covers codes 32 to 127 as 8 x 16 cells, 16 to a row. Code 65 gives "Char=41,8,64,8,16,0,1",
    // and 127 ends exactly at the 128 x 128 corner.
    for (int c = 32; c < 128; ++c)
        fnt += "Char=" + std::to_string(c / 16) + "0123456789ABCDEF"[c % 16] + "," + std::to_string(c % 16 * 8) +
               "," + std::to_string(c / 16 * 16) + ",8,16,0,1\n";
    const std::string fntFile = folder.Write("font.fnt", fnt);

    // Sprites cycle through the ten textures and eight columns: spr13 takes tex3 at x = 160. The
    // last column starts at 224, so a 32-wide rect still fits the 256 texture.
    for (int i = 0; i < 1400; ++i)
        script += "Sprite \"spr" + std::to_string(i) + "\" { texture = \"tex" + std::to_string(i % 10) +
                  "\" rect = " + std::to_string(i % 8 * 32) + ", 0, 32, 32 hotspot = 16, 16 resgroup = 1 }\n";
    // Eight 32-wide frames fill one 256 row, at y = 32 just below the sprites' row.
    for (int i = 0; i < 500; ++i)
        script += "Animation \"anim" + std::to_string(i) + "\" { texture = \"tex" + std::to_string(i % 10) +
                  "\" rect = 0, 32, 32, 32 frames = 8 fps = 12 mode = FORWARD, LOOP resgroup = 1 }\n";
    // All hundred fonts name the same description file.
    for (int i = 0; i < 100; ++i)
        script += "Font \"font" + std::to_string(i) + "\" { filename = \"" + fntFile +
                  "\" color = FFFFFFFF resgroup = 1 }\n";
    return folder.Write("main.res", script);
}

// The script is written before the loop and stays untimed, while the manager is constructed and
// destroyed inside it, so both count.
void BM_LoadAndPrecacheScript(benchmark::State& state) {
    HeadlessHge engine;
    ScratchFolder folder;
    const std::string script = WriteScript(folder);
    for (auto _ : state) {
        hgeResourceManager rm(script.c_str());
        // Every declaration carries resgroup = 1, so this one group covers the whole script.
        if (!rm.Precache(1)) state.SkipWithError("precache failed");
        benchmark::DoNotOptimize(rm.GetSprite("spr1399"));
    }
    // 10 + 1400 + 500 + 100; keep it in step with the loops in WriteScript.
    state.counters["declarations"] = 2010;
}
BENCHMARK(BM_LoadAndPrecacheScript)->Unit(benchmark::kMillisecond);

// Same script without Precache, so the gap to the benchmark above is the cost of creating the
// resources.
void BM_LoadScriptOnly(benchmark::State& state) {
    HeadlessHge engine;
    ScratchFolder folder;
    const std::string script = WriteScript(folder);
    for (auto _ : state) {
        hgeResourceManager rm(script.c_str());
        benchmark::DoNotOptimize(rm.FindRes(RES_SPRITE, "spr0"));
    }
}
BENCHMARK(BM_LoadScriptOnly)->Unit(benchmark::kMillisecond);

void BM_ParticleSystemsFrame(benchmark::State& state) {
    HeadlessHge engine;
    hgeSprite sprite(0, 0, 0, 8, 8);
    hgeParticleSystemInfo info;
    info.sprite = &sprite;
    // 50 particles a second living 2 s on average keep about 100 alive in each system.
    info.nEmission = 50;
    // A negative lifetime makes the system emit without end, so the load stays level however many
    // iterations run.
    info.fLifetime = -1;
    info.fParticleLifeMin = 1.5f;
    // The longest life equals the warm-up of 150 steps at 1/60 s, so by its end the earliest
    // particles have expired.
    info.fParticleLifeMax = 2.5f;
    info.fSpread = 1.0f;
    info.fSpeedMin = 20;
    info.fSpeedMax = 60;
    info.fGravityMin = -10;
    info.fGravityMax = 10;
    info.fRadialAccelMin = -5;
    info.fRadialAccelMax = 5;
    info.fSizeStart = 1;
    info.fSizeEnd = 0.2f;
    info.fSpinEnd = 3;
    info.colColorStart = hgeColorRGB(1, 0.8f, 0.2f, 1);
    info.colColorEnd = hgeColorRGB(1, 0.1f, 0, 0);

    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<hgeParticleSystem>> systems;
    for (int i = 0; i < count; ++i) {
        systems.emplace_back(new hgeParticleSystem(&info));
        // Places systems 20 apart, 40 to a row: number 999 lands at (780, 480).
        systems.back()->FireAt(static_cast<float>(i % 40 * 20), static_cast<float>(i / 40 * 20));
    }
    // Warm up to the steady number of live particles.
    for (int f = 0; f < 150; ++f)
        for (auto& ps : systems) ps->Update(1.0f / 60);
    // One drawn frame first, so the engine's buffers have grown to size.
    engine.hge->Gfx_BeginScene();
    for (auto& ps : systems) ps->Render();
    engine.hge->Gfx_EndScene();
    hge_test::ClearDraws();

    // Range 1: 0 update only, 1 update and render.
    const bool render = state.range(1) != 0;
    long particles = 0;
    for (auto _ : state) {
        // Restarted each frame, so the counter reports the last frame's live total rather than a
        // sum over iterations.
        particles = 0;
        // The scene is opened and closed in both modes, leaving Render as their only difference.
        engine.hge->Gfx_BeginScene();
        for (auto& ps : systems) {
            ps->Update(1.0f / 60);
            if (render) ps->Render();
            particles += ps->GetParticlesAlive();
        }
        engine.hge->Gfx_EndScene();
        hge_test::ClearDraws();
    }
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BM_ParticleSystemsFrame)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
