/*
 * Steps the start-up chain of logos, loading screen and main menu by hand on null graphics and
 * audio devices. Tests hand a new screen to the entity manager and let one zero-length frame
 * settle it, then call that screen's own Update or run the whole manager. A screen hands over by
 * adding its successor, so tests look for the next one among both the live and the pending
 * entities. The global g_startupFinished links the screens: the logos clear it, and it turns true
 * again once the loading screen has been deleted.
 */
#include "frontend/CCorvaneScreen.h"
#include "frontend/CLoadScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/CZeltLogoScreen.h"

#include "app/CGameData.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CQuestionScreen.h"
#include "platform/audio/AudioTest.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/MessageBox.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace OrbinFramework;

namespace {

// Counts the exit requests that reach the engine, so a test can tell an accepted exit question
// from a refused one.
class ExitCountingEngine : public CEngine {
public:
    bool OnExit() override
    {
        ++exits;
        return false;
    }
    int exits = 0;
};

// An engine shell with the build's resource script, driven frame by frame
// through the entity manager.
class StartupScreensTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hge_test::Reset();
        hge_test::UseNullBackend();
        audio_test::UseNullDevice();
        MessageBox::SetRecording(true);
        // A global that the screens under test change, so it is set here whatever the test before
        // left in it.
        g_startupFinished = true;
        m_engine = std::make_unique<ExitCountingEngine>();
        m_engine->storageFolder = m_folder.Path();
        m_engine->resourceScript = "data\\Resource\\main.res";
        ASSERT_TRUE(m_engine->Init());
    }
    void TearDown() override
    {
        // Destroyed first, while the null audio device is still selected; the flag is set
        // afterwards so that nothing done during destruction can alter it.
        m_engine.reset();
        audio_test::UseEnvironment();
        g_startupFinished = true;
    }

    CEntityManager* Entities() const { return m_engine->entityManager; }

    template <class T>
    T* Find() const
    {
        // A screen added during an Update may still be pending, so both lists are searched. An
        // entity marked dead can still be listed and is passed over.
        for (auto* list : {&Entities()->entities, &Entities()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead)
                    return t;
        return nullptr;
    }

    void Frame(float dt)
    {
        Entities()->Update(dt);
        hge_test::EndFrame();
    }

    template <class T>
    T* AddAndSettle(T* screen)
    {
        // The manager owns the screen from here on. The frame of 0 seconds runs it once without
        // moving its timers.
        Entities()->Add(screen);
        Frame(0.0f);
        return screen;
    }

    // A loading screen at full alpha, as after its fade-in.
    CLoadScreen* LoadScreenAtFullAlpha()
    {
        CLoadScreen* load = AddAndSettle(new CLoadScreen());
        load->SetAlpha(1.0f);
        load->fadingIn = false;
        return load;
    }

    // Declared before the engine, so the folder outlives it even if TearDown did not run.
    ScratchFolder m_folder;
    std::unique_ptr<ExitCountingEngine> m_engine;
};

TEST_F(StartupScreensTest, LogoScreensClearTheStartUpFlag)
{
    CCorvaneScreen* corvane = AddAndSettle(new CCorvaneScreen());
    EXPECT_FALSE(g_startupFinished);
    EXPECT_FLOAT_EQ(corvane->layer, 1.1f);
    EXPECT_TRUE(m_engine->hge->System_GetState(HGE_DONTSUSPEND));

    // Set again so that the second check proves the second logo clears the flag by itself.
    g_startupFinished = true;
    CZeltLogoScreen* zelt = AddAndSettle(new CZeltLogoScreen("ZeltLogoScreen"));
    EXPECT_FALSE(g_startupFinished);
    EXPECT_FLOAT_EQ(zelt->layer, 1.0f);
}

