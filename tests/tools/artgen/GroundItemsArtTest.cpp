// The generated pictures of things a player clicks where they lie on the
// island: tools, a skin, the decoy post, precious stones and ferns. The island
// is drawn at one pixel per texel, so each must be big enough to hit and
// stand out from the grass and the sand it lies on along its whole edge.
#include "support/ReaderContrast.h"

#include "framework/engine/CStringManager.h"

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using GroundRgb = ReaderRgb;

GroundRgb FromHex(unsigned hex) {
    return {float((hex >> 16) & 0xFF) / 255.0f, float((hex >> 8) & 0xFF) / 255.0f, float(hex & 0xFF) / 255.0f};
}

// The island's lightest and darkest grass and its sand, as the art
// generator paints the land.
struct Ground {
    const char* what;
    GroundRgb colour;
};
const Ground kGrounds[] = {
    {"light grass", FromHex(0x86b84c)},
    {"dark grass", FromHex(0x5a8f34)},
    {"sand", FromHex(0xf2d49b)},
};

// One sprite's texels, cut out of its picture file.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(size_t(y) * w + x) * 4]; }
    bool Opaque(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && At(x, y)[3] >= 128; }
    // The texel drawn over the ground colour.
    GroundRgb Over(int x, int y, GroundRgb ground) const {
        const unsigned char* p = At(x, y);
        const float a = p[3] / 255.0f;
        return {p[0] / 255.0f * a + ground.r * (1 - a), p[1] / 255.0f * a + ground.g * (1 - a),
                p[2] / 255.0f * a + ground.b * (1 - a)};
    }
};

// Sprite name -> (picture file, rect) from the build's resource script.
class ArtScript {
public:
    bool Load(const std::string& file) {
        std::ifstream in(file);
        if (!in) return false;
        const std::regex texture(R"re(^Texture "([^"]+)" \{ filename = "([^"]+)")re");
        const std::regex sprite(
            R"re(^Sprite "([^"]+)" \{ texture = "([^"]+)" rect = (\d+),\s*(\d+),\s*(\d+),\s*(\d+))re");
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, texture)) files[m[1]] = m[2];
            else if (std::regex_search(line, m, sprite))
                sprites[m[1]] = {m[2], std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
        }
        return !sprites.empty();
    }

    // False when the script lacks the sprite or its picture cannot be read.
    bool Cut(const std::string& name, Picture& out, std::string& why) const {
        auto s = sprites.find(name);
        if (s == sprites.end()) {
            why = "no sprite " + name + " in the resource script";
            return false;
        }
        auto f = files.find(s->second.texture);
        std::string path = f == files.end() ? s->second.texture : f->second;
        std::replace(path.begin(), path.end(), '\\', '/');
        path = std::string(TARVELO_BUILD_DIR) + "/" + path;
        int w = 0, h = 0, n = 0;
        unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!img) {
            why = "cannot read " + path;
            return false;
        }
        const SpriteRect& r = s->second;
        out.w = r.w;
        out.h = r.h;
        out.rgba.assign(size_t(r.w) * r.h * 4, 0);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                if (r.x + x < w && r.y + y < h)
                    std::copy_n(img + (size_t(r.y + y) * w + r.x + x) * 4, 4, &out.rgba[(size_t(y) * r.w + x) * 4]);
        stbi_image_free(img);
        return true;
    }

private:
    struct SpriteRect {
        std::string texture;
        int x, y, w, h;
    };
    std::map<std::string, std::string> files;
    std::map<std::string, SpriteRect> sprites;
};

// What a player sees of a picture lying on one ground.
struct Look {
    int opaque = 0, boxW = 0, boxH = 0;
    // Of the texels along the shape's edge, the share that stands out from
    // the ground: at least two opaque texels of the edge texel's 3 x 3
    // block reach the least contrast, as an outline about 1.5 px wide does
    // (a softened hairline of one texel does not).
    float edgeShown = 0;
};

Look LookOn(const Picture& p, GroundRgb ground, float leastContrast) {
    Look look;
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1, edge = 0, shown = 0;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (!p.Opaque(x, y)) continue;
            ++look.opaque;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            bool onEdge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) onEdge = onEdge || !p.Opaque(x + dx, y + dy);
            if (!onEdge) continue;
            ++edge;
            int strong = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (p.Opaque(x + dx, y + dy))
                        strong += ReaderContrast(p.Over(x + dx, y + dy, ground), ground) >= leastContrast ? 1 : 0;
            shown += strong >= 2 ? 1 : 0;
        }
    look.boxW = x1 >= x0 ? x1 - x0 + 1 : 0;
    look.boxH = y1 >= y0 ? y1 - y0 + 1 : 0;
    look.edgeShown = edge ? float(shown) / float(edge) : 0;
    return look;
}

