// The member window and the rename dialog, driven as the player drives them.
#include "hud/member/MemberWindowsFixture.h"

#include "app/HintId.h"
#include "app/SFamilyMember.h"
#include "app/ToolType.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/engine/CStringManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "hud/member/CButtonRenameEntity.h"
#include "hud/member/CInfoFamilyEntity.h"
#include "hud/member/CInfoMainHumanScreen.h"
#include "hud/member/CRenameHumanScreen.h"
#include "hud/story/CHintGlobalScreen.h"
#include "tribe/CSymbolEntity.h"
#include "world/CToolsEntity.h"
#include "support/ButtonRows.h"

namespace hud_test {
namespace {

// Drives the member window and the rename dialog over a running game whose tribe is cut down to
// three known members. Tests put the state in first (age, points, pending hints, family links),
// then open a screen and run the clock until its fade is over. They act through button names, key
// frames or pushed characters, and read the result from the screen's own fields. Screens take up a
// changed state during a frame, so many checks are preceded by one. The dialog's tests build on
// the window's fixture, because refusing a name needs other members who bear it.
class MemberWindowTest : public MemberWindowsTest {
protected:
    // Hints are off and 50 points are in hand by default, so a test about hints or training has to
    // set its own. The ids 1, 2 and 3 are what Open and the family links refer to.
    void SetUp() override {
        MemberWindowsTest::SetUp();
        while (!world->humans.empty()) world->RemoveHuman(world->humans.front()->GetId());
        // Ids run in the order of adding, which is also the order that browsing follows.
        a = AddMember(1, 30, true, "Ugo");
        b = AddMember(2, 30, false, "Ada");
        c = AddMember(3, 30, true, "Bo");
        Player()->use_hint = false;
        Player()->experience = 50;
        Run(1.0f);
    }

    // Shows the window for the member of this id. The second that runs here takes it past its fade
    // and lets a pending hint panel appear, so pending hints must be set before the call if the
    // panel is wanted and after it if not.
    CInfoMainHumanScreen* Open(int id) {
        auto* w = new CInfoMainHumanScreen(id);
        w->SetLayer(35.0f);
        Manager()->Add(w);
        Run(1.0f);
        return w;
    }

    // A training button that is not on offer may be hidden or paused; either one counts as not
    // visible. The parameter hides the fixture's member b.
    bool Visible(CMyButtonEntity* b) const { return !b->hidden && !b->paused; }

