// The island screen and the play root on the headless engine: the HUD it
// builds, the autosave, the music, key scrolling, panel tracking and the
// play root's island life cycle.
#include "WorldTestSupport.h"

#include "app/SAppearance.h"
#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CMusicTrack.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "frontend/CMenuScreen.h"
#include "platform/audio/AudioTest.h"
#include "platform/os/PathResolver.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "tribe/CHumanEntity.h"
#include "world/CMovePointerEntity.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"
#include "support/HostileFiles.h"
#include "support/TinyWav.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace world_test {
namespace {

// Gives each test a selected profile, a play root and one island made by that root. The screen
// member is a plain copy of root->gameScreen: closing the island clears the root's pointer but not
// this one, and making a new island does not update it. A test that closes and reopens the island
// therefore has to assign screen again before it looks at the world.
class IslandScreenTest : public WorldTest {
protected:
    // The order matters: CreateGameScreen works on behalf of the current player, so the profile is
    // created and selected before the root exists. The ASSERT lines are fatal, and a fatal failure
    // in SetUp makes GoogleTest skip the test body, so test bodies may use root and screen without
    // checking them for null.
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_TRUE(GetGameData()->CreateProfile("ANA", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
        root = new CPlayScreen;
        root->name = "PlayScreen";
        Manager()->Add(root);
        root->CreateGameScreen();
        screen = root->gameScreen;
        ASSERT_NE(screen, nullptr);
        screen->world->SetSize(3072, 2048);
        // Neither the hint question nor the task window: both would pause the island.
        startedNewGame = screen->world->newGame;
        // The flag is copied before it is cleared, because PlayRootMakesOneIslandAndClosesIt still
        // has to see that the first island began as a new game.
        screen->world->newGame = false;
        Player()->SetShowTask(true);
        Frame(0, 0);
    }

    // Advances the engine by whole frames of dt, so Run(2.0f) is four frames and Run(2.0f, 0.1f)
    // is twenty. The margin of 1e-4 keeps a rounding error in the summed t from adding one more
    // frame. The mouse rests at (400, 300), which lies in none of the edge arrow rectangles, so
    // waiting does not scroll the island.
    void Run(float seconds, float dt = 0.5f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(400, 300, {}, dt);
    }

    SPlayerProfile* Player() const { return GetGameData()->GetCurrentPlayer(); }

    // Live entities of type T named so (also those added during the last pass).
    template <typename T>
    T* Find(const std::string& entityName) const {
        // The first match in entities wins before pending is looked at. Killed entities may still
        // stand in a list, so the dead test is needed when a window of the same name was closed
        // shortly before. The result is null when nothing fits.
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && e->name == entityName) return t;
        return nullptr;
    }

    // The saved island's object list, made when the island has none.
    static TiXmlElement* ObjectList(TiXmlElement& base) {
        // The document must have a Main element, as it is used unchecked. LinkEndChild hands the
        // new element over to main, which then deletes it, and returns the base node type, hence
        // the cast.
        TiXmlElement* main = base.FirstChildElement("Main");
        TiXmlElement* list = main->FirstChildElement("Objects");
        return list ? list : static_cast<TiXmlElement*>(main->LinkEndChild(new TiXmlElement("Objects")));
    }

    // Looks at direct children only; elements of the same name deeper down are not counted.
    static int CountChildren(const TiXmlElement& parent, const char* name) {
        int n = 0;
        for (const TiXmlElement* e = parent.FirstChildElement(name); e; e = e->NextSiblingElement(name)) ++n;
        return n;
    }

    static std::string Repeat(const std::string& part, int times) {
        std::string out;
        for (int k = 0; k < times; ++k) out += part;
        return out;
    }

    // Matches a part of a line anywhere in the collected log. Lines from earlier steps count too,
    // so tests that reopen the island call ClearLog right before the step whose message they
    // expect.
    static bool Logged(const std::string& part) {
        for (const std::string& l : hge_test::LogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Reads in binary mode so that the bytes can be compared exactly. A file that cannot be opened
    // gives an empty string and no failure. Opening a FIFO here would wait for a writer, so this
    // is not for special files.
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The first half of the file stays: a save cut off by a crash or a full disk.
    static void Truncate(const std::string& path) {
        // The text is read completely before the output stream is opened, because trunc empties
        // the file at once. The size test makes sure that the remaining half is a real fragment:
        // 101 bytes would leave 50. A failed ASSERT leaves this helper only, and the calling test
        // goes on.
        const std::string text = ReadAll(path);
        ASSERT_GT(text.size(), 100u);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, text.size() / 2);
    }

    CPlayScreen* root = nullptr;
    CTerrainScreen* screen = nullptr;
    bool startedNewGame = false;
};

TEST_F(IslandScreenTest, BuildsTheHudAsTheTableSays) {
    // One row for each button. hitW and hitH are the extents of the hit rectangle, x2 - x1 and y2
    // - y1, so they check its size and not where it lies. The NextHuman row has a scale of -0.5 on
    // both axes, which turns the picture by half a circle at half size, while its hit area stays a
    // positive 18 by 18.
    const struct {
        const char* what;
        CMyButtonEntity* button;
        DWORD tint;
        const char* caption;
        float x, y, hitW, hitH, sx, sy, captionScale, captionDx, captionDy;
        std::vector<int> keys;
        bool shown;
        CEntity* parent;
    } cases[] = {
        {"Menu", screen->menuButton, 0xFFFF7200, "MENU", 75, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, {HGEK_ESCAPE},
         true, screen},
        {"Map", screen->mapButton, 0xFF8D70BF, "MAP", 182, 586, 80, 26, 0.65f, 0.55f, 0.7f, 0, 7, {}, true, screen},
        {"Build", screen->buildButton, 0xFFB0DE18, "BUILD", 631, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, {}, true,
         screen},
        {"Tools", screen->toolsButton, 0xFFBF4899, "TOOLS", 737, 586, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, {}, true,
         screen},
        {"Info", screen->infoButton, 0xFFFFFFFF, "", 543, 517, 30, 30, 1, 1, 1, 0, 0, {}, false, screen},
        {"NextHuman mirrored", screen->nextHumanButton, 0xFFFFFFFF, "", 340, 547, 18, 18, -0.5f, -0.5f, 1, 0, 0, {},
         false, screen},
        {"CurrHuman", screen->currentHumanButton, 0xFFFFFFFF, "", 284, 547, 54, 70, 1, 1, 1, 0, 0, {}, true, screen},
        {"Task", screen->taskButton, 0xFF46A1D0, "TASK", 50, 20, 90, 30, 0.65f, 0.55f, 0.7f, 0, 7, {}, false, screen},
        {"SkipTutorial on the play root", screen->skipButton, 0xFFF9DF00, "SKIP_TUTORIAL", 730, 30, 130, 60, 1, 1,
         0.6f, 0, 0, {}, false, root},
        {"Locate", screen->locateButton, 0xFFFFFFFF, "", 543, 547, 30, 30, 1, 1, 1, 0, 0, {}, false, screen},
    };
    // A missing button ends the whole test, since the checks after it would go through a null
    // pointer. The other checks go on after a failure, and the trace names the row they belong to.
    // A button that is not shown must be paused as well as hidden.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->colour, c.tint);
        EXPECT_EQ(c.button->captionKey, c.caption);
        EXPECT_FLOAT_EQ(c.button->x, c.x);
        EXPECT_FLOAT_EQ(c.button->y, c.y);
        EXPECT_FLOAT_EQ(c.button->hitRect.x2 - c.button->hitRect.x1, c.hitW);
        EXPECT_FLOAT_EQ(c.button->hitRect.y2 - c.button->hitRect.y1, c.hitH);
        EXPECT_FLOAT_EQ(c.button->hscale, c.sx);
        EXPECT_FLOAT_EQ(c.button->vscale, c.sy);
        EXPECT_FLOAT_EQ(c.button->captionScale, c.captionScale);
        EXPECT_FLOAT_EQ(c.button->captionOffsetX, c.captionDx);
        EXPECT_FLOAT_EQ(c.button->captionOffsetY, c.captionDy);
        EXPECT_FLOAT_EQ(c.button->order, 1.0f);
        EXPECT_EQ(c.button->hotKeys, c.keys);
        EXPECT_EQ(!c.button->hidden, c.shown);
        EXPECT_EQ(c.button->paused, !c.shown);
        EXPECT_EQ(c.button->parent, c.parent);
    }
    EXPECT_FLOAT_EQ(screen->skipButton->layer, 47.0f);

