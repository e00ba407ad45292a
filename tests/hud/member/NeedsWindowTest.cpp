// The bone meter, the needs window of the selected member and the member
// portrait, against the recorded draws.
#include "hud/member/MemberWindowsFixture.h"

#include "hud/member/CInfoHumanScreen.h"
#include "hud/member/DrawBoneMeter.h"
#include "tribe/CSymbolEntity.h"

#include <cmath>
#include <limits>

namespace hud_test {
namespace {

class NeedsWindowTest : public MemberWindowsTest {
protected:
    // Read afresh on each call, because the screen replaces or clears this pointer during a frame;
    // keep a copy to follow a panel that is on its way out.
    CInfoHumanScreen* Panel() const { return screen->humanPanel; }
};

// The filling is 70 wide, so the expected clip is value / maximum * 70 in whole pixels: 3.5 of 7
// gives 35, and 0.05 of 7 gives 0.5, which counts as nothing. A value of 8 gives 80, as the share
// is not capped at the maximum; the filling sprite itself still ends at 70.
TEST_F(NeedsWindowTest, BoneMeterRevealsTheFillingThroughTheClip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float value;
        float maximum;
        int clipWidth;  // 0: frame only
    } cases[] = {
        {"empty", 0, 7, 0},      {"half a pixel", 0.05f, 7, 0}, {"two pixels", 0.2f, 7, 2},
        {"half", 3.5f, 7, 35},   {"full", 7, 7, 70},            {"above the maximum", 8, 7, 80},
        {"negative", -1, 7, 0},  {"maximum 0", 3, 0, 0},        {"not a number", nan, 7, 0},
        {"negative maximum", 3, -7, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto drawn = Record([&] { DrawBoneMeter(358, 530, c.value, c.maximum, 0.5f); });
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].sprite, "InterfaceBoneBasis");
        EXPECT_FLOAT_EQ(drawn[0].x, 358);
        EXPECT_FLOAT_EQ(drawn[0].y, 530);
        // An alpha of 0.5 is 127.5 out of 255, cut down to 127.
        EXPECT_EQ(drawn[0].colour >> 24, 127u);
        // With nothing to show, the meter must not touch the clip at all, so the frame is the sole
        // record.
        if (c.clipWidth == 0) {
            EXPECT_EQ(drawn.size(), 1u);
            continue;
        }
        // The order is frame, clip, filling, clip reset. The filling starts 5 pixels in from the
        // frame on both axes, and the clip starts at the same point.
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[1].sprite, "clip");
        EXPECT_FLOAT_EQ(drawn[1].x, 363);
        EXPECT_FLOAT_EQ(drawn[1].y, 535);
        EXPECT_FLOAT_EQ(drawn[1].w, float(c.clipWidth));
        EXPECT_EQ(drawn[2].sprite, "InterfaceBoneMaska");
        EXPECT_FLOAT_EQ(drawn[2].x, 363);
        EXPECT_FLOAT_EQ(drawn[2].y, 535);
        // The clip goes back to the whole screen after every meter.
        EXPECT_EQ(drawn[3].sprite, "clip");
        // HGE takes a clip of all zeros as the full screen, hence a width of 0 here.
        EXPECT_FLOAT_EQ(drawn[3].w, 0);
        EXPECT_FLOAT_EQ(drawn[3].x, 0);
    }
}

// Selection is only picked up in a frame, whereas hiding and showing the HUD act on the panel at
// once.
TEST_F(NeedsWindowTest, FollowsTheSelectionAndTheHud) {
    while (!world->humans.empty()) world->RemoveHuman(world->humans.front()->GetId());
    CHumanEntity* a = AddMember(1, 30, true, "A");
    CHumanEntity* b = AddMember(2, 30, false, "B");
    Run(0.2f);
    a->SetSelected(true);
    EXPECT_EQ(Panel(), nullptr) << "the island screen opens it in its next update";
    Frame(400, 300);
    ASSERT_NE(Panel(), nullptr);
    CInfoHumanScreen* first = Panel();
    EXPECT_EQ(first->GetHumanId(), 1);
    EXPECT_FLOAT_EQ(first->layer, 32.0f);
    EXPECT_EQ(first->parent, screen);
    EXPECT_EQ(Count<CSymbolEntity>(), 1);

    // Both changes happen before the next frame, so the screen sees the selection go straight from
    // member 1 to member 2.
    a->SetSelected(false);
    b->SetSelected(true);
    Frame(400, 300);
    ASSERT_NE(Panel(), nullptr);
    // Comparing addresses is meaningful because the first panel still exists while it fades, so
    // its memory cannot have been reused.
    EXPECT_NE(Panel(), first);
    EXPECT_EQ(Panel()->GetHumanId(), 2);
    EXPECT_TRUE(first->closeWhenFaded) << "the old one fades out";

    screen->HideHud();
    EXPECT_TRUE(Panel()->hidden);
    screen->ShowHud();
    EXPECT_FALSE(Panel()->hidden);

    b->SetSelected(false);
    Frame(400, 300);
    EXPECT_EQ(Panel(), nullptr);
    // The screen has already dropped its pointer; the extra second lets both closing panels finish
    // fading before they are counted.
    Run(1.0f);
    EXPECT_EQ(Count<CInfoHumanScreen>(), 0);
}

