// Clicks on the new-profile screen with the game's real art: every arrow
// must react for both sexes, and a click on a figure must still reach the
// figure (the figures' click areas come from their pictures' frames).
#include "ScreenStage.h"

#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/gui/CMyButtonEntity.h"

#include <gtest/gtest.h>

namespace {

using namespace screen_stage;

// Compares field by field, so a field added to the appearance has to be added here too, or a
// change in it goes unnoticed.
bool SameLook(const SAppearance& a, const SAppearance& b) {
    return a.sex == b.sex && a.ColorBody == b.ColorBody && a.dress.type == b.dress.type &&
           a.dress.colour == b.dress.colour && a.dress.correct == b.dress.correct && a.hair.type == b.hair.type &&
           a.hair.colour == b.hair.colour && a.hair.correct == b.hair.correct && a.face == b.face;
}

// Moves the cursor there first, then presses and releases in separate frames, so the screen sees a
// whole click. The last frame takes the cursor off the screen, so the next click starts without a
// hover.
void ClickAt(Stage& stage, float x, float y) {
    stage.Frame(0.02f, x, y);
    hge_test::PushKey(HGEK_LBUTTON, true);
    stage.Frame(0.02f, x, y);
    hge_test::PushKey(HGEK_LBUTTON, false);
    stage.Frame(0.02f, x, y);
    stage.Frame(0.02f, -100, -100);
}

void ClickCentre(Stage& stage, const CGUIEntity* e) {
    ClickAt(stage, (e->hitRect.x1 + e->hitRect.x2) / 2, (e->hitRect.y1 + e->hitRect.y2) / 2);
}

TEST(PNameScreenClicks, EveryArrowAndBothFiguresReactWithTheRealArt) {
    Stage stage(false);
    ASSERT_TRUE(stage.ok);
    stage.Profiles({"KAI"});
    CMenuScreen* menu = stage.Menu();
    stage.Settle();
    CPNameScreen* screen = stage.Add(new CPNameScreen("NP", menu), 15.0f);
    stage.Settle();

    using Step = void (SAppearance::*)();
    // Arrow order: L1, R1, L2, R2, L3, R3, L4, R4 (hair, dress, body colour, face).
    const Step steps[8] = {&SAppearance::NextHair,       &SAppearance::PreviousHair,
                           &SAppearance::NextDress,      &SAppearance::PreviousDress,
                           &SAppearance::NextBodyColour, &SAppearance::PreviousBodyColour,
                           &SAppearance::NextFace,       &SAppearance::PreviousFace};
    // In the same order as the steps above and the arrow arrays below, so one index picks the
    // name, the step and the arrow.
    const char* names[8] = {"L1 hair", "R1 hair", "L2 dress", "R2 dress", "L3 body", "R3 body", "L4 face", "R4 face"};

    // Works out the expected look by taking the same step on a copy, then clicks the arrow. The
    // other figure must keep its look.
    auto arrowsOf = [&](bool man) {
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(std::string(man ? "man " : "woman ") + names[i]);
            SAppearance& look = man ? *screen->manAppearance : *screen->womanAppearance;
            // A copy, while look is a reference and shows what the click did.
            const SAppearance other = man ? *screen->womanAppearance : *screen->manAppearance;
            SAppearance expected = look;
            (expected.*steps[i])();
            // If a step led back to the same look, as with a single entry to choose from, a dead
            // arrow would pass the test.
            ASSERT_FALSE(SameLook(expected, look)) << "the real catalogues offer no step here";
            const CMyButtonEntity* arrow = (man ? screen->manArrows : screen->womanArrows)[i];
            ClickCentre(stage, arrow);
            EXPECT_TRUE(SameLook(look, expected));
            EXPECT_TRUE(SameLook(man ? *screen->womanAppearance : *screen->manAppearance, other));
            // Using an arrow leaves its own figure chosen and playing, which the caption "STOP"
            // shows.
            EXPECT_EQ(screen->sex, man);
            EXPECT_EQ(man ? screen->manPlayButton->captionKey : screen->womanPlayButton->captionKey, "STOP");
        }
    };

    arrowsOf(true);
    {
        SCOPED_TRACE("a click on the woman chooses her");
        ClickCentre(stage, screen->womanFigure);
        EXPECT_FALSE(screen->sex);
    }
    // The woman has been chosen just before, and these clicks leave her playing for the stop check
    // that follows.
    arrowsOf(false);
    {
        SCOPED_TRACE("a click on the chosen woman stops her");
        ClickCentre(stage, screen->womanFigure);
        // Stopping a figure does not give up the choice: she stays chosen and just her caption
        // goes back to "PLAY".
        EXPECT_FALSE(screen->sex);
        EXPECT_EQ(screen->womanPlayButton->captionKey, "PLAY");
    }
    {
        SCOPED_TRACE("a click on the man chooses him");
        ClickCentre(stage, screen->manFigure);
        EXPECT_TRUE(screen->sex);
        EXPECT_EQ(screen->manPlayButton->captionKey, "STOP");
    }
    {
        SCOPED_TRACE("a click on the chosen man stops him");
        ClickCentre(stage, screen->manFigure);
        EXPECT_TRUE(screen->sex);
        EXPECT_EQ(screen->manPlayButton->captionKey, "PLAY");
    }
}

}  // namespace
