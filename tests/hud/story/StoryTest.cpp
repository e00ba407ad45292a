// The story slides, the opening and the closing story of a game, and what the
// end of the game writes to the profile store.
#include "hud/IslandGameFixture.h"

#include "framework/engine/CStringManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/Conversions.h"
#include "frontend/CCreditsScreen.h"
#include "frontend/CMenuScreen.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "hud/story/CHistoryScreen.h"
#include "hud/story/CSlideHistoryScreen.h"
#include "support/StoredWinAndSave.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace hud_test {
namespace {

// Keeps the answers in order and with repeats, so a test can tell one answer from two. Stories and
// credits hold a plain pointer to it.
struct Recorder : CQuestionListener {
    void OnAnswer(const std::string& dialogName, bool answer) override { answers.emplace_back(dialogName, answer); }
    std::vector<std::pair<std::string, bool>> answers;
};

class StoryTest : public IslandGameTest {
protected:
    // Slides 1..3 and 5 exist; 6 is left out to show a slide without its picture.
    std::string ExtraResources() const override {
        // The render test derives its expected corners from these sizes: 32 x 16 for the shading
        // and 16 x 8 for a picture, each with its hot spot in the middle.
        std::string script = "Sprite \"WindowOptimal\" { texture = \"sheet\" rect = 0, 0, 32, 16 hotspot = 16, 8 }\n";
        for (int n : {1, 2, 3, 5})
            script += "Sprite \"History" + std::to_string(n) +
                      "\" { texture = \"sheet\" rect = 16, 0, 16, 8 hotspot = 8, 4 resgroup = 117 }\n";
        return script;
    }

    void SetUp() override {
        // The base fixture goes first, because the strings are hung on the engine it has set up.
        IslandGameTest::SetUp();
        engine->strings = new CStringManager;
        engine->strings->Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    }

    // Slides are added before the manager gets the story, and play in the order given. An empty
    // list makes a story that can be ended at once.
    CHistoryScreen* Story(const char* storyName, CQuestionListener* listener, std::vector<int> pictures) {
        auto* story = new CHistoryScreen(storyName, listener);
        for (int n : pictures)
            story->AddSlide({"History" + std::to_string(n), "TEXT_HISTORY_" + std::to_string(n)});
        Manager()->Add(story);
        return story;
    }

    // Press and release take a frame each, so every call is one complete key stroke and the next
    // call is a new one.
    void PressEscape() {
        Frame(400, 300, {{HGEK_ESCAPE, true}});
        Frame(400, 300, {{HGEK_ESCAPE, false}});
    }

    // Reads the win and save flags back from the file, not from the player in memory, so only what
    // was really written counts.
    std::pair<std::string, std::string> StoredFlags() const {
        return StoredWinAndSave(GetGameData()->GetProfileStorePath());
    }
};

// Each slide is tried twice: Escape during the fade-in must change nothing, and Escape at full
// alpha must move on. On the third slide moving on means answering the listener.
TEST_F(StoryTest, SlidesFollowOneAnotherAndContinueWaitsForEachToBeFullyShown) {
    Recorder listener;
    CHistoryScreen* story = Story("start_history", &listener, {1, 2, 3});
    EXPECT_FLOAT_EQ(story->layer, 40.0f);
    EXPECT_TRUE(OnStack(story));
    EXPECT_TRUE(screen->paused) << "the island waits under the story";
    EXPECT_EQ(story->continueButton->captionKey, "CONTINUE");
    EXPECT_EQ(story->continueButton->colour, 0xFFB0DE18u);
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        Frame(400, 300, {}, 0.05f);
        if (n == 1) Frame(400, 300, {}, 0.05f);  // the story's own first update
        ASSERT_NE(story->slide, nullptr);
        EXPECT_EQ(story->slide->textKey, "TEXT_HISTORY_" + std::to_string(n));
        EXPECT_EQ(story->slide->order, 8.0f);
        EXPECT_TRUE(story->continueButton->paused) << "below alpha 1";
        PressEscape();
        EXPECT_EQ(story->slide->textKey, "TEXT_HISTORY_" + std::to_string(n)) << "Escape waits too";
        // The limit of 60 frames, 3 s in all, turns a fade that never ends into a failed check
        // instead of an endless loop. The comparison is exact because the fade has to land on 1,
        // not near it.
        for (int frames = 0; frames < 60 && story->slide->GetAbsoluteAlpha() != 1.0f; ++frames)
            Frame(400, 300, {}, 0.05f);
        ASSERT_EQ(story->slide->GetAbsoluteAlpha(), 1.0f);
        // The story needs one more update to notice the finished slide and wake its button.
        Frame(400, 300, {}, 0.05f);
        EXPECT_FALSE(story->continueButton->paused) << "exactly at alpha 1";
        EXPECT_TRUE(listener.answers.empty());
        PressEscape();
    }
    // The last press answers at once, before the fade, and only once.
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0], std::make_pair(std::string("start_history"), true));
    EXPECT_TRUE(story->closeWhenFaded);
    // A press while the story fades out must not answer a second time.
    story->OnButtonPressed("Continue");
    EXPECT_EQ(listener.answers.size(), 1u);
    Run(1.0f);
    EXPECT_EQ(Count<CHistoryScreen>(), 0);
    EXPECT_EQ(Count<CCreditsScreen>(), 0) << "only the closing story brings the credits";
    EXPECT_FALSE(screen->paused);
}

