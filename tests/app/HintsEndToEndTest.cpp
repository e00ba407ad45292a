// The tutorial as a new player who answers "Help" meets it, headless: the
// application object over the build's real data, driven by scripted mouse and
// keys. After each step exactly one hint panel is open, the one the step
// expects, and the pending list has lost the hints already shown.
#include "app/IslandSessionTest.h"

#include "app/HintId.h"
#include "framework/entity/CSpriteEntity.h"
#include "hud/member/CButtonRenameEntity.h"
#include "hud/member/CInfoHumanScreen.h"
#include "hud/member/CInfoMainHumanScreen.h"
#include "hud/member/CRenameHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "hud/map/CMapScreen.h"
#include "hud/map/MapGeometry.h"
#include "hud/tools/CTakeToolsScreen.h"
#include "hud/tools/CToolsScreen.h"
#include "objects/CBuildScreen.h"
#include "world/CToolsEntity.h"
#include "world/ClickOrderTable.h"

#include <utility>
#include <vector>

namespace {

using namespace island_session;

class HintsEndToEndTest : public IslandSessionTest {
protected:
    // The live hint panel; click-to-continue ones are not in the world's list.
    CHintGlobalScreen* Active() const { return World() ? Find<CHintGlobalScreen>() : nullptr; }
    int ActiveId() const { return Active() ? Active()->hintId : -1; }
    bool Pending(int id) const { return World()->IsHintPending(id); }

