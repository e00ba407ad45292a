#include "GuiTestSupport.h"

#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CButtonIconEntity.h"
#include "framework/gui/CButtonMiniGameEntity.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"

namespace gui_test {
namespace {

class ButtonTest : public GuiTest {
protected:
    // A 200 x 50 button centred on (400, 300), taken in by the manager.
    template <typename T = CMyButtonEntity>
    T* MakeButton(const std::string& n = "Go") {
        auto* b = new T(n, &recorder);
        b->SetSprite("ButtonWhite");
        b->SetPosition(400, 300);
        b->SetHitSize(200, 50);
        Add(b);
        Frame(-100, -100);  // taken in
        recorder.events.clear();
        return b;
    }
};

TEST_F(ButtonTest, FiresOnceWhenTheMouseButtonGoesDownOverIt) {
    MakeButton();
    Frame(400, 300);
    Frame(400, 300, {{HGEK_LBUTTON, true}});
    Frames(3, 0.016f, 400, 300);  // held
    Frame(400, 300, {{HGEK_LBUTTON, false}});
    Frame(-100, -100);
    // No release report: standard buttons fire on the press only.
    EXPECT_EQ(recorder.events, (Events{"enter Go", "pressed Go", "leave Go"}));

    // A press outside does nothing.
    recorder.events.clear();
    Click(600, 300);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(ButtonTest, HotKeyFiresOncePerPressWhereverTheCursorIsButNotWhilePaused) {
    auto* screen = Add(new CEntity);
    auto* b = Add(new CMyButtonEntity("Yes", &recorder), screen);
    b->hotKeys.push_back(HGEK_ENTER);
    Frame(-100, -100);

    Frame(-100, -100, {{HGEK_ENTER, true}});
    Frames(3, 0.016f);  // held down: no repeat
    Frame(-100, -100, {{HGEK_ENTER, false}});
    Key(HGEK_ESCAPE);
    EXPECT_EQ(recorder.events, Events{"pressed Yes"});
    EXPECT_TRUE(b->pressed);  // no mouse release ever reaches it

    screen->Pause();  // as under a dialog
    Key(HGEK_ENTER);
    EXPECT_EQ(recorder.events, Events{"pressed Yes"});
    screen->Resume();
    Key(HGEK_ENTER);
    EXPECT_EQ(recorder.events, (Events{"pressed Yes", "pressed Yes"}));
}

TEST_F(ButtonTest, SpritesAreCutFromTheTwoHalvesOfTheTexture) {
    auto* b = MakeButton();
    float x, y, w, h, hx, hy;
    const struct {
        hgeSprite* sprite;
        float top;
    } cases[] = {{b->normalSprite, 0}, {b->hoverSprite, 50}, {b->pressedSprite, 50}};
    for (const auto& c : cases) {
        ASSERT_NE(c.sprite, nullptr);
        c.sprite->GetTextureRect(&x, &y, &w, &h);
        c.sprite->GetHotSpot(&hx, &hy);
        EXPECT_EQ((std::vector<float>{x, y, w, h, hx, hy}), (std::vector<float>{0, c.top, 200, 50, 100, 25}));
    }

    b->SetSprite("NoSuchSprite");  // draws nothing, still takes clicks
    EXPECT_EQ(b->normalSprite, nullptr);
    EXPECT_TRUE(Drawn(*b).empty());
    Click(400, 300);
    EXPECT_EQ(recorder.Only("pressed"), Events{"pressed Go"});
}

TEST_F(ButtonTest, LookFollowsHoverAndPressWithTintAndCaption) {
    auto* b = MakeButton();
    b->colour = 0x12B0DE18;  // only red, green and blue count
    b->SetAlpha(0.5f);
    b->SetCaption("OK");  // "A": 10 x 20 at the caption scale
    const struct {
        bool hovered, pressed;
        float w, h, caption;
    } cases[] = {
        {false, false, 200, 50, 10},
        {true, false, 204, 52, 10.5f},
        {true, true, 196, 48, 9.5f},  // pressed wins over hovered
    };
    for (const auto& c : cases) {
        b->highlighted = c.hovered;
        b->pressed = c.pressed;
        const auto quads = Drawn(*b);
        ASSERT_EQ(quads.size(), 2u);
        EXPECT_FLOAT_EQ(Width(quads[0]), c.w);
        EXPECT_FLOAT_EQ(Height(quads[0]), c.h);
        EXPECT_EQ(quads[0].v[0].col, 0x7FB0DE18u);
        EXPECT_FLOAT_EQ(Width(quads[1]), c.caption);
        // The tint does not apply to the caption: white at the button's alpha.
        EXPECT_EQ(quads[1].v[0].col, 0x7FFFFFFFu);
    }
    // The shared font is left as found.
    EXPECT_FLOAT_EQ(GetFontRegistry()->GetFont("Doriv_0")->scale, 1.0f);

    b->SetCaption("NOT_IN_TABLE");
    EXPECT_EQ(Drawn(*b).size(), 1u);
}

TEST_F(ButtonTest, DisableFreezesAndEnableClearsThePressedLook) {
    auto* b = MakeButton();
    Frame(400, 300, {{HGEK_LBUTTON, true}});
    b->Disable();
    Frame(400, 300, {{HGEK_LBUTTON, false}});
    EXPECT_TRUE(b->pressed);
    EXPECT_TRUE(b->IsHidden());
    b->Enable();
    EXPECT_FALSE(b->pressed);
    EXPECT_FALSE(b->IsHidden());
    Frame(400, 300, {{HGEK_LBUTTON, true}});
    EXPECT_EQ(recorder.Only("pressed"), (Events{"pressed Go", "pressed Go"}));
}

TEST_F(ButtonTest, FadeTakesHalfASecondAndCleansUpItsEffector) {
    auto* b = MakeButton();
    b->FadeOut();
    Frames(1, 0.0f);  // the effector joins the update list
    Frames(1, 0.25f);
    EXPECT_NEAR(b->alpha, 0.5f, 1e-4);
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(b->alpha, 0.0f);
    Frames(2, 0.25f);  // played out, then let go
    EXPECT_EQ(b->fadeEffector, nullptr);

    b->FadeIn();
    b->FadeIn();  // a new fade replaces the running one
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(b->alpha, 1.0f);
}

TEST_F(ButtonTest, LockedMiniGameButtonIgnoresMouseAndHotKeyUntilUnlocked) {
    auto* b = MakeButton<CButtonMiniGameEntity>("Match");
    b->hotKeys.push_back(HGEK_ENTER);
    b->Lock(hgeVector(30, -10));
    ASSERT_TRUE(b->IsLocked());
    CSpriteEntity* lock = b->lock;
    EXPECT_EQ(lock->parent, b);
    EXPECT_FLOAT_EQ(lock->GetAbsoluteX(), 430);
    EXPECT_FLOAT_EQ(lock->GetScaleX(), 0.7f);
    ASSERT_NE(lock->sprite, nullptr);

    Click(400, 300);
    Key(HGEK_ENTER);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(b->highlighted);

    b->Unlock();
    EXPECT_TRUE(lock->dead);
    Frame(-100, -100);
    Click(400, 300);
    Key(HGEK_ENTER);
    EXPECT_EQ(recorder.Only("pressed"), (Events{"pressed Match", "pressed Match"}));
}

TEST_F(ButtonTest, IconButtonKeepsItsPressedLookUntilResumed) {
    auto* b = MakeButton<CButtonIconEntity>("Icon");
    b->SetIcon(hgeSprite(0, 0, 0, 40, 40));
    Click(400, 300);
    EXPECT_EQ(recorder.Only("pressed"), Events{"pressed Icon"});
    EXPECT_TRUE(b->pressed);
    Frame(-100, -100);  // the cursor leaves while pressed: the look stays
    EXPECT_TRUE(b->highlighted);
    auto quads = Drawn(*b);
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(Width(quads[1]), 19);  // 40 x 0.475
    b->Resume();
    EXPECT_FALSE(b->pressed);
}

}  // namespace
}  // namespace gui_test
