// The tools window and the message of a picked-up tool, on the island of a
// running game.
#include "hud/IslandGameFixture.h"

#include "app/HintId.h"
#include "app/ToolType.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CResourceGroupCounter.h"
#include "framework/gui/LookupText.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/hge/hgeSprite.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "hud/tools/CToolsScreen.h"
#include "hud/tools/ToolWindowTable.h"

namespace hud_test {
namespace {

// Runs the two tool windows against the real English texts and a generated sprite for each row of
// the tool table, so a row added to the table is tested without a change here.
class ToolWindowsTest : public IslandGameTest {
protected:
    // Each icon its own width (40 + the type), so a test can tell them apart.
    std::string ExtraResources() const override {
        std::string script = "Sprite \"WindowTools\" { texture = \"sheet\" rect = 0, 0, 32, 16 resgroup = 206 }\n";
        for (const SToolWindowRow& row : ToolWindowRows()) {
            // Texture and sprite share the icon's name and the windows' resource group. The width
            // encodes the type: type 3 gives a sprite 43 px wide, which a later check can trace
            // back to its row.
            script += std::string("Texture \"") + row.icon + "\" { filename = \"" + folder.File("sheet.tga") +
                      "\" resgroup = 206 }\n";
            script += std::string("Sprite \"") + row.icon + "\" { texture = \"sheet\" rect = 0, 0, " +
                      std::to_string(40 + row.toolType) + ", 8 resgroup = 206 }\n";
        }
        return script;
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        // The base SetUp has to run first, because it creates the engine that receives the string
        // manager.
        engine->strings = new CStringManager;
        engine->strings->Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    }

    void Press(const std::string& button) {
        if (!screen) return;
        screen->OnButtonPressed(button);
    }
};

TEST_F(ToolWindowsTest, TheToolsWindowShowsTheOwnedToolsOnTheirPlaces) {
    struct Case {
        const char* name;
        std::map<int, bool> tools;
        std::vector<int> shown;
    };
    std::map<int, bool> none, some;
    // An entry of false hides a tool, while a missing entry counts as owned. That is why the empty
    // map in the "all" case shows types 0 to 6, and why erasing the lasso makes it appear beside
    // the pick.
    for (int t = 0; t <= 6; ++t) none[t] = false;
    some = none;
    some[TOOLS_PICK] = true;
    some.erase(TOOLS_LASSO);  // no entry: owned
    const Case cases[] = {
        {"none", none, {}},
        {"all", {}, {0, 1, 2, 3, 4, 5, 6}},
        {"the pick and a type without an entry", some, {TOOLS_PICK, TOOLS_LASSO}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player()->Tools = c.tools;
        // With hints off, no pending hint can hold the window open when Enter is pressed.
        Player()->use_hint = false;
        Press("Tools");
        auto* window = Find<CToolsScreen>();
        ASSERT_NE(window, nullptr);
        EXPECT_FLOAT_EQ(window->layer, 35.0f);
        EXPECT_TRUE(OnStack(window));
        ASSERT_EQ(window->icons.size(), c.shown.size());
        for (size_t n = 0; n < c.shown.size(); ++n) {
            // Icons are compared by index, so shown must list the types in the order in which the
            // window creates its icons.
            const SToolWindowRow* row = FindToolWindowRow(c.shown[n]);
            EXPECT_EQ(window->icons[n]->x, row->x);
            EXPECT_EQ(window->icons[n]->y, row->y);
            EXPECT_EQ(window->icons[n]->order, 1.0f);
        }
        EXPECT_EQ(window->doneButton->colour, 0xFFD3F900u);
        EXPECT_EQ(window->doneButton->x, 400.0f);
        EXPECT_EQ(window->doneButton->y, 560.0f);
        EXPECT_FLOAT_EQ(window->doneButton->hitRect.x2 - window->doneButton->hitRect.x1, 130.0f);
        EXPECT_FLOAT_EQ(window->doneButton->hitRect.y2 - window->doneButton->hitRect.y1, 60.0f);
        // The first second lets the window fade in before the key is pressed, the one after the
        // key lets it fade out and die. The next case then finds its own window and not this one.
        Run(1.0f);
        Frame(0, 0, {{HGEK_ENTER, true}});  // "Done"'s hot key
        Frame(0, 0, {{HGEK_ENTER, false}});
        Run(1.0f);
        EXPECT_EQ(Count<CToolsScreen>(), 0);
        EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(kToolWindowsGroup));
    }
}

TEST_F(ToolWindowsTest, HintTwentySevenExplainsTheWindowAndHoldsDoneUntilItIsRead) {
    // Two hints are pending, and the panel that opens has to be the one for HINT_FAST_TOOL_SCREEN.
    world->pendingHints = {HINT_FAST_BTTN_TOOL, HINT_FAST_TOOL_SCREEN};
    Press("Tools");
    auto* window = Find<CToolsScreen>();
    ASSERT_NE(window, nullptr);
    // The alpha is set by hand and the fade-in switched off, so the next frame sees exactly 0.99
    // and not a value the fade has moved on.
    window->SetAlpha(0.99f);
    window->fadingIn = false;
    Frame(0, 0);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr) << "only at alpha exactly 1";
    window->SetAlpha(1.0f);
    Frame(0, 0);
    auto* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_TOOL_SCREEN);
    // One layer above the window's 35, so the panel lies over the window it explains.
    EXPECT_FLOAT_EQ(panel->layer, 36.0f);
    EXPECT_EQ(panel->pointer, nullptr);

