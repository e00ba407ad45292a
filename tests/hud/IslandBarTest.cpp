// The island's bar and buttons under a screen opened over the island.
#include "hud/IslandGameFixture.h"

#include "framework/gui/CMyButtonEntity.h"
#include "frontend/CHelpBookScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"

#include <functional>

namespace hud_test {
namespace {

class IslandBarTest : public IslandGameTest {
protected:
    // The Task button and the bar's own buttons, as the player sees them.
    std::vector<std::pair<const char*, CEntity*>> Bar() const {
        return {{"Task", screen->taskButton}, {"Map", screen->mapButton}, {"Build", screen->buildButton},
                {"Menu", screen->menuButton}, {"bar", screen->panel}};
    }
    void ExpectBarShown(bool shown) const {
        for (const auto& [what, e] : Bar()) {
            SCOPED_TRACE(what);
            EXPECT_EQ(e->IsShown(), shown);
        }
    }
};

// The Task button stood over the book, Map and Build between its Back and
// Close buttons; over the options window opened from the pause menu the bar
// showed round its foot and the Task button over its corner.
TEST_F(IslandBarTest, AWindowOverTheIslandHidesTheBarUntilItCloses) {
    struct Case {
        const char* what;
        // Opens the window the way the player does; returns a press that closes it.
        std::function<std::function<void()>()> open;
    };
    const Case cases[] = {
        {"help book",
         [this] {
             auto* book = new CHelpBookScreen;
             book->SetLayer(55.0f);
             Manager()->Add(book);
             return std::function<void()>([book] { book->OnButtonPressed(book->skipButton->name); });
         }},
        {"options from the pause menu",
         [this]() -> std::function<void()> {
             screen->OnButtonPressed(screen->menuButton->name);
             Run(1.0f);
             auto* menu = Find<CPlayMenuScreen>();
             if (!menu) return [] { ADD_FAILURE() << "no pause menu"; };
             menu->OnButtonPressed(menu->optionsButton->name);
             return [this, menu] {
                 if (auto* options = Find<COptionsScreen>()) options->OnButtonPressed(options->okButton->name);
                 Run(2.0f);
                 menu->OnButtonPressed(menu->resumeButton->name);
             };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectBarShown(true);
        const std::function<void()> close = c.open();
        Run(1.0f);
        ExpectBarShown(false);
        close();
        Run(2.0f);
        EXPECT_EQ(Count<CHelpBookScreen>() + Count<COptionsScreen>() + Count<CPlayMenuScreen>(), 0);
        ExpectBarShown(true);
    }
}

}  // namespace
}  // namespace hud_test