// With no slide there is no alpha to wait for, so the button is awake from the start and a single
// Escape ends the story.
TEST_F(StoryTest, AStoryWithoutSlidesContinuesAtOnce) {
    Recorder listener;
    CHistoryScreen* story = Story("other", &listener, {});
    Run(1.0f);
    EXPECT_EQ(story->slide, nullptr);
    EXPECT_FALSE(story->continueButton->paused);
    PressEscape();
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0].first, "other");
}

TEST_F(StoryTest, TheRenderDrawsTheShadingThriceThenThePictureAndTextAloneWithoutAPicture) {
    Recorder listener;
    // Slide 6 has no sprite and comes first, slide 5 has one, so one story covers both ways of
    // drawing.
    CHistoryScreen* story = Story("end_history", &listener, {6, 5});
    Run(1.0f);
    // Drops the log line that the missing picture has just caused.
    hge_test::ClearLog();
    ASSERT_NE(story->slide, nullptr);
    EXPECT_EQ(story->slide->picture, nullptr) << "History6 is missing";
    hge_test::ClearDraws();
    // Drawn by hand right after the record is cleared, so the quads counted are those of this one
    // call.
    story->Render();
    std::vector<hge_test::DrawRecord> quads;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d);
    ASSERT_EQ(quads.size(), 3u);
    // 32 x 16 at (400, 300) 1 x 1.2, (400, 415) 0.9 x 0.2, (400, 200) 0.9 x
    // 0.58, hot spot centred.
    const float expected[][4] = {{384, 290.4f, 416, 309.6f}, {385.6f, 413.4f, 414.4f, 416.6f},
                                 {385.6f, 195.36f, 414.4f, 204.64f}};
    // Corner 0 is the top left and corner 2 the bottom right. For the first quad the half sizes
    // are 16 x 1 and 8 x 1.2 = 9.6, which gives 384 to 416 and 290.4 to 309.6; for the third, 14.4
    // and 8 x 0.58 = 4.64 about (400, 200).
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(quads[n].quad.v[0].x, expected[n][0], 0.01f);
        EXPECT_NEAR(quads[n].quad.v[0].y, expected[n][1], 0.01f);
        EXPECT_NEAR(quads[n].quad.v[2].x, expected[n][2], 0.01f);
        EXPECT_NEAR(quads[n].quad.v[2].y, expected[n][3], 0.01f);
    }
    // Knows the picture by its corners alone: 16 x 8 about (400, 200) starts at (392, 196) and
    // ends at x = 408.
    auto pictureDrawn = [] {
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad && std::fabs(d.quad.v[0].x - 392.0f) < 0.01f &&
                std::fabs(d.quad.v[0].y - 196.0f) < 0.01f && std::fabs(d.quad.v[2].x - 408.0f) < 0.01f)
                return true;
        return false;
    };
    hge_test::ClearDraws();
    story->slide->Render();  // no picture: the text alone
    EXPECT_FALSE(pictureDrawn());
    // Continue is refused below alpha 1, so the slide is made opaque by hand instead of waiting
    // for its fade.
    story->slide->SetAlpha(1.0f);
    story->OnButtonPressed("Continue");
    ASSERT_NE(story->slide, nullptr);
    ASSERT_NE(story->slide->picture, nullptr);
    hge_test::ClearDraws();
    story->slide->Render();
    EXPECT_TRUE(pictureDrawn()) << "16 x 8 centred at (400, 200)";
}

