// A game in progress with the art the member windows draw: bone meter, marks,
// portrait layers and the window sprites, each sprite of its own width so a
// recorded quad tells which one drew it, and the registry fonts on one tiny
// bitmap font (letter "A" 10 x 20).
#pragma once

#include "hud/IslandGameFixture.h"

#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "platform/hge/HgeTest.h"
#include "tribe/CHumanEntity.h"

#include <string>
#include <vector>

namespace hud_test {

// Tests derive from this to check what a window draws rather than what it holds. SetUp loads the
// fonts, ExtraResources supplies the art, AddMember puts a person in the world, and Record runs a
// drawing call and returns its quads under sprite names.
class MemberWindowsTest : public IslandGameTest {
protected:
    // One row becomes one Sprite entry of the resource script; hot is pasted in as text, so it
    // must read as two numbers with a comma.
    struct SArt {
        const char* name;
        int w;
        int h;
        const char* hot;
    };
    // Widths are unique: a quad's width names its sprite.
    static const std::vector<SArt>& Art() {
        static const std::vector<SArt> art = {
            {"InterfaceBoneBasis", 80, 10, "0, 0"}, {"InterfaceBoneMaska", 70, 3, "0, 0"},
            {"SmileShaman", 28, 28, "0, 0"},        {"SmileIll", 27, 27, "0, 0"},
            {"IndicatorMan", 104, 104, "52, 52"},   {"PartIndicator", 9, 6, "4, 3"},
            {"PartIndicatorWhite", 11, 6, "5, 3"},  {"PortraitBabyFace", 61, 61, "30, 30"},
            {"PortraitBabyForelock", 62, 62, "30, 30"}, {"PortraitBabyBow", 63, 63, "30, 30"},
            {"PortraitManFace1", 64, 64, "30, 30"}, {"PortraitManBack1", 65, 65, "30, 30"},
            {"PortraitManFront1", 66, 66, "30, 30"}, {"PortraitWomanFace1", 67, 67, "30, 30"},
            {"PortraitWomanBack1", 68, 68, "30, 30"}, {"PortraitWomanFront1", 69, 69, "30, 30"},
            {"BoneEmptyProfession", 36, 16, "18, 8"}, {"BoneFullProfession", 37, 16, "18, 8"},
            {"BilletFamily", 200, 60, "100, 30"},   {"LoadPart", 41, 20, "20, 10"},
            {"WindowOptimal", 780, 440, "390, 220"}, {"ButtonWhite", 120, 120, "0, 0"},
            {"ButtonCorner", 36, 72, "0, 0"},       {"WindowUser", 800, 600, "400, 300"},
        };
        return art;
    }

    // The files are written here because the script and SetUp refer to them by path. The SmileIll
    // row, for example, becomes a sprite with rect 0, 0, 27, 27 and hotspot 0, 0.
    std::string ExtraResources() const override {
        // Record multiplies texture coordinates by this same 1024 to get pixels back, so the two
        // must change together.
        folder.Write("art.tga", TinyTga(1024, 1024));
        folder.Write("font.tga", TinyTga(32, 32));
        folder.Write("test.fnt", "[HGEFONT]\r\nBitmap=font.tga\r\nChar=\"A\",0,0,10,20,1,2\r\n"
                                 "Char=\"B\",0,0,10,20,1,2\r\nChar=20,16,0,4,1,0,0\r\n");
        std::string script = "Texture \"art\" { filename = \"" + folder.File("art.tga") + "\" }\n";
        for (const SArt& a : Art())
            script += std::string("Sprite \"") + a.name + "\" { texture = \"art\" rect = 0, 0, " + std::to_string(a.w) +
                      ", " + std::to_string(a.h) + " hotspot = " + a.hot + " }\n";
        return script;
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        // The four names share one file, so text measures alike whichever of them a window uses.
        for (const char* font : {"Doriv_0", "Zombi_1", "Small", "History"})
            GetFontRegistry()->LoadFont(font, folder.File("test.fnt"));
    }

    void TearDown() override {
        // The registry is reached through a global accessor, so fonts left in it could carry over
        // into the next test.
        GetFontRegistry()->Clear();
        IslandGameTest::TearDown();
    }

    // For a quad, w is the width on screen after scaling. For a clip, x, y and w come from its
    // rectangle and colour is 0.
    struct SDrawn {
        std::string sprite;  // "?" for a letter or unknown quad
        float x;             // the quad's left edge
        float y;             // its top edge
        float w;
        DWORD colour;
    };
    // Quads and clips recorded while fn runs, sprites named by their width.
    template <typename Fn>
    std::vector<SDrawn> Record(Fn fn, std::vector<hge_test::DrawRecord>* clips = nullptr) const {
        hge_test::ClearDraws();
        fn();
        std::vector<SDrawn> drawn;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind == hge_test::DrawRecord::Clip) {
                if (clips) clips->push_back(d);
                // Clips are kept in sequence with the quads, so a test can check which quad falls
                // between two of them.
                drawn.push_back({"clip", float(d.clip[0]), float(d.clip[1]), float(d.clip[2]), 0});
                continue;
            }
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            const float w = d.quad.v[1].x - d.quad.v[0].x;
            // The width in the texture survives scaling: SmileIll drawn 13.5 wide still gives 27.
            // A letter gives 10 / 32 * 1024 = 320, which matches no row and leaves the question
            // mark.
            const float tw = (d.quad.v[1].tx - d.quad.v[0].tx) * 1024.0f;
            std::string sprite = "?";
            for (const SArt& a : Art())
                if (std::abs(tw - a.w) < 0.01f) sprite = a.name;
            drawn.push_back({sprite, d.quad.v[0].x, d.quad.v[0].y, w, d.quad.v[0].col});
        }
        return drawn;
    }

    static std::vector<std::string> Names(const std::vector<SDrawn>& drawn) {
        std::vector<std::string> names;
        for (const SDrawn& d : drawn)
            if (d.sprite != "?") names.push_back(d.sprite);
        return names;
    }

    // Face and hair type 1 match the portrait sprites whose names end in 1. The portrait test
    // expects this hair colour, and the position shifts with id so that different members stand
    // apart.
    CHumanEntity* AddMember(int id, float age, bool man, const std::string& memberName = "Ugo") {
        SAppearance look;
        look.sex = man;
        look.face = 1;
        look.hair.type = 1;
        look.hair.colour = 0xFF112233;
        look.ColorBody = 0xFF806040;
        return world->AddHuman(hgeVector(10 + id * 3, 10), id, age, false, look, memberName, 1);
    }
};

}  // namespace hud_test