// An ill member without the shaman mark gets the illness mark at full size in the main place, 240,
// 480. Next to the shaman mark it moves to 252, 496 and shrinks to half, 27 / 2 = 13.5.
TEST_F(NeedsWindowTest, DrawsNeedsNameAndMarksAtTheirPlaces) {
    const struct {
        const char* what;
        bool shaman;
        bool ill;
        std::vector<std::string> marks;
        float illX, illY, illW;
    } cases[] = {
        {"healthy member", false, false, {}, 0, 0, 0},
        {"healthy shaman", true, false, {"SmileShaman"}, 0, 0, 0},
        {"ill shaman", true, true, {"SmileShaman", "SmileIll"}, 252, 496, 13.5f},
        {"ill member", false, true, {"SmileIll"}, 240, 480, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* m = AddMember(40, 30, true, "AB");
        m->SetShaman(c.shaman);
        m->SetIll(c.ill);
        m->hunger = 3.5f;
        CInfoHumanScreen panel(*m);
        // This panel is built by hand and no frame runs before it is drawn, so its alpha is set
        // directly.
        panel.SetAlpha(1.0f);
        const auto drawn = Record([&] { panel.Render(); });
        std::vector<SDrawn> meters, marks;
        for (const SDrawn& d : drawn) {
            if (d.sprite == "InterfaceBoneBasis") meters.push_back(d);
            if (d.sprite == "SmileShaman" || d.sprite == "SmileIll") marks.push_back(d);
        }
        ASSERT_EQ(meters.size(), 4u);
        // Two columns 88 apart and two rows 21 apart. The frame is drawn whatever the need's
        // value, so counting frames finds all four meters.
        const float places[4][2] = {{358, 530}, {358, 551}, {446, 530}, {446, 551}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(meters[i].x, places[i][0]);
            EXPECT_FLOAT_EQ(meters[i].y, places[i][1]);
        }
        ASSERT_EQ(marks.size(), c.marks.size());
        for (size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].sprite, c.marks[i]);
        if (!marks.empty() && c.shaman) {
            EXPECT_FLOAT_EQ(marks[0].x, 240);
            EXPECT_FLOAT_EQ(marks[0].y, 480);
        }
        // The shaman mark comes first when both are drawn, so the illness mark is the last entry
        // in either case.
        if (c.ill) {
            EXPECT_FLOAT_EQ(marks.back().x, c.illX);
            EXPECT_FLOAT_EQ(marks.back().y, c.illY);
            EXPECT_FLOAT_EQ(marks.back().w, c.illW);
        }
        // The id is used again in the next pass, so the member has to go first. The panel is still
        // in scope here and outlives its member for a moment.
        world->RemoveHuman(40);
        Run(0.1f);
    }
}

