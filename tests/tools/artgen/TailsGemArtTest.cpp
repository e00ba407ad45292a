// The broken gem's pieces (the tails game): each is painted on its stone's
// face and nowhere else, so the solved board shows one gem across all nine
// cells, no stone holds a gem of its own, and no two stones look alike (each
// has one place).
#include "minigames/tails/TailsCells.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using OrbinFramework::kTailsCells;

constexpr int kFrame = 150;
constexpr float kCentreX = 399, kCentreY = 299;
// Well inside a stone's face, whatever its rounded corners.
constexpr int kInside = 44;
constexpr int kOpaque = 128;

// Frame 0 (the still one) of a piece, RGBA.
struct Piece {
    std::string name;
    int cell = 0;
    std::vector<unsigned char> px;
    const unsigned char* At(int x, int y) const { return px.data() + (size_t(y) * kFrame + x) * 4; }
    // The piece's pixel over the screen point when its stone is at (sx, sy).
    const unsigned char* OnScreen(float x, float y, float sx, float sy) const {
        const int fx = int(std::lround(x - (sx + kTailsCells[cell].gemX) + kFrame / 2));
        const int fy = int(std::lround(y - (sy + kTailsCells[cell].gemY) + kFrame / 2));
        return fx >= 0 && fy >= 0 && fx < kFrame && fy < kFrame ? At(fx, fy) : nullptr;
    }
};

std::vector<Piece> LoadPieces() {
    const std::string dir = std::string(TARVELO_BUILD_DIR) + "/data/Resource/tails/";
    const char* names[9] = {"gem_00", "gem_01", "gem_02", "gem_10", "gem_center", "gem_12", "gem_20", "gem_21", "gem_22"};
    std::vector<Piece> pieces;
    for (int i = 0; i < 9; ++i) {
        int w = 0, h = 0, n = 0;
        unsigned char* img = stbi_load((dir + names[i] + ".png").c_str(), &w, &h, &n, 4);
        EXPECT_NE(img, nullptr) << names[i];
        if (!img) continue;
        EXPECT_EQ(h, kFrame) << names[i];
        Piece p{names[i], i, {}};
        p.px.resize(size_t(kFrame) * kFrame * 4);
        for (int y = 0; y < kFrame && y < h; ++y)
            std::copy_n(img + size_t(y) * w * 4, kFrame * 4, p.px.begin() + size_t(y) * kFrame * 4);
        stbi_image_free(img);
        pieces.push_back(std::move(p));
    }
    return pieces;
}

// The cell whose face (well inside) holds the point, or -1 over a gap.
int FaceAt(float x, float y) {
    for (int i = 0; i < 9; ++i)
        if (std::fabs(x - kTailsCells[i].x) <= kInside && std::fabs(y - kTailsCells[i].y) <= kInside) return i;
    return -1;
}

class TailsGemArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        pieces = LoadPieces();
        ASSERT_EQ(pieces.size(), 9u);
    }
    // Gem on the solved board at the point: the piece of that face, at home.
    bool SolvedGem(float x, float y, int face) const {
        const unsigned char* p = pieces[face].OnScreen(x, y, kTailsCells[face].x, kTailsCells[face].y);
        return p && p[3] >= kOpaque;
    }
    static int Area(const Piece& p) {
        int n = 0;
        for (int i = 0; i < kFrame * kFrame; ++i) n += p.px[size_t(i) * 4 + 3] >= kOpaque;
        return n;
    }
    std::vector<Piece> pieces;
};