    CHumanEntity* a = nullptr;
    CHumanEntity* b = nullptr;
    CHumanEntity* c = nullptr;
};

// The window's controls: hit box centre and size on the screen, scales and
// hot keys; the window stands at (400, 300).
TEST_F(MemberWindowTest, ControlsStandWhereTheTableSays) {
    CInfoMainHumanScreen* w = Open(1);
    EXPECT_FLOAT_EQ(w->window->GetAbsoluteX(), 400);
    EXPECT_FLOAT_EQ(w->window->GetAbsoluteY(), 300);
    EXPECT_FLOAT_EQ(w->window->order, -2);
    // A negative horizontal scale mirrors the picture, as with the arrow to the next member at
    // -0.9, while the hit box keeps its positive width of 40. The five training rows also fix the
    // order of professionButtons, which other tests index.
    ExpectButtonsAt({
        {"OK", w->okButton, 405, 560, 130, 56, 1, 1, 5, {HGEK_ENTER}},
        {"figure's stop and play", w->animButton, 180, 530, 90, 40, 0.7f, 0.7f, 5, {}},
        {"next member", w->rightButton, 480, 225, 40, 34, -0.9f, 0.9f, 1, {}},
        {"previous member", w->leftButton, 369, 225, 40, 34, 0.9f, 0.9f, 1, {}},
        {"Lumberer", w->professionButtons[0], 724, 175, 30, 30, -0.7f, 0.7f, 1, {}},
        {"Builder", w->professionButtons[1], 724, 228, 30, 30, -0.7f, 0.7f, 1, {}},
        {"Gatherer", w->professionButtons[2], 724, 281, 30, 30, -0.7f, 0.7f, 1, {}},
        {"Fisherman", w->professionButtons[3], 724, 337, 30, 30, -0.7f, 0.7f, 1, {}},
        {"Getter", w->professionButtons[4], 724, 395, 30, 30, -0.7f, 0.7f, 1, {}},
    }, w->window);
    // The name is a button of another type with a text scale, so it is checked apart from the
    // table. Its hit box depends on the name's width and has a test of its own.
    EXPECT_FLOAT_EQ(w->renameButton->GetAbsoluteX(), 185);
    EXPECT_FLOAT_EQ(w->renameButton->GetAbsoluteY(), 110);
    EXPECT_FLOAT_EQ(w->renameButton->textScale, 0.8f);
    // Nothing else takes a key: Escape leaves the window open.
    Frame(400, 300, {{HGEK_ESCAPE, true}});
    Frame(400, 300, {{HGEK_ESCAPE, false}});
    EXPECT_FALSE(w->closeWhenFaded);
}

// Each tutorial hint of the window opens at its own place with its text
// offset, pointer and click-to-continue.
TEST_F(MemberWindowTest, EachHintOpensAtItsPlace) {
    const struct {
        const char* what;
        int hint;
        // Only the training row has points. The other two hints must open with none.
        int points;
        float x, y, textX, textY;
        bool click;
        bool pointer;
        // Pointer place and angle are relative to the panel, the angle in radians: -3.1415927 is a
        // half turn back.
        float px, py, angle;
    } rows[] = {
        {"the window", HINT_FAST_INFO_MAIN_HUMAN_SCREEN, 0, 400, 400, 0, -45, true, false, 0, 0, 0},
        {"renaming", HINT_FAST_RENAME_HUMAN, 0, 190, 380, 0, -35, false, true, 0, -50, -3.1415927f},
        {"training", HINT_FAST_SKILLS, 30, 570, 300, 0, -45, false, true, 120, 40, -0.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Player()->use_hint = true;
        Player()->experience = r.points;
        // Replaces the whole list, so the one panel found below can only belong to this row's
        // hint.
        world->pendingHints.assign({r.hint});
        CInfoMainHumanScreen* w = Open(1);
        auto* panel = Find<CHintGlobalScreen>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->hintId, r.hint);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), r.x);
        EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), r.y);
        // One above the window's 35, so the panel is drawn over it.
        EXPECT_FLOAT_EQ(panel->layer, 36.0f);
        ASSERT_NE(panel->text, nullptr);
        EXPECT_FLOAT_EQ(panel->text->x, r.textX);
        EXPECT_FLOAT_EQ(panel->text->y, r.textY);
        EXPECT_EQ(panel->clickText != nullptr, r.click);
        ASSERT_EQ(panel->pointer != nullptr, r.pointer);
        if (r.pointer) {
            EXPECT_FLOAT_EQ(panel->pointer->x, r.px);
            EXPECT_FLOAT_EQ(panel->pointer->y, r.py);
            EXPECT_FLOAT_EQ(panel->pointer->angle, r.angle);
        }
        // The hint has to be gone before "Ok" is pressed: a pending renaming hint, or a training
        // hint with points in hand, would hold the window open into the next row.
        panel->CloseImmediately();
        world->pendingHints.clear();
        Player()->use_hint = false;
        w->OnButtonPressed("Ok");
        Run(1.0f);
    }
}