    // The hover tips: children of their buttons at the buttons' own places
    // (their details there too), hot over their rectangles.
    const struct {
        const char* what;
        CMyButtonEntity* button;
        hgeRect rect;
    } tips[] = {
        {"Info", screen->infoButton, hgeRect(528, 502, 558, 532)},
        {"NextHuman", screen->nextHumanButton, hgeRect(331, 536, 349, 558)},
        {"Locate", screen->locateButton, hgeRect(528, 532, 558, 562)},
    };
    // The hot rectangles are in absolute coordinates and centred on their buttons, although the
    // tips themselves stand at 0, 0 relative to their parents. Info stands at (543, 517), so 15 to
    // each side gives 528 to 558 and 502 to 532. NextHuman at (340, 547) reaches 9 sideways but 11
    // up and down, so its tip area is taller than its 18 by 18 hit area.
    for (const auto& t : tips) {
        SCOPED_TRACE(t.what);
        CPanelSmileEntity* tip = nullptr;
        for (CEntity* child : t.button->children)
            if (auto* smile = dynamic_cast<CPanelSmileEntity*>(child)) tip = smile;
        // The loop above leaves the last matching child here, or null when the button has no tip.
        ASSERT_NE(tip, nullptr);
        EXPECT_FLOAT_EQ(tip->layer, 32.1f);
        EXPECT_FLOAT_EQ(tip->x, 0.0f);
        EXPECT_FLOAT_EQ(tip->y, 0.0f);
        EXPECT_FLOAT_EQ(tip->GetAbsoluteX(), t.button->x);
        EXPECT_FLOAT_EQ(tip->GetAbsoluteY(), t.button->y);
        ASSERT_NE(tip->detail, nullptr);
        EXPECT_FLOAT_EQ(tip->detail->GetAbsoluteX(), t.button->x);
        EXPECT_FLOAT_EQ(tip->detail->GetAbsoluteY(), t.button->y);
        ASSERT_NE(tip->area, nullptr);
        EXPECT_FLOAT_EQ(tip->area->x1, t.rect.x1);
        EXPECT_FLOAT_EQ(tip->area->y1, t.rect.y1);
        EXPECT_FLOAT_EQ(tip->area->x2, t.rect.x2);
        EXPECT_FLOAT_EQ(tip->area->y2, t.rect.y2);
    }

    EXPECT_EQ(screen->taskTimer->timerId, 15);
    EXPECT_EQ(screen->autosaveTimer->timerId, 16);
    ASSERT_NE(screen->panel, nullptr);
    EXPECT_FLOAT_EQ(screen->panel->layer, 25.0f);
    EXPECT_FLOAT_EQ(screen->world->layer, 1.0f);

