/*
 * Drives RunClickOrder against a table of expected results: for a click on a given object type it
 * checks which order the member receives, which idea shows, whether the question track plays and
 * which hint panels close. Each row of the table is played from a reset world by Run, which builds
 * the scene, performs the click and returns what it left behind as plain values to compare.
 * Separate tests cover the row count per type, the no-build marker, cells off the grid, and a hint
 * that depends on two members. Ideas, sounds and mouse position go through the shared helpers of
 * the ClickTest fixture.
 */
#include "ClickTestSupport.h"

#include "app/HintId.h"
#include "app/HumanState.h"
#include "hud/story/CHintGlobalScreen.h"
#include "objects/CCampEntity.h"
#include "objects/CGardenEntity.h"
#include "objects/CGrassEntity.h"
#include "objects/CHutEntity.h"
#include "objects/COvenEntity.h"
#include "objects/CPalmEntity.h"
#include "world/ClickOrderTable.h"

#include <functional>
#include <set>

using namespace tribe_test;

namespace {

// Every value of ObjectType, the unnamed 27, 31, 60 and 76 included.
std::vector<int> AllObjectTypes() {
    std::vector<int> all;
    // Relies on the types from PALM_1_EMPTY to WATER_TOWER_BASIS_2 being consecutive. A type added
    // inside that range is picked up here by itself; one added outside it has to be named in the
    // list below, or the coverage checks will not notice it.
    for (int t = PALM_1_EMPTY; t <= WATER_TOWER_BASIS_2; ++t) all.push_back(t);
    for (int t : {NONE, MAGIC_PLACE_SPROUT, MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE,
                  MAGIC_PLACE_BRICK, TOTEM_ICON_SPROUT, TOTEM_ICON_REPLACE, TOTEM_ICON_BRICK})
        all.push_back(t);
    return all;
}

// Hints a row may close; each case opens them all first.
const int kClosableHints[] = {HINT_FAST_SHAMAN_HUT,      HINT_FAST_FRUIT_TREE, HINT_FAST_COCONUT_TREE,
                              HINT_FAST_SHAMAN_HUT_HELP, HINT_FAST_TOTEM_1,    HINT_FAST_WATER_TOWER};

// One expected result, shared by all the types listed in it. The members are filled by position in
// the table, so a new member or a changed order means editing every row.
struct SRowCase {
    // Goes into the failure trace together with the type number, which is how a failing row is
    // found.
    const char* what;
    std::vector<int> types;
    // Set-up beyond the default: an adult, neither shaman nor ill, tools and
    // permissions of a new profile, the object on the clicked cell.
    std::function<void(CTerrainEntity&, CHumanEntity&, SPlayerProfile&)> setup;
    // True places a real object at (5, 5) and passes it as the click's target; false only writes
    // the type into the cell and passes a null target.
    bool onPicture;
    int state;  // -1: no order
    // An empty string means that no idea is expected; the check of its duration is then skipped.
    const char* idea;
    bool question;
    // The complete set of hints that must close: one closing without being listed fails the case
    // just as one staying open does.
    std::vector<int> closed;
    // Compared only when state is not -1. It usually equals the clicked cell; the bridge and camp
    // footprint rows are where it differs.
    hgeVector orderTarget;
};

// Adds to ClickTest the playing of a single row. The state is read into SOutcome before the next
// row resets the world, so no comparison depends on objects of an earlier row.
class ClickOrderTableTest : public ClickTest {
protected:
    // The defaults describe a click that did nothing: no order, no idea, no question, no closed
    // hint. A state of -1 therefore matches the "no order" value of SRowCase.
    struct SOutcome {
        int state = -1;
        int mode = -1;
        hgeVector target{-1, -1};
        std::string idea;
        bool question = false;
        std::set<int> closed;
        bool marker = false;
        float ideaSeconds = -1.0f;
    };