TEST_F(NeedsWindowTest, LongNameShrinksToOneHundredTwentyPixels) {
    CBitmapFont* font = GetFontRegistry()->GetFont("Zombi_1");
    ASSERT_NE(font, nullptr);
    // "A" is 12 px wide with its spacing: find a name of 240 px at 1.3.
    font->scale = 1.3f;
    // Measured at 1.3 because that is the scale the name starts from. If one letter took 15
    // pixels, twelve would take 180 and the scale would become 1.3 * 120 / 180, about 0.87.
    const float oneA = font->GetLineWidth("A");
    // The font object is shared through the registry, so the scale is put back before any panel
    // draws with it.
    font->scale = 1.0f;
    const struct {
        const char* what;
        std::string name;
        float letterScale;
    } cases[] = {
        {"short keeps 1.3", "AB", 1.3f},
        {"long is scaled down", std::string(12, 'A'), 1.3f * 120.0f / (12 * oneA)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* m = AddMember(41, 30, true, c.name);
        CInfoHumanScreen panel(*m);
        panel.SetAlpha(1.0f);
        const auto drawn = Record([&] { panel.Render(); });
        // The name's letters: 10 px wide quads scaled by the font scale, in
        // the box 368..518.
        int letters = 0;
        for (const SDrawn& d : drawn) {
            // The labels' tops lie at 516 and below.
            if (d.sprite != "?" || d.y < 480 || d.y >= 512) continue;
            EXPECT_NEAR(d.w, 10 * c.letterScale, 0.01f);
            EXPECT_GE(d.x, 368 - 0.5f);
            ++letters;
        }
        // The count proves that the filter above caught the whole name; without it, a name drawn
        // elsewhere would pass unnoticed.
        EXPECT_EQ(letters, static_cast<int>(c.name.size()));
        // Render must hand the shared font back unscaled, or other text using it would change
        // size.
        EXPECT_FLOAT_EQ(font->scale, 1.0f);
        world->RemoveHuman(41);
        Run(0.1f);
    }
}

TEST_F(NeedsWindowTest, MemberGoneDrawsNothingAndTeardownIsClean) {
    CHumanEntity* m = AddMember(42, 30, true);
    m->SetSelected(true);
    Frame(400, 300);
    CInfoHumanScreen* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // A second passes first, so that a panel still fading in cannot be the reason for an empty
    // record.
    Run(1.0f);
    world->RemoveHuman(42);
    // Drawn before the next frame, while the panel is still open and its member is already gone.
    EXPECT_TRUE(Record([&] { panel->Render(); }).empty());
    Frame(400, 300);
    EXPECT_EQ(Panel(), nullptr);
}

// Age ten is where the rules meet: the baby sprites still apply at exactly 10, but the offset and
// the hair colour are already the adult ones. The white marks grow with age against an end year of
// 43.6, from 7 at 9.9 to 17 at 21.9.
TEST_F(NeedsWindowTest, MemberPortraitChoosesItsLookOnceAndFollowsTheAge) {
    const struct {
        const char* what;
        float age;
        bool man;
        std::vector<std::string> layers;
        float dx;        // layer offset from the portrait
        bool whiteFront; // forelock or bow drawn white
        int coloured;
    } cases[] = {
        {"child of 9.9", 9.9f, true, {"PortraitBabyFace", "PortraitBabyForelock"}, 0, true, 7},
        {"exactly ten: baby sprites, adult offset and hair colour", 10.0f, false,
         {"PortraitBabyFace", "PortraitBabyBow"}, -5, false, 8},
        {"youth of 10.5", 10.5f, true, {"PortraitManBack1", "PortraitManFace1", "PortraitManFront1"}, -5, false, 8},
        {"adult of 21.9", 21.9f, false, {"PortraitWomanBack1", "PortraitWomanFace1", "PortraitWomanFront1"}, -5,
         false, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CHumanEntity* m = AddMember(43, c.age, c.man);
        m->SetEndYear(43.6f);
        CSymbolEntity portrait(43);
        portrait.SetPosition(300, 200);
        const auto drawn = Record([&] { portrait.Render(); });
        std::vector<SDrawn> layers;
        int white = 0;
        for (const SDrawn& d : drawn) {
            if (d.sprite == "PartIndicatorWhite") ++white;
            // A match at position 0 means the name begins with Portrait, which leaves out the
            // PartIndicator marks.
            if (d.sprite.rfind("Portrait", 0) == 0) layers.push_back(d);
        }
        EXPECT_EQ(white, c.coloured);
        ASSERT_EQ(Names(layers), c.layers);
        // Layers are drawn at the offset; their hot spot is (30, 30).
        EXPECT_FLOAT_EQ(layers[0].x, 300 + c.dx - 30);
        // The vertical offset of 9 holds at every age tested, giving 179; only the horizontal one
        // changes, from 270 for the child to 265 for the others.
        EXPECT_FLOAT_EQ(layers[0].y, 200 + 9 - 30);
        // The alpha byte is masked off so that only the tint is compared; 0x112233 is the hair
        // colour set by AddMember.
        const DWORD front = layers.back().colour & 0xFFFFFF;
        EXPECT_EQ(front, c.whiteFront ? 0xFFFFFFu : 0x112233u);
        world->RemoveHuman(43);
        Run(0.1f);
    }
}

TEST_F(NeedsWindowTest, MemberPortraitWithoutItsMemberDrawsNothing) {
    CHumanEntity* m = AddMember(44, 30, true);
    CSymbolEntity kept(44);
    CSymbolEntity unknown(999);
    // Drawing something first shows that the empty record after the removal comes from the missing
    // member.
    EXPECT_FALSE(Record([&] { kept.Render(); }).empty());
    EXPECT_TRUE(Record([&] { unknown.Render(); }).empty());
    world->RemoveHuman(m->GetId());
    EXPECT_TRUE(Record([&] { kept.Render(); }).empty()) << "a removed member is never read";
    AddMember(45, 30, true);
    // Member 45 does exist, so an empty record here can only be due to the absent game screen.
    root->gameScreen = nullptr;
    CSymbolEntity noWorld(45);
    EXPECT_TRUE(Record([&] { noWorld.Render(); }).empty());
    // The fixture still needs the screen for its teardown. The check above is an EXPECT, which
    // does not leave the test on failure, so this line is reached either way.
    root->gameScreen = screen;
}

}  // namespace
}  // namespace hud_test