TEST_F(MemberWindowTest, AgeTextInYearsOrMonths) {
    CInfoMainHumanScreen* w = Open(1);
    const struct {
        float age;
        const char* text;
    } cases[] = {{0.01f, "TEXT_AGE - 1 TEXT_MONTHS"}, {0.04f, "TEXT_AGE - 1 TEXT_MONTHS"},
                 {0.5f, "TEXT_AGE - 6 TEXT_MONTHS"},  {1.0f, "TEXT_AGE - 12 TEXT_MONTHS"},
                 {1.5f, "TEXT_AGE - 1 TEXT_YEARS"},   {1.9f, "TEXT_AGE - 1 TEXT_YEARS"},
                 {25.7f, "TEXT_AGE - 25 TEXT_YEARS"}, {1.0e30f, "TEXT_AGE - 10000 TEXT_YEARS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // Set with the window already open: the text is made from the member's age at the time of
        // the call.
        a->age = c.age;
        std::string text;
        w->GetAgeText(text);
        EXPECT_EQ(text, c.text);
    }
}

// One press spends up to ten points at 0.01 of skill each. With 15 points and a skill of 2.95 it
// still takes the full ten, leaving 5, and the sum of 3.05 is held at 3.0.
TEST_F(MemberWindowTest, TrainingSpendsTenPointsForATenthOfASkill) {
    CInfoMainHumanScreen* w = Open(1);
    const struct {
        const char* what;
        int points;
        float skill;
        int pointsAfter;
        float skillAfter;
    } cases[] = {
        {"four points give 0.04", 4, 1.0f, 0, 1.04f},
        {"fifteen points, capped at 3", 15, 2.95f, 5, 3.0f},
        {"twenty-five points give 0.1", 25, 0.0f, 15, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->experience = c.points;
        a->lumberer = c.skill;
        // Calls the handler by name, so the result does not depend on whether the button was
        // visible.
        w->OnButtonPressed("Lumberer");
        EXPECT_EQ(Player()->experience, c.pointsAfter);
        EXPECT_NEAR(a->lumberer, c.skillAfter, 1e-5f);
    }
    // 3.0 exactly: the button goes.
    Player()->experience = 5;
    a->lumberer = 3.0f;
    // The buttons are brought up to date in a frame, not when the skill changes.
    Frame(400, 300);
    EXPECT_FALSE(Visible(w->professionButtons[0]));
    EXPECT_TRUE(Visible(w->professionButtons[1]));
    // Spends the five points left, which gives 0.05 and leaves none. That is why all the buttons
    // are gone below, although the builder skill is far from its cap.
    w->OnButtonPressed("Builder");
    EXPECT_EQ(Player()->experience, 0);
    EXPECT_NEAR(a->builder, 0.05f, 1e-5f);
    Frame(400, 300);
    for (CMyButtonEntity* b : w->professionButtons) EXPECT_FALSE(Visible(b));
}

// The rows sit on the age limits themselves, so a comparison changed from "less" to "less or
// equal" shows here: 10.0 offers all five, while 16.0 still offers just Gatherer and Fisherman.
// Without points even an adult is offered nothing.
TEST_F(MemberWindowTest, TrainingButtonsByAgeAndPoints) {
    CInfoMainHumanScreen* w = Open(1);
    const struct {
        const char* what;
        float age;
        int points;
        std::vector<bool> visible;  // Lumberer, Builder, Gatherer, Fisherman, Getter
    } cases[] = {
        {"child of 9", 9, 30, {false, false, false, false, false}},
        {"exactly 10", 10.0f, 30, {true, true, true, true, true}},
        {"youth of 12", 12, 30, {false, false, true, true, false}},
        {"exactly 16", 16.0f, 30, {false, false, true, true, false}},
        {"adult of 17", 17, 30, {true, true, true, true, true}},
        {"no points", 30, 0, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        a->age = c.age;
        // Points are set again for each row because the last one takes them to 0.
        Player()->experience = c.points;
        Frame(400, 300);
        for (int s = 0; s < 5; ++s) EXPECT_EQ(Visible(w->professionButtons[s]), c.visible[s]) << s;
    }
}

TEST_F(MemberWindowTest, BrowsingWrapsOverTheWholeTribe) {
    // A member in a hut stays in the round: the second step has to stop at 2 and not skip to 3.
    b->inHut = true;
    CInfoMainHumanScreen* w = Open(3);
    const struct {
        const char* button;
        // Starting from 3, the first step wraps from the end to the front and the last one from
        // the front to the end.
        int id;
    } steps[] = {{"HumanRight", 1}, {"HumanRight", 2}, {"HumanLeft", 1}, {"HumanLeft", 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.id));
        w->OnButtonPressed(s.button);
        EXPECT_EQ(w->humanId, s.id);
        // Name button and portrait must follow the id together, or the player would rename
        // somebody other than the one shown.
        EXPECT_EQ(w->renameButton->text, world->FindHumanById(s.id)->name);
        EXPECT_EQ(w->portrait->memberId, s.id);
    }
    world->RemoveHuman(2);
    // The steps ended on 3, so this removes the very member the window shows. The next press has
    // to cope with an id that is no longer in the tribe and lands on the one left.
    world->RemoveHuman(3);
    w->OnButtonPressed("HumanRight");
    EXPECT_EQ(w->humanId, 1) << "one member: the same";
}

TEST_F(MemberWindowTest, AnimationCaptionAndFrameSurviveRebuilds) {
    CInfoMainHumanScreen* w = Open(1);
    // The caption names what a press will do, so "STOP" means that the figure is moving.
    EXPECT_EQ(w->animButton->captionKey, "STOP");
    w->OnButtonPressed("PlayAnim");
    EXPECT_EQ(w->animButton->captionKey, "PLAY");
    w->OnButtonPressed("PlayAnim");
    EXPECT_EQ(w->animButton->captionKey, "STOP");
    CBodyRotatedEntity* figure = w->figure;
    // A click on the figure itself does the same as the button.
    w->OnButtonPressed("body");
    EXPECT_EQ(w->animButton->captionKey, "PLAY");
    // Compares with the pointer taken before the click; a rebuilt figure would be another entity.
    EXPECT_EQ(w->figure, figure) << "a figure click does not rebuild";
}

TEST_F(MemberWindowTest, CardsForTheFirstTwoLinks) {
    const struct {
        const char* what;
        // The second number of a link is the relative's id: 2 gives the card the name "Ada". The
        // id 99 belongs to nobody here, but as a third link it gets no card in any case.
        std::vector<SFamilyMember> links;
        size_t cards;
    } cases[] = {
        {"none", {}, 0},
        {"spouse", {SFamilyMember(1, 2)}, 1},
        {"three links, two cards", {SFamilyMember(2, 2), SFamilyMember(2, 3), SFamilyMember(3, 99)}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before Open, as the cards are counted right after it without any further step.
        a->members = c.links;
        CInfoMainHumanScreen* w = Open(1);
        ASSERT_EQ(w->cards.size(), c.cards);
        if (c.cards > 0) {
            EXPECT_FLOAT_EQ(w->cards[0]->GetAbsoluteX(), 345);
            EXPECT_FLOAT_EQ(w->cards[0]->GetAbsoluteY(), 364);
            EXPECT_EQ(w->cards[0]->relativeName, "Ada");
        }
        if (c.cards > 1) {
            // The second card stands 116 px below the first, 364 to 480.
            EXPECT_FLOAT_EQ(w->cards[1]->GetAbsoluteY(), 480);
        }
        w->OnButtonPressed("Ok");
        Run(1.0f);
    }
}

// While a hint waits for the player to rename or train, "Ok" is refused. The training hint holds
// the window only if there are points: with none the training buttons are gone, and the player
// could not do what it asks.
TEST_F(MemberWindowTest, OkHeldForTheRenamingAndTrainingHints) {
    const struct {
        const char* what;
        std::vector<int> pending;
        int points;
        bool closes;
    } cases[] = {
        {"nothing pending", {}, 50, true},
        {"renaming pending", {HINT_FAST_RENAME_HUMAN}, 50, false},
        {"training pending with points", {HINT_FAST_SKILLS}, 50, false},
        {"training pending without points", {HINT_FAST_SKILLS}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->use_hint = true;
        Player()->experience = c.points;
        world->pendingHints.clear();
        CInfoMainHumanScreen* w = Open(1);
        // Set after opening and pressed without a frame between, so the refusal comes from the
        // pending list and not from a panel on screen.
        world->pendingHints.assign(c.pending.begin(), c.pending.end());
        w->OnButtonPressed("Ok");
        EXPECT_EQ(w->closeWhenFaded, c.closes);
        if (!c.closes) {
            world->pendingHints.clear();
            // Presses again with nothing pending, so a held window closes and does not stay under
            // the next row's.
            w->OnButtonPressed("Ok");
        }
        Player()->use_hint = false;
        Run(1.0f);
    }
}

// OK closes the window, selects the member unless it is in a hut and
// centres the view on it in either case.
TEST_F(MemberWindowTest, OkSelectsTheMemberUnlessInAHutAndCentresTheViewOnIt) {
    for (bool inHut : {false, true}) {
        SCOPED_TRACE(inHut ? "in a hut" : "outdoors");
        // Another member starts out selected, which shows that "Ok" clears the old selection even
        // when the hut keeps the new one from being made.
        b->SetSelected(true);
        c->inHut = inHut;
        // Moves the view 20 cells across and 12 down from the member, so that the centring has
        // something to do.
        world->CenterViewOn((c->cell + hgeVector(20, 12)) * CTerrainEntity::kCellSize);
        // The view position is the world's offset on the screen, so a member at cell (50, 30) is
        // centred by (400 - 1000, 300 - 600) = (-600, -300). The clamp applies near the island's
        // edges, as it does to the real view.
        hgeVector centred(400 - c->cell.x * 20, 300 - c->cell.y * 20);
        CTerrainEntity::ClampViewPosition(centred);
        // Near an edge both positions could clamp to the same one, and the last check would then
        // pass without any movement.
        ASSERT_NE(hgeVector(world->x, world->y), centred) << "the member lies in the view's middle already";
        CInfoMainHumanScreen* w = Open(3);
        EXPECT_EQ(Manager()->screens.back(), w);
        w->OnButtonPressed("Ok");
        EXPECT_NE(Manager()->screens.back(), w) << "leaves the stack at once";
        EXPECT_FALSE(b->selected);
        EXPECT_EQ(c->selected, !inHut);
        Run(1.0f);
        // Checked after the second has run, not right after the press.
        EXPECT_EQ(hgeVector(world->x, world->y), centred);
        // Clears the selection, or the pass with the hut would start with this member already
        // selected.
        c->SetSelected(false);
    }
}

// Each hint gives way to the next when its own action is done: the first when its panel closes,
// renaming through the dialog, training through a skill button. The 50 points from SetUp are
// needed for the last one.
TEST_F(MemberWindowTest, TutorialHintsInOrderAboveTheWindow) {
    Player()->use_hint = true;
    world->pendingHints.assign({HINT_FAST_INFO_MAIN_HUMAN_SCREEN, HINT_FAST_RENAME_HUMAN, HINT_FAST_SKILLS});
    CInfoMainHumanScreen* w = Open(1);
    auto* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_INFO_MAIN_HUMAN_SCREEN);
    EXPECT_FLOAT_EQ(panel->layer, 36.0f);
    EXPECT_EQ(panel->pointer, nullptr);
    panel->CloseImmediately();
    Run(0.2f);
    panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_RENAME_HUMAN);
    w->OnButtonPressed("Rename");
    auto* dialog = Find<CRenameHumanScreen>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->layer, 36.0f);
    EXPECT_TRUE(w->paused) << "the dialog covers the window";
    // Nothing was typed, and an unchanged name is accepted, so this closes the dialog.
    dialog->OnButtonPressed("OK");
    Run(1.5f);
    EXPECT_FALSE(w->paused);
    panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_SKILLS);
    // The training itself settles the last hint; its panel is not closed by hand.
    w->OnButtonPressed("Fisherman");
    Run(1.0f);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr);
    EXPECT_TRUE(world->pendingHints.empty());
}