ArtScript LoadArtScript() {
    ArtScript script;
    EXPECT_TRUE(script.Load(std::string(TARVELO_BUILD_DIR) + "/data/Resource/art.res"));
    return script;
}

// Each totem's stones as art.txt numbers them.
const int kStonesOfTotem[3] = {3, 6, 5};

std::string StoneName(int totem, int n) {
    return "Totem_" + std::to_string(totem) + "_PreciousStone_" + std::to_string(n);
}

// (what the player calls it, sprite) of everything clicked where it lies.
std::vector<std::pair<std::string, std::string>> GroundItems() {
    std::vector<std::pair<std::string, std::string>> items = {
        {"the axe", "ToolsAxMini"},
        {"the basket", "ToolsBasketMini"},
        {"the pick", "ToolsPickMini"},
        {"the lance", "ToolsLanceMini"},
        {"the bag", "ToolsBagMini"},
        {"the hammer", "ToolsMolotMini"},
        {"the lasso", "ToolsLassoMini"},
        {"a skin", "SkinsMap"},
        {"the decoy post", "StableLasso"},
        {"the egg nest", "StableNest"},
        {"a healing fern", "Fern"},
        {"the shaman's magic fern", "FernShaman"},
    };
    for (int totem = 0; totem < 3; ++totem)
        for (int n = 1; n <= kStonesOfTotem[totem]; ++n)
            items.emplace_back("precious stone " + StoneName(totem, n), StoneName(totem, n));
    return items;
}

// At least about 24 px across, so a first-time player's click lands on it,
// with a solid body rather than a hairline; its edge reads against every
// ground: 3:1 is the contrast a thin shape needs to be seen at all.
TEST(GroundItemsArtTest, EachItemIsBigEnoughAndItsEdgeStandsOutFromGrassAndSand) {
    constexpr int kLeastAcross = 24, kLeastNarrow = 16, kLeastOpaque = 220;
    constexpr float kLeastContrast = 3.0f, kLeastEdgeShown = 0.8f;
    const ArtScript script = LoadArtScript();
    for (const auto& [what, name] : GroundItems()) {
        SCOPED_TRACE(what);
        Picture p;
        std::string why;
        ASSERT_TRUE(script.Cut(name, p, why)) << why;
        for (const Ground& g : kGrounds) {
            SCOPED_TRACE(g.what);
            const Look look = LookOn(p, g.colour, kLeastContrast);
            EXPECT_GE(std::max(look.boxW, look.boxH), kLeastAcross)
                << "too small to aim at: " << look.boxW << " x " << look.boxH << " px";
            EXPECT_GE(std::min(look.boxW, look.boxH), kLeastNarrow)
                << "too narrow to aim at: " << look.boxW << " x " << look.boxH << " px";
            EXPECT_GE(look.opaque, kLeastOpaque) << "too few solid texels to hit";
            EXPECT_GE(look.edgeShown, kLeastEdgeShown) << "too little of the edge stands out from the ground";
        }
    }
}

// A player tells the totems' stones apart by colour (the shaman's texts name
// them so), and one totem's stones by their cut.
TEST(GroundItemsArtTest, PreciousStonesShowTheirTotemsColourAndEachItsOwnCut) {
    const ArtScript script = LoadArtScript();
    auto mean = [](const Picture& p) {
        GroundRgb sum;
        int n = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.Opaque(x, y)) {
                    const GroundRgb c = p.Over(x, y, {});
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, ++n;
                }
        return n ? GroundRgb{sum.r / n, sum.g / n, sum.b / n} : sum;
    };
    std::vector<GroundRgb> colours;
    for (int totem = 0; totem < 3; ++totem) {
        std::vector<std::vector<bool>> shapes;
        for (int n = 1; n <= kStonesOfTotem[totem]; ++n) {
            SCOPED_TRACE(StoneName(totem, n));
            Picture p;
            std::string why;
            ASSERT_TRUE(script.Cut(StoneName(totem, n), p, why)) << why;
            if (n == 1) colours.push_back(mean(p));
            std::vector<bool> shape;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) shape.push_back(p.Opaque(x, y));
            for (size_t k = 0; k < shapes.size(); ++k)
                EXPECT_NE(shape, shapes[k]) << "cut like stone " << k + 1;
            shapes.push_back(shape);
        }
    }
    for (size_t a = 0; a < colours.size(); ++a)
        for (size_t b = a + 1; b < colours.size(); ++b) {
            const float d = std::fabs(colours[a].r - colours[b].r) + std::fabs(colours[a].g - colours[b].g) +
                            std::fabs(colours[a].b - colours[b].b);
            EXPECT_GT(d, 0.3f) << "totems " << a << " and " << b << " have stones of one colour";
        }
}