TEST_F(StoryTest, TheMissingPictureIsLoggedOnce) {
    hge_test::ClearLog();
    Recorder listener;
    Story("end_history", &listener, {6});
    // Half a second runs many frames, so a lookup repeated in each of them would log more than one
    // line.
    Run(0.5f);
    int lines = 0;
    for (const std::string& line : hge_test::LogLines()) lines += line.find("\"History6\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// Two things must come together for the credits: the story is the closing one, and it was ended by
// Continue. Each of the other rows takes one of them away.
TEST_F(StoryTest, TheCreditsFollowOnlyTheClosingStorysOwnEnd) {
    struct Case {
        const char* name;
        const char* story;
        bool finish;
        bool credits;
    };
    const Case cases[] = {
        {"closing story ended", "end_history", true, true},
        {"closing story deleted unfinished", "end_history", false, false},
        {"opening story ended", "start_history", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder listener;
        CHistoryScreen* story = Story(c.story, &listener, {});
        Run(0.5f);
        if (c.finish) {
            story->OnButtonPressed("Continue");
            // One short frame leaves the story in the middle of its fade, when the credits must
            // not be there yet.
            Frame(400, 300, {}, 0.1f);
            EXPECT_EQ(Count<CCreditsScreen>(), 0) << "not while the story fades out";
        } else {
            // Killed without Continue, the story goes without having been finished.
            story->Kill();
        }
        Run(1.0f);
        EXPECT_EQ(Count<CHistoryScreen>(), 0);
        auto* credits = Find<CCreditsScreen>("credits");
        EXPECT_EQ(credits != nullptr, c.credits);
        if (credits) {
            EXPECT_FLOAT_EQ(credits->layer, 45.0f);
            // The story hands its own listener on, so whoever started the story also hears the end
            // of the credits.
            EXPECT_EQ(credits->listener, &listener);
            // The credits point to this round's Recorder, so they have to be gone before it leaves
            // scope.
            credits->Kill();
            Run(0.2f);
        }
    }
    // A credits answer given to the story itself closes it and answers once.
    Recorder listener;
    CHistoryScreen* story = Story("end_history", &listener, {5});
    Run(0.5f);
    // An answer under another name is ignored.
    story->OnTextAnswer("other", "");
    EXPECT_TRUE(listener.answers.empty());
    story->OnTextAnswer("credits", "");
    EXPECT_TRUE(story->closeWhenFaded);
    // The story leaves the stack at once, although it is still there fading out.
    EXPECT_FALSE(OnStack(story));
    ASSERT_EQ(listener.answers.size(), 1u);
    EXPECT_EQ(listener.answers[0], std::make_pair(std::string("end_history"), true));
}

TEST_F(StoryTest, TheEndOfTheGameIsOnDiskWhenTheClosingStoryStartsAndAfterTheCredits) {
    // The opposite of both expected values goes to disk first, so the flags read later can only
    // come from the end of the game.
    Player()->SetSave(true);
    Player()->win = false;
    GetGameData()->SaveProfiles();
    root->ShowEndStory();
    auto* story = Find<CHistoryScreen>("end_history");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->listener, root);
    EXPECT_EQ(story->slides.size(), 2u);
    EXPECT_EQ(StoredFlags().first, BoolToString(true)) << "the win, before the story runs";
    // Quitting here keeps it; going on, the credits answer returns to the menu.
    story->slides.clear();
    Run(0.5f);
    story->OnButtonPressed("Continue");
    Run(1.0f);
    auto* credits = Find<CCreditsScreen>("credits");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->listener, root);
    // The answer itself is false, yet the game still ends: the save flag is cleared and stored,
    // the win stays and the menu opens.
    root->OnAnswer("credits", false);
    EXPECT_EQ(StoredFlags(), std::make_pair(BoolToString(true), BoolToString(false)));
    EXPECT_FALSE(Player()->save);
    EXPECT_NE(Find<CMenuScreen>(), nullptr);
    // The stories' own answers change nothing.
    root->OnAnswer("start_history", true);
    root->OnAnswer("end_history", true);
    EXPECT_TRUE(Player()->win);
}

// The slides are read before any frame runs. Each entry pairs a picture's sprite name with the key
// of its text.
TEST_F(StoryTest, TheOpeningStoryHoldsItsThreeSlides) {
    root->ShowStartStory();
    auto* story = Find<CHistoryScreen>("start_history");
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->listener, root);
    ASSERT_EQ(story->slides.size(), 3u);
    EXPECT_EQ(story->slides[0], std::make_pair(std::string("History1"), std::string("TEXT_HISTORY_1")));
    EXPECT_EQ(story->slides[2], std::make_pair(std::string("History3"), std::string("TEXT_HISTORY_3")));
}

}  // namespace
}  // namespace hud_test