// Opens the dialog alone, without the member window, and listens for its answer in the window's
// place.
class RenameDialogTest : public MemberWindowTest {
protected:
    // The old name is also the text the editing starts from.
    CRenameHumanScreen* Dialog(const std::string& oldName) {
        auto* d = new CRenameHumanScreen(&answers, oldName);
        d->SetLayer(36.0f);
        Manager()->Add(d);
        Run(1.0f);
        return d;
    }
    // Keeps every answer in order, so a doubled one would show. The dialog holds a pointer to it,
    // so it lives in the fixture and outlasts each dialog.
    struct SAnswers : CQuestionListener {
        void OnTextAnswer(const std::string&, const std::string& text) override { given.push_back(text); }
        std::vector<std::string> given;
    } answers;
};

// The dialog's window at (220, 170), its picture and its one control: OK
// at (0, 85) with Enter; no Escape, no Cancel.
TEST_F(RenameDialogTest, WindowAndOkStandWhereTheTableSays) {
    CRenameHumanScreen* d = Dialog("Ugo");
    EXPECT_FLOAT_EQ(d->window->GetAbsoluteX(), 220);
    EXPECT_FLOAT_EQ(d->window->GetAbsoluteY(), 170);
    ASSERT_NE(d->background, nullptr);
    EXPECT_FLOAT_EQ(d->background->hscale, 0.55f);
    EXPECT_FLOAT_EQ(d->background->vscale, 0.63f);
    // The window's place plus the button's offset: 170 + 85 = 255 down.
    ExpectHitRectAt(d->okButton, 220, 255, 130, 60);
    EXPECT_FLOAT_EQ(d->okButton->order, 10);
    EXPECT_EQ(d->okButton->hotKeys, std::vector<int>{HGEK_ENTER});
    Frame(400, 300, {{HGEK_ESCAPE, true}});
    Frame(400, 300, {{HGEK_ESCAPE, false}});
    EXPECT_FALSE(d->closeWhenFaded) << "the dialog ends only through OK";
    Frame(400, 300, {{HGEK_ENTER, true}});
    Frame(400, 300, {{HGEK_ENTER, false}});
    EXPECT_TRUE(d->closeWhenFaded);
    // Enter without typing answers with the old name, so the listener hears even of an unchanged
    // one.
    EXPECT_EQ(answers.given, std::vector<std::string>{"Ugo"});
}