    // The edge arrows, in creation order.
    const float pi = 3.14159265f;
    // Angle 0 belongs to the bottom edge, and the corners lie an eighth of a turn from their
    // neighbours: left is pi / 2 and bottom left is pi / 4. The bottom strip from x 30 to 770 is
    // cut at 230 and 570 into three rectangles which share one arrow position. The strip above its
    // middle part is the one with an extra condition. The top strip starts at x 100 and the left
    // one at y 40, which leaves the corner around the TASK button at (50, 20) free.
    const struct {
        const char* what;
        float rx, ry, rw, rh, px, py, angle;
        bool condition;
    } arrows[] = {
        {"top", 100, 0, 670, 30, 400, 37, pi, false},
        {"top right", 770, 0, 30, 30, 770, 27, 5 * pi / 4, false},
        {"right", 770, 30, 30, 420, 762, 250, -pi / 2, false},
        {"bottom right", 770, 450, 30, 30, 772, 450, -pi / 4, false},
        {"bottom, left part", 30, 450, 200, 30, 420, 420, 0, false},
        {"bottom, right part", 570, 450, 200, 30, 420, 420, 0, false},
        {"bottom, middle", 230, 450, 340, 30, 420, 420, 0, false},
        {"above the bottom middle", 230, 420, 340, 30, 420, 420, 0, true},
        {"bottom left", 0, 450, 30, 30, 27, 450, pi / 4, false},
        {"left", 0, 40, 30, 410, 35, 250, pi / 2, false},
    };
    // The arrows are matched to the rows by index, so a new arrow needs its row at the same place
    // in the table. The fatal size check keeps the loop from reading past the end of either list.
    ASSERT_EQ(screen->arrows.size(), std::size(arrows));
    for (size_t n = 0; n < std::size(arrows); ++n) {
        const auto& c = arrows[n];
        SCOPED_TRACE(c.what);
        const CMovePointerEntity* arrow = screen->arrows[n];
        EXPECT_FLOAT_EQ(arrow->rect.x, c.rx);
        EXPECT_FLOAT_EQ(arrow->rect.y, c.ry);
        EXPECT_FLOAT_EQ(arrow->rect.width, c.rw);
        EXPECT_FLOAT_EQ(arrow->rect.height, c.rh);
        EXPECT_FLOAT_EQ(arrow->x, c.px);
        EXPECT_FLOAT_EQ(arrow->y, c.py);
        EXPECT_NEAR(arrow->angle, c.angle, 1e-5f);
        EXPECT_FLOAT_EQ(arrow->order, 10.0f);
        EXPECT_EQ(arrow->condition != nullptr, c.condition);
    }
    EXPECT_EQ(Manager()->screens.back(), screen);
    EXPECT_EQ(GetGameData()->GetTerrain(), screen->world);
}

TEST_F(IslandScreenTest, DestroyButtonStandsAsTheTableSays) {
    Describe(900, HUT_1, {"X"});
    CObject* hut = screen->world->CreateObject(900, hgeVector(30, 30), false);
    ASSERT_NE(hut, nullptr);
    ASSERT_TRUE(hut->CanBeDestroyed());
    // The field is set directly instead of by a click. The screen takes up a selection in its
    // frame, so destroyButton is read only after the Frame call.
    hut->selected = true;
    Frame(400, 300);
    CMyButtonEntity* destroy = screen->destroyButton;
    ASSERT_NE(destroy, nullptr);
    EXPECT_EQ(destroy->name, "DestroyObject");
    EXPECT_EQ(destroy->colour, 0xFFFF0000u);
    EXPECT_EQ(destroy->captionKey, "DESTROY");
    EXPECT_FLOAT_EQ(destroy->x, 524.0f);
    EXPECT_FLOAT_EQ(destroy->y, 554.0f);
    EXPECT_FLOAT_EQ(destroy->order, 1.0f);
    EXPECT_FLOAT_EQ(destroy->hitRect.x2 - destroy->hitRect.x1, 70.0f);
    EXPECT_FLOAT_EQ(destroy->hitRect.y2 - destroy->hitRect.y1, 26.0f);
    EXPECT_FLOAT_EQ(destroy->hscale, 0.55f);
    EXPECT_FLOAT_EQ(destroy->vscale, 0.47f);
    EXPECT_FLOAT_EQ(destroy->captionScale, 0.47f);
    EXPECT_FLOAT_EQ(destroy->captionOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(destroy->captionOffsetY, 11.0f);
    EXPECT_EQ(destroy->parent, screen);
    EXPECT_TRUE(destroy->hotKeys.empty());
}

// Tells a restarted count from one that ran on or merely stood still. After 170 s and 30 s under
// the cover a running count would be at 200 and would have saved. After the cover goes, a paused
// count would need just 10 s more, so it would fail the check after 175 s. The restarted count
// passes 180 during the last 10 s.
TEST_F(IslandScreenTest, AutosaveComesOneHundredEightySecondsAfterTheIslandLastCameOnTop) {
    EXPECT_FALSE(Player()->save);
    Run(170);
    // A window covers the island for a while: the count starts again when
    // the island is back on top.
    auto* cover = new CScreenEntity("cover");
    Manager()->Add(cover);
    Manager()->PushScreen(cover);
    Run(30);
    EXPECT_FALSE(Player()->save);
    // Taking the cover off the screens is what puts the island back on top and starts the count
    // again. Kill is a separate step that ends the cover entity itself.
    Manager()->RemoveScreen(cover);
    cover->Kill();
    Run(175);
    EXPECT_FALSE(Player()->save) << "not earlier than 180 s after the window went";
    Run(10);
    EXPECT_TRUE(Player()->save);
}

TEST_F(IslandScreenTest, MusicIsAnIslandTrackDrawnFromTheSeededGenerator) {
    // The island's three tracks on the null sound device.
    audio_test::UseNullDevice();
    engine->audio = new CAudioManager;
    ASSERT_TRUE(engine->audio->OpenDevice());
    folder.Write("tiny.wav", TinyWav());
    for (const char* track : {"Music1", "Music2", "Music3"})
        ASSERT_TRUE(engine->audio->LoadMusic(track, folder.File("tiny.wav"), 1.0f));
    // Becoming the top screen again draws the track: the draw comes first
    // after the seed, so the same seed must give the same track.
    auto activateWithSeed = [&](int seed) {
        // Covers the island and uncovers it again, then returns the name of the music that is
        // current after one frame, or "none". The name is returned as a string, so the caller can
        // compare two activations after the track has changed.
        auto* cover = new CScreenEntity("cover");
        Manager()->Add(cover);
        Manager()->PushScreen(cover);
        // The seed is set between PushScreen and RemoveScreen. Set any earlier, putting up the
        // cover could use up numbers, and the track would no longer be the first draw after the
        // seed.
        engine->hge->Random_Seed(seed);
        Manager()->RemoveScreen(cover);
        cover->Kill();
        Frame(400, 300);
        CMusicTrack* current = engine->audio->GetCurrentMusic();
        return current ? current->GetName() : std::string("none");
    };
    std::set<std::string> heard;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const std::string track = activateWithSeed(seed);
        EXPECT_TRUE(track == "Music1" || track == "Music2" || track == "Music3") << track;
        EXPECT_EQ(track, activateWithSeed(seed));
        // Draws 0 and 3 play the first track, 1 the second, 2 the third.
        engine->hge->Random_Seed(seed);
        // Repeats the island's own draw from the same seed to predict the track. Random_Int
        // includes both ends, so there are four results for three tracks: 0 and 3 both give
        // Music1, which makes it twice as likely as either of the others.
        const int draw = engine->hge->Random_Int(0, 3);
        EXPECT_EQ(track, draw == 1 ? "Music2" : draw == 2 ? "Music3" : "Music1");
        EXPECT_TRUE(engine->audio->GetMusic(track)->IsPlaying());
        heard.insert(track);
    }
    // The seeds are fixed, so this result does not vary by chance between runs. It shows that the
    // forty seeds reach every track, which the comparisons in the loop would not notice by
    // themselves.
    EXPECT_EQ(3u, heard.size());
    // Takes back the choice of the null device made at the start, so that it does not carry over
    // into later tests.
    audio_test::UseEnvironment();
}

// Both keys are down in one update of 0.1 s, and each axis moves from -1000 to -965. That is 35
// units in 0.1 s, or 350 a second, and the diagonal is not slowed: each axis gets the full step.
// Up and left raise y and x, because it is the world that moves under a fixed screen.
TEST_F(IslandScreenTest, ArrowKeysScrollByScaledTimeAndCombine) {
    screen->world->SetViewPosition(hgeVector(-1000, -1000));
    hge_test::PushKey(HGEK_UP, true);
    hge_test::PushKey(HGEK_LEFT, true);
    engine->mouseX = 400;
    engine->mouseY = 300;
    // The update is called directly so that exactly one step of 0.1 s lies between the key presses
    // and the check. The mouse is put in the middle first, since an edge arrow would add its own
    // scrolling.
    Manager()->Update(0.1f);
    hge_test::EndFrame();
    EXPECT_NEAR(screen->world->x, -965.0f, 0.01f);
    EXPECT_NEAR(screen->world->y, -965.0f, 0.01f);
    // The keys are let go and a frame is run, so that the held state does not reach beyond this
    // test.
    hge_test::PushKey(HGEK_UP, false);
    hge_test::PushKey(HGEK_LEFT, false);
    Frame(400, 300);
}

TEST_F(IslandScreenTest, MemberButtonsFollowTheSelectionAndNextHumanSkipsHuts) {
    // The removal loop below takes the front member each time instead of iterating, because
    // RemoveHuman changes the list that an iterator would be walking.
    CTerrainEntity* world = screen->world;
    // Only the members made here: the starting island brings its own.
    while (!world->humans.empty()) world->RemoveHuman(world->humans.front()->GetId());
    CHumanEntity* a = world->AddHuman(hgeVector(10, 10), 1, 30, false, SAppearance(), "A", 2);
    CHumanEntity* b = world->AddHuman(hgeVector(12, 10), 2, 30, false, SAppearance(), "B", 2);
    CHumanEntity* c = world->AddHuman(hgeVector(14, 10), 3, 30, false, SAppearance(), "C", 2);
    ASSERT_TRUE(a && b && c);
    b->inHut = true;
    Run(2.0f, 0.1f);  // presses wait for the fade-in
    ASSERT_FLOAT_EQ(world->GetAbsoluteAlpha(), 1.0f);
    a->SetSelected(true);
    Frame(400, 300);
    EXPECT_EQ(screen->GetPanelHumanId(), 1);
    EXPECT_FALSE(screen->infoButton->hidden);
    EXPECT_FALSE(screen->nextHumanButton->hidden);

    // The steps build on each other. From member 1 the arrow passes 2, who is in a hut, and takes
    // 3; from 3 it wraps round to 1. Then member 1 is put into a hut before the press, and the
    // panel must stay on 1 although 3 is still outside.
    const struct {
        const char* what;
        int expected;
        bool panelMemberInHut;
    } steps[] = {{"skips the member in the hut", 3, false},
                 {"wraps to the first", 1, false},
                 {"does nothing when the panel's member went into a hut", 1, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.panelMemberInHut) world->FindHumanById(screen->GetPanelHumanId())->inHut = true;
        screen->OnButtonPressed("NextHuman");
        Frame(400, 300);
        EXPECT_EQ(screen->GetPanelHumanId(), s.expected);
        EXPECT_TRUE(world->FindHumanById(s.expected)->selected);
    }
    // With nobody selected the panel gives -1 as its member, and the buttons that belong to a
    // member are hidden. The handler is then called by name all the same, which checks that it
    // holds back by itself and does not rely on the button being hidden.
    for (CHumanEntity* h : world->humans) h->SetSelected(false);
    Frame(400, 300);
    EXPECT_EQ(screen->GetPanelHumanId(), -1);
    EXPECT_TRUE(screen->infoButton->hidden);
    EXPECT_TRUE(screen->locateButton->hidden);
    EXPECT_TRUE(screen->nextHumanButton->hidden);
    screen->OnButtonPressed("NextHuman");
    Frame(400, 300);
    EXPECT_EQ(screen->GetPanelHumanId(), -1) << "the arrow selects nobody while no member panel is open";
}

TEST_F(IslandScreenTest, NextHumanGoesRoundTheTribeAndNeverDropsTheSelection) {
    CTerrainEntity* world = screen->world;
    while (!world->humans.empty()) world->RemoveHuman(world->humans.front()->GetId());
    // Seven members; the sixth and seventh asleep in huts.
    for (int id = 1; id <= 7; ++id)
        ASSERT_NE(world->AddHuman(hgeVector(8 + 2 * id, 10), id, 30, false, SAppearance(), "M", 2), nullptr);
    // The two sleepers have the highest ids, so the way round has to pass both of them at the end
    // of the list before it wraps from 5 to 1.
    world->FindHumanById(6)->SetInHut(true);
    world->FindHumanById(7)->SetInHut(true);
    Run(2.0f, 0.1f);  // presses wait for the fade-in
    world->FindHumanById(1)->SetSelected(true);
    Frame(400, 300);
    ASSERT_EQ(screen->GetPanelHumanId(), 1);

    // Twice round: past the huts, back to the first.
    for (int expected : {2, 3, 4, 5, 1, 2, 3, 4, 5, 1}) {
        // The panel and the world's selection are checked separately after each press, because the
        // panel could show the right member while nobody is selected. The short frame of 0.01 s
        // makes the check follow closely on the press.
        SCOPED_TRACE(expected);
        screen->OnButtonPressed("NextHuman");
        Frame(400, 300, {}, 0.01f);
        EXPECT_EQ(screen->GetPanelHumanId(), expected);
        ASSERT_NE(world->FindSelectedHuman(), nullptr);
        EXPECT_EQ(world->FindSelectedHuman()->GetId(), expected);
        EXPECT_FALSE(screen->nextHumanButton->hidden);
    }
    // With everybody else asleep the arrow stays on the one outside.
    for (int id : {2, 3, 4, 5}) world->FindHumanById(id)->SetInHut(true);
    // Members 2 to 7 are now in huts, so the search comes all the way round to member 1, the one
    // already selected. The press must leave the selection there and not clear it.
    screen->OnButtonPressed("NextHuman");
    Frame(400, 300, {}, 0.01f);
    EXPECT_EQ(screen->GetPanelHumanId(), 1);
    EXPECT_TRUE(world->FindHumanById(1)->selected);
}

// SetUp has already made an island, so the second CreateGameScreen must leave it in place.
// Counting the terrain screens catches an extra one that the unchanged gameScreen pointer would
// not show.
TEST_F(IslandScreenTest, PlayRootMakesOneIslandAndClosesIt) {
    root->CreateGameScreen();
    EXPECT_EQ(root->gameScreen, screen);
    int islands = 0;
    for (CEntity* s : Manager()->screens)
        if (dynamic_cast<CTerrainScreen*>(s)) ++islands;
    EXPECT_EQ(islands, 1);
    EXPECT_TRUE(Player()->active);
    EXPECT_TRUE(startedNewGame);
    EXPECT_EQ(Player()->Cargo.Wood, 65);

    // Closing takes effect in two stages. The root lets go of the island and the profile is marked
    // as saved at once, while the screen itself lives on until it has faded out. No frame runs in
    // between, so screen may still be read here.
    root->CloseGameScreen();
    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_TRUE(Player()->save);
    EXPECT_TRUE(screen->closeWhenFaded);
    EXPECT_EQ(GetGameData()->GetTerrainScreen(), nullptr);
}

// None of these ids may start a mini game or close the island, by either way of starting.
// CloseGameScreen sets the player's save flag, so a flag that is still false also shows that the
// island was not closed on the way.
TEST_F(IslandScreenTest, MiniGameGuardKeepsTheIslandOpen) {
    for (int id : {61, 62, 63, 640, 660, 670, 680, 690, 12345}) {
        SCOPED_TRACE(id);
        root->StartMiniGame(id);
        root->StartMiniGameLevel(id, 0);
        EXPECT_EQ(root->gameScreen, screen);
        EXPECT_FALSE(root->IsMiniGameRunning());
        EXPECT_FALSE(Player()->save);
    }
}

// Answers reach the root under the name of the question. The hint answer is stored in both
// directions, false first, so that the true after it is a real change. The "credits" answer closes
// the island as won, and unlike a plain CloseGameScreen it leaves the save flag false.
TEST_F(IslandScreenTest, AnswersSetHintsAndFinishTheGame) {
    root->OnAnswer("USE_HINT", false);
    EXPECT_FALSE(Player()->use_hint);
    root->OnAnswer("USE_HINT", true);
    EXPECT_TRUE(Player()->use_hint);
    root->OnAnswer("credits", true);
    EXPECT_FALSE(Player()->save);
    EXPECT_TRUE(Player()->win);
    EXPECT_EQ(root->gameScreen, nullptr);
    // The island is gone by now, so the root counts as idle and is killed.
    root->KillIfIdle();
    EXPECT_TRUE(root->dead);
}

// Every kind of damage and every file beyond what the game makes: Continue
// keeps the file aside (.bad, then .bad.1, ...), names why in the log and
// starts a new game on the starting island.
TEST_F(IslandScreenTest, DamagedSaveIsKeptAsideAndANewGameStarts) {
    const std::string save = Player()->save_file;
    // Fills a list up to exactly total entries, counting those the save already has. The first
    // entry serves as the model, so the list must not be empty. The model is a copy of its own,
    // and InsertEndChild adds a clone of it, so it can be inserted again and again.
    auto copies = [](TiXmlElement& main, const char* list, const char* entry, int total) {
        TiXmlElement* parent = main.FirstChildElement("Main")->FirstChildElement(list);
        const TiXmlElement model = *parent->FirstChildElement(entry);
        for (int k = CountChildren(*parent, entry); k < total; ++k) parent->InsertEndChild(model);
    };
    const struct {
        const char* what;
        std::function<std::string(const std::string& saved)> damage;
        const char* logged;
    } rounds[] = {
        {"cut in half", [](const std::string& saved) { return saved.substr(0, saved.size() / 2); }, "XML Error ("},
        {"nested 100,000 deep (the reproducer)",
         [](const std::string&) { return Repeat("<a>", 100000) + Repeat("</a>", 100000); },
         "nested deeper than 64 levels at line 1"},
        {"members past the limit",
         [&](const std::string& saved) {
             return apptest::Edited(saved, [&](TiXmlElement& base) { copies(base, "Humans", "human", 1001); });
         },
         "holds 1001 members; the game makes at most 1000"},
        {"orders past the limit",
         [](const std::string& saved) {
             return apptest::Edited(saved, [](TiXmlElement& base) {
                 TiXmlElement* human = TiXmlHandle(&base).FirstChild("Main").FirstChild("Humans").FirstChild("human").ToElement();
                 TiXmlElement* commands = human->FirstChildElement("commands");
                 // A member without orders may have no commands element, so one is made when
                 // needed. LinkEndChild passes its ownership to the member.
                 if (!commands) commands = static_cast<TiXmlElement*>(human->LinkEndChild(new TiXmlElement("commands")));
                 TiXmlElement order("com");
                 order.SetAttribute("state", "WALK_STATE");
                 for (int k = CountChildren(*commands, "com"); k < 65; ++k) commands->InsertEndChild(order);
             });
         },
         "holds 65 orders for one member; the game makes at most 64"},
        {"objects stacked on one cell",
         [](const std::string& saved) {
             return apptest::Edited(saved, [](TiXmlElement& base) {
                 TiXmlElement* list = ObjectList(base);
                 TiXmlElement object("object");
                 object.SetAttribute("i", "20");
                 object.SetAttribute("j", "30");
                 object.SetAttribute("id", "1");
                 for (int k = 0; k < 9; ++k) list->InsertEndChild(object);
             });
         },
         "holds 9 objects on cell 20, 30; the game makes at most 8"},
    };
    int round = 0;
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.what);
        root->CloseGameScreen();
        ASSERT_TRUE(Player()->save);
        const std::string damaged = r.damage(ReadAll(save));
        // The damage goes in after CloseGameScreen, because closing writes the save and would
        // replace a file damaged earlier. It must also come before CreateGameScreen, which is the
        // step that reads it.
        std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
        Run(2.0f);  // the closed island fades out and goes
        hge_test::ClearLog();
        root->CreateGameScreen();
        ASSERT_NE(root->gameScreen, nullptr);
        // The old island has gone during the Run above, so the member must point at the new one
        // before its world is looked at.
        screen = root->gameScreen;
        // The copies of earlier rounds stay in the folder, so the name moves on: round 0 gives
        // .bad, round 1 gives .bad.1 and round 4 gives .bad.4. Each round checks its own copy
        // against the damaged text, and the save must be gone from its old name, which means moved
        // and not copied.
        const std::string keptAs = round == 0 ? ".bad" : ".bad." + std::to_string(round);
        ++round;
        EXPECT_EQ(ReadAll(save + keptAs), damaged);
        EXPECT_FALSE(std::filesystem::exists(save));
        EXPECT_TRUE(Logged(r.logged)) << r.logged;
        EXPECT_TRUE(screen->world->loadFailed);
        EXPECT_TRUE(screen->world->newGame);
        EXPECT_FALSE(Player()->save);
        EXPECT_TRUE(Player()->active);
        EXPECT_FALSE(screen->world->humans.empty());  // the starting island's tribe
        EXPECT_EQ(Player()->Cargo.Wood, 65);
        Frame(400, 300);
    }
}