// The map draws the island's own pictures shrunk: a stone lying out shows
// there as a small gem in its totem's colour. Each totem task's hint names
// that colour (the hints once promised a gold star the map never draws).
TEST(GroundItemsArtTest, EachTotemTasksHintNamesTheColourItsStonesShowOnTheMap) {
    const ArtScript script = LoadArtScript();
    OrbinFramework::CStringManager strings;
    strings.Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    const struct {
        const char* hint;
        int totem;
    } tasks[] = {{"TASK_9_HINT", 0}, {"TASK_12_HINT", 1}, {"TASK_13_HINT", 2}};
    for (const auto& t : tasks) {
        SCOPED_TRACE(t.hint);
        Picture p;
        std::string why;
        ASSERT_TRUE(script.Cut(StoneName(t.totem, 1), p, why)) << why;
        GroundRgb sum;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.Opaque(x, y)) {
                    const GroundRgb c = p.Over(x, y, {});
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                }
        const char* colour = sum.r >= sum.g && sum.r >= sum.b ? "red" : sum.g >= sum.b ? "green" : "blue";
        const char* text = strings.GetString(t.hint);
        ASSERT_NE(text, nullptr);
        EXPECT_NE(std::string(text).find(std::string("a small ") + colour + " gem"), std::string::npos) << text;
    }
}

}  // namespace

// An idea icon with a word under its symbol (FULL) is drawn over the
// centre of the idea bubble. The word is read only where it lies on the
// bubble's light inside: over the rim or the grass its letters blur into the
// dark outline.
TEST(GroundItemsArtTest, IdeaWordsLieOnTheBubblesLightInside) {
    constexpr float kLeastLightness = 0.8f;
    const ArtScript script = LoadArtScript();
    Picture bubble;
    std::string why;
    ASSERT_TRUE(script.Cut("IdeasBackground", bubble, why)) << why;
    for (const char* name : {"IdeasOverloadDepotWood", "IdeasOverloadDepotEat"}) {
        SCOPED_TRACE(name);
        Picture icon;
        ASSERT_TRUE(script.Cut(name, icon, why)) << why;
        const int dx = (bubble.w - icon.w) / 2, dy = (bubble.h - icon.h) / 2;
        int outside = 0, word = 0;
        // The word's band: the lower third of the icon, below its symbol.
        for (int y = icon.h * 2 / 3; y < icon.h; ++y)
            for (int x = 0; x < icon.w; ++x) {
                if (!icon.Opaque(x, y)) continue;
                ++word;
                const int bx = x + dx, by = y + dy;
                const GroundRgb under = bubble.Over(bx, by, {0, 0, 0});
                const bool light = bubble.Opaque(bx, by) && std::min({under.r, under.g, under.b}) >= kLeastLightness;
                outside += light ? 0 : 1;
            }
        EXPECT_GT(word, 0) << "no word under the symbol";
        EXPECT_EQ(outside, 0) << outside << " of the word's " << word << " texels lie off the bubble's light inside";
    }
}

// A growing maize field shows no cobs: only the ripe one does, so a newcomer
// can tell at a glance when it may be picked. Cob texels are light yellow.
TEST(GroundItemsArtTest, OnlyRipeMaizeShowsCobs) {
    const ArtScript script = LoadArtScript();
    auto cobs = [&script](const char* name) {
        Picture picture;
        std::string why;
        EXPECT_TRUE(script.Cut(name, picture, why)) << why;
        int count = 0;
        for (int y = 0; y < picture.h; ++y)
            for (int x = 0; x < picture.w; ++x) {
                if (!picture.Opaque(x, y)) continue;
                const unsigned char* p = picture.At(x, y);
                count += p[0] >= 160 && p[1] >= 160 && p[2] < 130 ? 1 : 0;
            }
        return count;
    };
    EXPECT_EQ(cobs("Maize_0"), 0) << "shoots";
    EXPECT_EQ(cobs("Maize_1"), 0) << "half grown";
    EXPECT_GT(cobs("TaskPicMaize"), 50) << "ripe maize, as the task window draws it";
}