    // The hint's panel open and fully shown, the only one.
    void WaitForHint(int id, float seconds = 20.0f) {
        ASSERT_TRUE(RunUntil([&] { return ActiveId() == id && Active()->GetAbsoluteAlpha() == 1.0f; }, seconds))
            << "hint " << id << " expected, open: " << ActiveId() << "; " << ScreensNow();
        EXPECT_EQ(CHintGlobalScreen::OpenCount, 1) << "one panel at a time";
    }
    // The panel of the hint gone and its id no longer pending.
    void WaitGone(int id, float seconds = 5.0f) {
        ASSERT_TRUE(RunUntil([&] { return ActiveId() != id && !Pending(id); }, seconds))
            << "hint " << id << " still open or pending";
    }
    // A click-to-continue panel, closed by a click on itself.
    void ClickThrough(int id) {
        ASSERT_NO_FATAL_FAILURE(WaitForHint(id));
        CEntity* background = Active()->background;
        ClickAt(background->GetAbsoluteX(), background->GetAbsoluteY());
        ASSERT_NO_FATAL_FAILURE(WaitGone(id));
    }
    void PressButton(const CEntity* owner, const std::string& name) {
        CMyButtonEntity* button = ButtonOf(owner, name);
        ASSERT_NE(button, nullptr) << name;
        Click(button);
    }
    void ClickOnBody(CHumanEntity* member) {
        ASSERT_TRUE(TryClickOnBody(member)) << "no free point on " << member->name;
    }
    // The member selected and sent to build on the site.
    void SendToSite(CHumanEntity* member, CObject* site) {
        if (!member->selected) ClickOnBody(member);
        ASSERT_TRUE(member->selected);
        ASSERT_NO_FATAL_FAILURE(ClickOnObject(site));
        ASSERT_TRUE(member->HasCommand(BUILD_STATE)) << "sent to build";
    }
    // Game time with click-to-continue hints clicked and windows over the
    // island closed with Enter as they come, until the condition holds.
    void RunAnswering(const std::function<bool()>& done, float seconds) {
        int wait = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (done()) return true;
                if (++wait < 60) return false;
                CHintGlobalScreen* hint = Active();
                const auto& screens = Manager()->screens;
                if (hint && hint->clickText && hint->GetAbsoluteAlpha() == 1.0f) {
                    ClickAt(hint->background->GetAbsoluteX(), hint->background->GetAbsoluteY());
                    wait = 0;
                } else if (!hint && screens.size() > 1 && screens.back()->GetAbsoluteAlpha() == 1.0f) {
                    Press(HGEK_ENTER);
                    wait = 0;
                }
                return false;
            },
            seconds))
            << "open hint " << ActiveId() << "; " << ScreensNow();
    }
    // The window closed with the game open, then the game started again
    // over the same storage folder.
    void CloseAndStartAgain() { RestartApplication(); }
    // The fetched tool's message, once the member has it: its hint is gone
    // and OK closes the message.
    void AcceptToolMessage(int toolHint) {
        ASSERT_TRUE(RunUntil([&] { return Find<CTakeToolsScreen>() != nullptr; }, 60.0f)) << ScreensNow();
        ASSERT_NO_FATAL_FAILURE(WaitGone(toolHint));
        ASSERT_TRUE(RunUntil([&] { return Shown(Find<CTakeToolsScreen>(), "OK"); }, 5.0f));
        PressButton(Find<CTakeToolsScreen>(), "OK");
        ASSERT_TRUE(RunUntil([&] { return !Find<CTakeToolsScreen>(); }, 5.0f));
    }
    CTerrainScreen* Hud() const { return GetGameData()->GetTerrainScreen(); }
    // The open hint's scroll of the view to its point, until it has ended
    // and the panel stands faded in there.
    void WaitForHintScroll() {
        ASSERT_TRUE(RunUntil([&] { return Active() && !Active()->scrollEffector && Active()->GetAbsoluteAlpha() == 1.0f; },
                             10.0f))
            << "the view did not go to the hint's point";
        Frames(2);
    }

    // From the first mouse move to the shaman selected as the first hint
    // asks, that hint gone.
    void SelectTheShaman() {
        hge_test::PushMouseMove(300, 300);
        Frames(1);
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_LEFT_BUTTON));
        CHumanEntity* shaman = World()->FindShaman();
        ASSERT_NE(shaman, nullptr);
        ClickAt(shaman->GetAbsoluteX(), shaman->GetAbsoluteY() - 30);
        ASSERT_TRUE(shaman->selected);
        ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_LEFT_BUTTON));
    }

    // From the first mouse move to the member window with the renaming hint.
    void ToTheRenamingHint() {
        ASSERT_NO_FATAL_FAILURE(SelectTheShaman());
        CHumanEntity* shaman = World()->FindShaman();
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_HUMAN_PANEL));
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_SHAMAN_SYMBOL));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_NEXT_HUMAN_BTTN));
        PressButton(Hud(), "NextHuman");
        ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_NEXT_HUMAN_BTTN));
        EXPECT_FALSE(shaman->selected) << "the arrow moved the selection";
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_NEXT_HUMAN_QUICKLY));
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_OWN_NEEDS));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_INFORMATION_BUTTON));
        PressButton(Hud(), "Info");
        ASSERT_TRUE(RunUntil([&] { return Find<CInfoMainHumanScreen>() != nullptr; }, 5.0f));
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_INFO_MAIN_HUMAN_SCREEN));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_RENAME_HUMAN));
    }

    // The name button, a new name typed and confirmed; the training hint.
    void RenameAndReachTheTrainingHint(const std::string& newName) {
        CInfoMainHumanScreen* window = Find<CInfoMainHumanScreen>();
        ASSERT_NE(window, nullptr);
        PressButton(window, "Ok");
        Frames(10);
        EXPECT_EQ(Find<CInfoMainHumanScreen>(), window) << "OK waits for the renaming";
        Click(window->renameButton);
        ASSERT_TRUE(RunUntil([&] { return Find<CRenameHumanScreen>() != nullptr; }, 5.0f));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK));
        for (int i = 0; i < 12; ++i) Press(HGEK_BACKSPACE);
        for (char c : newName) {
            hge_test::PushChar(c);
            Frames(1);
        }
        PressButton(Find<CRenameHumanScreen>(), "OK");
        ASSERT_TRUE(RunUntil([&] { return !Find<CRenameHumanScreen>(); }, 5.0f));
        ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_SKILLS));
    }
};

