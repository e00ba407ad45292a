// The periphery rules of the data check on small fixtures that break them.
#include "DataCheck.h"

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Feeds small resource scripts to the gopher rule and compares the problems it returns. Each
// script is put together from one-line animation declarations whose defaults keep the rule, so a
// test spells out just the value it breaks. The helper writes the script to a scratch folder and
// runs a new check on it, while the engine is created before each test and released after it.
class DataCheckPeripheryTest : public ::testing::Test {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
        std::filesystem::create_directories(dir.File("data/Resource"));
        dir.Write("data/Resource/sheet.png", TinyTga(4, 4));
    }
    void TearDown() override { hge->Release(); }

    std::vector<std::string> GopherArt(const std::string& script) {
        dir.Write("data/Resource/main.res", "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n" + script);
        DataCheck check(dir.Path());
        return check.GopherArt();
    }

    // The defaults fit together: a frame 40 wide with the hot spot at 20 is centred, since 20 * 2
    // = 40. Whoever changes the width must move the hot spot too.
    static std::string Anim(const char* name, const char* rect = "0,0,40,44", const char* hot = "20,29",
                            const char* mode = "FORWARD,NOLOOP") {
        return std::string("Animation \"") + name + "\" { texture = \"Sheet\" rect = " + rect + " hotspot = " + hot +
               " frames = 4 fps = 10 mode = " + mode + " }\n";
    }

    ScratchFolder dir;
    HGE* hge = nullptr;
};

TEST_F(DataCheckPeripheryTest, GopherAnimationsPlayOnceShareTheirSizeAndCentreTheirHotSpot) {
    const std::string good = Anim("MouseAnimSeek") + Anim("MouseAnimGetUp") + Anim("MouseAnimEat");
    EXPECT_TRUE(GopherArt(good).empty());
    struct Case {
        const char* name;
        std::string script;
        const char* expected;
    };
    // Each script breaks one rule alone. The wider frame has its hot spot at 22, as 22 * 2 = 44
    // keeps it centred and leaves just the size to report; the last case gives 12 * 2 = 24, not
    // 40.
    const Case cases[] = {
        {"missing", Anim("MouseAnimSeek") + Anim("MouseAnimGetUp"), "\"MouseAnimEat\" is not declared"},
        {"looping", Anim("MouseAnimSeek") + Anim("MouseAnimGetUp", "0,0,40,44", "20,29", "FORWARD,LOOP") +
                        Anim("MouseAnimEat"),
         "MouseAnimGetUp: loops"},
        {"other size", Anim("MouseAnimSeek") + Anim("MouseAnimGetUp") + Anim("MouseAnimEat", "0,0,44,44", "22,29"),
         "MouseAnimEat: frame size differs"},
        {"hot spot off centre", Anim("MouseAnimSeek", "0,0,40,44", "12,29") + Anim("MouseAnimGetUp") +
                                    Anim("MouseAnimEat"),
         "MouseAnimSeek: hot spot not at the horizontal centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> problems = GopherArt(c.script);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

}  // namespace
