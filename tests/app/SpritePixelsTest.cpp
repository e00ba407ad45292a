/*
 * Checks how CGameData reads a sprite's alpha, both to draw an outline and to test a hit. Each
 * test builds a tiny texture from alpha rows and wraps it in an hgeSprite. Outline results are
 * read back from the draw records of the test backend, while hit tests are checked by their return
 * value alone. The fixture starts and stops the engine around each test, so textures can only be
 * made after SetUp.
 */
#include "app/CGameData.h"
#include "framework/entity/CEntity.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

using namespace OrbinFramework;

namespace {

class SpritePixels : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
        ASSERT_TRUE(hge->System_Initiate());
    }
    void TearDown() override {
        hge->System_Shutdown();
        hge->Release();
        hge_test::Reset();
    }

    // A texture from rows of alpha values (colour white).
    HTEXTURE Texture(const std::vector<std::vector<int>>& alpha) {
        // The width comes from the first row, so there must be at least one row and all rows must
        // be equally long.
        int h = static_cast<int>(alpha.size()), w = static_cast<int>(alpha[0].size());
        std::vector<uint8_t> px;
        for (const auto& row : alpha)
            for (int a : row) px.insert(px.end(), {255, 255, 255, static_cast<uint8_t>(a)});
        return hge_test::TextureFromPixels(w, h, px.data());
    }

    std::vector<std::pair<float, float>> Outline(const hgeSprite& s, float x, float y, float hscale) {
        // Drops earlier records, so that a second call in the same test returns only its own
        // points.
        hge_test::ClearDraws();
        GetGameData()->DrawSpriteOutline(&s, x, y, hscale, 0x9BFFFFFF);
        std::vector<std::pair<float, float>> points;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Line) continue;
            // Each outline point is drawn as a line one pixel right and down, so its start alone
            // identifies it.
            EXPECT_EQ(d.x1 + 1.0f, d.x2);
            EXPECT_EQ(d.y1 + 1.0f, d.y2);
            EXPECT_EQ(0x9BFFFFFFu, d.color);
            points.push_back({d.x1, d.y1});
        }
        return points;
    }

    HGE* hge = nullptr;
};

}  // namespace

TEST_F(SpritePixels, OutlineOfAnOpaqueSquareIsTheEightPointsAroundIt) {
    hgeSprite s(Texture({{255, 255}, {255, 255}}), 0, 0, 2, 2);
    auto points = Outline(s, 10.0f, 20.0f, 1.0f);
    std::multiset<std::pair<float, float>> got(points.begin(), points.end());
    // Only side neighbours count: the corners, such as (9, 19), are missing. The multiset would
    // also expose a point drawn twice.
    std::multiset<std::pair<float, float>> want = {{9, 20}, {9, 21}, {12, 20}, {12, 21},
                                                   {10, 19}, {11, 19}, {10, 22}, {11, 22}};
    EXPECT_EQ(want, got);
}

TEST_F(SpritePixels, OutlineThresholdsTextureRectAndMirror) {
    // Alpha exactly 100 is neither inside nor outside.
    hgeSprite faint(Texture({{100, 100}, {100, 50}}), 0, 0, 2, 2);
    EXPECT_TRUE(Outline(faint, 0, 0, 1.0f).empty());

    // One opaque texel at (3, 0) of a 4 x 1 texture, cut out by the rect
    // (2, 0, 2, 1), hot spot (0, 0): the texel is sprite column 1.
    hgeSprite cut(Texture({{0, 0, 0, 255}}), 2, 0, 2, 1);
    auto plain = Outline(cut, 0, 0, 1.0f);
    std::multiset<std::pair<float, float>> got(plain.begin(), plain.end());
    // Point (0, 0) is the transparent column inside the rect; the other three lie outside it.
    EXPECT_EQ((std::multiset<std::pair<float, float>>{{2, 0}, {0, 0}, {1, -1}, {1, 1}}), got);

    // Mirrored: x becomes width - x and the anchor width - hotX.
    auto mirrored = Outline(cut, 0, 0, -1.0f);
    std::multiset<std::pair<float, float>> flipped(mirrored.begin(), mirrored.end());
    // Column 1 lands at (2 - 1) - (2 - 0) = -1, and its neighbours at -2 and 0.
    EXPECT_EQ((std::multiset<std::pair<float, float>>{{-2, 0}, {0, 0}, {-1, -1}, {-1, 1}}), flipped);
}

TEST_F(SpritePixels, HitTestFollowsTheAlphaOfTheTexel) {
    hgeSprite s(Texture({{255, 0}, {0, 0}}), 0, 0, 2, 2);
    CEntity e;
    e.SetPosition(50.0f, 60.0f);
    CGameData* d = GetGameData();
    // With the entity at (50, 60), the opaque texel covers x from 50 to 51 and y from 60 to 61.
    EXPECT_TRUE(d->HitTestSprite(&s, &e, 50.5f, 60.5f));
    EXPECT_FALSE(d->HitTestSprite(&s, &e, 51.5f, 60.5f));
    EXPECT_FALSE(d->HitTestSprite(&s, &e, 52.0f, 60.5f));  // right edge lies outside
    EXPECT_FALSE(d->HitTestSprite(&s, &e, 49.0f, 60.5f));
    EXPECT_FALSE(d->HitTestSprite(nullptr, &e, 50.5f, 60.5f));
}