// Objects stacked on one cell in a save whose checksum fails: the island is
// read whole before the sum is tested, then kept aside, and the new game on
// the starting island holds nothing of it.
TEST_F(IslandScreenTest, ADamagedSaveWithStackedObjectsLeavesNothingOfThemInTheNewGame) {
    LoadShippedDescriptions();
    const int hut = GetGameData()->GetObjectDescriptionByType(HUT_SHAMAN)->id;
    const hgeVector pond(56, 57);
    // Searches the manager's lists and not the object list of an island. A hut left behind by a
    // failed load might stand in no island's list any more, yet would still be found here.
    auto hutsOnThePond = [&] {
        int count = 0;
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (auto* o = dynamic_cast<CObject*>(e);
                    o && !o->dead && o->descriptionId == hut && o->GetCell() == pond)
                    ++count;
        return count;
    };
    const std::string save = Player()->save_file;
    root->CloseGameScreen();
    ASSERT_TRUE(Player()->save);
    std::string damaged = apptest::Edited(ReadAll(save), [&](TiXmlElement& base) {
        TiXmlElement object("object");
        object.SetAttribute("i", "56");
        object.SetAttribute("j", "57");
        object.SetAttribute("id", std::to_string(hut));
        // Three on one cell stay below the limit of 8, so the load is not refused for the stack
        // and gets as far as testing the checksum.
        for (int k = 0; k < 3; ++k) ObjectList(base)->InsertEndChild(object);
    });
    // The 5 skips the length of the tag and leads to the first digit of the sum. A 1 becomes 2 and
    // any other digit becomes 1, so the digit is sure to change. This is done after the edit, on
    // the finished text.
    const std::size_t crc = damaged.find("<crc>") + 5;
    damaged[crc] = damaged[crc] == '1' ? '2' : '1';
    std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
    Run(2.0f);  // the closed island fades out and goes
    ASSERT_EQ(hutsOnThePond(), 0);

    // As the menu's Continue reads it, the three huts are made before the sum fails.
    auto* probe = new CTerrainEntity;
    // The probe island shows that the failed load really does make the three huts before it fails.
    // Without this step, the counts of 0 after CreateGameScreen could pass merely because the huts
    // were never made.
    Manager()->Add(probe);
    ASSERT_FALSE(probe->Load(save));
    ASSERT_TRUE(probe->loadChecksumMismatch);
    ASSERT_EQ(hutsOnThePond(), 3);
    // The count is taken right after Reset with no frame in between, so the huts must be dead at
    // once and not just at the next update.
    probe->Reset();
    EXPECT_EQ(hutsOnThePond(), 0) << "a reset takes them all";
    probe->Kill();
    Frame(400, 300);

    root->CreateGameScreen();
    ASSERT_NE(root->gameScreen, nullptr);
    screen = root->gameScreen;
    // The copy still equals the damaged text byte for byte, so the probe's earlier load did not
    // alter the file either.
    EXPECT_EQ(ReadAll(save + ".bad"), damaged);
    EXPECT_TRUE(screen->world->loadFailed);
    EXPECT_TRUE(screen->world->newGame);
    EXPECT_FALSE(screen->world->objects.empty()) << "the starting island's objects";
    EXPECT_EQ(hutsOnThePond(), 0);
    for (CObject* object : screen->world->objects) EXPECT_NE(object->GetCell(), pond);
    // Runs on for a second and counts again, so that a hut turning up later than the load would be
    // noticed too.
    Run(1.0f);
    EXPECT_EQ(hutsOnThePond(), 0);
}