    hge_test::ClearLog();
    window->OnButtonPressed("Done");
    EXPECT_FALSE(window->closeWhenFaded) << "refused while the hint is pending";
    Run(1.0f);
    Frame(400, 300, {{HGEK_LBUTTON, true}});  // the panel goes on a click
    Frame(400, 300, {{HGEK_LBUTTON, false}});
    // The refused press is not remembered: dismissing the panel does not close the window, and the
    // player has to press "Done" again.
    EXPECT_FALSE(window->closeWhenFaded);
    Run(1.0f);
    EXPECT_FALSE(world->IsHintPending(HINT_FAST_TOOL_SCREEN));
    window->OnButtonPressed("Done");
    EXPECT_TRUE(window->closeWhenFaded);

    // A player without hints closes it at once.
    Run(1.0f);
    // The same hint is made pending again, so it is use_hint alone that lets "Done" through this
    // time. No frame runs between opening and pressing, so the window accepts the press before it
    // has faded in.
    world->pendingHints = {HINT_FAST_TOOL_SCREEN};
    Player()->use_hint = false;
    Press("Tools");
    window = Find<CToolsScreen>();
    ASSERT_NE(window, nullptr);
    window->OnButtonPressed("Done");
    EXPECT_TRUE(window->closeWhenFaded);
}

TEST_F(ToolWindowsTest, TheMessageShowsEachToolsTextAndPictureTheLanceUpright) {
    for (const SToolWindowRow& row : ToolWindowRows()) {
        SCOPED_TRACE(row.icon);
        screen->OpenTakeToolsScreen(row.toolType);
        auto* message = Find<CTakeToolsScreen>();
        ASSERT_NE(message, nullptr);
        EXPECT_FLOAT_EQ(message->layer, 35.0f);
        EXPECT_EQ(message->text, LookupText(engine.get(), row.textKey));
        ASSERT_NE(message->icon, nullptr);
        EXPECT_TRUE(message->icon->ownsSprite);
        // The width identifies the picture: a tool of type 2 must show the sprite 42 px wide.
        EXPECT_FLOAT_EQ(message->icon->sprite->GetWidth(), 40.0f + row.toolType);
        EXPECT_EQ(message->icon->parent, static_cast<CEntity*>(message->window));
        EXPECT_EQ(message->icon->y, -70.0f);
        // The lance is turned by a quarter turn, pi / 2 in radians; the other icons keep angle 0.
        EXPECT_FLOAT_EQ(message->icon->angle, row.toolType == TOOLS_LANCE ? 1.5707964f : 0.0f);
        Run(1.0f);
        Frame(0, 0, {{HGEK_ENTER, true}});
        Frame(0, 0, {{HGEK_ENTER, false}});
        EXPECT_FALSE(message->closeWhenFaded) << "no hot key";
        // A button name other than "OK" is ignored, so the message stays until the player confirms
        // it.
        message->OnButtonPressed("Other");
        EXPECT_FALSE(message->closeWhenFaded);
        message->OnButtonPressed("OK");
        EXPECT_TRUE(message->closeWhenFaded);
        Run(1.0f);
        EXPECT_EQ(Count<CTakeToolsScreen>(), 0);
    }
    // Type 7 lies past the types 0 to 6 of the tools window and has no text or picture. The
    // constructor has to cope with that and leave the text empty and the icon null.
    auto* bare = new CTakeToolsScreen(7);
    Manager()->Add(bare);
    EXPECT_FLOAT_EQ(bare->layer, 20.0f) << "its own layer before the island screen sets one";
    EXPECT_TRUE(bare->text.empty());
    EXPECT_EQ(bare->icon, nullptr);
}

TEST_F(ToolWindowsTest, TwoMessagesKeepTheArtUntilTheLastGoesAndTheIslandComesBackOnlyThen) {
    screen->OpenTakeToolsScreen(TOOLS_MOLOT);
    screen->OpenTakeToolsScreen(TOOLS_AX);
    Run(1.0f);
    std::vector<CTakeToolsScreen*> messages;
    // The messages are collected in the manager's entity order, so index 1 is the one further
    // along that list.
    for (CEntity* e : Manager()->entities)
        if (auto* m = dynamic_cast<CTakeToolsScreen*>(e)) messages.push_back(m);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(screen->paused);
    messages[1]->OnButtonPressed("OK");
    Run(1.0f);
    // The resource group is counted by its users: closing one message gives back one use, and the
    // art stays loaded for the other.
    EXPECT_TRUE(GetResourceGroupCounter()->IsInUse(kToolWindowsGroup));
    EXPECT_TRUE(screen->paused) << "the other message is on top";
    messages[0]->OnButtonPressed("OK");
    // The press merely starts the fade. The island stays paused until the message has really gone,
    // which 0.3 s is too short for.
    Run(0.3f);
    EXPECT_TRUE(screen->paused) << "still fading out";
    Run(1.0f);
    EXPECT_EQ(Count<CTakeToolsScreen>(), 0);
    EXPECT_FALSE(screen->paused);
    EXPECT_FALSE(GetResourceGroupCounter()->IsInUse(kToolWindowsGroup));
}

}  // namespace
}  // namespace hud_test
