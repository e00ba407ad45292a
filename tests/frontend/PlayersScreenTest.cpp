/*
 * Exercises the list of stored profiles, where the player chooses one, deletes one or goes on to
 * make a new one. Tests fill the store first and then call Open, which shows the screen with the
 * active profile's row selected. The delete question, the new-profile screen and the message about
 * too many profiles open on top and take the keys; once they are gone, the list has to match the
 * store again. The opener hears only about a confirmed choice.
 */
#include "FrontendTestSupport.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CRefTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/gui/SListboxItem.h"
#include "framework/hge/hgeRect.h"
#include "frontend/CPNameScreen.h"
#include "frontend/CPlayersScreen.h"

namespace frontend_test {
namespace {

class PlayersScreenTest : public FrontendTest {
protected:
    CPlayersScreen* Open() {
        screen = Add(new CPlayersScreen("PlayersScreen", &opener), 10);
        Frames(12);
        return screen;
    }
    // Reads the texts from the list itself, not from the store, so comparing it with the stored
    // names shows whether the list was refreshed.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& item : screen->list->items) rows.push_back(item->text);
        return rows;
    }
    // Leaves out questions that are already closing, since they stay alive during their fade-out.
    int Count(const std::string& dialogName) const {
        int n = 0;
        for (CQuestionScreen* q : Live<CQuestionScreen>())
            if (q->name == dialogName && !q->closeWhenFaded) ++n;
        return n;
    }

    CPlayersScreen* screen = nullptr;
};

// Every control where the window at (400, 280) puts it: its hit box's
// middle and size on the screen, its hot keys.
TEST_F(PlayersScreenTest, ControlsStandAsLaidOut) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    ExpectControlsAt({
        {"list", screen->list, 400, 290, 300, 230, {}},
        {"OK", screen->okButton, 310, 440, 130, 60, {HGEK_ENTER}},
        {"delete", screen->deleteButton, 490, 440, 130, 60, {HGEK_ESCAPE}},
        {"create link", screen->createLink, 400, 150, 150, 30, {}},
    }, screen->window);
    EXPECT_EQ(screen->createLink->hotKey, 0);
    EXPECT_EQ(screen->okButton->colour, 0xFFFFE40Eu);
    EXPECT_EQ(screen->deleteButton->colour, 0xFFD3F900u);
    EXPECT_EQ(screen->list->selectionColour, 0x96823C14u);
}

// Rows follow the order of creation and the index counts from 0, so BOB, made second, is row 1.
TEST_F(PlayersScreenTest, OpensWithTheActiveRowSelected) {
    const struct {
        std::vector<const char*> names;
        const char* active;
        int selected;
    } cases[] = {{{"ANA", "BOB"}, "BOB", 1}, {{"ANA", "BOB", "CID"}, "ANA", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        GetGameData()->ClearProfiles();
        for (const char* n : c.names) GetGameData()->CreateProfile(n, SAppearance());
        GetGameData()->SelectProfile(c.active);
        Open();
        EXPECT_EQ(Rows().size(), c.names.size());
        EXPECT_EQ(screen->list->selected, c.selected);
        EXPECT_EQ(Top(), screen);
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }
}

TEST_F(PlayersScreenTest, OkSelectsAnswersOnceAndWritesTheSystemKeys) {
    AddProfiles({"ANA", "BOB"}, "ANA");
    // A reference into the stored profile: these values must be in place before OK copies them to
    // the system settings.
    SOptions& bob = GetGameData()->profiles[1]->options;
    bob.SoundVolume = 0.3f;
    bob.MusicVolume = 0.0f;
    bob.Windowed = 1;
    bob.SysCursor = 1;
    Open();

    // With no row selected Enter must do nothing: the screen stays and the opener hears nothing.
    screen->list->selected = -1;
    Key(HGEK_ENTER);
    EXPECT_EQ(Top(), screen);
    EXPECT_TRUE(opener.answers.empty());

    screen->list->selected = 1;
    Key(HGEK_ENTER);
    EXPECT_EQ(CurrentName(), "BOB");
    EXPECT_FALSE(GetGameData()->profiles[0]->active);
    EXPECT_EQ(opener.answers, (std::vector<std::string>{"PlayersScreen yes"}));
    EXPECT_TRUE(screen->closeWhenFaded);
    EXPECT_NE(Top(), screen);
    // The default of -1 matches none of the expected values, so a key that was never written fails
    // the check.
    EXPECT_FLOAT_EQ(engine->hge->Ini_GetFloat("SYSTEM", "SoundVolume", -1), 0.3f);
    // A music volume of zero is written as 0.001 and not as 0.
    EXPECT_FLOAT_EQ(engine->hge->Ini_GetFloat("SYSTEM", "MusicVolume", -1), 0.001f);
    EXPECT_EQ(engine->hge->Ini_GetInt("SYSTEM", "Windowed", -1), 1);
    EXPECT_EQ(engine->hge->Ini_GetInt("SYSTEM", "SysCursor", -1), 1);

    // A second Enter during the fade-out must not choose and answer again.
    Key(HGEK_ENTER);
    Frames(20);
    EXPECT_EQ(opener.answers.size(), 1u);
    EXPECT_TRUE(Live<CPlayersScreen>().empty());
}

// Escape is both the delete button's hot key and the question's "no". A press that reached both
// screens would close the question and open another at once, so the count of open questions is
// checked after each step.
TEST_F(PlayersScreenTest, DeleteAsksFirstAndKeysActOnTheDialogOnly) {
    AddProfiles({"ANA", "BOB", "CID"}, "BOB");
    Open();

    Key(HGEK_ESCAPE);  // the delete button's hot key
    ASSERT_EQ(Count("DL"), 1);
    auto* question = Find<CQuestionScreen>("DL");
    EXPECT_EQ(question->textKey, "Q_DELETE");
    EXPECT_FLOAT_EQ(question->GetAbsoluteLayer(), 15.0f);
    EXPECT_FALSE(Active(screen->list));
    EXPECT_FALSE(Active(screen->okButton));

    Frames(12);
    Key(HGEK_ESCAPE);  // no: nothing changes, and no second question
    EXPECT_EQ(Count("DL"), 0);
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"ANA", "BOB", "CID"}));
    EXPECT_EQ(Top(), screen);

    Key(HGEK_ESCAPE);
    Frames(12);
    Key(HGEK_ENTER);  // yes: the active profile goes, the first remaining becomes active
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"ANA", "CID"}));
    EXPECT_EQ(CurrentName(), "ANA");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ANA", "CID"}));
    // The deleted BOB was both active and selected; the selection moves with the active profile to
    // ANA in row 0.
    EXPECT_EQ(screen->list->selected, 0);
    EXPECT_EQ(Top(), screen);
    EXPECT_TRUE(opener.answers.empty());
    EXPECT_FALSE(screen->closeWhenFaded);
}