// A save replaced by something that is no save (a FIFO, a link to a device,
// a gigabyte): Continue neither waits on it nor reads it; it is kept aside
// as it is and a new game starts, as for a damaged save.
TEST_F(IslandScreenTest, SaveThatIsNoFileOrHugeIsKeptAsideUnread) {
    const std::string save = Player()->save_file;
    int round = 0;
    for (const HostileFile& kind : HostileFiles()) {
        SCOPED_TRACE(kind.what);
        root->CloseGameScreen();
        ASSERT_TRUE(Player()->save);
        // Closing the island has just written a normal save under this name. It has to go first,
        // so that the name is free for the FIFO, link or huge file made next.
        std::filesystem::remove(save);
        ASSERT_TRUE(kind.make(save));
        Run(2.0f);  // the closed island fades out and goes
        hge_test::ClearLog();
        root->CreateGameScreen();
        ASSERT_NE(root->gameScreen, nullptr);
        screen = root->gameScreen;
        const std::string keptAs = save + (round == 0 ? ".bad" : ".bad." + std::to_string(round));
        ++round;
        // lstat looks at the entry itself. It does not follow a link and does not open the file,
        // so it neither waits on a FIFO nor fails on a link whose target is missing. The content
        // is not compared, as it is elsewhere, because reading such a file could block or take
        // very long.
        struct stat st;
        EXPECT_EQ(::lstat(keptAs.c_str(), &st), 0) << keptAs;
        EXPECT_TRUE(Logged(kind.said)) << kind.said;
        EXPECT_TRUE(screen->world->loadFailed);
        EXPECT_TRUE(screen->world->newGame);
        EXPECT_FALSE(Player()->save);
        EXPECT_FALSE(screen->world->humans.empty());  // the starting island's tribe
        Frame(400, 300);
    }
}

