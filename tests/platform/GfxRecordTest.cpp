/*
 * Draws small scenes through the engine of HgeFixture and checks the record that hge_test keeps of
 * them. Two views of a scene are compared: Draws() lists the calls in the order they were made,
 * while LastSceneBatchCount() tells how many draw calls they come down to, so a scene must have
 * ended before its count is read. Further tests check how blend bits turn into GPU factors and how
 * a render target shares its life with its texture.
 */
#include "HgeFixture.h"

#include "platform/gfx/BlendState.h"

#include <vector>

namespace {

using hge_test::DrawRecord;
using GfxRecordTest = HgeFixture;

// Keeps just the kind of each record, scene begin and end included, so that one comparison covers
// both the order and the number of calls.
std::vector<DrawRecord::Kind> Kinds() {
    std::vector<DrawRecord::Kind> out;
    for (const DrawRecord& r : hge_test::Draws()) out.push_back(r.kind);
    return out;
}

TEST_F(GfxRecordTest, QuadsBatchWhileTextureBlendAndFilterStayTheSame) {
    const uint8_t texel[4] = {0, 0, 0, 255};
    // The two textures have the same pixels, so a batch split between them can come only from the
    // handles being different.
    const HTEXTURE a = hge_test::TextureFromPixels(1, 1, texel);
    const HTEXTURE b = hge_test::TextureFromPixels(1, 1, texel);
    // Each step: what is drawn, and the draw calls the scene needs.
    const struct {
        const char* name;
        std::vector<hgeQuad> quads;
        // Batches join neighbours only and quads are not reordered: a, b, a needs 3, although the
        // first and last share a texture.
        int batches;
    } cases[] = {
        {"one texture", {MakeQuad(a, BLEND_DEFAULT), MakeQuad(a, BLEND_DEFAULT), MakeQuad(a, BLEND_DEFAULT)}, 1},
        {"texture change", {MakeQuad(a, BLEND_DEFAULT), MakeQuad(b, BLEND_DEFAULT), MakeQuad(a, BLEND_DEFAULT)}, 3},
        {"blend change", {MakeQuad(a, BLEND_DEFAULT), MakeQuad(a, BLEND_COLORADD | BLEND_ALPHABLEND)}, 2},
        {"untextured run", {MakeQuad(0, BLEND_DEFAULT), MakeQuad(0, BLEND_DEFAULT)}, 1},
        {"empty scene", {}, 0},
    };
    for (const auto& c : cases) {
        // Without this the quads of earlier cases could be counted with those of this one.
        hge_test::ClearDraws();
        hge->Gfx_BeginScene();
        for (const hgeQuad& q : c.quads) hge->Gfx_RenderQuad(&q);
        hge->Gfx_EndScene();
        EXPECT_EQ(hge_test::LastSceneBatchCount(), c.batches) << c.name;
        // Every quad is recorded in call order with its texture and blend.
        std::vector<DrawRecord> quads;
        for (const DrawRecord& r : hge_test::Draws())
            if (r.kind == DrawRecord::Quad) quads.push_back(r);
        // The loop below uses one index for both lists, so a difference in length has to stop the
        // test here.
        ASSERT_EQ(quads.size(), c.quads.size()) << c.name;
        for (size_t i = 0; i < quads.size(); ++i) {
            EXPECT_EQ(quads[i].quad.tex, c.quads[i].tex) << c.name;
            EXPECT_EQ(quads[i].quad.blend, c.quads[i].blend) << c.name;
        }
    }
}

TEST_F(GfxRecordTest, FilterClipAndLinesSplitBatchesAndAreRecordedInOrder) {
    const uint8_t texel[4] = {0, 0, 0, 255};
    const HTEXTURE a = hge_test::TextureFromPixels(1, 1, texel);
    const hgeQuad q = MakeQuad(a, BLEND_DEFAULT);
    hge->Gfx_BeginScene();
    hge->Gfx_Clear(0xFF000000);
    hge->Gfx_RenderQuad(&q);
    hge->System_SetStateBool(HGE_TEXTUREFILTER, false);
    hge->Gfx_RenderQuad(&q);
    hge->System_SetStateBool(HGE_TEXTUREFILTER, true);
    // The filter is back on by now, so the next quad matches the first in texture, blend and
    // filter; the clip and the unfiltered quad between them keep the two apart.
    hge->Gfx_SetClipping(10, 20, 30, 40);
    hge->Gfx_RenderQuad(&q);
    // Two line calls give two records but share one batch.
    hge->Gfx_RenderLine(0, 0, 1, 1, 0x9B000000);
    hge->Gfx_RenderLine(5, 5, 6, 6, 0x9B000000);
    hge->Gfx_SetClipping();
    hge->Gfx_EndScene();

    EXPECT_EQ(Kinds(), (std::vector<DrawRecord::Kind>{
                           DrawRecord::BeginScene, DrawRecord::Clear, DrawRecord::Quad, DrawRecord::Filter,
                           DrawRecord::Quad, DrawRecord::Filter, DrawRecord::Clip, DrawRecord::Quad, DrawRecord::Line,
                           DrawRecord::Line, DrawRecord::Clip, DrawRecord::EndScene}));
    // Filtered quad, unfiltered quad, clipped quad, both lines together.
    EXPECT_EQ(hge_test::LastSceneBatchCount(), 4);
    // The indexes count from 0 in the order checked above: 3 and 5 are the filter changes, 6 and
    // 10 the clip changes, 9 the second line. Clipping switched off is recorded as four zeros.
    const auto& d = hge_test::Draws();
    EXPECT_FALSE(d[3].filter);
    EXPECT_TRUE(d[5].filter);
    EXPECT_EQ(std::vector<int>(d[6].clip, d[6].clip + 4), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(std::vector<int>(d[10].clip, d[10].clip + 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(d[9].x1, 5);
    EXPECT_EQ(d[9].color, 0x9B000000u);
    EXPECT_FALSE(hge->Gfx_BeginScene(12345));  // no such target
}

// The alpha bit chooses the destination factor and the colour-add bit how texel and vertex colour
// combine; without a texture the latter has no effect. For a source of 200 at alpha 0.5 over 100,
// OneMinusSrcAlpha gives 100 + 50 = 150, while One gives 100 + 100 = 200, hence the glow.
TEST_F(GfxRecordTest, BlendBitsMapToGpuState) {
    using B = OrbinFramework::BlendState;
    const struct {
        DWORD bits;
        bool textured;
        B::Factor dst;
        B::Combine combine;
    } cases[] = {
        {BLEND_DEFAULT, true, B::OneMinusSrcAlpha, B::TexelTimesVertex},
        {0, true, B::One, B::TexelTimesVertex},  // additive glow
        {BLEND_COLORADD | BLEND_ALPHABLEND, true, B::OneMinusSrcAlpha, B::TexelPlusVertex},
        {BLEND_COLORADD, true, B::One, B::TexelPlusVertex},
        {BLEND_DEFAULT_Z, true, B::OneMinusSrcAlpha, B::TexelTimesVertex},
        {BLEND_COLORADD | BLEND_ALPHABLEND, false, B::OneMinusSrcAlpha, B::VertexOnly},
    };
    for (const auto& c : cases) {
        B s = B::FromBits(c.bits, c.textured);
        EXPECT_EQ(s.src, B::SrcAlpha) << c.bits;
        EXPECT_EQ(s.dst, c.dst) << c.bits;
        EXPECT_EQ(s.combine, c.combine) << c.bits;
    }
}

TEST_F(GfxRecordTest, RenderTargetsHaveHandlesAndTextures) {
    ASSERT_TRUE(hge->System_Initiate());
    HTARGET t = hge->Target_Create(64, 32, false);
    ASSERT_NE(t, 0u);
    HTEXTURE tex = hge->Target_GetTexture(t);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 64);
    EXPECT_EQ(hge->Texture_GetHeight(tex), 32);
    EXPECT_TRUE(hge->Gfx_BeginScene(t));
    hge->Gfx_EndScene();
    hge->Target_Free(t);
    // Freeing the target frees its texture too: both old handles now answer 0 instead of the
    // former texture or its width of 64.
    EXPECT_EQ(hge->Target_GetTexture(t), 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 0);
}

}  // namespace
