// The front-end fixture with the pictures and texts of the options, credits,
// help book and pause menu: every text is made of the test font's one letter
// "A", so that drawn texts leave quads in the null backend's records.
#pragma once

#include "FrontendTestSupport.h"

#include "framework/gui/CResourceGroupCounter.h"

namespace frontend_test {

class DialogTest : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        std::string script = ResourceScript();
        for (const char* texture : {"CheckBox", "Clouds", "CircleLogo", "BGMainMenu_Maska", "LogoTarveloText"})
            script += std::string("Texture \"") + texture + "\" { filename = \"" + folder.File("button.tga") + "\" }\n";
        for (const char* sprite : {"ZeltLogoMini", "TarveloLogo", "SliderLine", "SliderPoint", "WindowMenuGame",
                                   "HelpInfo_1", "HelpInfo_2", "HelpInfo_3", "HelpInfo_4", "HelpInfo_5", "TwigMenu",
                                   "BGMainMenu", "DynamicWater", "MenuStar", "MenuTotem_1", "MenuTotem_2", "MenuTotem_3"})
            script += std::string("Sprite \"") + sprite + "\" { texture = \"button\" rect = 0, 0, 32, 32 }\n";
        // Palm crowns: four frames at 5 per second.
        for (const char* crown : {"TwigAnim_1", "TwigAnim_2", "TwigAnim_3"})
            script += std::string("Animation \"") + crown +
                      "\" { texture = \"button\" rect = 0, 0, 8, 8 frames = 4 fps = 5 mode = FORWARD,LOOP }\n";
        folder.Write("main.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("main.res").c_str());
        std::string table = "[HGESTRINGTABLE]\nWELCOME=\"A\"\n";
        for (const char* key : {"CREDITS", "CREDITS_PRESENTS", "CREDITS_PRODUCER", "OK", "CANCEL", "OPTIONS",
                                "MUSICVOLUME", "SOUNDVOLUME", "FULLSCREEN", "SYSCURSOR", "TEXT_HOW_TO_PLAY", "SKIP",
                                "CLOSE", "NEXT", "BACK", "RESUME", "HELP", "EXIT"})
            table += std::string(key) + "=\"A\"\n";
        folder.Write("strings.txt", table);
        engine->strings->Load(folder.File("strings.txt"));
        hge_test::ClearDraws();
    }

    // The quads and clip changes of one entity's own drawing.
    std::vector<hge_test::DrawRecord> DrawsOf(CEntity* e) {
        hge_test::ClearDraws();
        engine->hge->Gfx_BeginScene(0);
        e->Render();
        engine->hge->Gfx_EndScene();
        std::vector<hge_test::DrawRecord> out;
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad || d.kind == hge_test::DrawRecord::Clip) out.push_back(d);
        return out;
    }

    static bool GroupInUse(int group) { return GetResourceGroupCounter()->IsInUse(group); }
};

}  // namespace frontend_test
