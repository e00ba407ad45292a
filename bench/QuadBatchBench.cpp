// Quad submission through the batching path, on the null backend.
#include "platform/gfx/QuadBatcher.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "tests/support/HeadlessHge.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Measures how fast textured quads are submitted, at three levels: straight into a batcher,
// through the engine's scene calls, and in a mixed frame that keeps changing texture, blend and
// filter. All three draw the 32 x 32 quads built here. The engine runs open and close a scene in
// each iteration, then drop the recorded draws before the next one.
hgeQuad Sprite(HTEXTURE tex, DWORD blend, float x, float y) {
    hgeQuad q;
    q.tex = tex;
    q.blend = blend;
    const float xs[4] = {x, x + 32, x + 32, x}, ys[4] = {y, y, y + 32, y + 32};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = xs[i];
        q.v[i].y = ys[i];
        q.v[i].col = 0xFFFFFFFF;
        q.v[i].tx = (i == 1 || i == 2) ? 1.0f : 0.0f;
        q.v[i].ty = (i >= 2) ? 1.0f : 0.0f;
    }
    return q;
}

HTEXTURE SmallTexture() {
    // Sixteen bytes make the 2 x 2 pixels at four bytes each.
    static const uint8_t texels[4 * 4] = {};
    return hge_test::TextureFromPixels(2, 2, texels);
}

// The batcher alone: sprites per millisecond into a sink that does nothing.
void BM_BatcherSprites(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    OrbinFramework::QuadBatcher batcher;
    int vertices = 0;
    batcher.SetSink([&](const OrbinFramework::BatchKey&, const hgeVertex*, int n) { vertices += n; });
    const hgeQuad q = Sprite(1, BLEND_DEFAULT, 10, 10);
    for (auto _ : state) {
        for (int i = 0; i < sprites; ++i) batcher.AddQuad(q, true);
        // Flushed inside the timed loop, so each iteration pays for handing over its own sprites
        // and leaves none to the next.
        batcher.Flush();
    }
    benchmark::DoNotOptimize(vertices);
    // The rate divides by seconds, so the total is first cut by 1000: 500 iterations of 1000
    // sprites in 0.25 s give 500 / 0.25 = 2000 per ms.
    state.counters["sprites_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sprites / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BatcherSprites)->Arg(1000)->Arg(10000);

// Through the engine interface (null backend, draws recorded for tests).
void BM_EngineSprites(benchmark::State& state) {
    const int sprites = static_cast<int>(state.range(0));
    HeadlessHge engine;
    HGE* hge = engine.hge;
    const HTEXTURE tex = SmallTexture();
    const hgeQuad q = Sprite(tex, BLEND_DEFAULT, 10, 10);
    for (auto _ : state) {
        hge->Gfx_BeginScene();
        for (int i = 0; i < sprites; ++i) hge->Gfx_RenderQuad(&q);
        hge->Gfx_EndScene();
        // Part of the measured time; without it the record would grow with every iteration.
        hge_test::ClearDraws();
    }
    state.counters["sprites_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sprites / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineSprites)->Arg(1000)->Arg(10000);

// A typical island frame: background tiles drawn unfiltered, objects from a
// few atlases in layer order, additive sparkles, text and an outline.
void BM_MixedScene(benchmark::State& state) {
    HeadlessHge engine;
    HGE* hge = engine.hge;
    std::vector<HTEXTURE> tiles, atlases;
    for (int i = 0; i < 12; ++i) tiles.push_back(SmallTexture());
    for (int i = 0; i < 4; ++i) atlases.push_back(SmallTexture());
    const HTEXTURE font = SmallTexture(), sparkle = SmallTexture();
    int sprites = 0;
    for (auto _ : state) {
        // Restarted each frame, so the counters get one frame's quads: 48 + 300 + 100 + 120 = 568.
        // The lines are not counted.
        sprites = 0;
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0xFF000000);
        for (int i = 0; i < 48; ++i) {
            hge->System_SetStateBool(HGE_TEXTUREFILTER, false);
            // Eight tiles to a row: i = 13 takes texture 1 and lands at x 500, y 100.
            hgeQuad q = Sprite(tiles[i % tiles.size()], BLEND_DEFAULT, (i % 8) * 100.0f, (i / 8) * 100.0f);
            hge->Gfx_RenderQuad(&q);
            hge->System_SetStateBool(HGE_TEXTUREFILTER, true);
            ++sprites;
        }
        // Objects: runs of the same atlas, as layer sorting tends to give.
        for (int i = 0; i < 300; ++i) {
            // The atlas changes every 25 sprites, giving 12 runs over 4 atlases. Every 40th sprite
            // switches blend for itself alone, so i = 40 interrupts the run of atlas 1.
            hgeQuad q = Sprite(atlases[(i / 25) % atlases.size()], i % 40 == 0 ? 3 : BLEND_DEFAULT, i * 2.0f, i * 1.5f);
            hge->Gfx_RenderQuad(&q);
            ++sprites;
        }
        for (int i = 0; i < 100; ++i) {
            hgeQuad q = Sprite(sparkle, 0, i * 3.0f, 200);
            hge->Gfx_RenderQuad(&q);
            ++sprites;
        }
        for (int i = 0; i < 120; ++i) {
            hgeQuad q = Sprite(font, BLEND_DEFAULT, i * 6.0f, 560);
            hge->Gfx_RenderQuad(&q);
            ++sprites;
        }
        for (int i = 0; i < 80; ++i) hge->Gfx_RenderLine(300.0f + i, 300, 301.0f + i, 301, 0x9B000000);
        hge->Gfx_EndScene();
        hge_test::ClearDraws();
    }
    // The last scene stands for all, since every iteration draws the same frame.
    state.counters["draw_calls_per_frame"] = hge_test::LastSceneBatchCount();
    state.counters["sprites_per_frame"] = sprites;
    state.counters["sprites_per_ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sprites / 1000.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixedScene);

}  // namespace