// The profile has to be gone before the new screen is built: that screen leaves out its cancel
// button only if it finds the store empty, and here there is no profile to return to.
TEST_F(PlayersScreenTest, DeletingTheLastProfileOpensTheNewProfileScreenWithoutCancel) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    Key(HGEK_ESCAPE);
    Frames(12);
    Key(HGEK_ENTER);
    EXPECT_FALSE(GetGameData()->HasProfiles());
    auto* created = dynamic_cast<CPNameScreen*>(Top());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, "NP");
    EXPECT_EQ(created->cancelButton, nullptr);
    EXPECT_FLOAT_EQ(created->GetAbsoluteLayer(), 15.0f);
}

// Six is the limit, so with five stored the link still opens the new-profile screen, and with six
// it gives the message instead.
TEST_F(PlayersScreenTest, CreateLinkOpensTheNewProfileScreenUpToSixProfiles) {
    const struct {
        int stored;
        bool opensScreen;
    } cases[] = {{5, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        GetGameData()->ClearProfiles();
        for (int i = 0; i < c.stored; ++i) GetGameData()->CreateProfile("P" + std::to_string(i), SAppearance());
        GetGameData()->SelectProfile("P0");
        Open();
        Click(screen->createLink);
        auto* created = Find<CPNameScreen>("NP");
        auto* message = Find<CWinMiniGameScreen>("exist_user");
        EXPECT_EQ(created != nullptr, c.opensScreen);
        EXPECT_EQ(message != nullptr, !c.opensScreen);
        if (message) {
            EXPECT_FLOAT_EQ(message->GetAbsoluteLayer(), 11.0f);
            EXPECT_EQ(message->text->text, "too many");
        }
        // Removes whatever lies above the screen from the top down, asking for the top again each
        // time, and stops at the screen itself or when nothing is left.
        for (CEntity* top = Top(); top && top != screen; top = Top()) {
            top->Kill();
            Manager()->RemoveScreen(top);
        }
        EXPECT_EQ(Rows().size(), static_cast<size_t>(c.stored));
        screen->Kill();
        Manager()->RemoveScreen(screen);
        Frame();
    }
}

// The name typed as "zed" comes back as ZED, and its new row 1 is selected in place of ANA's.
// Making a profile only leads back to the list, so the opener is not told until the player presses
// OK.
TEST_F(PlayersScreenTest, ProfileMadeThroughTheLinkIsListedAndSelected) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    Click(screen->createLink);
    Frames(12);
    for (char c : std::string("zed")) Type(c);
    Key(HGEK_ENTER);
    EXPECT_EQ(Top(), screen);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"ANA", "ZED"}));
    EXPECT_EQ(screen->list->selected, 1);
    EXPECT_TRUE(Active(screen->okButton));
    EXPECT_TRUE(opener.answers.empty());
}

}  // namespace
}  // namespace frontend_test
