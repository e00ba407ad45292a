// The island's bar and buttons under a screen opened over the island.
#include "hud/IslandGameFixture.h"

#include "framework/gui/CMyButtonEntity.h"
#include "frontend/CHelpBookScreen.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"

namespace hud_test {
namespace {

class IslandBarTest : public IslandGameTest {
protected:
    // The Task button and the bar's own buttons, as the player sees them.
    std::vector<std::pair<const char*, CEntity*>> Bar() const {
        return {{"Task", screen->taskButton}, {"Map", screen->mapButton}, {"Build", screen->buildButton},
                {"Menu", screen->menuButton}, {"bar", screen->panel}};
    }
};

// The Task button stood over the book, Map and Build between its Back and
// Close buttons.
TEST_F(IslandBarTest, TheHelpBookHidesTheBarUntilItCloses) {
    for (const auto& [what, e] : Bar()) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(e->IsShown());
    }
    auto* book = new CHelpBookScreen;
    book->SetLayer(55.0f);
    Manager()->Add(book);
    Run(1.0f);
    for (const auto& [what, e] : Bar()) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(e->IsHidden());
    }
    book->OnButtonPressed(book->skipButton->name);
    Run(2.0f);
    ASSERT_EQ(Count<CHelpBookScreen>(), 0);
    for (const auto& [what, e] : Bar()) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(e->IsShown());
    }
}

}  // namespace
}  // namespace hud_test
