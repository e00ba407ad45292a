/*
 * Renders a portrait in a headless engine and reads back the recorded quads, and checks the static
 * tables behind its age ring. SetUp cuts the sprites from one texture, each with its own width,
 * and Drawn turns a quad's width back into a sprite name, so the tests can compare order, position
 * and tint. The texture and script must be on disk before the resource manager is created from
 * them.
 */
#include "tribe/CSymbolEntity.h"

#include "app/SAppearance.h"
#include "framework/engine/CEngine.h"
#include "framework/hge/hgeResourceManager.h"
#include "platform/hge/HgeTest.h"
#include "support/HeadlessEngine.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace OrbinFramework;

namespace {

// Every portrait sprite has its own width, so a recorded quad tells which
// sprite drew it.
const char* const kSprites[] = {"IndicatorMan",     "PartIndicator",     "PartIndicatorWhite", "PortraitManFace2",
                                "PortraitManBack4", "PortraitManFront4", "PortraitManBone",    "PortraitWomanFace7",
                                "PortraitWomanBack5", "PortraitWomanFront5", "PortraitWomanFlower"};

class SymbolEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartHeadlessEngine(engine));
        folder.Write("portrait.tga", TinyTga(64, 16));
        std::string script = "Texture \"portrait\" { filename = \"" + folder.File("portrait.tga") + "\" }\n";
        // Widths start at 1: entry 0 is 1 pixel wide, entry 10 is 11. Drawn takes that 1 off
        // again, so both must change together.
        for (size_t i = 0; i < std::size(kSprites); ++i)
            script += std::string("Sprite \"") + kSprites[i] + "\" { texture = \"portrait\" rect = 0, 0, " +
                      std::to_string(i + 1) + ", 8 }\n";
        folder.Write("main.res", script);
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
    }

    struct SDrawn {
        std::string sprite;
        float x;
        float y;
        DWORD colour;
    };
    static std::vector<SDrawn> Drawn(CSymbolEntity& portrait) {
        hge_test::ClearDraws();
        portrait.Render();
        std::vector<SDrawn> drawn;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            // The texture span times 64, the width given to TinyTga, is the width in pixels; 0.5
            // rounds off float error. A span of 0.0625 gives 4.5, cut to 4, so index 3:
            // PortraitManFace2.
            const int index = static_cast<int>((d.quad.v[1].tx - d.quad.v[0].tx) * 64.0f + 0.5f) - 1;
            drawn.push_back({index >= 0 && index < static_cast<int>(std::size(kSprites)) ? kSprites[index] : "?",
                             d.quad.v[0].x, d.quad.v[0].y, d.quad.v[0].col});
        }
        return drawn;
    }

    static SAppearance Look(bool man, int face, int hairType, const std::string& correct) {
        SAppearance look;
        look.sex = man;
        look.face = face;
        look.ColorBody = 0xFF806040;
        look.hair.type = hairType;
        look.hair.colour = 0xFF112233;
        look.hair.correct = correct;
        return look;
    }

    // Declared before the engine and so destroyed after it: the files outlive the engine that uses
    // them.
    ScratchFolder folder;
    std::unique_ptr<CEngine> engine;
};

// A gradient has six entries, and its step is cut to a whole number before it is multiplied: green
// climbing to 160 steps by 26, not 26.67, so entry 5 holds 130 (0x82). Indexes -1 and 36 fall
// outside the table and give the red of entry 0.
TEST_F(SymbolEntityTest, ColourTableRunsThroughSixTruncatedGradients) {
    const struct {
        int index;
        DWORD rgb;
    } cases[] = {
        {0, 0xFF0000},  {5, 0xFF8200},  {6, 0xFFA000}, {13, 0xD5FF00}, {17, 0x2DFF00},
        {19, 0x00F72A}, {30, 0x0000FF}, {35, 0x7300FF}, {36, 0xFF0000}, {-1, 0xFF0000},
    };
    EXPECT_EQ(CSymbolEntity::GetSegmentColourCount(), 36);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CSymbolEntity::GetSegmentColour(c.index), 0xFF000000u | c.rgb);
    }
}

TEST_F(SymbolEntityTest, RingHasThirtyFiveSegmentsWithItsDuplicate) {
    for (bool man : {true, false}) {
        const auto& ring = CSymbolEntity::GetSegments(man);
        ASSERT_EQ(ring.size(), 35u);
        EXPECT_FLOAT_EQ(ring[16].x, ring[17].x);
        EXPECT_FLOAT_EQ(ring[16].y, ring[17].y);
        EXPECT_FLOAT_EQ(ring[0].angle, 1.55f);
        EXPECT_FLOAT_EQ(ring[34].x, 19.0f);
        EXPECT_FLOAT_EQ(ring[34].y, -25.0f);
    }
}

