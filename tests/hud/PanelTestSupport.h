// The island game of the HUD tests with what the bar and the status line
// read: a string table with their keys and the fonts "Small" and "Doriv_0",
// whose digits and slash each draw one quad.
#pragma once

#include "hud/IslandGameFixture.h"

#include "framework/engine/CStringManager.h"
#include "framework/gui/CFontRegistry.h"

#include <string>

namespace hud_test {

class PanelTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        folder.Write("font.tga", TinyTga(32, 32));
        std::string fnt = "[HGEFONT]\r\nBitmap=font.tga\r\n";
        // Codes are written in hexadecimal.
        for (const char* code : {"30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "2F", "20"})
            fnt += std::string("Char=") + code + ",0,0,4,8,0,0\r\n";
        folder.Write("test.fnt", fnt);
        for (const char* font : {"Small", "Doriv_0"}) GetFontRegistry()->LoadFont(font, folder.File("test.fnt"));
        folder.Write("strings.txt",
                     "[HGESTRINGTABLE]\nTEXT_GASIPAES=\"Bananas\"\nTEXT_DIAMOND=\"Gems\"\nTEXT_WOOD=\"Wood\"\n"
                     "TAKE_GATHER_STATE=\"Carrying \"\nBACKET_WOOD=\"wood\"\nBACKET_MEAL=\"meal\"\n"
                     "BACKET_BANANA=\"bananas\"\nCHOP_STATE=\"Chopping\"\nNOTNING_STATE_3=\"Resting\"\n"
                     "NOTNING_STATE_1=\"10\"\n");
        engine->strings = new CStringManager;
        engine->strings->Load(folder.File("strings.txt"));
    }

    void TearDown() override {
        GetFontRegistry()->Clear();
        IslandGameTest::TearDown();
    }

    // Quads drawn since the last ClearDraws in exactly this colour.
    static int QuadsOfColour(DWORD colour) {
        int n = 0;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad && d.quad.v[0].col == colour) ++n;
        return n;
    }
};

}  // namespace hud_test
