// The food and wood depots: their capacity, the baskets and stacks that show
// the stock, the food depot's roof, and the refusal to be torn down while
// the stock needs them.
#include "ObjectsTestSupport.h"

#include "app/SPlayerProfile.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/hge/hgeSprite.h"
#include "objects/CDepotEatEntity.h"
#include "objects/CDepotWoodEntity.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace objects_test {
namespace {

// The tests place depots in a world with known capacities, change the current player's cargo
// through Stock and check what the depots show or allow. Capacity belongs to the world and grows
// or shrinks as depots come and go, while the stock belongs to the profile, so SetUp has to select
// a profile before Stock is used. Baskets follow the stock when a frame runs, and the wood stacks
// are counted from the quads that Render records. The first six ids are also passed as object
// types, so their values have to match those types.
constexpr int kEat = 21, kEatFirst = 22, kEatSecond = 23, kWood = 24, kWoodFirst = 25, kWoodSecond = 26;
constexpr int kShaman = 18;
// Quad widths that tell the three stack sprites apart.
constexpr float kWoodWidth = 4, kStoneWidth = 6, kSkinWidth = 8;

class DepotTest : public ObjectsTest {
protected:
    // The order matters: the base class writes the script that is extended here, the new resource
    // manager and the descriptions follow, and the world comes last, so that its objects find all
    // of them.
    void SetUp() override {
        ObjectsTest::SetUp();
        // The existing script is kept and added to, because the new manager replaces the old one
        // and has to offer its resources as well.
        std::string script = ReadScript();
        for (const char* name : {"BasketInDepotEat", "GasipaesInDepotEat", "CoconutInDepotEat", "FishInDepotEat",
                                 "EggsInDepotEat", "BreadInDepotEat", "Hut_Depot_Eat_Basis_2_Roof"})
            script += std::string("Sprite \"") + name + "\" { texture = \"sheet\" rect = 16, 0, 16, 16 }\n";
        // The finished depot's roof: opaque only in its right half.
        script += "Sprite \"Hut_Depot_Eat\" { texture = \"sheet\" rect = 0, 0, 32, 16 }\n";
        script += "Sprite \"WoodInDepot\" { texture = \"sheet\" rect = 16, 0, 4, 4 }\n";
        script += "Sprite \"StoneInDepot\" { texture = \"sheet\" rect = 16, 0, 6, 4 }\n";
        script += "Sprite \"SkinInDepot\" { texture = \"sheet\" rect = 16, 0, 8, 4 }\n";
        folder.Write("depots.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("depots.res").c_str());

        for (int id : {kEat, kEatFirst, kEatSecond}) {
            SObjectDescription* d = Describe(id, id, {"X"}, "Half");
            // Every kind of food gets the same capacity of 40 per depot. The test of tearing down
            // relies on this number.
            d->contents.Banans = d->contents.Coco = d->contents.Eggs = d->contents.Fish = d->contents.Bake = 40;
        }
        for (int id : {kWood, kWoodFirst, kWoodSecond}) {
            SObjectDescription* d = Describe(id, id, {"X"}, "Half");
            d->contents.Wood = 60;
            d->contents.Stones = 60;
            d->contents.Skines = 20;
        }
        SObjectDescription* shaman = Describe(kShaman, HUT_SHAMAN, {"X"}, "Half");
        shaman->contents.Wood = 80;
        shaman->contents.Banans = 20;
        ASSERT_TRUE(GetGameData()->CreateProfile("ANA", SAppearance()));
        ASSERT_TRUE(GetGameData()->SelectProfile("ANA"));
        world = MakeWorld();
    }

    // The objects' script, to extend.
    std::string ReadScript() const {
        std::ifstream in(folder.File("objects.res"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A window opened during the current frame may still wait in the pending list, so both lists
    // are searched. Dead entities are passed over, so a window killed by an earlier case is not
    // found again.
    template <typename T>
    T* Find(const std::string& entityName) const {
        for (auto* list : {&Manager()->entities, &Manager()->pending})
            for (CEntity* e : *list)
                if (T* t = dynamic_cast<T*>(e); t && !e->dead && e->name == entityName) return t;
        return nullptr;
    }

    // This is a reference into the profile, so an assignment through it changes the stock the
    // depots read.
    SCargo& Stock() const { return GetGameData()->GetCurrentPlayer()->Cargo; }

    // The stack layers drawn by width: wood, stones, skins.
    std::vector<int> StackLayers(CDepotWoodEntity* depot) {
        // Earlier draws are dropped, so the count covers this one Render call.
        hge_test::ClearDraws();
        depot->Render();
        std::vector<int> n(3, 0);
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            // The first two corners of a quad are its left and right upper ones, so their distance
            // is the drawn width. It is rounded because the corners are floats and the comparison
            // below is exact.
            const float w = std::round(d.quad.v[1].x - d.quad.v[0].x);
            // A comparison adds 1 or 0. A quad of another width, such as the depot's own sprite,
            // adds nothing to the three counts.
            n[0] += w == kWoodWidth;
            n[1] += w == kStoneWidth;
            n[2] += w == kSkinWidth;
        }
        return n;
    }

    CTerrainEntity* world = nullptr;
};

TEST_F(DepotTest, EachStageGetsItsClassRoofAndCapacityWhichLeavesWithIt) {
    const struct {
        const char* what;
        int id;
        bool eat;
        const char* roof;
        bool ownSprite;
    } cases[] = {
        {"finished food depot: roof only", kEat, true, "Hut_Depot_Eat", false},
        {"food depot's first stage: no roof", kEatFirst, true, nullptr, true},
        {"food depot's second stage: its roof", kEatSecond, true, "Hut_Depot_Eat_Basis_2_Roof", true},
        {"finished wood depot", kWood, false, nullptr, true},
        {"wood depot's first stage", kWoodFirst, false, nullptr, true},
        {"wood depot's second stage", kWoodSecond, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CObject* o = world->CreateObject(c.id, hgeVector(5, 5), false);
        ASSERT_NE(o, nullptr);
        // The finished food depot has no sprite of its own and is seen through its roof, while its
        // stages have one.
        EXPECT_EQ(o->sprite != nullptr, c.ownSprite);
        if (c.eat) {
            auto* depot = dynamic_cast<CDepotEatEntity*>(o);
            ASSERT_NE(depot, nullptr);
            EXPECT_EQ(depot->roof != nullptr, c.roof != nullptr);
            if (depot->roof) {
                EXPECT_FLOAT_EQ(depot->roof->order, 0.0001f);
                EXPECT_EQ(depot->roof->parent, depot);
            }
            // The world holds no other depot at this point, so its total equals the capacity of
            // this one.
            EXPECT_EQ(world->storageCapacity.Banans, 40.0f);
        } else {
            ASSERT_NE(dynamic_cast<CDepotWoodEntity*>(o), nullptr);
            EXPECT_EQ(world->storageCapacity.Wood, 60);
            EXPECT_EQ(world->storageCapacity.Skines, 20);
        }
        world->RemoveObjectAt(hgeVector(5, 5));
        // Removal has to take back exactly what was added. A remainder would also spoil the totals
        // of the next case.
        EXPECT_EQ(world->storageCapacity.Banans, 0.0f);
        EXPECT_EQ(world->storageCapacity.Wood, 0);
        Frame(-50, -50);
    }
    // A plain object (the shaman hut has no class of its own yet) counts too.
    CObject* hut = world->CreateObject(kShaman, hgeVector(5, 5), false);
    ASSERT_NE(hut, nullptr);
    // The capacity comes from the object's description, so a building does not need a depot class
    // to add to it.
    EXPECT_EQ(world->storageCapacity.Wood, 80);
    world->RemoveObjectAt(hgeVector(5, 5));
    EXPECT_EQ(world->storageCapacity.Wood, 0);
}

TEST_F(DepotTest, ABasketShowsFromOneUnitAndGoesOnTheNextFrameBelow) {
    auto* depot = dynamic_cast<CDepotEatEntity*>(world->CreateObject(kEat, hgeVector(5, 5), false));
    ASSERT_NE(depot, nullptr);
    // The stock is a float, and the value just under 1 pins the limit: 0.99 shows nothing and 1.0
    // shows a basket.
    Stock().Banans = 0.99f;
    Frame(-50, -50);
    EXPECT_EQ(depot->baskets[CDepotEatEntity::KIND_BANANA], nullptr);
    Stock().Banans = 1.0f;
    Frame(-50, -50);
    CSpriteEntity* basket = depot->baskets[CDepotEatEntity::KIND_BANANA];
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(hgeVector(basket->x, basket->y), hgeVector(-38, 61));
    // The basket's order is slightly negative, below the roof's 0.0001, while the fruit in it has
    // 0.0008, above the roof's.
    EXPECT_FLOAT_EQ(basket->order, -0.00001f);
    ASSERT_EQ(basket->children.size(), 1u);
    EXPECT_FLOAT_EQ(basket->children[0]->order, 0.0008f) << "the bananas draw over the roof";
    EXPECT_EQ(depot->baskets[CDepotEatEntity::KIND_COCO], nullptr);
    Stock().Banans = 0.5f;
    Frame(-50, -50);
    EXPECT_EQ(depot->baskets[CDepotEatEntity::KIND_BANANA], nullptr);

    const struct {
        const char* kind;
        int index;
        float x, y;
    } kinds[] = {{"coco", CDepotEatEntity::KIND_COCO, 2, 61},
                 {"fish", CDepotEatEntity::KIND_FISH, -48, 35},
                 {"eggs", CDepotEatEntity::KIND_EGGS, -9, 32},
                 {"bread", CDepotEatEntity::KIND_BREAD, 27, 40}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Called directly, without stock behind it. No frame runs in this loop, since an update
        // would compare the baskets with the stock again.
        depot->ShowFood(true, k.kind);
        ASSERT_NE(depot->baskets[k.index], nullptr);
        EXPECT_EQ(hgeVector(depot->baskets[k.index]->x, depot->baskets[k.index]->y), hgeVector(k.x, k.y));
    }
    // The number of children is taken before the call, so a basket made for an unknown name would
    // be noticed.
    const size_t children = depot->children.size();
    depot->ShowFood(true, "mango");
    EXPECT_EQ(depot->children.size(), children) << "an unknown kind does nothing";
}

TEST_F(DepotTest, TheRoofLightsUpWithTheFlashAndTurnsWhiteAfterIt) {
    auto* depot = dynamic_cast<CDepotEatEntity*>(world->CreateObject(kEat, hgeVector(5, 5), false));
    ASSERT_NE(depot, nullptr);
    depot->StartBlink();
    Frame(-50, -50, {}, 0.1f);
    Frame(-50, -50, {}, 0.1f);
    ASSERT_NE(depot->blinkTimer, nullptr);
    // The timer may step after the depot within a frame: read both at once.
    depot->Update(0.0f);
    // The flash lasts 0.4 s and its grey falls from 51 to 0. At 0.2 s it is (1 - 0.5) * 51 = 25.5,
    // cut to 25, so the colour is 0xFF191919.
    const int grey = static_cast<int>((1.0f - depot->blinkTimer->time / 0.4f) * 51.0f);
    EXPECT_EQ(depot->roof->colour, 0xFF000000u | (grey << 16) | (grey << 8) | grey);
    // In this mode the colour is added to the texture, so grey brightens the roof and black leaves
    // it unchanged.
    EXPECT_NE(depot->roof->sprite->GetBlendMode() & BLEND_COLORADD, 0);
    // Another 0.5 s carries the flash past its 0.4 s.
    for (int n = 0; n < 5; ++n) Frame(-50, -50, {}, 0.1f);
    EXPECT_EQ(depot->blinkTimer, nullptr);
    // The default mode multiplies by the colour, so it has to be white again. The black left at
    // the end of the flash would draw a black roof.
    EXPECT_EQ(depot->roof->colour, 0xFFFFFFFFu);
    EXPECT_EQ(depot->roof->sprite->GetBlendMode(), BLEND_DEFAULT);
}

TEST_F(DepotTest, TheFinishedFoodDepotIsHitAndOutlinedByItsRoofAlone) {
    auto* depot = dynamic_cast<CDepotEatEntity*>(world->CreateObject(kEat, hgeVector(5, 5), false));
    ASSERT_NE(depot, nullptr);
    ASSERT_EQ(depot->sprite, nullptr);
    // The roof (Sheet's whole width, hot spot 0, 0) is transparent left of column 16.
    const float x = depot->GetAbsoluteX();
    const float y = depot->GetAbsoluteY();
    // The world joins the manager's update from the next frame on; each
    // frame it finds what the mouse is over.
    Frame(x + 20, y + 5);
    Frame(x + 20, y + 5);
    EXPECT_TRUE(depot->IsMouseOver());
    hge_test::ClearDraws();
    depot->Render();
    EXPECT_FALSE(hge_test::Draws().empty()) << "the roof's outline";
    // This point is inside the roof's rectangle but on its transparent half, so the hit depends on
    // the pixel and not only on the rectangle.
    Frame(x + 5, y + 5);
    EXPECT_FALSE(depot->IsMouseOver());
    hge_test::ClearDraws();
    depot->Render();
    // The roof is an entity of its own. The depot's Render adds just the outline, and without the
    // mouse over it there is nothing to draw.
    EXPECT_TRUE(hge_test::Draws().empty());
}

TEST_F(DepotTest, WoodStacksGrowWithTheFillRatio) {
    auto* depot = dynamic_cast<CDepotWoodEntity*>(world->CreateObject(kWood, hgeVector(5, 5), false));
    ASSERT_NE(depot, nullptr);
    // The mouse is moved away so that no outline adds quads to the count.
    engine->mouseX = engine->mouseY = -100;
    // The steps lie at one and two thirds of the capacity: 33 of 100 is below 33.3 and gives one
    // layer, 34 gives two, 66 is below 66.7 and still gives two, 67 gives three. A capacity of 0
    // with some stock counts as full.
    const struct {
        const char* what;
        int stock, capacity, layers;
    } cases[] = {
        {"none below one", 0, 100, 0}, {"33 of 100", 33, 100, 1}, {"34 of 100", 34, 100, 2},
        {"66 of 100", 66, 100, 2},     {"67 of 100", 67, 100, 3}, {"capacity 0", 1, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stock().Wood = c.stock;
        Stock().Stones = c.stock;
        Stock().Skines = 0;
        // The world's total is overwritten here, so the ratio does not depend on the 60 the depot
        // itself brought.
        world->storageCapacity.Wood = c.capacity;
        world->storageCapacity.Stones = c.capacity;
        const std::vector<int> layers = StackLayers(depot);
        EXPECT_EQ(layers[0], c.layers);
        EXPECT_EQ(layers[1], c.layers);
        EXPECT_EQ(layers[2], 0);
    }
    depot->world = nullptr;
    EXPECT_EQ(StackLayers(depot), std::vector<int>({0, 0, 0})) << "without a world the sprite alone draws";
    // The depot outlives this check and still stands in the world, so the pointer is put back.
    depot->world = world;
}

// What counts is whether the stock fits into the remaining depot. Two food depots hold 80 of a
// kind and one holds 40, so 50 eggs are refused and 30 are not. For wood, one depot holds 60, so
// 70 is refused and 50 is not.
TEST_F(DepotTest, TearingDownIsRefusedWhileTheStockNeedsTheDepot) {
    const struct {
        const char* what;
        int id;
        float food;
        int wood;
        const char* window;
    } cases[] = {
        {"food depot with food for two", kEat, 50, 0, "no_delete"},
        {"food depot with a small stock", kEat, 30, 0, "delete"},
        {"wood depot with wood for two", kWood, 0, 70, "no_delete"},
        {"wood depot with a small stock", kWood, 0, 50, "delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CObject* a = world->CreateObject(c.id, hgeVector(5, 5), false);
        CObject* b = world->CreateObject(c.id, hgeVector(15, 5), false);
        ASSERT_TRUE(a && b);
        // The stock belongs to the profile and outlasts the case, so it is emptied before the new
        // amounts are set.
        Stock().Clear();
        Stock().Eggs = c.food;
        Stock().Wood = c.wood;
        a->AskDelete();
        Frame(-50, -50);
        auto* refusal = Find<CWinMiniGameScreen>("no_delete");
        auto* question = Find<CQuestionScreen>("delete");
        EXPECT_EQ(refusal != nullptr, std::string(c.window) == "no_delete");
        EXPECT_EQ(question != nullptr, std::string(c.window) == "delete");
        if (refusal) {
            EXPECT_EQ(refusal->listener, a);
            EXPECT_FLOAT_EQ(refusal->layer, 43.0f);
            // Even a positive answer must not remove the depot when it comes from the refusal
            // window.
            a->OnAnswer("no_delete", true);
            EXPECT_EQ(world->GetObjectAt(5, 5), a) << "the refusal's OK removes nothing";
            refusal->Kill();
        }
        // The window is closed by hand without an answer, so the depot is still there for the
        // removal below.
        if (question) question->Kill();
        world->RemoveObjectAt(hgeVector(5, 5));
        world->RemoveObjectAt(hgeVector(15, 5));
        Frame(-50, -50);
    }
}

}  // namespace
}  // namespace objects_test
