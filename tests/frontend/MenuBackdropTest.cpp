/*
 * Tests the scenery behind the main menu: the drawing order of its parts, the palms, the drifting
 * water, the twigs over the signs, and the totem places with their pictures or sparkles. A test
 * typically puts a profile and, for palms, object descriptions into the game data, calls Open,
 * lets frames pass and compares entity fields. What is shown depends on that data as the menu is
 * built, so it has to be in place first. Tests that loop over cases kill the menu and run two
 * frames, so that the next case starts without it. The sparkle test needs no menu and drives a
 * totem place by itself.
 */
#include "DialogTestSupport.h"

#include "app/ObjectType.h"
#include "app/SObjectDescription.h"
#include "app/SPlayerProfile.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CCloudsEntity.h"
#include "framework/entity/CDynamicWaterEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTwigEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "frontend/CMenuBGScreen.h"
#include "frontend/CMenuScreen.h"
#include "frontend/COptionsScreen.h"
#include "frontend/CTotemMenuEntity.h"
#include "objects/CPalmEntity.h"
#include "world/CPlayScreen.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>

namespace frontend_test {
namespace {

// The helpers read through menu, the menu opened last, so they need a call of Open before them. It
// is a plain pointer that goes stale once that menu has been killed and removed.
class MenuBackdropTest : public DialogTest {
protected:
    bool UseGameApp() const override { return true; }

    // A second call adds another menu and does not remove the first; only the pointer moves on, so
    // a test that wants both must keep the earlier one itself.
    CMenuScreen* Open() {
        menu = Add(new CMenuScreen("MenuScreen"), 1.2f);
        Frame();
        return menu;
    }
    // Turns seconds into frames of 0.05 s, so Run(1.0f) makes 20. The small margin keeps a float
    // sum that lands just short of the end from adding one frame more.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) Frame();
    }
    // The totem places of the menu that are not closing: pictures and
    // sparkling places.
    std::pair<std::vector<std::string>, int> Places() const {
        std::vector<std::string> pictures;
        int sparkling = 0;
        for (CTotemMenuEntity* t : menu->totems) {
            if (t->closeWhenFaded) continue;
            if (t->picture) {
                // The cast cuts off fractions, so a place at x 615.4 and y 276.0 reads "615,276",
                // the form the expected lists use.
                pictures.push_back(std::to_string(static_cast<int>(t->GetAbsoluteX())) + "," +
                                   std::to_string(static_cast<int>(t->GetAbsoluteY())));
            }
            if (t->starArea) ++sparkling;
        }
        return {pictures, sparkling};
    }
    // Takes the first water entity, so the menu must be open and its list must not be empty.
    CDynamicWaterEntity* Water() const { return menu->background->water.front(); }
    // Bare descriptions of the given palm types: no art, so the palms draw nothing.
    static void DescribePalms(std::initializer_list<int> types) {
        for (int type : types) {
            auto* d = new SObjectDescription;
            d->id = 100 + type;
            d->type = type;
            GetGameData()->objectDescriptions.push_back(d);
        }
    }

    CMenuScreen* menu = nullptr;
};

TEST_F(MenuBackdropTest, TwigsLieOverTheSignsTheirOrderBaseNames) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    CMenuBGScreen* bg = menu->background;
    ASSERT_NE(bg, nullptr);
    EXPECT_FLOAT_EQ(bg->order, 100.0f);
    ASSERT_EQ(bg->twigs.size(), 26u);
    // Listed from the lowest order to the highest, so a twig that covers n signs covers the first
    // n of this list.
    const CMyButtonEntity* signs[] = {menu->exitButton, menu->optionsButton, menu->miniGameButton, menu->playButton};
    // By order base: 0.0x under every sign, 1.x over exit only, ... 4.x over all.
    for (CTwigEntity* twig : bg->twigs) {
        // Each twig's order is its base plus a fixed 0.7. An order of 2.75 gives base 2.05, whose
        // whole part says that two signs, exit and options, lie beneath it.
        const float base = twig->order - 0.7f;
        SCOPED_TRACE(base);
        int over = 0;
        for (const CMyButtonEntity* sign : signs) over += twig->GetAbsoluteOrder() > sign->GetAbsoluteOrder();
        EXPECT_EQ(over, static_cast<int>(std::floor(base)));
    }
}

