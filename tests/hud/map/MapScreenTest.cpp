// The overview map over a running game: where a click takes the view, the
// outline, the stages, the tutorial's two hints, and what it gives back.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CTimer.h"
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "platform/hge/HgeTest.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"
#include "tribe/MemberTestSupport.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "app/HintId.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/map/CMapScreen.h"
#include "hud/map/CRegionMapEntity.h"
#include "hud/map/CRegionMapEntity.h"
#include "hud/map/MapGeometry.h"
#include "hud/story/CHintGlobalScreen.h"

namespace hud_test {
namespace {

class MapScreenTest : public IslandGameTest {
protected:
    // A gopher of 8 x 8 frames, member layers of 10 x 12 and a dinosaur of
    // 12 x 14, each size its own, so each shows apart in the draws.
    std::string ExtraResources() const override {
        std::string script;
        auto animation = [&](const std::string& name, int w, int h) {
            script += "Animation \"" + name + "\" { texture = \"sheet\" rect = 16, 0, " + std::to_string(w) + ", " +
                      std::to_string(h) + " frames = 1 fps = 10 mode = FORWARD,NOLOOP hotspot = 2, 3 }\n";
        };
        for (const char* name : {"MouseAnimSeek", "MouseAnimGetUp", "MouseAnimEat"}) animation(name, 8, 8);
        for (const std::string& name : tribe_test::FixtureBodyNames()) animation(name, 10, 12);
        for (const char* a : {"WalkBody", "FeedTreeBody", "FeedGroundBody", "LayEggBody"})
            for (const char* d : {"Left", "Up", "Down", "LeftUp", "LeftDown"})
                animation(std::string("Dino1_") + a + d, 12, 14);
        return script;
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        world->SetViewPosition(hgeVector(-1000, -700));
    }

    CMapScreen* OpenMap() {
        screen->OnButtonPressed("Map");
        return Find<CMapScreen>();
    }

    // Opened and shown: both fades over.
    CMapScreen* ShownMap() {
        CMapScreen* map = OpenMap();
        if (map) Run(1.0f);
        return map;
    }

    // Empty when the view a click at (mx, my) gives, placed on the map as an
    // outline would stand for it, agrees with the outline shown at
    // (shownX, shownY): the two meet at the island's top-left corner (a click
    // 96 px right of and 72 px below the map's origin) and part from there by
    // no more than their mappings differ. The view runs 2672 / 702 px per map
    // px across and 1828 / 460 down where the outline runs 1 / 0.24, so they
    // part by at most 1 - 0.24 x 2672 / 702 (8.6 %) of the way from the
    // corner across and 1 - 0.24 x 1828 / 460 (4.6 %) down; where either is
    // held at an edge (the island's lowest strip lies below the map's area),
    // by less.
    static std::string ViewApartFromOutline(float mx, float my, float shownX, float shownY, float vx, float vy) {
        constexpr float kApartX = 1.0f - kMapScale * 2672.0f / 702.0f;
        constexpr float kApartY = 1.0f - kMapScale * 1828.0f / 460.0f;
        constexpr float kSlack = 0.5f;
        const float givenX = kMapLeft - kMapScale * vx, givenY = kMapTop - kMapScale * vy;
        const float mostX = kApartX * std::fabs(mx - 131.0f) + kSlack;
        const float mostY = kApartY * std::fabs(my - 112.0f) + kSlack;
        if (std::fabs(givenX - shownX) <= mostX && std::fabs(givenY - shownY) <= mostY) return "";
        std::ostringstream out;
        out << "a click at (" << mx << ", " << my << ") shows the outline at (" << shownX << ", " << shownY
            << ") and gives the view of (" << givenX << ", " << givenY << "), at most " << mostX << " and " << mostY
            << " apart";
        return out.str();
    }

    void Click(float mx, float my) {
        Frame(mx, my, {{HGEK_LBUTTON, true}}, 0.05f);
        Frame(mx, my, {{HGEK_LBUTTON, false}}, 0.05f);
    }