// The profile names a save that is not there (reproducer: users.xml naming
// 1.xml with save=1 and no 1.xml), or a link to a file that is not there (a
// synced folder not mounted yet): a new game starts, nothing is kept aside,
// the message says the save was not found rather than that a copy was kept,
// the log names where the link points, and the link stays for the next save
// to write through.
TEST_F(IslandScreenTest, MissingSaveStartsANewGameAndSaysItWasNotFound) {
    const std::string save = Player()->save_file;
    const std::string elsewhere = folder.Path() + "synced/1.xml";
    std::filesystem::create_directories(folder.Path() + "synced");
    const struct {
        const char* what;
        const char* linkTo;  // null: nothing at all
        std::string logged;
    } cases[] = {
        {"nothing there", nullptr, "Saved island " + save + " of profile \"ANA\" is not there; a new game starts"},
        {"a link to nothing yet", elsewhere.c_str(),
         "Saved island " + save + " (a link to " + elsewhere + ") of profile \"ANA\" is not there; a new game starts"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case with a link closes the island itself at the end of its pass, so a case added
        // after it would find none open here.
        if (root->gameScreen) root->CloseGameScreen();
        // The profile has to claim a save, as this is what makes CreateGameScreen look for the
        // file. The file itself is removed after the Run, since closing the island has written it.
        Player()->SetSave(true);
        Run(2.0f);
        std::filesystem::remove(save);
        std::filesystem::remove(elsewhere);
        if (c.linkTo) {
            // The target was removed just above, so the link exists but leads nowhere. An
            // existence test that follows links would report nothing here, while the link itself
            // still has to be kept.
            ASSERT_EQ(::symlink(c.linkTo, save.c_str()), 0);
        }
        hge_test::ClearLog();
        root->CreateGameScreen();
        ASSERT_NE(root->gameScreen, nullptr);
        screen = root->gameScreen;
        EXPECT_TRUE(screen->world->loadFailed);
        EXPECT_TRUE(screen->world->saveMissing);
        EXPECT_TRUE(screen->world->newGame);
        EXPECT_FALSE(Player()->save);
        EXPECT_FALSE(screen->world->humans.empty());  // the starting island's tribe
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        // The message names where the link points, by its end when it is long.
        const std::string shown = screen->world->missingSaveLink;
        if (c.linkTo) {
            EXPECT_LE(shown.size(), 24u) << shown;
            // The first three characters are left out as the mark of a shortened path, and the
            // rest must be the end of the real one: a text of 24 characters is compared by its
            // last 21. A path short enough to be shown whole passes too, since both sides then
            // drop their first three.
            EXPECT_EQ(elsewhere.substr(elsewhere.size() - (shown.size() - 3)), shown.substr(3)) << shown;
        } else {
            EXPECT_EQ(shown, "");
        }
        EXPECT_FALSE(Logged("aside")) << "nothing to keep, nothing said to be kept";
        // Searches the whole test folder with its subfolders, so a copy put beside the link's
        // target would be found as well as one beside the save.
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path()))
            EXPECT_EQ(e.path().string().find(".bad"), std::string::npos) << e.path();
        if (!c.linkTo) continue;
        // The save writes through the link: the linked file is made.
        root->CloseGameScreen();
        // The link must still be a link after the save and point to the same place. A save that
        // replaced it with a plain file would leave the target folder without the island.
        EXPECT_TRUE(std::filesystem::is_symlink(save));
        EXPECT_EQ(std::filesystem::read_symlink(save).string(), c.linkTo);
        EXPECT_TRUE(std::filesystem::is_regular_file(elsewhere));
        EXPECT_NE(ReadAll(elsewhere).find("<Base>"), std::string::npos);
        std::filesystem::remove(save);
    }
}