TEST_F(MenuBackdropTest, DrawsBackToFrontAsLaidOut) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    CMenuBGScreen* bg = menu->background;
    // Orders of the backdrop's own parts, relative to it.
    std::vector<std::pair<float, std::string>> parts;
    for (CEntity* e : Live<CEntity>()) {
        // Only direct children count, since an order is compared among parts with the same parent;
        // children of a twig or a cloud would mix in orders of another scale.
        if (e->parent != bg) continue;
        // The first match wins, so the plain sprite test comes last and catches only what none of
        // the others claimed. A part of an unexpected type becomes "other" and makes the
        // comparison below fail.
        std::string what = dynamic_cast<CTwigEntity*>(e)           ? "twig"
                           : dynamic_cast<CCloudsEntity*>(e)       ? "cloud"
                           : dynamic_cast<CDynamicWaterEntity*>(e) ? "water"
                           : dynamic_cast<CSpriteEntity*>(e)       ? "picture"
                                                                   : "other";
        parts.push_back({e->order, what});
    }
    // Pairs sort by order first and by name second, so parts of equal order stand alphabetically
    // and not in creation order.
    std::sort(parts.begin(), parts.end());
    std::vector<std::string> kinds;
    // Runs of one kind shrink to a single entry: water, picture, cloud, cloud, twig becomes water,
    // picture, cloud, twig. A kind that shows up again later, as "picture" does, is therefore
    // listed twice.
    for (const auto& p : parts)
        if (kinds.empty() || kinds.back() != p.second) kinds.push_back(p.second);
    // Water, mask; clouds; twigs; emblem, lettering (palms come with their own test).
    EXPECT_EQ(kinds, (std::vector<std::string>{"water", "picture", "cloud", "twig", "picture"}));
    EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](const auto& p) { return p.second == "cloud"; }), 5);
    EXPECT_FLOAT_EQ(Water()->GetAbsoluteX(), 0.0f) << "placed at -400, then scrolling from 0";
}

