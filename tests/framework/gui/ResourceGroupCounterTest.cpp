/*
 * Checks that the textures of a resource group are loaded while the group has at least one use and
 * freed with its last one. The fixture adds textures in groups 111 and 113 to the base script; the
 * test then takes and gives back uses through the counter and looks at the texture handles in
 * between.
 */
#include "GuiTestSupport.h"

#include "framework/gui/CResourceGroupCounter.h"
#include "framework/hge/ResDesc.h"

namespace gui_test {
namespace {

class GroupTest : public GuiTest {
protected:
    std::string ResourceScript() const override {
        return GuiTest::ResourceScript() +
               "Texture \"map111\" { filename = \"" + folder.File("window.tga") + "\" resgroup = 111 }\n"
               "Texture \"game111\" { filename = \"" + folder.File("button.tga") + "\" resgroup = 111 }\n"
               "Texture \"map113\" { filename = \"" + folder.File("window.tga") + "\" resgroup = 113 }\n";
    }
    // A handle of 0 counts as not loaded. Pass only names that the script declares, because the
    // result is dereferenced straight away.
    bool Loaded(const char* name) const { return engine->resources->FindRes(RES_TEXTURE, name)->handle != 0; }
};

TEST_F(GroupTest, GroupIsCreatedWithItsFirstUserAndFreedAfterItsLast) {
    CResourceGroupCounter* counter = GetResourceGroupCounter();
    ASSERT_FALSE(Loaded("map111"));

    counter->AddRef(111);  // the level map
    EXPECT_TRUE(Loaded("map111"));
    EXPECT_TRUE(Loaded("game111"));
    EXPECT_FALSE(Loaded("map113"));
    counter->AddRef(111);  // the game screen over it
    counter->Release(111);
    EXPECT_TRUE(counter->IsInUse(111));
    EXPECT_TRUE(Loaded("game111"));
    counter->Release(111);
    EXPECT_FALSE(counter->IsInUse(111));
    EXPECT_FALSE(Loaded("map111"));
    EXPECT_FALSE(Loaded("game111"));

    // Releases beyond the uses change nothing, also for another group.
    counter->AddRef(113);
    // Group 111 is back at zero uses and 112 never had one, so neither release may touch the use
    // that 113 holds.
    counter->Release(111);
    counter->Release(112);
    EXPECT_TRUE(Loaded("map113"));
    counter->Release(113);
    counter->Release(113);
    EXPECT_FALSE(counter->IsInUse(113));

    // A freed group comes back with its next user.
    counter->AddRef(111);
    EXPECT_TRUE(Loaded("map111"));
    counter->Release(111);
    EXPECT_FALSE(Loaded("map111"));
}

}  // namespace
}  // namespace gui_test