    // The outline's solid inner rectangle as drawn: its top and left lines.
    int DrawnFrame(float& x, float& y) {
        hge_test::ClearDraws();
        Manager()->Render();
        int lines = 0;
        for (const hge_test::DrawRecord& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Line && (d.color >> 24) == 0xFF && lines++ == 0) {
                x = d.x1 - 1;
                y = d.y1 - 1;
            }
        return lines;
    }
};

TEST_F(MapScreenTest, AMapPointGivesItsViewAndOnlyTheClickAreaTakesClicks) {
    float vx = 1, vy = 1;
    // 2672 / 702 view pixels per map pixel across, 1828 / 460 down.
    struct View {
        const char* name;
        float mx, my, vx, vy;
    };
    for (const View& v : {View{"96 right of and 72 below the origin: the island's corner", 131, 112, 0, 0},
                          View{"the screen's middle", 400, 300, -1023.88f, -747.08f},
                          View{"the click area's far corner", 737, 500, -2306.6f, -1541.88f}}) {
        SCOPED_TRACE(v.name);
        CMapScreen::ViewFor(v.mx, v.my, vx, vy);
        EXPECT_NEAR(vx, v.vx, 0.05f);
        EXPECT_NEAR(vy, v.vy, 0.05f);
    }
    // The view a click gives agrees with the outline at the cursor across the
    // whole click area, also where either is held at the map's or the
    // island's edges.
    int apart = 0;
    for (float my = kMapTop; my < kMapClickBottom; my += 1.0f)
        for (float mx = kMapLeft; mx < kMapClickRight; mx += 1.0f) {
            float shownX = 0, shownY = 0;
            CRegionMapEntity::Place(mx, my, shownX, shownY);
            CMapScreen::ViewFor(mx, my, vx, vy);
            hgeVector view(vx, vy);
            CTerrainEntity::ClampViewPosition(view);
            const std::string problem = ViewApartFromOutline(mx, my, shownX, shownY, view.x, view.y);
            if (!problem.empty() && ++apart <= 3) ADD_FAILURE() << problem;
        }
    EXPECT_EQ(apart, 0);
    struct Case {
        const char* name;
        float mx, my;
        bool moves;
    };
    const Case cases[] = {
        {"x 736", 736, 300, true}, {"x 737", 737, 300, false}, {"y 499", 300, 499, true},
        {"y 500", 300, 500, false}, {"x 34", 34, 300, false},  {"right half", 570, 365, true},
        {"the island's corner", 131, 112, true},
        {"the outline held at the map's right and bottom from here on", 676, 468, true},
        {"far corner, clamped", 736, 499, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->SetViewPosition(hgeVector(-1000, -700));
        CMapScreen* map = ShownMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(world->GetScaleX(), 0.24f);
        // The outline faded in at the cursor.
        float shownX = 0, shownY = 0;
        if (c.moves) {
            for (int i = 0; i < 10; ++i) Frame(c.mx, c.my, {}, 0.1f);
            ASSERT_GT(DrawnFrame(shownX, shownY), 0) << "no outline at the cursor";
        }
        Click(c.mx, c.my);
        EXPECT_EQ(map->closingFade != nullptr, c.moves);
        if (c.moves) {
            CMapScreen::ViewFor(c.mx, c.my, vx, vy);
            hgeVector expected(vx, vy);
            CTerrainEntity::ClampViewPosition(expected);
            EXPECT_EQ(world->x, expected.x);
            EXPECT_EQ(world->y, expected.y);
            EXPECT_EQ(world->GetScaleX(), 1.0f);
            EXPECT_EQ(ViewApartFromOutline(c.mx, c.my, shownX, shownY, world->x, world->y), "");
        } else {
            map->Close();
        }
        Run(1.0f);
        EXPECT_EQ(Count<CMapScreen>(), 0);
    }
    // The far corner: the view clamped into the island's bottom right.
    EXPECT_EQ(world->x, CTerrainEntity::kMinViewX);
    EXPECT_EQ(world->y, CTerrainEntity::kMinViewY);
}

// A world point (x, y) lies at (35 + 0.24 x, 40 + 0.24 y) on the map.
TEST_F(MapScreenTest, TheShrunkWorldIsDrawnAtItsMapPlaceAndScale) {
    Describe(900, TOTEM_ICON_SPROUT, {"X"});
    ASSERT_NE(world->CreateObject(900, hgeVector(50, 30), false), nullptr);
    ASSERT_NE(world->AddGopher(hgeVector(60, 40)), nullptr);
    world->KillWildlife();
    CHumanEntity* member =
        world->AddHuman(hgeVector(70, 45), world->NextHumanId(), 20, false, tribe_test::Look(true), "V", -1);
    ASSERT_NE(member, nullptr);
    CDinoEntity* dino = world->AddDinosaur(hgeVector(90, 50), 1);
    ASSERT_NE(dino, nullptr);
    // A particle effect of its own texture; the world's scale hides it.
    const uint8_t white[4] = {255, 255, 255, 255};
    hgeSprite particle(hge_test::TextureFromPixels(1, 1, white), 0, 0, 1, 1);
    hgeParticleSystemInfo info;
    info.sprite = &particle;
    info.nEmission = 1000;
    info.fLifetime = 100;
    info.fParticleLifeMin = info.fParticleLifeMax = 50;
    info.fSizeStart = info.fSizeEnd = 1;
    info.colColorStart = info.colColorEnd = hgeColorRGB(1, 1, 1, 1);
    auto* effect = new CParticleEntityEx;
    effect->AttachTo(world);
    effect->SetPosition(80 * 20, 42 * 20);
    effect->system = new hgeParticleSystem(&info);
    Manager()->Add(effect);
    effect->Fire();
    Run(0.2f);
    ASSERT_GT(effect->system->GetParticlesAlive(), 0);
    auto effectDrawn = [&] {
        for (const hge_test::DrawRecord& d : hge_test::Draws())
            if (d.kind == hge_test::DrawRecord::Quad && d.quad.tex == particle.GetTexture()) return true;
        return false;
    };

    CMapScreen* map = ShownMap();
    ASSERT_NE(map, nullptr);
    hge_test::ClearDraws();
    Manager()->Render();
    // A drawn quad of the size holding the point.
    auto drawn = [](float x, float y, float w, float h) {
        const float px = 35 + 0.24f * x, py = 40 + 0.24f * y;
        for (const hge_test::DrawRecord& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (const hgeVertex& v : d.quad.v) {
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
            if (std::fabs(x1 - x0 - w) < 0.05f && std::fabs(y1 - y0 - h) < 0.05f && x0 <= px && px <= x1 &&
                y0 <= py && py <= y1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(drawn(0, 0, 1024 * 0.24f, 1024 * 0.24f)) << "the first background tile";
    EXPECT_TRUE(drawn(1024 + 1, 0, 1024 * 0.24f, 1024 * 0.24f)) << "the second";
    EXPECT_TRUE(drawn(50 * 20, 30 * 20, 32 * 0.24f, 16 * 0.24f)) << "the object's picture";
    EXPECT_TRUE(drawn(60 * 20, 40 * 20, 8 * 0.24f, 8 * 0.24f)) << "the gopher's body";
    EXPECT_FALSE(drawn(60 * 20, 40 * 20, 8, 8)) << "nothing at full size";
    EXPECT_TRUE(drawn(member->x, member->y, 10 * 0.24f, 12 * 0.24f)) << "a member's layer";
    EXPECT_FALSE(drawn(member->x, member->y, 10, 12));
    EXPECT_TRUE(drawn(dino->x, dino->y, 12 * 0.24f, 14 * 0.24f)) << "the dinosaur's body";
    EXPECT_FALSE(drawn(dino->x, dino->y, 12, 14));
    EXPECT_FALSE(effectDrawn()) << "a particle effect only at full size";

    // Back at full size the effect shows again.
    map->OnButtonPressed("Done");
    hge_test::ClearDraws();
    Manager()->Render();
    EXPECT_TRUE(effectDrawn());
    effect->Kill();
    Run(1.0f);
}

TEST_F(MapScreenTest, TheOutlineStaysInsideTheMapArea) {
    struct Case {
        float mx, my, x, y;
    };
    for (const Case& c : {Case{0, 0, 35, 40}, Case{400, 300, 304, 228}, Case{800, 600, 580, 396},
                          Case{140, 120, 44, 48}}) {
        SCOPED_TRACE(c.mx);
        float x = 0, y = 0;
        CRegionMapEntity::Place(c.mx, c.my, x, y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
}

// The outline shows while the cursor lies over the map area and fades out
// when it leaves.
TEST_F(MapScreenTest, TheOutlineShowsOnlyWhileTheCursorIsOverTheMap) {
    ASSERT_TRUE(OpenMap());
    struct Case {
        const char* what;
        float mx, my;
        bool shown;
    };
    for (const Case& c : {Case{"on the Done button", 400, 565, false}, Case{"over the map", 300, 250, true},
                          Case{"right of the area", 772, 300, false}, Case{"the area's last column", 771, 539, true},
                          Case{"below the area", 300, 540, false}, Case{"left of the area", 34, 300, false}}) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 20; ++i) Frame(c.mx, c.my, {}, 0.1f);
        float x = 0, y = 0;
        EXPECT_EQ(DrawnFrame(x, y) > 0, c.shown);
        if (!c.shown) continue;
        float px = 0, py = 0;
        CRegionMapEntity::Place(c.mx, c.my, px, py);
        EXPECT_FLOAT_EQ(x, px) << "around the cursor";
        EXPECT_FLOAT_EQ(y, py);
    }
}

TEST_F(MapScreenTest, DoneStandsBelowTheMapAndTakesEnter) {
    CMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    CMyButtonEntity* done = map->doneButton;
    EXPECT_EQ(done->name, "Done");
    EXPECT_FLOAT_EQ(done->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(done->GetAbsoluteY(), 565.0f);
    EXPECT_FLOAT_EQ(done->hitRect.x2 - done->hitRect.x1, 130.0f);
    EXPECT_FLOAT_EQ(done->hitRect.y2 - done->hitRect.y1, 60.0f);
    EXPECT_FLOAT_EQ(done->hscale, 1.0f);
    EXPECT_FLOAT_EQ(done->vscale, 1.0f);
    EXPECT_FLOAT_EQ(done->captionScale, 1.0f);
    EXPECT_EQ(done->captionKey, "OK");
    EXPECT_EQ(done->hotKeys, std::vector<int>{HGEK_ENTER});
    EXPECT_EQ(done->colour, 0xFFB0DE18u);
}

TEST_F(MapScreenTest, TheStagesShrinkTheWorldIgnoreEarlyClicksAndGiveEverythingBack) {
    CMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->parent, nullptr) << "a root entity, not a child of the island screen";
    EXPECT_FLOAT_EQ(map->layer, 35.0f);
    EXPECT_TRUE(OnStack(map));
    EXPECT_TRUE(screen->paused);
    // Clicks within the first 0.8 s do nothing.
    for (int n = 0; n < 7; ++n) {
        Click(300, 300);
        EXPECT_EQ(map->closingFade, nullptr) << n;
    }
    EXPECT_FLOAT_EQ(map->layer, 0.0f) << "under the shrunk world";
    EXPECT_EQ(world->GetScaleX(), 0.24f);
    EXPECT_EQ(world->GetAbsoluteX(), 35.0f);
    EXPECT_EQ(world->GetAbsoluteY(), 40.0f);
    EXPECT_TRUE(screen->mapButton->IsHidden()) << "the HUD hides";
    Run(0.3f);
    EXPECT_EQ(world->alpha, 1.0f);
    EXPECT_EQ(map->worldFade, nullptr);
    Frame(400, 300);
    EXPECT_GT(map->outline->alpha, 0.0f) << "fading in under the cursor";
    // "Done" twice makes one closing fade; the world comes back at once.
    map->OnButtonPressed("Done");
    auto* fade = map->closingFade;
    ASSERT_NE(fade, nullptr);
    map->OnButtonPressed("Done");
    EXPECT_EQ(map->closingFade, fade);
    EXPECT_EQ(world->GetScaleX(), 1.0f);
    EXPECT_EQ(world->x, -1000.0f);
    EXPECT_EQ(world->y, -700.0f);
    EXPECT_EQ(world->alpha, 1.0f);
    EXPECT_FALSE(screen->mapButton->IsHidden()) << "the HUD comes back with the world";
    Run(1.0f);
    EXPECT_EQ(Count<CMapScreen>(), 0);
    EXPECT_FALSE(screen->mapButton->IsHidden()) << "back once the map has gone";
    EXPECT_FALSE(screen->paused);
    // Enter is "Done" too.
    map = ShownMap();
    ASSERT_NE(map, nullptr);
    Frame(400, 300, {{HGEK_ENTER, true}});
    Frame(400, 300, {{HGEK_ENTER, false}});
    EXPECT_NE(map->closingFade, nullptr);
}

TEST_F(MapScreenTest, TheTutorialExplainsTheMapThenLeadsToTheNest) {
    world->pendingHints = {HINT_FAST_MAP_QUICKLY_MOVE, HINT_FAST_MAP_QUICKLY_GO};
    CMapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    Run(0.5f);
    EXPECT_EQ(Find<CHintGlobalScreen>(), nullptr) << "not before the world is fully shown";
    Run(1.0f);
    auto* panel = Find<CHintGlobalScreen>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_MAP_QUICKLY_MOVE);
    EXPECT_FLOAT_EQ(panel->layer, 46.1f);
    EXPECT_EQ(panel->pointer, nullptr);
    EXPECT_FALSE(map->CanAcceptInput());
    map->OnButtonPressed("Done");
    Click(300, 300);
    EXPECT_EQ(map->closingFade, nullptr) << "no closing while 42 or 43 is pending";
    Run(1.0f);
    Click(400, 400);  // read: the panel goes on a click
    EXPECT_EQ(map->closingFade, nullptr) << "that click is the panel's";
    Run(1.0f);
    EXPECT_FALSE(world->IsHintPending(HINT_FAST_MAP_QUICKLY_MOVE));
    Run(1.0f);
    panel = world->GetActiveHint();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->hintId, HINT_FAST_MAP_QUICKLY_GO);
    EXPECT_FLOAT_EQ(panel->layer, 46.1f);
    EXPECT_NE(panel->pointer, nullptr);
    Run(1.0f);
    ASSERT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
    Click(205 + 50, 340);  // Manhattan distance 50: too far
    EXPECT_EQ(map->closingFade, nullptr);
    Click(205 + 20, 340 + 29);  // 49
    EXPECT_NE(map->closingFade, nullptr);
    float vx = 0, vy = 0;
    CMapScreen::ViewFor(205, 330, vx, vy);
    EXPECT_EQ(world->x, vx);
    EXPECT_EQ(world->y, vy);
    Run(1.0f);
    EXPECT_FALSE(world->IsHintPending(HINT_FAST_MAP_QUICKLY_GO)) << "its panel closed";
    EXPECT_EQ(Count<CMapScreen>(), 0);
}

TEST_F(MapScreenTest, AnOtherHintPanelWaitsHiddenUnderTheMap) {
    world->pendingHints = {HINT_FAST_EAT_PANEL};
    CHintGlobalScreen* panel = world->ShowFastHint(HINT_FAST_EAT_PANEL, "TEXT_HINT_FAST_EAT_PANEL", hgeVector(0, 0),
                                                   false, hgeVector(400, 300), hgeVector(0, 0));
    ASSERT_NE(panel, nullptr);
    // The "Map" gate lets a player with hints through only without hint 20 pending.
    CMapScreen* map = ShownMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(panel->hidden);
    EXPECT_TRUE(panel->paused);
    map->Close();
    Run(1.0f);
    EXPECT_FALSE(panel->hidden);
    EXPECT_FALSE(panel->paused);
}

// A press that closes a click-to-continue panel is the panel's: the map
// does not take the view there.
TEST_F(MapScreenTest, AClickOnAClickToContinuePanelLeavesTheMap) {
    const struct {
        const char* what;
        bool mapsOwn;
    } cases[] = {
        {"the map's own explanation", true},
        {"a panel over the map", false},
    };
    // On the panel's "Click to continue".
    const float px = 400, py = 292;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        world->SetViewPosition(hgeVector(-1000, -700));
        world->pendingHints.clear();
        if (c.mapsOwn) world->pendingHints = {HINT_FAST_MAP_QUICKLY_MOVE};
        CMapScreen* map = ShownMap();
        ASSERT_NE(map, nullptr);
        CHintGlobalScreen* panel = nullptr;
        if (c.mapsOwn) {
            Run(1.0f);
            panel = Find<CHintGlobalScreen>();
        } else {
            panel = new CHintGlobalScreen;
            panel->ShowAt(hgeVector(400, 400));
            panel->SetText("TEXT_HINT_FAST_MAP_QUICKLY_MOVE", hgeVector(0, -45));
            panel->SetClickToContinue(true);
            panel->SetLayer(46.1f);
            Manager()->Add(panel);
            Run(1.0f);
        }
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
        Click(px, py);
        EXPECT_EQ(map->closingFade, nullptr) << "the click went through to the map";
        Run(1.0f);
        ASSERT_EQ(Count<CHintGlobalScreen>(), 0) << "the panel took the click";
        map->Close();
        Run(1.0f);
        ASSERT_EQ(Count<CMapScreen>(), 0);
    }
}

// Before the Map's own hint shows, the button does nothing while hints are
// in use, with no panel on screen too.
TEST_F(MapScreenTest, BeforeItsOwnHintTheMapButtonDoesNothing) {
    world->pendingHints = {HINT_FAST_BTTN_MAP};
    EXPECT_EQ(OpenMap(), nullptr) << "no panel on screen";
    EXPECT_TRUE(world->IsHintPending(HINT_FAST_BTTN_MAP));
    Player()->use_hint = false;
    EXPECT_NE(OpenMap(), nullptr);
}

TEST_F(MapScreenTest, AnotherTutorialPanelOnScreenHoldsTheMapButtonBeforeItsOwnHint) {
    world->pendingHints = {HINT_FAST_BTTN_MAP, HINT_FAST_EDGE_SCREEN};
    ASSERT_NE(world->ShowFastHintWithPointer(HINT_FAST_EDGE_SCREEN, "TEXT_HINT_FAST_EDGE_SCREEN", hgeVector(0, 0),
                                             false, hgeVector(400, 300), hgeVector(0, 50), 0.0f),
              nullptr);
    EXPECT_EQ(OpenMap(), nullptr);
    Player()->use_hint = false;
    EXPECT_NE(OpenMap(), nullptr);
}

TEST_F(MapScreenTest, AMapWhoseIslandScreenClosedTouchesNothing) {
    CMapScreen* map = ShownMap();
    ASSERT_NE(map, nullptr);
    root->CloseGameScreen();
    EXPECT_EQ(map->GetWorld(), nullptr);
    EXPECT_TRUE(map->CanAcceptInput());
    map->Close();
    EXPECT_EQ(world->GetScaleX(), 0.24f) << "left as it was";
    Run(1.0f);
    EXPECT_EQ(Count<CMapScreen>(), 0);
}

}  // namespace
}  // namespace hud_test