    // Plays one click and reports the result without judging it. From the row it reads only setup
    // and onPicture; the expected values are compared by the caller, and the type comes as its own
    // argument because one row serves several types.
    SOutcome Run(const SRowCase& c, int type) {
        // Many rows run inside a single test, so the fixture's own set-up is not repeated between
        // them. World, panels, progress and cargo are all cleared here, otherwise something like
        // five grass from one row would change the answer of the next.
        world->Reset();
        for (CHintGlobalScreen* p : world->openHintPanels) p->CloseImmediately();
        // The list is emptied as well, so that the search for closed hints further down sees only
        // the panels opened for this row.
        world->openHintPanels.clear();
        SPlayerProfile& profile = *world->player;
        profile.ResetProgress();
        profile.Cargo.Clear();
        const hgeVector cell(5, 5);
        CObject* target = nullptr;
        if (c.onPicture) {
            target = Object(type, 5, 5);
            // An EXPECT, because the ASSERT macros of GoogleTest need a function returning void.
            // After a failure here the run goes on with a null target.
            EXPECT_NE(target, nullptr);
        } else {
            world->cells.At(5, 5).type = type;
        }
        // The member starts away from the clicked cell, so an order's target of (5, 5) cannot be
        // mistaken for its own position.
        CHumanEntity* human = Human(2, 10);
        human->SetSelected(true);
        MouseAtCell(5, 5);
        // Runs after the default object, member and mouse position exist, so a row can change any
        // of them; the bridge row, for instance, moves the mouse to (7, 7). The target pointer is
        // already fixed by now: giving the cell an owner in a setup leaves the click's target
        // null.
        if (c.setup) c.setup(*world, *human, profile);
        for (int h : kClosableHints) {
            auto* panel = new CHintGlobalScreen;
            panel->hintId = h;
            Manager()->Add(panel);
            // The manager and this list hold the same pointer. The list is what tells afterwards
            // whether the panel is still open.
            world->openHintPanels.push_back(panel);
        }
        // Done after the setup and directly before the click, so that a "Question" track found
        // afterwards comes from the click itself.
        world->RemoveObjectFromSoundGroups(human);
        RunClickOrder(*world, *human, SClickTarget{cell, type, target});
        SOutcome out;
        // Without a target there is no object to carry the marker, so an off-picture click reports
        // false.
        out.marker = target && target->noBuildMarker;
        out.ideaSeconds = IdeaSecondsOf(human);
        // Only the front command is examined; further commands behind it would go unnoticed.
        if (!human->commands.empty()) {
            out.state = human->commands.front()->state;
            out.mode = human->commands.front()->mode;
            out.target = human->commands.front()->target;
        }
        out.idea = IdeaOf(human);
        out.question = GroupTrackNameOf(human) == "Question";
        for (int h : kClosableHints) {
            // Closing is inferred from absence: a hint counts as closed once no panel with its id
            // is left in the world's list.
            const bool open = std::any_of(world->openHintPanels.begin(), world->openHintPanels.end(),
                                          [h](const CHintGlobalScreen* p) { return p->hintId == h; });
            if (!open) out.closed.insert(h);
        }
        return out;
    }
};

// Builds a setup that changes only the age. The rows use 9.5 for a child and 10.0 for the
// boundary, where the member already counts as an adult at the swing.
auto Age(float years) {
    return [years](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) { h.SetAge(years); };
}

// Empties the palm at the clicked cell while its type stays a fruit-bearing one, which separates
// "type with fruit" from "fruit left". It needs the real object, so it belongs in rows with
// onPicture true.
void PickedOut(CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
    auto* palm = dynamic_cast<CPalmEntity*>(w.GetObjectAt(5, 5));
    ASSERT_NE(palm, nullptr);
    palm->SetFruitLoad(0.0f);
}

// Sets both flags explicitly, because a shaman and an ordinary member who refuse through illness
// show different ideas.
auto Ill(bool shaman) {
    return [shaman](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) {
        h.SetIll(true);
        h.SetShaman(shaman);
    };
}

auto Permit(bool allowed) {
    return [allowed](CTerrainEntity&, CHumanEntity&, SPlayerProfile& p) {
        // Covers the numbers 0 to 99, which takes in the building stages listed below, the highest
        // being 92. Passing false also withdraws permissions that a new profile may already hold.
        for (int t = 0; t < 100; ++t) p.SetBuildPermission(t, allowed);
    };
}

// Each stage here is run with permission given, and must yield a build order and close the water
// tower hint.
const std::vector<int> kOtherStages = {10, 11, 13, 14, 16, 17, 19, 22, 23, 25, 26, 29, 30, 33, 34, 36, 37,
                                       41, 42, 44, 45, 47, 48, 50, 51, 65, 66, 80, 81, 86, 87, 91, 92};
// Stages a new profile may not build.
const std::vector<int> kClosedStages = {22, 25, 29, 33, 36, 41, 44, 47, 65, 80, 86, 91};
// Types without a special action, the four unnamed ones among them. They are clicked with a null
// target and must all end in a walk to the clicked cell.
const std::vector<int> kWalkTypes = {24, 27, 31, 52, 53, 54, 55, 58, 59, 60, 61, 62, 63, 76, 84, 88,
                                     500, 640, 660, 670, 680, 690};

// Guards the table's structure apart from its behaviour: a type with no row and a type claimed by
// two rows both fail here, even if the lookup would hide the duplicate by taking the first match.
TEST_F(ClickOrderTableTest, EveryObjectTypeHasExactlyOneRow) {
    for (int type : AllObjectTypes()) {
        SCOPED_TRACE(type);
        EXPECT_EQ(CountClickOrderRows(type), 1);
    }
    // Numbers just outside the type range must match nothing, so no row may act as a catch-all.
    EXPECT_EQ(CountClickOrderRows(93), 0);
    EXPECT_EQ(CountClickOrderRows(-1), 0);
}

// The main table. A type may appear in several rows that differ only in setup or onPicture, and
// such neighbours show which condition decides the result. After all rows have run, a last loop
// demands that every object type was clicked at least once.
TEST_F(ClickOrderTableTest, EachRowGivesItsOrderIdeaQuestionAndClosedHints) {
    const hgeVector at(5, 5);
    // A finished building of the type elsewhere on the island.
    auto Standing = [this](int type) {
        // The building goes to (15, 2), clear of the clicked cell, so it only counts as existing
        // on the island. The type is captured by value because the returned setup runs long after
        // Standing has returned.
        return [this, type](CTerrainEntity&, CHumanEntity&, SPlayerProfile&) { Object(type, 15, 2); };
    };
    // Values follow the member order of SRowCase: label, types, setup, onPicture, state, idea,
    // question, closed hints, order target. A null setup keeps the defaults.
    const std::vector<SRowCase> cases = {
        {"bare palms are chopped", {0, 3, 6}, nullptr, true, CHOP_STATE, "IdeasChop", false, {}, at},
        {"banana palms are picked", {1, 4, 7}, nullptr, true, GATHER_FRUITS_BANANAS, "IdeasCollectBanan", false,
         {HINT_FAST_FRUIT_TREE}, at},
        {"a picked-out palm asks", {1, 2, 4, 5, 7, 8}, PickedOut, true, -1, "IdeasQuestion", true, {}, at},
        {"a palm's footprint off its picture is picked all the same", {1, 4}, nullptr, false, GATHER_FRUITS_BANANAS,
         "IdeasCollectBanan", false, {HINT_FAST_FRUIT_TREE}, at},
        {"coconut palms are picked", {2, 5, 8}, nullptr, true, GATHER_FRUITS_COCO, "IdeasCollectCoconut", false,
         {HINT_FAST_COCONUT_TREE}, at},
        {"an adult goes to sleep in an empty hut", {9, 12, 15, 18}, nullptr, true, SLEEPING_STATE, "IdeasSleep",
         false, {}, at},
        {"an occupied hut asks", {9, 12, 15, 18},
         [this](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             // Occupancy is assembled by hand from both sides: the hut lists the sleeper, and the
             // sleeper carries the in-hut flag and a sleep command aimed at the hut's cell.
             auto* hut = dynamic_cast<CHutEntity*>(w.GetObjectAt(5, 5));
             ASSERT_NE(hut, nullptr);
             CHumanEntity* sleeper = Human(8, 8);
             sleeper->SetTiredness(1);
             auto sleep = std::make_unique<SCommand>(0, SLEEPING_STATE, hgeVector(5, 5));
             sleeper->GiveCommand(sleep);
             hut->AddOccupant(sleeper);
             sleeper->SetInHut(true);
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"a child at a hut asks", {9, 12, 15, 18}, Age(9.5f), true, -1, "IdeasQuestion", true, {}, at},
        {"a hut's footprint off its picture: nothing", {9, 12, 15, 18}, nullptr, false, -1, "", false, {}, at},
        {"an adult goes to eat at the food depot with its wish", {21},
         [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) { h.wantEat = WANT_EAT_FISH; }, true, EAT_STATE,
         "IdeasEatFish", false, {}, at},
        {"an adult goes to drink at the well", {28}, nullptr, true, DRINK_STATE, "IdeasDrink", false, {}, at},
        {"a child at the food depot and the well asks", {21, 28}, Age(9.5f), true, -1, "IdeasQuestion", true, {},
         at},
        {"shaman hut site, permitted", {20}, Permit(true), true, BUILD_STATE, "IdeasBuild", false,
         {HINT_FAST_SHAMAN_HUT, HINT_FAST_SHAMAN_HUT_HELP}, at},
        {"shaman hut site, not permitted", {20}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"first totem's stages, permitted", {68, 69}, Permit(true), true, BUILD_STATE, "IdeasBuild", false,
         {HINT_FAST_TOTEM_1}, at},
        {"other totems' stages, permitted", {71, 72, 74, 75}, Permit(true), true, BUILD_STATE, "IdeasBuild", false,
         {}, at},
        {"totem stages, not permitted", {68, 71, 74}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"other stages, permitted", kOtherStages, Permit(true), true, BUILD_STATE, "IdeasBuild", false,
         {HINT_FAST_WATER_TOWER}, at},
        {"other stages, not permitted", kClosedStages, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"other stages, not permitted, off the picture", kClosedStages, nullptr, false, -1, "IdeasQuestion", true,
         {}, at},
        {"a child at the kindergarten: no kindergarten to walk into yet", {32}, Age(9.5f), true, -1, "", false, {},
         at},
        {"an adult at the kindergarten asks", {32}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"stable, its nest and lasso, oven ask until their classes exist", {35, 38, 39, 46}, nullptr, true, -1,
         "IdeasQuestion", true, {}, at},
        {"a field still growing asks", {40}, Standing(MILL), true, -1, "IdeasQuestion", true, {}, at},
        {"a ripe field with a mill is harvested", {40},
         [this](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             // Harvesting needs the mill and the ripe stage together; the rows before and after
             // this one supply just one of the two and expect the question.
             Object(MILL, 15, 2);
             // The cast result is used unchecked, so this row must keep onPicture true and the
             // field's type; otherwise the pointer is null.
             dynamic_cast<CGardenEntity*>(w.GetObjectAt(5, 5))->SetStage(CGardenEntity::kRipe);
         },
         true, PLANT_COLLECT_STATE, "IdeasCollectCorn", false, {}, at},
        {"a ripe field without a mill asks", {40},
         [](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             dynamic_cast<CGardenEntity*>(w.GetObjectAt(5, 5))->SetStage(CGardenEntity::kRipe);
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"an oven with a meal in it: its bread is carried", {46},
         [](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             // The meal is what makes the oven answer with a carry order. The next row puts in
             // bread alone and still expects the question.
             dynamic_cast<COvenEntity*>(w.GetObjectAt(5, 5))->SetMeal(1);
         },
         true, CARRY_BAKE_STATE, "IdeasGivePutBread", false, {}, at},
        {"an oven with bread but no meal asks", {46},
         [](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             dynamic_cast<COvenEntity*>(w.GetObjectAt(5, 5))->SetBread(1);
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"shipyard, water tower and totem icons ask", {85, 90, 760, 770, 780}, nullptr, true, -1, "IdeasQuestion",
         true, {}, at},
        {"mill without an oven asks", {43}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"mill with an oven", {43}, Standing(OVEN), true, CARRY_MEAL_STATE, "IdeasGivePutMeal", false, {}, at},
        {"a child on the swing", {49}, Age(9.5f), true, SWING_STATE, "IdeasSwing", false, {}, at},
        {"an adult at the swing asks", {49}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"a member of exactly 10 at the swing asks", {49}, Age(10.0f), true, -1, "IdeasQuestion", true, {}, at},
        {"rock is quarried", {56}, nullptr, true, QUARRY_STONE, "IdeasStones", false, {}, at},
        {"deep water without a well: drink", {57}, nullptr, false, DRINK_FROM_RIVER, "IdeasDrink", false, {}, at},
        {"deep water with a well: fish", {57}, Standing(WELL), false, FISH_STATE, "IdeasFish", false, {}, at},
        {"bridge with open ground under the mouse", {64},
         [this](CTerrainEntity&, CHumanEntity&, SPlayerProfile&) { MouseAtCell(7, 7); }, true, WALK_STATE,
         "IdeasWalk", false, {}, hgeVector(7, 7)},
        {"bridge with the bridge under the mouse: nothing", {64}, nullptr, true, -1, "", false, {}, at},
        {"totems are played", {67, 70, 73}, nullptr, true, PLAY_TOTEM_STATE, "IdeasGame", false, {}, at},
        {"precious stone without the shaman's hut asks", {77}, nullptr, false, -1, "IdeasQuestion", true, {}, at},
        {"precious stone with the shaman's hut", {77}, Standing(HUT_SHAMAN), false, CURTSEY_PRECIOUS_STONE,
         "IdeasTake", false, {}, at},
        {"skins", {78}, nullptr, false, CURTSEY_SKINS, "IdeasTake", false, {}, at},
        {"the shaman at a burning camp asks", {79},
         [](CTerrainEntity& w, CHumanEntity& h, SPlayerProfile&) {
             h.SetShaman(true);
             // Together with the next row this shows that the fire decides: the same shaman gets
             // FIRE_CAMP while the camp is unlit and the question once it burns.
             dynamic_cast<CCampEntity*>(w.GetObjectAt(5, 5))->StartFire();
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"the shaman lights an unlit camp", {79},
         [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) { h.SetShaman(true); }, true, FIRE_CAMP, "IdeasFire",
         false, {}, at},
        {"the shaman at a camp cell that no camp set asks", {79},
         [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) { h.SetShaman(true); }, false, -1, "IdeasQuestion",
         true, {}, at},
        {"the shaman beside the picture on an unlit camp's footprint lights it, at the camp's own cell", {79},
         [this](CTerrainEntity& w, CHumanEntity& h, SPlayerProfile&) {
             h.SetShaman(true);
             // The camp stands at (6, 4) and is entered as owner of the clicked cell (5, 5). The
             // click carries no target, so the camp can be found only through the cell, and the
             // order must aim at (6, 4) instead of the clicked cell.
             w.cells.At(5, 5).owner = Object(CAMP, 6, 4);
         },
         false, FIRE_CAMP, "IdeasFire", false, {}, hgeVector(6, 4)},
        {"the shaman beside the picture on a burning camp's footprint asks", {79},
         [this](CTerrainEntity& w, CHumanEntity& h, SPlayerProfile&) {
             h.SetShaman(true);
             auto* camp = dynamic_cast<CCampEntity*>(Object(CAMP, 6, 4));
             // Same footprint arrangement as the row above, but burning, so finding the camp
             // through its cell must also bring its fire state into the decision.
             camp->StartFire();
             w.cells.At(5, 5).owner = camp;
         },
         false, -1, "IdeasQuestion", true, {}, at},
        {"an ill member with grass in stock eats it at the camp", {79},
         [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile& p) {
             h.SetIll(true);
             // Any positive stock would express the case; the row after it leaves the stock at the
             // cleared value and expects the question.
             p.Cargo.Grass = 2;
         },
         true, EAT_HEALTH_GRASS, "IdeasEatGrass", false, {}, at},
        {"an ill member without grass asks", {79}, [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) {
             h.SetIll(true);
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"a healthy member at the camp asks", {79}, nullptr, true, -1, "IdeasQuestion", true, {}, at},
        {"a tool is picked up", {82}, nullptr, false, CURTSEY_TOOLS, "IdeasTake", false, {}, at},
        {"an ordinary fern without a burning camp asks", {83}, nullptr, false, -1, "IdeasQuestion", true, {}, at},
        {"an ordinary fern with the camp burning is picked", {83},
         [this](CTerrainEntity& w, CHumanEntity&, SPlayerProfile& p) {
             // The burning camp is a condition for picking ferns and stands away from the clicked
             // cell; the preceding row omits it and gets the question.
             dynamic_cast<CCampEntity*>(Object(CAMP, 15, 2))->StartFire();
             w.AddGrass()->SetCell(hgeVector(5, 5));
             // Four is the largest stock that still allows picking. The next row repeats the scene
             // with five and expects a refusal, which pins the limit from both sides.
             p.Cargo.Grass = 4;
         },
         false, CURTSEY_GRASS, "IdeasTake", false, {}, at},
        {"with five grass in stock a fern asks", {83},
         [this](CTerrainEntity& w, CHumanEntity&, SPlayerProfile& p) {
             dynamic_cast<CCampEntity*>(Object(CAMP, 15, 2))->StartFire();
             w.AddGrass()->SetCell(hgeVector(5, 5));
             p.Cargo.Grass = 5;
         },
         false, -1, "IdeasQuestion", true, {}, at},
        {"the shaman eats the shaman fern", {83},
         [](CTerrainEntity& w, CHumanEntity& h, SPlayerProfile&) {
             h.SetShaman(true);
             CGrassEntity* fern = w.AddGrass();
             fern->SetCell(hgeVector(5, 5));
             // Turns the ordinary fern into the kind only the shaman may eat. This row starts no
             // camp fire and leaves the stock empty, so neither is required for it.
             fern->MakeShamanFern();
         },
         false, EAT_LONGEVITY_GRASS, "IdeasTake", false, {}, at},
        {"anybody else at the shaman fern asks", {83},
         [](CTerrainEntity& w, CHumanEntity&, SPlayerProfile&) {
             CGrassEntity* fern = w.AddGrass();
             fern->SetCell(hgeVector(5, 5));
             fern->MakeShamanFern();
         },
         false, -1, "IdeasQuestion", true, {}, at},
        {"pterodactyl nest: nothing", {89}, nullptr, true, -1, "", false, {}, at},
        {"open ground and everything else: walk", kWalkTypes, nullptr, false, WALK_STATE, "IdeasWalk", false, {}, at},
        // A refused order shows only the refusal, unless its row says otherwise.
        {"an ill member refuses to quarry: only the refusal", {56}, Ill(false), true, -1, "IdeasIll", false, {}, at},
        {"an ill shaman refuses to light the camp: the fire idea all the same", {79}, Ill(true), true, -1,
         "IdeasFire", false, {}, at},
        {"an ill child refuses the swing: the question", {49},
         [](CTerrainEntity&, CHumanEntity& h, SPlayerProfile&) {
             // A healthy child of 9.5 would get the swing order, so the refusal here is due to the
             // illness alone.
             h.SetAge(9.5f);
             h.SetIll(true);
         },
         true, -1, "IdeasQuestion", true, {}, at},
        {"a child refuses to pick up a tool: the question", {82}, Age(9.5f), false, -1, "IdeasQuestion", true, {},
         at},
    };
    std::set<int> covered;
    for (const SRowCase& c : cases) {
        for (int type : c.types) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(type));
            covered.insert(type);
            // The world is rebuilt for every type of the row, so the types cannot influence each
            // other.
            const SOutcome out = Run(c, type);
            EXPECT_EQ(out.state, c.state);
            // With no order expected, mode and target hold only their defaults and say nothing, so
            // they are skipped.
            if (c.state >= 0) {
                // Need orders are the member's own (mode 0); every other a player order.
                const bool need = c.state == SLEEPING_STATE || c.state == EAT_STATE || c.state == DRINK_STATE;
                EXPECT_EQ(out.mode, need ? 0 : 1);
                EXPECT_EQ(out.target, c.orderTarget);
            }
            EXPECT_EQ(out.idea, c.idea);
            EXPECT_EQ(out.question, c.question);
            EXPECT_EQ(out.closed, std::set<int>(c.closed.begin(), c.closed.end()));
            // Each idea that is shown must last three seconds, refusals and questions included.
            if (!std::string(c.idea).empty()) {
                EXPECT_FLOAT_EQ(out.ideaSeconds, 3.0f);
            }
        }
    }
    // Makes the table complete: a type that AllObjectTypes returns but no row mentions fails here
    // by number.
    for (int type : AllObjectTypes()) EXPECT_TRUE(covered.count(type)) << "no case for type " << type;
}

// The marker is checked apart from the main table because it depends on two conditions at once:
// the site must be refused and the click must land on its picture. The three food depot rows
// change one condition at a time.
TEST_F(ClickOrderTableTest, ASiteThePlayerMayNotBuildShowsItsSignOnlyWhenClickedOnItsPicture) {
    struct Case {
        const char* what;
        int type;
        bool permitted;
        bool onPicture;
        bool marker;
    };
    const Case cases[] = {
        {"shaman hut site", HUT_SHAMAN_BASIS_2, false, true, true},
        {"first totem", TOTEM_1_BASIS_1, false, true, true},
        {"third totem", TOTEM_3_BASIS_1, false, true, true},
        {"food depot site", HUT_DEPOT_EAT_BASIS_1, false, true, true},
        {"food depot site off its picture", HUT_DEPOT_EAT_BASIS_1, false, false, false},
        {"a permitted site", HUT_DEPOT_EAT_BASIS_1, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the setup and onPicture matter to Run; the state, idea, question, hints and target
        // are fillers that nothing compares here.
        SRowCase row{c.what, {c.type}, Permit(c.permitted), c.onPicture, -1, "", false, {}, hgeVector(5, 5)};
        EXPECT_EQ(Run(row, c.type).marker, c.marker);
    }
}

// Calls RunClickOrder directly, since Run always clicks the cell (5, 5).
TEST_F(ClickOrderTableTest, ACellOffTheGridGivesNoWalk) {
    CHumanEntity* human = Human(2, 10);
    // The two columns lie immediately outside the grid on either side, -1 before the first and
    // kColumns after the last, while row 3 is kept the same. Neither click may leave an order or
    // an idea.
    RunClickOrder(*world, *human, SClickTarget{hgeVector(-1, 3), NONE, nullptr});
    RunClickOrder(*world, *human, SClickTarget{hgeVector(kColumns, 3), NONE, nullptr});
    EXPECT_TRUE(human->commands.empty());
    EXPECT_EQ(IdeaOf(human), "");
}

// Run places one selected member, so there the help hint closes at the first build order. Two
// members are needed to see that it waits for the whole tribe.
TEST_F(ClickOrderTableTest, TheShamanHutHelpClosesOnlyOnceEveryMemberIsBuilding) {
    // Without the permission the click would be refused and neither member would start building.
    world->player->SetBuildPermission(HUT_SHAMAN_BASIS_2, true);
    CObject* site = Object(HUT_SHAMAN_BASIS_2, 5, 5);
    CHumanEntity* a = Human(2, 10);
    CHumanEntity* b = Human(4, 10);
    auto* panel = new CHintGlobalScreen;
    panel->hintId = HINT_FAST_SHAMAN_HUT_HELP;
    Manager()->Add(panel);
    world->openHintPanels.push_back(panel);
    const SClickTarget click{hgeVector(5, 5), HUT_SHAMAN_BASIS_2, site};
    RunClickOrder(*world, *a, click);
    // Only the first member is building at this point, so the panel must still be the active hint.
    // The second member's order completes the condition, and the same query must then return null.
    EXPECT_EQ(world->GetActiveHint(), panel);
    RunClickOrder(*world, *b, click);
    EXPECT_EQ(world->GetActiveHint(), nullptr);
}

}  // namespace