// Objects whose type the game does not know are left out, each with a line
// naming the file, the type and the cell (reproducer: 99999, -1, INT_MAX).
TEST_F(IslandScreenTest, ObjectsOfUnknownTypeAreNamedInTheLog) {
    const std::string save = Player()->save_file;
    root->CloseGameScreen();
    // The save is read into a string before the output stream is opened, because trunc would empty
    // the file before Edited saw it.
    const std::string saved = ReadAll(save);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << apptest::Edited(saved, [](TiXmlElement& base) {
        TiXmlElement* list = ObjectList(base);
        for (const char* id : {"99999", "-1", "2147483647"}) {
            TiXmlElement object("object");
            object.SetAttribute("i", "20");
            object.SetAttribute("j", "30");
            object.SetAttribute("id", id);
            list->InsertEndChild(object);
        }
    });
    Run(2.0f);
    hge_test::ClearLog();
    root->CreateGameScreen();
    ASSERT_NE(root->gameScreen, nullptr);
    // Unknown objects do not make the save a damaged one: the load succeeds and the save flag
    // stays set, unlike in the tests where the file is kept aside. The three on one cell also stay
    // below the stacking limit of 8.
    EXPECT_FALSE(root->gameScreen->world->loadFailed);
    EXPECT_TRUE(Player()->save);
    for (const char* id : {"99999", "-1", "2147483647"})
        EXPECT_TRUE(Logged("Island " + save + ": \"object\" of unknown type " + id + " at cell 20, 30 left out"))
            << id;
}