TEST_F(HintsEndToEndTest, ANewPlayerFollowsTheTutorialUpToTheBuildButton) {
    ASSERT_NO_FATAL_FAILURE(StartWithHints());
    ASSERT_NO_FATAL_FAILURE(ToTheRenamingHint());
    CInfoMainHumanScreen* window = Find<CInfoMainHumanScreen>();
    const int memberId = window->humanId;
    ASSERT_NO_FATAL_FAILURE(RenameAndReachTheTrainingHint("TOKA"));
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    const int experience = player->experience;
    PressButton(window, "Lumberer");
    EXPECT_EQ(player->experience, experience - 10);
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_SKILLS));
    PressButton(window, "Ok");
    ASSERT_TRUE(RunUntil([&] { return !Find<CInfoMainHumanScreen>(); }, 5.0f));
    CHumanEntity* renamed = nullptr;
    for (CHumanEntity* h : World()->humans)
        if (h->GetId() == memberId) renamed = h;
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->name, "TOKA");
    EXPECT_TRUE(renamed->selected);

    // The hammer the renaming put out: the selected member fetches it.
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_RIGHT_BUTTON));
    CToolsEntity* hammer = World()->FindTool(TOOLS_MOLOT);
    ASSERT_NE(hammer, nullptr);
    // The hint takes the view to the hammer.
    ASSERT_NO_FATAL_FAILURE(WaitForHintScroll());
    ClickAt(hammer->GetAbsoluteX(), hammer->GetAbsoluteY());
    ASSERT_FALSE(renamed->commands.empty()) << "sent for the hammer";
    ASSERT_NO_FATAL_FAILURE(AcceptToolMessage(HINT_FAST_RIGHT_BUTTON));

    // "Tools", then the task button and the first task window.
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_BTTN_TOOL));
    PressButton(Hud(), "Tools");
    ASSERT_TRUE(RunUntil([&] { return Find<CToolsScreen>() != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_BTTN_TOOL));
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_TOOL_SCREEN));
    PressButton(Find<CToolsScreen>(), "Done");
    ASSERT_TRUE(RunUntil([&] { return !Find<CToolsScreen>(); }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_BTTN_TASK));
    PressButton(Hud(), "Task");
    ASSERT_TRUE(RunUntil([&] { return Find<CNewTaskScreen>() != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_BTTN_TASK));
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_NEW_TASK_SCREEN));
    PressButton(Find<CNewTaskScreen>(), "OK");
    Frames(10);
    ASSERT_NE(Find<CNewTaskScreen>(), nullptr) << "OK waits for the materials hint";
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_CERTAIN_MATERAIL));
    PressButton(Find<CNewTaskScreen>(), "OK");
    ASSERT_TRUE(RunUntil([&] { return !Find<CNewTaskScreen>(); }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_RESOURCE_PANEL));
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_ENOUGH_RESOURCE));

    // The shaman's hut: the selected member sent to its site, another one
    // selected, then the whole tribe sent.
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_SHAMAN_HUT));
    CObject* site = World()->FindObjectOfType(HUT_SHAMAN_BASIS_2);
    ASSERT_NE(site, nullptr);
    ASSERT_NO_FATAL_FAILURE(SendToSite(renamed, site));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_SHAMAN_HUT));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_SELECT_ANOTHER_HUMAN));
    CHumanEntity* other = nullptr;
    for (CHumanEntity* h : World()->humans)
        if (Active()->anchor == h) other = h;
    ASSERT_NE(other, nullptr) << "the panel stands over an unselected member";
    ClickOnBody(other);
    ASSERT_TRUE(other->selected);
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_SELECT_ANOTHER_HUMAN));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_SHAMAN_HUT_HELP));
    for (CHumanEntity* h : std::vector<CHumanEntity*>(World()->humans.begin(), World()->humans.end()))
        if (!h->HasCommand(BUILD_STATE)) {
            SCOPED_TRACE(h->name);
            ASSERT_NO_FATAL_FAILURE(SendToSite(h, site));
        }
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_SHAMAN_HUT_HELP));

    // Looking around: a right click, a drag of the island, an edge arrow.
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_DESELECT_HUMAN));
    hge_test::SetMouse(400, 420);
    Frames(1);
    Press(HGEK_RBUTTON);
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_DESELECT_HUMAN));
    for (CHumanEntity* h : World()->humans) EXPECT_FALSE(h->selected) << h->name;
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_LOOK_AROUND));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_HOLD_LEFT_CLICK));
    const float before = World()->GetAbsoluteX();
    hge_test::SetMouse(300, 400);
    Frames(1);
    hge_test::PushKey(HGEK_LBUTTON, true);
    Frames(1);
    for (int x = 300; x <= 340; x += 4) {
        hge_test::SetMouse(float(x), 400);
        Frames(1);
    }
    hge_test::PushKey(HGEK_LBUTTON, false);
    Frames(2);
    EXPECT_NE(World()->GetAbsoluteX(), before) << "the drag scrolled the island";
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_HOLD_LEFT_CLICK));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_EDGE_SCREEN));
    hge_test::SetMouse(785, 250);
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_EDGE_SCREEN, 5.0f));
    hge_test::SetMouse(400, 300);
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_MOVE_AROUND));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_BTTN_MAP));
    PressButton(Hud(), "Map");
    ASSERT_TRUE(RunUntil([&] { return Find<CMapScreen>() != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_BTTN_MAP));
    // The map's own hints: a click on the hinted point moves the view.
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_MAP_QUICKLY_MOVE));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_MAP_QUICKLY_GO));
    ClickAt(kMapHintX, kMapHintY + 10.0f);
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_MAP_QUICKLY_GO));
    ASSERT_TRUE(RunUntil([&] { return !Find<CMapScreen>(); }, 5.0f)) << "the map took the player there";

    // A pterodactyl's gold in the nest by the map's point, taken for points.
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_NEST_GOLD));
    auto* nest = dynamic_cast<CObject*>(Active()->anchor);
    ASSERT_NE(nest, nullptr);
    const int points = GetGameData()->GetCurrentPlayer()->experience;
    ASSERT_NO_FATAL_FAILURE(ClickOnObject(nest));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_NEST_GOLD));
    ASSERT_TRUE(RunUntil([&] { return GetGameData()->GetCurrentPlayer()->experience == points + 3; }, 10.0f));
    ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_BTTN_SCORE));
    // It points at the hut's site, from the view's edge while the site lies
    // off the view; a hut finished meanwhile leaves it nothing to point at.
    auto siteStands = [&] { return World()->FindObjectOfType(HUT_SHAMAN_BASIS_2) != nullptr; };
    ASSERT_NO_FATAL_FAILURE(RunAnswering([&] { return ActiveId() == HINT_FAST_HAVE_FUN || !siteStands(); }, 20.0f));
    if (siteStands()) {
        ASSERT_NO_FATAL_FAILURE(ClickThrough(HINT_FAST_HAVE_FUN));
    }

    // The tribe finishes the hut and wins the first task; the basket comes.
    ASSERT_NO_FATAL_FAILURE(RunAnswering([&] { return ActiveId() == HINT_FAST_BASKET; }, 600.0f));
    ASSERT_NO_FATAL_FAILURE(WaitForHint(HINT_FAST_BASKET));
    EXPECT_EQ(World()->FindObjectOfType(HUT_SHAMAN_BASIS_2), nullptr) << "the hut stands";
    EXPECT_GT(GetGameData()->GetCurrentPlayer()->task, 0) << "the first task is won";
    EXPECT_FALSE(Pending(HINT_FAST_EAT_PANEL)) << "the food row's hint came on the way";
    CToolsEntity* basket = World()->FindTool(TOOLS_BASKET);
    ASSERT_NE(basket, nullptr);
    // The finished shaman's hut leaves the tribe without vivacity until it
    // has paired off; this run skips the courtship and the love orders.
    for (CHumanEntity* h : World()->humans) {
        h->SetVivacity(StructNeeds::kFull);
        h->ClearCommands();
    }
    CHumanEntity* gatherer = nullptr;
    for (CHumanEntity* h : World()->humans)
        if (!gatherer && !h->inHut && TryClickOnBody(h)) gatherer = h;
    ASSERT_NE(gatherer, nullptr) << "a member to be clicked";
    World()->SetViewPosition(hgeVector(400.0f - basket->cell.x * 20.0f, 300.0f - basket->cell.y * 20.0f));
    Frames(2);
    ClickAt(basket->GetAbsoluteX(), basket->GetAbsoluteY());
    ASSERT_NO_FATAL_FAILURE(AcceptToolMessage(HINT_FAST_BASKET));

    // The fruit palms: the gatherer sent to each one the hints point at.
    for (int hint : {HINT_FAST_FRUIT_TREE, HINT_FAST_COCONUT_TREE}) {
        SCOPED_TRACE(hint);
        ASSERT_NO_FATAL_FAILURE(RunAnswering([&] { return ActiveId() == hint; }, 30.0f));
        ASSERT_NO_FATAL_FAILURE(WaitForHint(hint));
        auto* palm = dynamic_cast<CObject*>(Active()->anchor);
        ASSERT_NE(palm, nullptr);
        if (!gatherer->selected) ClickOnBody(gatherer);
        ASSERT_NO_FATAL_FAILURE(ClickOnObject(palm));
        ASSERT_NO_FATAL_FAILURE(WaitGone(hint));
    }

    // The wood task won from the stock: the build button's hint.
    player->Cargo.Wood = std::max(player->Cargo.Wood, 60);
    ASSERT_NO_FATAL_FAILURE(RunAnswering([&] { return ActiveId() == HINT_FAST_BTTN_BUILD; }, 60.0f));
    EXPECT_TRUE(player->IsBuildAllowed(HUT_1));
    PressButton(Hud(), "Build");
    ASSERT_TRUE(RunUntil([&] { return Find<CBuildScreen>() != nullptr; }, 5.0f));
    ASSERT_NO_FATAL_FAILURE(WaitGone(HINT_FAST_BTTN_BUILD));
}

