/*
 * Checks a figure made of stacked animation layers that turns by itself and can be turned with the
 * mouse. The fixture registers 16-frame animations and MakeFigure places a dressed woman at (400,
 * 300). Tests then feed cursor positions and button states frame by frame and read back the
 * layers, the current frame, the drag anchor and the recorded events. The layers are built by
 * SetAppearance or SetBabyAppearance, so one of them has to come before any check on frames.
 */
#include "GuiTestSupport.h"

#include "app/SAppearance.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/gui/CBodyRotatedEntity.h"
#include "framework/hge/hgeAnimation.h"

namespace gui_test {
namespace {

class BodyTest : public GuiTest {
protected:
    std::string ResourceScript() const override {
        std::string script = GuiTest::ResourceScript();
        // The numbers in the woman's names match the face, hair and dress types set in Woman(). A
        // type changed there needs an animation of that number here.
        for (const char* n : {"WomanBodyInterface", "WomanFace_2_Interface", "WomanHairFront_1_Interface",
                              "WomanHairBack_1_Interface", "WomanDress_3_Interface", "ManHairBone_0_Interface",
                              "BabyBodyInterface", "BabyHairInterface", "BabyBowInterface"})
            script += std::string("Animation \"") + n +
                      "\" { texture = \"button\" rect = 0, 0, 10, 20 frames = 16 fps = 10 hotspot = 5, 10 }\n";
        return script;
    }