// users.xml of an older build names the save by the full path of a folder
// that has moved since: Continue still reads the save beside users.xml.
TEST_F(IslandScreenTest, SaveNamedInAMovedFolderContinues) {
    const size_t members = screen->world->humans.size();
    root->CloseGameScreen();
    // The order matters. The island is closed first so that the stored profile says it has a save.
    // The store is then written and edited, and the profiles in memory are cleared before loading,
    // so that what follows comes from the edited file.
    ASSERT_TRUE(GetGameData()->SaveProfiles());
    const std::string store = GetGameData()->GetProfileStorePath();
    const std::string stored = ReadAll(store);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << apptest::Edited(stored, [](TiXmlElement& main) {
        TiXmlHandle(&main).FirstChild("AllUsers").FirstChild("player").ToElement()->SetAttribute(
            "save_file", "/home/before/.local/share/Zeltworks/Tarvelo/1.xml");
    });
    GetGameData()->ClearProfiles();
    ASSERT_TRUE(GetGameData()->LoadProfiles());
    ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
    // Just the file name survives from the stored path. The folder is replaced by the one that
    // holds the profile store now.
    EXPECT_EQ(Player()->save_file, folder.File("1.xml"));
    EXPECT_TRUE(Player()->save);
    Run(2.0f);
    root->CreateGameScreen();
    ASSERT_NE(root->gameScreen, nullptr);
    EXPECT_FALSE(root->gameScreen->world->loadFailed);
    EXPECT_FALSE(root->gameScreen->world->newGame);
    EXPECT_TRUE(Player()->save);
    EXPECT_EQ(root->gameScreen->world->humans.size(), members);
}

TEST_F(IslandScreenTest, DamagedStartingIslandGoesBackToTheMenuWithAMessage) {
    root->CloseGameScreen();
    Run(2.0f);
    // With the flag cleared the root starts a new game, so it reads the starting island and not
    // the player's save. The save file itself stays on disk, and its text is kept to show later
    // that nothing has overwritten it.
    Player()->SetSave(false);
    const std::string saved = ReadAll(Player()->save_file);
    // A scratch data folder whose starting island is cut off.
    const std::string shipped = PathResolver::Resolve("data\\Map\\island_1.xml");
    ASSERT_TRUE(std::filesystem::exists(shipped));
    std::filesystem::create_directories(folder.File("data/Map"));
    std::filesystem::copy_file(shipped, folder.File("data/Map/island_1.xml"));
    Truncate(folder.File("data/Map/island_1.xml"));
    const std::string previousRoot = PathResolver::DataRoot();
    // The scratch folder is the data root just for this one call. The old root is put back before
    // the checks, so a failed ASSERT below cannot leave later tests with the scratch folder.
    PathResolver::SetDataRoot(folder.Path());
    root->CreateGameScreen();
    PathResolver::SetDataRoot(previousRoot);

    EXPECT_EQ(root->gameScreen, nullptr);
    EXPECT_EQ(GetGameData()->GetTerrainScreen(), nullptr);
    for (CEntity* s : Manager()->screens) EXPECT_EQ(dynamic_cast<CTerrainScreen*>(s), nullptr);
    auto* menu = Find<CMenuScreen>("MenuScreen");
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->layer, 1.0f);
    auto* message = Find<CWinMiniGameScreen>("IslandFileIsCorrupted");
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->layer, 43.0f);
    EXPECT_FALSE(Player()->save);
    EXPECT_EQ(ReadAll(Player()->save_file), saved);  // nothing saved over the player's file
    // Keeping a file aside is meant for the player's saves. A damaged starting island belongs to
    // the game's data and is left under its own name.
    EXPECT_FALSE(std::filesystem::exists(folder.File("data/Map/island_1.xml.bad")));
}

TEST_F(IslandScreenTest, TaskButtonWaitsForTheToolHintOnlyWhenHintsAreOn) {
    // The button stays away in one combination only, hints on with the tool hint still pending.
    // The first row has the same pending hint but hints switched off, which shows that the pending
    // hint alone does not hold the button back.
    const struct {
        const char* what;
        bool useHint;
        bool toolHintPending;
        bool shown;
    } cases[] = {
        {"hints off, tool hint pending", false, true, true},
        {"hints on, tool hint pending", true, true, false},
        {"hints on, tool hint done", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->use_hint = c.useHint;
        screen->world->pendingHints.clear();  // the queue appends: one copy of each id per case
        screen->world->EnableAllFastHints();
        // Confirms the premise before the frame: if the hint were not queued, the rows that expect
        // it to be pending would test nothing.
        ASSERT_TRUE(screen->world->IsHintPending(HINT_FAST_BTTN_TOOL));
        if (!c.toolHintPending) screen->world->RemovePendingHint(HINT_FAST_BTTN_TOOL);
        Frame(400, 300);
        EXPECT_EQ(!screen->taskButton->hidden, c.shown);
    }
}

TEST_F(IslandScreenTest, DestroyOnASelectedHutAsksAndRemovesOnYes) {
    Describe(900, HUT_1, {"X"});
    CTerrainEntity* world = screen->world;
    CObject* hut = world->CreateObject(900, hgeVector(30, 30), false);
    ASSERT_NE(hut, nullptr);
    Run(2.0f, 0.1f);  // presses wait for the fade-in
    ASSERT_FLOAT_EQ(world->GetAbsoluteAlpha(), 1.0f);
    hut->selected = true;
    Frame(400, 300);
    ASSERT_EQ(screen->GetPanelObject(), hut);
    ASSERT_NE(screen->destroyButton, nullptr);

    const struct {
        const char* what;
        bool yes;
        bool removed;
    } answers[] = {{"no keeps the hut", false, false}, {"yes removes it", true, true}};
    // The answers share one hut, so the refusal has to come first and leave it standing for the
    // second round.
    for (const auto& a : answers) {
        SCOPED_TRACE(a.what);
        screen->OnButtonPressed(screen->destroyButton->name);
        // The press has just added the question, so it may still be among the pending entities,
        // which Find searches as well. The Run at the end of each round gives the answered
        // question time to go before the next one of the same name is looked up.
        auto* question = Find<CQuestionScreen>("delete");
        ASSERT_NE(question, nullptr);
        EXPECT_FLOAT_EQ(question->layer, 43.0f);
        question->OnButtonPressed(a.yes ? "YES" : "NO");
        Run(1.0f, 0.1f);
        // The object and the cell under it are checked separately. Removing the hut must also free
        // its cell, which would otherwise still carry the hut's type with nothing standing there.
        EXPECT_EQ(world->GetObjectAt(30, 30) == nullptr, a.removed);
        EXPECT_EQ(world->GetCellType(30, 30) == HUT_1, !a.removed);
        // Saying no leaves the hut selected, so the button must still be there for the next round,
        // which takes the name for its press from it.
        if (!a.removed) {
            ASSERT_NE(screen->destroyButton, nullptr);
        }
    }
}

}  // namespace
}  // namespace world_test