// The load repair: a player who leaves while the training hint is pending
// meets the member window's way in again.
TEST_F(HintsEndToEndTest, LeavingBeforeTheTrainingHintBringsTheInfoHintBack) {
    ASSERT_NO_FATAL_FAILURE(StartWithHints());
    ASSERT_NO_FATAL_FAILURE(ToTheRenamingHint());
    const int memberId = Find<CInfoMainHumanScreen>()->humanId;
    ASSERT_NO_FATAL_FAILURE(RenameAndReachTheTrainingHint("TOKA"));
    ASSERT_TRUE(Pending(HINT_FAST_SKILLS));
    ASSERT_FALSE(Pending(HINT_FAST_INFORMATION_BUTTON));

    ASSERT_NO_FATAL_FAILURE(CloseAndStartAgain());
    ASSERT_TRUE(RunUntil([&] { return Find<CMenuScreen>() != nullptr; }, 40.0f)) << ScreensNow();
    ASSERT_NO_FATAL_FAILURE(PressPlay());
    ASSERT_TRUE(RunUntil([&] { return Find<CQuestionContScreen>() != nullptr; }, 5.0f));
    Frames(30);
    PressButton(Find<CQuestionContScreen>(), "YES");
    ASSERT_NO_FATAL_FAILURE(WaitForIsland());
    EXPECT_TRUE(Pending(HINT_FAST_INFORMATION_BUTTON)) << "queued again by the load";
    EXPECT_TRUE(Pending(HINT_FAST_SKILLS));
    CHumanEntity* renamed = World()->FindHumanById(memberId);
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->name, "TOKA") << "the new name was saved";
}

}  // namespace