// Along each line through the middle, the solved board's gem is one unbroken
// body over every face it crosses, centred on the middle cell and reaching
// into the outer stones on both sides.
TEST_F(TailsGemArtTest, TheSolvedBoardShowsOneGemAcrossAllStones) {
    struct Line {
        const char* what;
        float dx, dy;
    };
    const Line lines[] = {{"across", 1, 0}, {"down", 0, 1}, {"falling diagonal", 0.7071f, 0.7071f},
                          {"rising diagonal", 0.7071f, -0.7071f}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.what);
        std::vector<std::pair<int, bool>> samples;  // (t, gem) on faces only
        for (int t = -260; t <= 260; ++t) {
            const float x = kCentreX + l.dx * t, y = kCentreY + l.dy * t;
            const int face = FaceAt(x, y);
            if (face >= 0) samples.push_back({t, SolvedGem(x, y, face)});
        }
        int first = 1000, last = -1000;
        for (const auto& [t, gem] : samples)
            if (gem) first = std::min(first, t), last = std::max(last, t);
        ASSERT_LT(first, last) << "no gem on this line";
        int holes = 0;
        for (const auto& [t, gem] : samples) holes += !gem && t > first && t < last;
        EXPECT_EQ(holes, 0) << "the gem is broken between " << first << " and " << last;
        EXPECT_NEAR((first + last) / 2.0, 0.0, 3.0) << "the gem is off the middle cell";
        // Past the inner edges of the outer stones on both sides.
        const float reach = std::min(-first, last) * std::max(std::fabs(l.dx), std::fabs(l.dy));
        EXPECT_GT(reach, 130 - kInside + 10) << "the gem stays on the middle stone";
    }
}

// Each piece is a part cut by its stone's edge, well under a quarter of the
// gem: a stone never shows a whole gem of its own, scrambled or not.
TEST_F(TailsGemArtTest, NoStoneHoldsAWholeGem) {
    int whole = 0;
    for (const Piece& p : pieces) whole += Area(p);
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        const int area = Area(p);
        EXPECT_GT(area, 0) << "the stone shows no gem at all";
        EXPECT_LT(area * 4, whole);
        // Some gem pixel lies on the face's edge: the stone's edge cuts it.
        const float cx = kTailsCells[p.cell].x, cy = kTailsCells[p.cell].y;
        int onEdge = 0;
        for (int d = -kInside; d <= kInside; ++d)
            for (const auto& [x, y] : {std::pair{cx + d, cy - kInside}, std::pair{cx + d, cy + kInside},
                                       std::pair{cx - kInside, cy + d}, std::pair{cx + kInside, cy + d}}) {
                const unsigned char* px = p.OnScreen(x, y, cx, cy);
                onEdge += px && px[3] >= kOpaque;
            }
        EXPECT_GE(onEdge, 20) << "the gem on this stone is not cut by its edge";
    }
}

// A piece is painted on its stone and nowhere else: one that reached over
// the stone's rim would hang over the tray and the next stone when the board
// is scrambled, and the pieces would look like a gem burst apart.
TEST_F(TailsGemArtTest, EveryPieceLiesOnItsStone) {
    // The stone's picture is 120 px with a 3-px margin.
    constexpr int kStoneHalf = 57;
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        int off = 0;
        for (int fy = 0; fy < kFrame; ++fy)
            for (int fx = 0; fx < kFrame; ++fx) {
                if (p.At(fx, fy)[3] < kOpaque) continue;
                const float dx = fx - kFrame / 2 + kTailsCells[p.cell].gemX;
                const float dy = fy - kFrame / 2 + kTailsCells[p.cell].gemY;
                off += std::fabs(dx) > kStoneHalf || std::fabs(dy) > kStoneHalf;
            }
        EXPECT_EQ(off, 0) << "pixels of the gem lie off the stone";
    }
}

// Any two stones, set on the same cell, differ over a good part of the face,
// so a scrambled board offers no second arrangement that looks right.
TEST_F(TailsGemArtTest, NoTwoStonesLookAlike) {
    for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b) {
            SCOPED_TRACE(pieces[a].name + " and " + pieces[b].name);
            int differ = 0;
            for (int dy = -kInside; dy <= kInside; ++dy)
                for (int dx = -kInside; dx <= kInside; ++dx) {
                    const unsigned char* pa = pieces[a].OnScreen(400.0f + dx, 300.0f + dy, 400, 300);
                    const unsigned char* pb = pieces[b].OnScreen(400.0f + dx, 300.0f + dy, 400, 300);
                    if (!pa || !pb) continue;
                    bool d = (pa[3] >= kOpaque) != (pb[3] >= kOpaque);
                    for (int c = 0; c < 3 && !d && pa[3] >= kOpaque; ++c) d = std::abs(pa[c] - pb[c]) > 40;
                    differ += d;
                }
            EXPECT_GT(differ, (2 * kInside + 1) * (2 * kInside + 1) / 20);
        }
}

}  // namespace