TEST_F(StartupScreensTest, LogoEndsAfterMoreThanThreeSecondsOrAtAKey)
{
    struct Case {
        const char* what;
        float first;  // seconds in the first three frames each
        float last;   // the fourth frame
        bool key;
        bool ends;
    };
    // The total is three times first plus last: 3.0 s must not end the logo, 3.01 s must. The key
    // row adds up to only 0.01 s, so nothing but the key can end it.
    const Case cases[] = {
        {"exactly 3 s", 1.0f, 0.0f, false, false},
        {"just above 3 s", 1.0f, 0.01f, false, true},
        {"key while fading in", 0.0f, 0.01f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives every row a fresh engine. The framework's own SetUp came before the first row, and
        // its TearDown follows the last.
        TearDown();
        SetUp();
        CCorvaneScreen* corvane = AddAndSettle(new CCorvaneScreen());
        for (int i = 0; i < 3; ++i)
            corvane->Update(c.first);
        if (c.key)
            hge_test::PushKey(HGEK_SPACE, true);
        corvane->Update(c.last);
        EXPECT_EQ(Find<CZeltLogoScreen>() != nullptr, c.ends);
        EXPECT_EQ(corvane->closeWhenFaded, c.ends) << "fades out rather than vanishing";
    }
}

TEST_F(StartupScreensTest, DeveloperLogoHandsOverToTheLoadingScreenAtOnce)
{
    CZeltLogoScreen* zelt = AddAndSettle(new CZeltLogoScreen("ZeltLogoScreen"));
    // Longer than the other logo's three seconds, in one step. This screen is dead at once, where
    // the other one stays to fade out.
    zelt->Update(3.5f);
    EXPECT_TRUE(zelt->dead);
    EXPECT_NE(Find<CLoadScreen>(), nullptr);
}

TEST_F(StartupScreensTest, LoadingScreenLoadsOneGroupPerFrameOnlyAtFullAlpha)
{
    CLoadScreen* load = AddAndSettle(new CLoadScreen());
    ASSERT_EQ(load->groups.size(), 32u);
    load->Update(0.01f);
    EXPECT_EQ(load->nextGroup, 0u) << "still fading in";

    load->SetAlpha(1.0f);
    load->fadingIn = false;
    // Updates 1 to 31 load one group each and stay in the loading phase; the 32nd, after the loop,
    // loads the last group and moves on to the logo.
    for (unsigned i = 1; i <= 31; ++i) {
        load->Update(0.01f);
        ASSERT_EQ(load->nextGroup, i);
        ASSERT_EQ(load->phase, CLoadScreen::PHASE_LOADING);
    }
    load->Update(0.01f);
    EXPECT_EQ(load->phase, CLoadScreen::PHASE_LOGO);
    ASSERT_NE(load->logo, nullptr);
    EXPECT_NE(load->introEffector, nullptr);
}

TEST_F(StartupScreensTest, ProgressBarSegments)
{
    CLoadScreen* load = LoadScreenAtFullAlpha();
    struct Case {
        unsigned k;
        int segments;
    };
    // The counts match 1 + 0.75 * k with halves rounded to even: k = 2 gives 1.5, rounded to 2, so
    // 3 segments; k = 30 gives 22.5, rounded to 22, so 23.
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{15, 12}, Case{30, 23}, Case{31, 24}}) {
        load->nextGroup = c.k;
        hge_test::ClearDraws();
        m_engine->hge->Gfx_BeginScene(0);
        load->Render();
        m_engine->hge->Gfx_EndScene();
        int segments = 0;
        // Only quads whose first corner lies at y = 580 count as segments, so moving the bar means
        // changing this number too.
        for (const auto& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad && d.quad.v[0].y == 580.0f)
                ++segments;
        EXPECT_EQ(segments, c.segments) << c.k;
    }
}

TEST_F(StartupScreensTest, HeldMouseOpensTheMenuOnlyAfterLoading)
{
    g_startupFinished = false;
    CLoadScreen* load = LoadScreenAtFullAlpha();
    // Pressed before loading ends and not released, so the loop proves that the button is ignored
    // until the phase changes.
    hge_test::PushKey(HGEK_LBUTTON, true);
    while (load->phase == CLoadScreen::PHASE_LOADING) {
        load->Update(0.01f);
        ASSERT_EQ(Find<CMenuScreen>(), nullptr);
    }
    load->Update(0.01f);
    EXPECT_NE(Find<CMenuScreen>(), nullptr);
    EXPECT_TRUE(load->dead);
    // The loading screen is dead but not yet deleted, and only its deletion sets the flag.
    EXPECT_FALSE(g_startupFinished);

    // The manager deletes the loading screen: start-up is over.
    Frame(0.01f);
    Frame(0.01f);
    EXPECT_TRUE(g_startupFinished);
}

