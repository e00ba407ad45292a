// The real window for picture tests: the game session of the end-to-end
// tests drawn in a real window (Xvfb under the test command), with pictures
// taken before the scene ends: <build>/screens/<prefix>_<state>.png. Tests
// skip where no display is available.
#pragma once

#include "app/IslandSessionTest.h"
#include "screens/QuickPictures.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <string>

// Present only in sanitizer builds. Mesa's threads allocate from code
// without frame pointers: leak checking pauses while the window is open.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace island_shots {

using namespace island_session;

inline CGameApp* g_app = nullptr;
inline std::string g_shot;

// The engine's drawing, with the picture taken before the scene ends.
inline bool RenderAndShoot() {
    HGE* hge = g_app->hge;
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(g_app->clearColour);
    g_app->entityManager->Render();
    if (!g_shot.empty()) hge->System_Snapshot(g_shot.c_str());
    hge->Gfx_EndScene();
    return false;
}

class RealWindowTest : public IslandSessionTest {
protected:
    bool RealWindow() const override { return true; }

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        if (__lsan_disable) __lsan_disable();
        PackPicturesQuickly();
        IslandSessionTest::SetUp();
        g_app = app;
        app->hge->System_SetState(HGE_RENDERFUNC, RenderAndShoot);
        std::filesystem::create_directories(Folder());
    }
    void TearDown() override {
        if (!g_app) return;
        IslandSessionTest::TearDown();
        g_app = nullptr;
        if (__lsan_enable) __lsan_enable();
    }

    static std::filesystem::path Folder() { return std::filesystem::path(TARVELO_BUILD_DIR) / "screens"; }

    // The file name's first part.
    virtual std::string Prefix() const { return "island"; }

    void Shoot(const std::string& state) {
        const std::string file = (Folder() / (Prefix() + "_" + state + ".png")).string();
        std::filesystem::remove(file);
        g_shot = file;
        for (int tries = 0; tries < 50 && !std::filesystem::exists(file); ++tries) hge_test::StepFrame();
        g_shot.clear();
        int w = 0, h = 0, n = 0;
        unsigned char* img = stbi_load(file.c_str(), &w, &h, &n, 4);
        ASSERT_NE(img, nullptr) << "no picture written to " << file;
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 600);
        stbi_image_free(img);
    }
};

}  // namespace island_shots