TEST_F(MenuBackdropTest, PalmsStandSortedByHeightOnTheMenusLayerOutsideAnyWorld) {
    // The counts follow from the layout: 24 palms over three types give 8 each, and the 34 others
    // bring the first type to 42. A type without a description yields no palm and nothing takes
    // its place, which leaves 50 of the 58.
    struct Case {
        const char* what;
        std::vector<int> described;
        bool playRoot;
        std::map<int, int> countByType;
    };
    // The first 24 palms cycle through the three types; the other 34 are
    // the first type.
    const Case cases[] = {
        {"all three kinds", {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY}, false,
         {{PALM_1_EMPTY, 42}, {PALM_2_EMPTY, 8}, {PALM_3_EMPTY, 8}}},
        {"the second kind undescribed", {PALM_1_EMPTY, PALM_3_EMPTY}, false, {{PALM_1_EMPTY, 42}, {PALM_3_EMPTY, 8}}},
        // As after leaving the island: the root lives on without its island screen.
        {"a play root without island", {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY}, true,
         {{PALM_1_EMPTY, 42}, {PALM_2_EMPTY, 8}, {PALM_3_EMPTY, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameData()->ClearProfiles();
        AddProfiles({"ANA"}, "ANA");
        for (int type : c.described) DescribePalms({type});
        CPlayScreen* root = nullptr;
        if (c.playRoot) {
            root = Add(new CPlayScreen, 40.0f);
            // Makes sure that the case has a play root but no island, which is what it is about.
            ASSERT_EQ(GetGameData()->GetTerrainScreen(), nullptr);
        }
        Open();
        const std::list<CPalmEntity*>& palms = menu->background->palms;
        std::map<int, int> countByType;
        int k = 0;
        // Lower than any palm stands, so the first one passes the height check.
        float lastY = -1e9f;
        for (CPalmEntity* palm : palms) {
            ++countByType[palm->description->type];
            // The index counts palms that exist, so an undescribed type leaves no hole. With all
            // 58 the last order is 0.01 + 0.057 = 0.067, far below the 0.6 limit checked further
            // down.
            EXPECT_FLOAT_EQ(palm->order, 0.01f + 0.001f * static_cast<float>(k++)) << "orders by sorted index, no gaps";
            EXPECT_GE(palm->y, lastY) << "sorted by height, highest on screen first";
            lastY = palm->y;
            EXPECT_FLOAT_EQ(palm->layer, 0.0f) << "not the world objects' layer above the signs";
            EXPECT_EQ(palm->world, nullptr);
            EXPECT_LT(palm->GetAbsoluteOrder(), menu->background->GetAbsoluteOrder() + 0.6f) << "under the clouds";
        }
        EXPECT_EQ(countByType, c.countByType);
        menu->Kill();
        if (root) root->Kill();
        Frames(2);
        // Drops the descriptions of this case; otherwise the second case would still find the palm
        // type it means to leave out.
        apptest::ResetGameData(folder.Path());
    }
}

TEST_F(MenuBackdropTest, WaterDriftsAndStartsOverAfterItsRun) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    const float x0 = Water()->x;
    // 160 units in 16 s make a speed of 10 per second, which the later expectations build on.
    Run(16.0f);
    EXPECT_NEAR(Water()->x - x0, 160.0f, 2.0f);
    // Brings the total to 162 s. Water that never started over would be near 1620 by now; after a
    // restart at 160 s it is near 20.
    Run(146.0f);
    EXPECT_LT(Water()->x, 100.0f) << "back near 0 after 160 s";
}

TEST_F(MenuBackdropTest, CoveredMenuStandsStillAndMovesOnFromThere) {
    AddProfiles({"ANA"}, "ANA");
    // Without a description there would be no palm, and so no crown whose frames could be
    // compared.
    DescribePalms({PALM_1_EMPTY});
    Open();
    Run(1.0f);
    CMenuBGScreen* bg = menu->background;
    ASSERT_FALSE(bg->palms.empty());
    ASSERT_NE(bg->palms.front()->leaves, nullptr);
    // Gathers one number for each moving thing, in a fixed sequence, so two snapshots compare
    // element by element. An empty star slot counts as 0 to keep the length the same.
    auto snapshot = [&] {
        std::vector<float> v;
        for (CPalmEntity* p : bg->palms) v.push_back(static_cast<float>(p->leaves->animation->GetFrame()));
        for (CTwigEntity* t : bg->twigs) v.push_back(t->angle);
        for (CCloudsEntity* c : Live<CCloudsEntity>()) v.push_back(c->x);
        v.push_back(Water()->x);
        for (CTotemMenuEntity* t : menu->totems)
            for (CSpriteEntity* s : t->stars) v.push_back(s ? s->y : 0.0f);
        return v;
    };
    Click(menu->optionsButton);
    ASSERT_FALSE(Live<COptionsScreen>().empty());
    const auto covered = snapshot();
    const float waterAtCover = Water()->x;
    Run(2.0f);
    // Exact equality is meant: a paused entity is not updated at all, so not even rounding may
    // differ.
    EXPECT_EQ(snapshot(), covered);
    Key(HGEK_ESCAPE);
    // Read after Escape, so the check below shows movement within the last second alone. The
    // snapshot differs as soon as one thing moves, which is why the crown gets its own check.
    const int crownAtCover = bg->palms.front()->leaves->animation->GetFrame();
    Run(1.0f);
    EXPECT_NE(snapshot(), covered);
    EXPECT_NE(bg->palms.front()->leaves->animation->GetFrame(), crownAtCover) << "the crowns sway on";
    // One second of drift gives 10; the remainder is for the frames around the key press. Had the
    // water gone on while covered, the two seconds would add another 20.
    EXPECT_NEAR(Water()->x - waterAtCover, 11.0f, 2.0f) << "on from where it stood";
}

TEST_F(MenuBackdropTest, TotemPlacesFollowTheProfile) {
    struct Case {
        const char* what;
        bool profile;
        int totem;
        bool win;
        std::vector<std::string> pictures;
        int sparkling;
    };
    // The number of pictures is totem minus one: 1 gives none, 2 gives the first place, 4 gives
    // all three. A win shows all three whatever totem says, and the places without a picture
    // sparkle.
    const Case cases[] = {
        {"no profile", false, 1, false, {}, 3},
        {"new profile", true, 1, false, {}, 3},
        {"one totem raised", true, 2, false, {"615,276"}, 2},
        {"all raised", true, 4, false, {"615,276", "440,458", "352,324"}, 0},
        {"won", true, 1, true, {"615,276", "440,458", "352,324"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GetGameData()->ClearProfiles();
        if (c.profile) {
            AddProfiles({"ANA"}, "ANA");
            GetGameData()->GetCurrentPlayer()->totem = c.totem;
            GetGameData()->GetCurrentPlayer()->win = c.win;
        }
        Open();
        const auto places = Places();
        EXPECT_EQ(places.first, c.pictures);
        EXPECT_EQ(places.second, c.sparkling);
        for (CTotemMenuEntity* t : menu->totems) {
            if (t->picture) {
                EXPECT_FLOAT_EQ(t->picture->GetAbsoluteX(), t->GetAbsoluteX()) << "on the place's own point";
                // Half a step above the backdrop's 100 and below the exit sign's 101, while a
                // sparkling place has 101 itself.
                EXPECT_FLOAT_EQ(t->order, 100.5f);
                EXPECT_TRUE(t->stars.empty());
            } else {
                EXPECT_FLOAT_EQ(t->order, 101.0f);
                // The predicate turns each pointer into a bool, so this counts the filled slots
                // and not the length of the list.
                EXPECT_EQ(std::count_if(t->stars.begin(), t->stars.end(), [](CSpriteEntity* s) { return s; }), 15);
            }
        }
        menu->Kill();
        Frames(2);
    }
}

TEST_F(MenuBackdropTest, TheProfileListsAnswerRebuildsThePlacesTheNewProfileScreensDoesNot) {
    AddProfiles({"ANA", "BEN"}, "ANA");
    Open();
    // A copy of the pointer list, so it can be compared after the menu has built new places.
    const auto before = menu->totems;
    menu->OnAnswer("NP", true);
    EXPECT_EQ(menu->totems, before);
    GetGameData()->GetCurrentPlayer()->totem = 4;
    menu->OnAnswer("PlayersScreen", true);
    EXPECT_EQ(Places().first.size(), 3u);
    // No frame has run since the answer, so the old places still exist and may be looked at; after
    // the 12 frames below these pointers are stale.
    for (CTotemMenuEntity* old : before) EXPECT_TRUE(old->closeWhenFaded);
    Frames(12);
    EXPECT_EQ(Live<CTotemMenuEntity>().size(), 3u) << "the old places faded out and were deleted";
}

TEST_F(MenuBackdropTest, SparklesRiseAndAFinishedOneIsReplacedInItsSlotAtOnce) {
    engine->hge->Random_Seed(3);
    auto* place = new CTotemMenuEntity;
    place->SetStarArea(hgeRect(-40, -40, 40, 40));
    Add(place, 1.0f);
    // Draws the values from the same seed that StartStars gets afterwards. This works only while
    // the first star draws in the same sequence: x, y, colour, duration.
    engine->hge->Random_Seed(11);
    // Two declarators in one statement run left to right, so x surely gets the first number; as
    // arguments of one call their order would be open.
    const float x = engine->hge->Random_Float(-40, 40), y = engine->hge->Random_Float(-40, 40);
    const int colour = engine->hge->Random_Int(0, 2);
    const float d = engine->hge->Random_Float(3, 5);
    engine->hge->Random_Seed(11);
    place->StartStars();
    ASSERT_EQ(place->stars.size(), 15u);
    CSpriteEntity* star = place->stars[0];
    CAnimationEffector* rise = place->starEffectors[0];
    EXPECT_FLOAT_EQ(star->x, x);
    EXPECT_EQ(star->colour, (std::vector<DWORD>{0xFF67FF00, 0xFF67C8FF, 0xFFFFF100}[colour]));
    EXPECT_FLOAT_EQ(star->hscale, 0.5f);
    // The TRACK_ constants count from 1 and the array from 0.
    auto keys = [&](int track) {
        std::vector<std::pair<float, float>> out;
        for (const auto& k : rise->tracks[track - 1]) out.push_back({k->time, k->value});
        return out;
    };
    // A duration of 4 gives q = 1: the star climbs 10 in each second, is fully visible from 1 to 2
    // and has faded out at 4.
    const float q = d / 4;
    using A = CAnimationEffector;
    EXPECT_EQ(keys(A::TRACK_Y), (std::vector<std::pair<float, float>>{{0, y}, {q, y - 10}, {2 * q, y - 20}, {d, y - 40}}));
    EXPECT_EQ(keys(A::TRACK_ALPHA), (std::vector<std::pair<float, float>>{{0, 0}, {q, 1}, {2 * q, 1}, {d, 0}}));
    EXPECT_EQ(keys(A::TRACK_ANGLE), (std::vector<std::pair<float, float>>{{0, 0}, {d, 5}}));
    // This track has no key at 0, so the starting scale of 0.5 must come from the sprite itself,
    // as checked above.
    EXPECT_EQ(keys(A::TRACK_SCALE), (std::vector<std::pair<float, float>>{{q, 0.5f}, {d, 0.1f}}));

    // The first run's end: the same slot holds a new sparkle in that frame.
    Frame();
    ASSERT_EQ(place->stars[0], star);
    // Jumps to the end of the run, so that a single frame is enough to trigger the replacement.
    rise->GoToEnd();
    Frame();
    EXPECT_NE(place->stars[0], star);
    EXPECT_NE(place->stars[0], nullptr);
    EXPECT_FALSE(place->starEffectors[0]->IsPaused());
    EXPECT_EQ(place->stars.size(), 15u);
}

TEST_F(MenuBackdropTest, APictureKeepsItsArtWhenAnotherMenuGoesFirst) {
    AddProfiles({"ANA"}, "ANA");
    Open();
    // The next Open overwrites menu, so the first one is kept here to be killed on its own.
    CMenuScreen* first = menu;
    Open();
    first->Kill();
    Frames(2);
    // The second menu still uses the group, so it may be released only when the last user has
    // gone.
    EXPECT_TRUE(GroupInUse(115));
    menu->Kill();
    Frames(2);
    EXPECT_FALSE(GroupInUse(115));
}

}  // namespace
}  // namespace frontend_test