// The value 8 is the backspace character. In the last row "I" makes the ninth letter and is kept,
// while "J" would be the tenth and is dropped.
TEST_F(RenameDialogTest, TypingTakesLettersAndDigitsUpToNine) {
    const struct {
        const char* what;
        std::string start;
        std::vector<int> typed;
        std::string result;
    } cases[] = {
        {"letters and digits", "", {'K', 'a', '7'}, "Ka7"},
        {"space and punctuation ignored", "Ab", {' ', '.', '-', 'c'}, "Abc"},
        {"backspace drops the last", "Ugo", {8}, "Ug"},
        {"backspace on empty", "", {8}, ""},
        {"the tenth is ignored", "ABCDEFGH", {'I', 'J'}, "ABCDEFGHI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CRenameHumanScreen* d = Dialog(c.start);
        for (int ch : c.typed) {
            // One character for each frame, as a player types.
            hge_test::PushChar(ch);
            Frame(400, 300);
        }
        EXPECT_EQ(d->editedName, c.result);
        EXPECT_EQ(d->okButton->paused, c.result.empty()) << "OK waits for a name";
        // Ended directly and not through OK, which is paused while the name is empty.
        d->Kill();
        Run(0.2f);
    }
}

// The old name is accepted when it matches exactly, even if another member bears it. Otherwise a
// member's name is refused whatever its case: "UGO" is not exactly "Ugo", so it is refused.
TEST_F(RenameDialogTest, NamesOfOthersAreRefused) {
    const struct {
        const char* what;
        std::string old;
        std::string typed;
        bool accepted;
    } cases[] = {
        {"unchanged", "Ugo", "Ugo", true},
        {"case only", "Ugo", "UGO", false},
        {"another member's name", "Ugo", "Ada", false},
        {"another's name that is also the old one", "Ada", "Ada", true},
        {"a new name", "Ugo", "Kai", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The listener is shared by all the rows, so an earlier answer would count against this
        // one.
        answers.given.clear();
        CRenameHumanScreen* d = Dialog(c.old);
        // Puts the name in directly, past the filter and the length limit of typing.
        d->editedName = c.typed;
        d->OnButtonPressed("OK");
        // A second press while it fades out answers nothing more.
        if (c.accepted) d->OnButtonPressed("OK");
        auto* message = Find<CWinMiniGameScreen>("exist_user");
        EXPECT_EQ(message == nullptr, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(answers.given, std::vector<std::string>({c.typed})) << "answered once";
        } else {
            EXPECT_TRUE(answers.given.empty());
            EXPECT_FLOAT_EQ(message->layer, 46.0f);
            // The dialog is paused by the next frame, not at the moment the message is added.
            Frame(400, 300);
            EXPECT_TRUE(d->paused) << "typing waits under the message";
            hge_test::PushChar('x');
            Frame(400, 300);
            EXPECT_EQ(d->editedName, c.typed);
            // The message is ended without its own button, so it is also taken off the screen
            // stack by hand.
            message->Kill();
            Manager()->RemoveScreen(message);
        }
        d->Kill();
        Run(0.2f);
    }
}

TEST_F(RenameDialogTest, HintTwentySixPutsTheHammerOut) {
    Player()->use_hint = true;
    CToolsEntity* hammer = world->FindOrAddTool(TOOLS_MOLOT);
    // Makes sure that the hammer shown later was brought out by the hint.
    ASSERT_TRUE(hammer->hidden);
    world->pendingHints.assign({HINT_FAST_INFO_MAIN_HUMAN_SCREEN_BTTN_OK});
    // Does not use Dialog(), whose full second would already bring the panel up; the moment before
    // that is checked first.
    auto* d = new CRenameHumanScreen(&answers, "Ugo");
    d->SetLayer(36.0f);
    Manager()->Add(d);
    Frame(400, 300, {}, 0.1f);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr) << "not before the dialog is fully shown";
    Run(1.0f);
    auto* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->layer, 37.0f);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 440);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 470);
    ASSERT_NE(panel->text, nullptr);
    EXPECT_FLOAT_EQ(panel->text->x, 0);
    EXPECT_FLOAT_EQ(panel->text->y, -35);
    EXPECT_EQ(panel->clickText, nullptr);
    ASSERT_NE(panel->pointer, nullptr);
    EXPECT_FLOAT_EQ(panel->pointer->x, -120);
    EXPECT_FLOAT_EQ(panel->pointer->y, -30);
    // Three quarters of a half turn, in radians.
    EXPECT_FLOAT_EQ(panel->pointer->angle, 2.3561945f);
    EXPECT_FALSE(hammer->hidden);
    d->OnButtonPressed("OK");
    // The panel may be fading or already gone; both mean that OK ended the hint with the dialog.
    EXPECT_TRUE(panel->closeWhenFaded || panel->dead);
}

// The hit box is the name's full size times the text scale of 0.8, so a name 100 px wide can be
// hit over 80 px.
TEST_F(RenameDialogTest, NameButtonHitsAtItsRestingSize) {
    CInfoMainHumanScreen* w = Open(1);
    CButtonRenameEntity* name = w->renameButton;
    CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
    const float width = font->GetLineWidth("Ugo");
    EXPECT_FLOAT_EQ(name->hitRect.x2 - name->hitRect.x1, width * 0.8f);
    EXPECT_FLOAT_EQ(name->hitRect.y2 - name->hitRect.y1, font->height * 0.8f);
    // Answers as the dialog would. The member and the button must both carry the new name at once,
    // with no frame between.
    w->OnTextAnswer("", "Kai");
    EXPECT_EQ(a->name, "Kai");
    EXPECT_EQ(name->text, "Kai");
}

}  // namespace
}  // namespace hud_test