// Without input the logo plays its four animations, then a 3-second wait
// ends in exactly one main menu.
TEST_F(StartupScreensTest, LogoAnimationsThenWaitThenMenu)
{
    g_startupFinished = false;
    CLoadScreen* load = LoadScreenAtFullAlpha();
    float waited = -1.0f;
    unsigned highestAnimation = 0;
    // At most 2000 frames of 0.05 s, or 100 s of game time, so a chain that gets stuck fails
    // instead of hanging.
    for (int i = 0; i < 2000 && !Find<CMenuScreen>(); ++i) {
        Frame(0.05f);
        if (!load->dead) {
            highestAnimation = std::max(highestAnimation, load->animationIndex);
            // The first waiting frame turns -1 into 0 and later ones add 0.05, so the sum can be
            // off by a frame or two; hence the 0.11 tolerance below.
            if (load->phase == CLoadScreen::PHASE_WAITING)
                waited = waited < 0.0f ? 0.0f : waited + 0.05f;
        }
    }
    ASSERT_NE(Find<CMenuScreen>(), nullptr);
    EXPECT_EQ(highestAnimation, 3u);
    EXPECT_NEAR(waited, 3.0f, 0.11f);
    int menus = 0;
    // Unlike Find, this counts dead menus too, so a second menu that was already closed would
    // still show.
    for (CEntity* e : Entities()->pending)
        menus += dynamic_cast<CMenuScreen*>(e) ? 1 : 0;
    for (CEntity* e : Entities()->entities)
        menus += dynamic_cast<CMenuScreen*>(e) ? 1 : 0;
    EXPECT_EQ(menus, 1);
    Frame(0.05f);
    Frame(0.05f);
    EXPECT_TRUE(g_startupFinished);
}

TEST_F(StartupScreensTest, MenuExitQuestion)
{
    CMenuScreen* menu = AddAndSettle(new CMenuScreen("MenuScreen"));
    EXPECT_EQ(Entities()->screens.back(), menu);

    struct Case {
        bool yes;
        int exits;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.yes);
        m_engine->exits = 0;
        menu->OnButtonPressed("Exit");
        Frame(0.0f);
        CQuestionScreen* question = Find<CQuestionScreen>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetName(), "Q_EXIT");
        EXPECT_EQ(question->textKey, "Q_QUIT");
        EXPECT_FLOAT_EQ(question->layer, 1024.0f);
        EXPECT_EQ(Entities()->screens.back(), question);

        menu->OnAnswer("Q_EXIT", c.yes);
        EXPECT_EQ(m_engine->exits, c.exits);
        // OnAnswer was called on the menu directly, so the question is still open. It must go
        // before the next round, or Find could return the old one.
        question->Kill();
        Entities()->RemoveScreen(question);
        Frame(0.0f);
    }
}

TEST_F(StartupScreensTest, EscapePressesTheMenuExitButton)
{
    // With a player, so that no new-profile screen covers the menu.
    CGameData* data = GetGameData();
    data->storageFolder = m_folder.Path();
    ASSERT_TRUE(data->CreateProfile("Ann", SAppearance()));
    ASSERT_TRUE(data->SelectProfile("Ann"));
    CMenuScreen* menu = AddAndSettle(new CMenuScreen("MenuScreen"));
    menu->SetAlpha(1.0f);
    Frame(0.1f);
    hge_test::PushKey(HGEK_ESCAPE, true);
    Frame(0.1f);
    CQuestionScreen* question = Find<CQuestionScreen>();
    // Comes before the assertion, which would leave the test on failure and let the profile leak
    // into later tests through the global game data.
    data->ClearProfiles();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetName(), "Q_EXIT");
}

}  // namespace