// The count is age / endYear * 35, cut to a whole number: 21 / 43 gives 17.09, so 17, and 1 / 70
// gives 0.5, so 0. Results stay within 0 to 35, and an end year of 0 yields 0.
TEST_F(SymbolEntityTest, ColouredSegmentsFollowAgeOverEndYear) {
    const struct {
        int age;
        int endYear;
        int n;
    } cases[] = {{21, 43, 17}, {0, 43, 0}, {10, 0, 0}, {0, 0, 0}, {43, 43, 35}, {1, 70, 0}, {60, 43, 35}, {-5, 43, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.age) + "/" + std::to_string(c.endYear));
        EXPECT_EQ(CSymbolEntity::CountColouredSegments(c.age, c.endYear), c.n);
    }
}

TEST_F(SymbolEntityTest, AppearancePortraitDrawsRingThenAdultLayers) {
    // "without" drops both hair layers although hair type 4 has sprites, while an empty word keeps
    // the hair and adds no ornament. The ornament follows the word, not the sex.
    const struct {
        const char* what;
        SAppearance look;
        std::vector<std::string> layers;
    } cases[] = {
        {"man with a bone", Look(true, 2, 4, "bone"),
         {"PortraitManBack4", "PortraitManFace2", "PortraitManFront4", "PortraitManBone"}},
        {"woman with a flower", Look(false, 7, 5, "flower"),
         {"PortraitWomanBack5", "PortraitWomanFace7", "PortraitWomanFront5", "PortraitWomanFlower"}},
        {"bone on a woman", Look(false, 7, 5, "bone"),
         {"PortraitWomanBack5", "PortraitWomanFace7", "PortraitWomanFront5", "PortraitManBone"}},
        {"without hair", Look(true, 2, 4, "without"), {"PortraitManFace2"}},
        {"plain hair", Look(false, 7, 5, ""), {"PortraitWomanBack5", "PortraitWomanFace7", "PortraitWomanFront5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSymbolEntity portrait(c.look);
        EXPECT_FALSE(portrait.updatable);
        portrait.SetPosition(100.0f, 200.0f);
        portrait.SetAlpha(0.5f);
        const std::vector<SDrawn> drawn = Drawn(portrait);
        // Fatal on a mismatch, because the checks below index into the list by these counts.
        ASSERT_EQ(drawn.size(), 1 + 35 + c.layers.size());

        EXPECT_EQ(drawn[0].sprite, "IndicatorMan");
        EXPECT_FLOAT_EQ(drawn[0].x, 100.0f);
        EXPECT_FLOAT_EQ(drawn[0].y, 200.0f);
        // Half of 255 is 127.5, cut to 127, which is 0x7F.
        EXPECT_EQ(drawn[0].colour, 0x7FFFFFFFu);
        for (size_t i = 1; i <= 35; ++i) {
            EXPECT_EQ(drawn[i].sprite, "PartIndicator") << i;
            EXPECT_EQ(drawn[i].colour, 0x7FFFFFFFu) << i;
        }
        for (size_t i = 0; i < c.layers.size(); ++i) {
            const SDrawn& d = drawn[36 + i];
            EXPECT_EQ(d.sprite, c.layers[i]);
            EXPECT_FLOAT_EQ(d.x, 95.0f);
            EXPECT_FLOAT_EQ(d.y, 209.0f);
            // Hair layers carry the hair colour and the face the body colour; bone and flower stay
            // white. All take the portrait's alpha.
            const bool hair = d.sprite.find("Back") != std::string::npos || d.sprite.find("Front") != std::string::npos;
            const bool face = d.sprite.find("Face") != std::string::npos;
            EXPECT_EQ(d.colour, hair ? 0x7F112233u : face ? 0x7F806040u : 0x7FFFFFFFu) << d.sprite;
        }
    }
}

// A missing sprite leaves a null pointer and is skipped, without stopping later layers: 1
// indicator, 35 segments and the bone make 37.
TEST_F(SymbolEntityTest, MissingSpritesDrawNothing) {
    CSymbolEntity portrait(Look(true, 5, 9, "bone"));  // no face 5, no hair 9
    EXPECT_EQ(portrait.faceSprite, nullptr);
    EXPECT_EQ(portrait.backHairSprite, nullptr);
    EXPECT_EQ(portrait.frontHairSprite, nullptr);
    const std::vector<SDrawn> drawn = Drawn(portrait);
    ASSERT_EQ(drawn.size(), 37u);
    EXPECT_EQ(drawn.back().sprite, "PortraitManBone");
}

}  // namespace
