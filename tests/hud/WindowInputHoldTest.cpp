// The island's windows that come up by themselves (a new task, a victory, a
// death, a new couple) come under a player who is busy clicking
// the island: a click or Enter in their first half second of game time does
// nothing; one after it closes them.
#include "hud/IslandGameFixture.h"

#include "framework/gui/CMyButtonEntity.h"
#include "frontend/CPlayMenuScreen.h"
#include "hud/CDeadHumanScreen.h"
#include "hud/CNewPairHumanScreen.h"
#include "hud/tasks/CNewTaskScreen.h"
#include "hud/tasks/CVictoryTaskScreen.h"

#include <functional>

namespace hud_test {
namespace {

constexpr float kStep = 0.05f;

class WindowInputHoldTest : public IslandGameTest {
protected:
    // The window's "OK", wherever it stands.
    static CMyButtonEntity* Ok(CEntity* e) {
        for (CEntity* child : e->children) {
            if (auto* b = dynamic_cast<CMyButtonEntity*>(child); b && b->name == "OK") return b;
            if (CMyButtonEntity* b = Ok(child)) return b;
        }
        return nullptr;
    }
    // A click on OK, or Enter, in one frame of kStep, the release in the next.
    void Press(CEntity* window, bool enter) {
        CMyButtonEntity* ok = Ok(window);
        ASSERT_NE(ok, nullptr);
        const float x = enter ? 400 : (ok->hitRect.x1 + ok->hitRect.x2) / 2;
        const float y = enter ? 300 : (ok->hitRect.y1 + ok->hitRect.y2) / 2;
        const int code = enter ? HGEK_ENTER : HGEK_LBUTTON;
        Frame(x, y, {{code, true}}, kStep);
        Frame(x, y, {{code, false}}, kStep);
    }
};

TEST_F(WindowInputHoldTest, AWindowThatComesByItselfIgnoresItsFirstHalfSecond) {
    const auto screenClosing = [](CEntity* e) { return static_cast<CScreenEntity*>(e)->closeWhenFaded; };
    const auto victoryClosing = [](CEntity* e) { return static_cast<CVictoryTaskScreen*>(e)->slideOut != nullptr; };
    const auto deathClosing = [](CEntity* e) { return static_cast<CDeadHumanScreen*>(e)->slideOut != nullptr; };
    const struct {
        const char* what;
        std::function<CEntity*()> open;
        std::function<bool(CEntity*)> closing;
        bool enter;
    } cases[] = {
        {"new task, OK clicked", [] { return new CNewTaskScreen; }, screenClosing, false},
        {"new task, Enter", [] { return new CNewTaskScreen; }, screenClosing, true},
        {"victory, OK clicked", [] { return new CVictoryTaskScreen; }, victoryClosing, false},
        {"death notice, Enter", [] { return new CDeadHumanScreen; }, deathClosing, true},
        {"new couple, OK clicked", [] { return new CNewPairHumanScreen; }, screenClosing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CEntity* window = c.open();
        window->SetLayer(35.0f);
        Manager()->Add(window);
        Frame(400, 300, {}, 0.0f);  // it joins the manager
        for (int i = 0; i < 3; ++i) Frame(400, 300, {}, kStep);
        Press(window, c.enter);  // in its fourth frame: 0.2 s after it came
        EXPECT_FALSE(c.closing(window)) << "took a press in its first half second";
        for (int i = 0; i < 6; ++i) Frame(400, 300, {}, kStep);
        Press(window, c.enter);  // in its twelfth frame: 0.6 s
        EXPECT_TRUE(c.closing(window));
        Run(2.0f);
        EXPECT_FALSE(OnStack(window));
    }
}

TEST_F(WindowInputHoldTest, ThePressMadeWhileTheTaskWindowsArtLoadsIsIgnored) {
    // Opened as the island's timer does; its art loads before it is first drawn,
    // so the frame after it came is long and brings the press made meanwhile.
    auto* window = new CNewTaskScreen;
    window->SetPosition(400.0f, 300.0f);
    window->SetLayer(35.0f);
    Manager()->Add(window);
    Frame(400, 300, {}, 0.0f);  // it joins the manager
    CMyButtonEntity* ok = Ok(window);
    ASSERT_NE(ok, nullptr);
    const float x = (ok->hitRect.x1 + ok->hitRect.x2) / 2;
    const float y = (ok->hitRect.y1 + ok->hitRect.y2) / 2;
    const struct {
        const char* what;
        float loading;  // game seconds of the long frame
    } cases[] = {{"art loads in a moment", 0.6f}, {"art loads slowly", 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frame(x, y, {{HGEK_LBUTTON, true}}, c.loading);
        Frame(x, y, {{HGEK_LBUTTON, false}}, kStep);
        ASSERT_TRUE(OnStack(window)) << "took the press made before it was seen";
        EXPECT_FALSE(window->closeWhenFaded) << "took the press made before it was seen";
        // Nor does the press reach the bar under the window.
        EXPECT_EQ(Count<CPlayMenuScreen>(), 0);
    }
    Run(1.0f);
    Frame(x, y, {{HGEK_LBUTTON, true}}, kStep);
    Frame(x, y, {{HGEK_LBUTTON, false}}, kStep);
    EXPECT_TRUE(window->closeWhenFaded) << "a later press on OK closes it";
}

}  // namespace
}  // namespace hud_test