    // A woman's figure at (400, 300), taken in by the manager.
    CBodyRotatedEntity* MakeFigure(const std::string& hairCorrect = "") {
        auto* figure = Add(new CBodyRotatedEntity(&recorder, "Shaman"));
        figure->SetPosition(400, 300);
        figure->SetAppearance(Woman(hairCorrect));
        // The cursor is far away, so the manager takes the figure in without the mouse touching
        // it.
        Frame(-100, -100);
        return figure;
    }
    // The hair correction decides the optional layers: "bone" adds the accessory, and "without"
    // leaves out both hair layers and the accessory.
    static SAppearance Woman(const std::string& hairCorrect) {
        SAppearance a;
        a.sex = false;
        a.ColorBody = 0xFF806040;
        a.face = 2;
        a.hair.type = 1;
        a.hair.colour = 0xFF112233;
        a.hair.correct = hairCorrect;
        a.dress.type = 3;
        a.dress.colour = 0xFF445566;
        return a;
    }
};

TEST_F(BodyTest, AppearanceBuildsTheTintedLayersInTheirOrder) {
    CBodyRotatedEntity* figure = MakeFigure("bone");  // a bone even on a woman
    // The face shares the body's tint and both hair layers share the hair colour, while the
    // accessory stays white, that is untinted.
    const struct {
        CAnimEntity* layer;
        float order;
        DWORD tint;
    } cases[] = {
        {figure->body, 20, 0xFF806040},      {figure->face, 19, 0xFF806040},
        {figure->hairFront, 22, 0xFF112233}, {figure->hairBack, 18, 0xFF112233},
        {figure->dress, 21, 0xFF445566},     {figure->accessory, 23, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.layer, nullptr) << c.order;
        EXPECT_EQ(c.layer->parent, figure);
        EXPECT_FLOAT_EQ(c.layer->order, c.order);
        EXPECT_EQ(c.layer->colour, c.tint) << c.order;
    }
    EXPECT_EQ(figure->GetFrameCount(), 16);
    // The body's frame placed by its hot spot.
    EXPECT_FLOAT_EQ(figure->hitRect.x1, 395);
    // A 10 x 20 frame with its hot spot at 5, 10 covers 395 to 405 across and 290 to 310 down.
    EXPECT_FLOAT_EQ(figure->hitRect.y2, 310);

    CAnimEntity* oldBody = figure->body;
    figure->SetFrame(6);
    figure->SetAppearance(Woman("without"));
    // The old layer is marked dead but, with no frame run since, not yet deleted, so the pointer
    // can still be read.
    EXPECT_TRUE(oldBody->dead);
    EXPECT_EQ(figure->hairFront, nullptr);
    EXPECT_EQ(figure->hairBack, nullptr);
    EXPECT_EQ(figure->accessory, nullptr);
    EXPECT_EQ(figure->GetFrame(), 6);  // the new layers keep the angle

    SAppearance boy = Woman("");
    boy.sex = true;
    figure->SetBabyAppearance(boy);
    ASSERT_NE(figure->hairFront, nullptr);
    EXPECT_EQ(figure->hairFront->animation->GetFrames(), 16);
    // The face and dress types are still set in this appearance, but a baby has no such layers.
    EXPECT_EQ(figure->face, nullptr);
    EXPECT_EQ(figure->dress, nullptr);
}

TEST_F(BodyTest, DraggingTurnsTheFigureOneFramePerTenPixels) {
    // Dragging right lowers the frame and wraps from 0 to 15. Whole tens are used up and the
    // anchor moves by that much: 25 pixels turn 5 into 3 and shift the anchor by 20, leaving 5
    // pixels towards the next frame. Nine pixels change nothing.
    const struct {
        int start;
        float dx;
        int frame;
        float anchorShift;
    } cases[] = {
        {0, 10, 15, 10}, {15, -10, 0, -10}, {5, 25, 3, 20}, {5, 9, 5, 0}, {5, -9, 5, 0}, {2, -35, 5, -30},
    };
    for (const auto& c : cases) {
        CBodyRotatedEntity* figure = MakeFigure();
        Frame(400, 300, {{HGEK_LBUTTON, true}});  // stops it and starts the drag
        ASSERT_TRUE(figure->dragging);
        ASSERT_FALSE(figure->IsAnimating());
        // Set after the press, when the figure has stopped, so that it does not turn on from the
        // starting frame by itself.
        figure->SetFrame(c.start);
        Frame(400 + c.dx, 300);
        EXPECT_EQ(figure->GetFrame(), c.frame) << c.start << " by " << c.dx;
        EXPECT_EQ(figure->face->animation->GetFrame(), c.frame);
        EXPECT_FLOAT_EQ(figure->anchorX, 400 + c.anchorShift) << c.start << " by " << c.dx;
        Frame(400 + c.dx, 300, {{HGEK_LBUTTON, false}});
        // Removes the figure before the next case puts a new one in the same place, where both
        // would get the press.
        figure->Kill();
        Frame(-100, -100);
    }
}

TEST_F(BodyTest, SecondClickLetsItTurnAgainAndPausedFiguresIgnoreClicks) {
    CBodyRotatedEntity* figure = MakeFigure();
    EXPECT_TRUE(figure->IsAnimating());
    // The press toggles the turning and starts a drag, and the release ends the drag without a
    // report, so two clicks give two events.
    Click(400, 300);
    EXPECT_FALSE(figure->IsAnimating());
    EXPECT_FALSE(figure->dragging);  // the release ends the drag
    Click(400, 300);
    EXPECT_TRUE(figure->IsAnimating());
    EXPECT_FALSE(figure->dragging);
    EXPECT_EQ(recorder.Only("pressed"), (Events{"pressed Shaman", "pressed Shaman"}));

    // Under a paused dialog nothing happens, not even a report.
    auto* dialog = Add(new CEntity);
    auto* boxed = Add(new CBodyRotatedEntity(nullptr, "Boxed"), dialog);
    boxed->SetAppearance(Woman(""));
    dialog->Pause();
    // Calls the handler directly, so it is the figure itself that has to notice that its parent is
    // paused.
    boxed->OnLeftButton(true);
    EXPECT_TRUE(boxed->IsAnimating());
    EXPECT_FALSE(boxed->dragging);
    figure->Pause();
    EXPECT_TRUE(figure->IsAnimating());  // pausing the figure leaves its layers alone
}

}  // namespace
}  // namespace gui_test
