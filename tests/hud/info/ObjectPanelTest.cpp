// The object information panel: its content by type and permission, and the
// island screen's panel with its destroy button.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/engine/CStringManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CQuestionScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeSprite.h"
#include "hud/info/CStatusObjectEntity.h"
#include "hud/info/ObjectPanelTable.h"
#include "tribe/CHumanEntity.h"
#include "objects/CGrassEntity.h"

#include <map>
#include <set>

namespace hud_test {
namespace {

// Checks which icon, name and description the object panel shows for a type and a build
// permission, and how the island screen opens and closes it. The expected rows come from the panel
// table itself, and the fixture gives each icon a sprite of its own width, so a width tells which
// icon was taken. A test makes an object on cell (30, 30), builds a panel from it and hands the
// panel to the manager. Afterwards it kills the panel, removes the object and runs a frame, which
// leaves the cell free for the next object.
class ObjectPanelTest : public IslandGameTest {
protected:
    // Every icon of the table, each with its own width (1, 2, ...).
    std::string ExtraResources() const override {
        // The image is 128 px wide because an icon's width is its number in the table: it has room
        // for 128 different icons.
        folder.Write("icons.tga", TinyTga(128, 8));
        std::string script = "Texture \"icons\" { filename = \"" + folder.File("icons.tga") + "\" }\n";
        // The sprites overlap in the same corner of one image; nothing but their width differs.
        for (const auto& [icon, width] : IconWidths())
            script += "Sprite \"" + icon + "\" { texture = \"icons\" rect = 0, 0, " + std::to_string(width) + ", 8 }\n";
        return script;
    }

    // Numbers the icons in the order of their names, so a second call gives the same widths as the
    // one that wrote the resources.
    static std::map<std::string, int> IconWidths() {
        std::map<std::string, int> widths;
        // An icon used by several rows is entered once, since emplace leaves an existing key
        // alone. Such rows therefore share a width.
        for (const SObjectPanelRow& row : ObjectPanelRows()) widths.emplace(row.icon, 0);
        int w = 0;
        // The numbers are given in a second pass, when the duplicates are gone and the order is
        // settled.
        for (auto& [icon, width] : widths) width = ++w;
        return widths;
    }

    void SetUp() override {
        IslandGameTest::SetUp();
        engine->strings = new CStringManager;
        // The game's real English texts are loaded, so a key that the table names but the text
        // file lacks shows up as an empty text.
        engine->strings->Load(std::string(TARVELO_SOURCE_DIR) + "/data/Text/English.txt");
    }

    // A key without a text gives an empty string. Two missing texts would then compare equal,
    // which is why the tests also ask that the panel's text is not empty.
    static std::string Text(const char* key) {
        const char* said = LookupText(GetEngine(), key);
        return said ? said : "";
    }

    // A world object of the type, made by the factory.
    CObject* Make(int type, int i = 30, int j = 30) {
        // Static, so the numbers go on rising from 901 across calls and tests and no two objects
        // made here share one.
        static int nextId = 900;
        // The factory call below takes a number and no type, so the type has to be described under
        // that number first.
        Describe(++nextId, type, {"X"});
        return world->CreateObject(nextId, hgeVector(float(i), float(j)), false);
    }

    // Must be called before the panel is built when the permission matters, because the panel's
    // texts are checked right after its construction.
    void Allow(int type, bool allowed) { Player()->PermissionBuild[type] = allowed; }
};

// These are the rows that break a simple pattern: a shared icon, a name borrowed from another
// stage, a text that changes with the permission, or a description moved from its usual place. The
// second stage of the food depot, for example, keeps the first stage's name, and its description
// moves by (10, -2) only when building is allowed.
TEST_F(ObjectPanelTest, IrregularRowsShowTheirIconTextsAndPlace) {
    const struct {
        const char* what;
        int type;
        bool allowed;
        const char* icon;
        const char* name;
        const char* description;
        // Added to the description's usual place: an offset of (10, 2) puts it at (38, 10).
        float dx, dy;
    } cases[] = {
        {"banana palm of kind 3 shares the icon", PALM_3_BANAN, true, "Palm_Gasipaes_Icon", "TEXT_NAME_PALM_BANAN",
         "TEXT_DESCRIPTION_NAME_PALM_BANAN", 0, 0},
        {"coconut palm of kind 1", PALM_1_COCO, true, "Palm_Coco_Icon", "TEXT_NAME_PALM_COCO",
         "TEXT_DESCRIPTION_NAME_PALM_COCO", 0, 0},
        {"bare palm of kind 2 has its own icon", PALM_2_EMPTY, true, "Palm_2_Icon", "TEXT_NAME_PALM",
         "TEXT_DESCRIPTION_NAME_PALM", 0, 0},
        {"hut stage not allowed", HUT_1_BASIS_1, false, "Hut_1_Basis1_Icon", "TEXT_NAME_HUT",
         "TEXT_DESCRIPTION_NAME_HUT_IM", 0, 0},
        {"hut stage allowed", HUT_1_BASIS_1, true, "Hut_1_Basis1_Icon", "TEXT_NAME_HUT", "TEXT_DESCRIPTION_NAME_HUT",
         0, 0},
        {"shaman site not allowed keeps the default name", HUT_SHAMAN_BASIS_2, false, "Shaman_Basis2_Icon",
         "TEXT_NAME_BUILDING", "TEXT_DESCRIPTION_NAME_HUT_SHAMAN_IM", 10, 2},
        {"shaman site allowed", HUT_SHAMAN_BASIS_1, true, "Shaman_Basis1_Icon", "TEXT_NAME_BUILDING",
         "TEXT_DESCRIPTION_NAME_HUT_SHAMAN", 10, 2},
        {"finished shaman hut", HUT_SHAMAN, true, "Shaman_Icon", "TEXT_NAME_HUT_SHAMAN",
         "TEXT_DESCRIPTION_NAME_HUT_SHAMAN", 10, 2},
        {"food depot second stage, allowed", HUT_DEPOT_EAT_BASIS_2, true, "Depot_Eat_Basis2_Icon",
         "TEXT_NAME_HUT_DEPOT_EAT_BASIS_1", "TEXT_DESCRIPTION_NAME_HUT_DEPOT_EAT", 10, -2},
        {"food depot second stage, not allowed", HUT_DEPOT_EAT_BASIS_2, false, "Depot_Eat_Basis2_Icon",
         "TEXT_NAME_HUT_DEPOT_EAT_BASIS_1", "TEXT_DESCRIPTION_NAME_HUT_DEPOT_EAT_BASIS_2_IM", 0, 0},
        {"wood depot first stage, allowed", HUT_DEPOT_WOOD_BASIS_1, true, "Depot_Wood_Basis1_Icon",
         "TEXT_NAME_HUT_DEPOT_WOOD_BASIS_1", "TEXT_DESCRIPTION_NAME_HUT_DEPOT_WOOD", 0, 0},
        {"wood depot second stage, not allowed", HUT_DEPOT_WOOD_BASIS_2, false, "Depot_Wood_Basis2_Icon",
         "TEXT_NAME_HUT_DEPOT_WOOD_BASIS_2", "TEXT_DESCRIPTION_NAME_HUT_DEPOT_WOOD_BASIS_2_IM", 10, 2},
        {"kindergarten", KINDER_GARTEN, true, "Kindergarten_Icon", "TEXT_NAME_KINDER_GARTEN",
         "TEXT_DESCRIPTION_NAME_KINDER_GARTEN", 10, 10},
        {"kindergarten stage allowed", KINDER_GARTEN_BASIS_2, true, "Kindergarten_Basis2_Icon",
         "TEXT_NAME_KINDER_GARTEN", "TEXT_DESCRIPTION_NAME_KINDER_GARTEN", 10, 10},
        {"kindergarten stage not allowed", KINDER_GARTEN_BASIS_1, false, "Kindergarten_Basis1_Icon",
         "TEXT_NAME_KINDER_GARTEN", "TEXT_DESCRIPTION_NAME_KINDER_GARTEN_IM", 0, 0},
        {"second totem's stage", TOTEM_2_BASIS_1, false, "Totem_2_Basis1_Icon", "TEXT_NAME_TOTEM",
         "TEXT_DESCRIPTION_NAME_TOTEM_2_IM", 0, 0},
        {"fern", FERN_HEALTH, true, "Fern_Icon", "TEXT_NAME_FERN", "TEXT_DESCRIPTION_NAME_FERN", 0, 0},
        {"nest", PTERODACTYL_NEST, true, "Nest_Icon", "TEXT_NAME_NEST", "TEXT_DESCRIPTION_NAME_NEST", 0, 0},
    };
    const auto widths = IconWidths();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Allow(c.type, c.allowed);
        CObject* object = Make(c.type);
        ASSERT_NE(object, nullptr);
        auto* panel = new CStatusObjectEntity(object);
        Manager()->Add(panel);
        ASSERT_NE(panel->icon, nullptr);
        ASSERT_NE(panel->icon->sprite, nullptr);
        // The width stands for the icon's identity, as the sprites were made with one width for
        // each icon name.
        EXPECT_FLOAT_EQ(panel->icon->sprite->GetWidth(), float(widths.at(c.icon)));
        EXPECT_EQ(panel->name->text, Text(c.name));
        // Without this a text missing from the file would pass the comparison above as empty
        // against empty.
        EXPECT_FALSE(panel->name->text.empty());
        EXPECT_EQ(panel->description->text, Text(c.description));
        EXPECT_FALSE(panel->description->text.empty());
        // The rows' offsets move the description from (28, 8).
        EXPECT_FLOAT_EQ(panel->description->x, 28 + c.dx);
        EXPECT_FLOAT_EQ(panel->description->y, 8 + c.dy);
        EXPECT_FLOAT_EQ(panel->x, 400);
        EXPECT_FLOAT_EQ(panel->y, 530);
        // The panel goes before its object, and the frame after both lets the manager drop it
        // before the next case.
        panel->Kill();
        world->RemoveObjectAt(hgeVector(30, 30));
        Frame(400, 300);
    }
}

// The panel's fixed layout: icon, name and description with their place,
// order, font, scale, alignment and box.
TEST_F(ObjectPanelTest, ChildrenStandAtTheirPlacesInTheirFonts) {
    // The stone serves for the plain layout: its description stands at (28, 8), the place from
    // which other rows' offsets count.
    CObject* object = Make(STONE);
    ASSERT_NE(object, nullptr);
    auto* panel = new CStatusObjectEntity(object);
    Manager()->Add(panel);
    // The panel starts out transparent and has to fade in.
    EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
    // The three parts are made only for a type with a row, so they are checked before they are
    // read.
    ASSERT_TRUE(panel->icon && panel->name && panel->description);
    EXPECT_FLOAT_EQ(panel->icon->x, -100);
    EXPECT_FLOAT_EQ(panel->icon->y, 10);
    EXPECT_FLOAT_EQ(panel->icon->order, 10);
    const struct {
        const char* what;
        CBestTextEntity* text;
        float x, y, order, scale;
        const char* font;
        int alignment;
        bool boxed;
    } rows[] = {
        {"name", panel->name, 40, -35, 1.0f, 1.1f, "Zombi_1", 10, false},
        {"description", panel->description, 28, 8, 2.0f, 0.4f, "Doriv_0", 2, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_FLOAT_EQ(r.text->x, r.x);
        EXPECT_FLOAT_EQ(r.text->y, r.y);
        EXPECT_FLOAT_EQ(r.text->order, r.order);
        EXPECT_FLOAT_EQ(r.text->hscale, r.scale);
        EXPECT_FLOAT_EQ(r.text->vscale, r.scale);
        EXPECT_EQ(r.text->font, GetFontRegistry()->GetFont(r.font));
        EXPECT_EQ(r.text->alignment, r.alignment);
        // The name runs free, while the description is held to a box of 170 by 36.
        EXPECT_EQ(r.text->box.has_value(), r.boxed);
        if (r.boxed) {
            EXPECT_FLOAT_EQ(r.text->box->first, 170);
            EXPECT_FLOAT_EQ(r.text->box->second, 36);
        }
    }
    panel->Kill();
    world->RemoveObjectAt(hgeVector(30, 30));
    Frame(400, 300);
}

// The world's ferns pick their row by the longevity flag.
TEST_F(ObjectPanelTest, FernsOfTheWorldShowTheirOwnRow) {
    for (bool shaman : {false, true}) {
        SCOPED_TRACE(shaman ? "shaman fern" : "fern");
        CGrassEntity* fern = world->AddGrass();
        ASSERT_NE(fern, nullptr);
        // Moved to the known cell, because the removal below finds the fern by its cell.
        fern->SetCell(hgeVector(30, 30));
        // Has to come before the panel is built: both ferns are made by the same call, and this
        // flag is what leads the panel to the other row.
        if (shaman) fern->MakeShamanFern();
        auto* panel = new CStatusObjectEntity(fern);
        Manager()->Add(panel);
        EXPECT_EQ(panel->name->text, Text(shaman ? "TEXT_NAME_FERN_LONGEVITY" : "TEXT_NAME_FERN"));
        panel->Kill();
        world->RemoveGrassAt(hgeVector(30, 30));
        Frame(400, 300);
    }
}

TEST_F(ObjectPanelTest, ShamanFernRowAndEveryTypeEitherFilledOrEmpty) {
    // The second argument asks for the longevity row of the same type. It is looked up directly,
    // since the sweep below asks for the plain row.
    const SObjectPanelRow* shamanFern = FindObjectPanelRow(FERN_HEALTH, true);
    ASSERT_NE(shamanFern, nullptr);
    EXPECT_STREQ(shamanFern->icon, "Fern_Shaman_Icon");
    EXPECT_STREQ(shamanFern->nameKey, "TEXT_NAME_FERN_LONGEVITY");

    // A set, so a named value that also lies between 0 and 100 is visited once and does not
    // disturb the count of filled types.
    std::set<int> values;
    for (int v = 0; v <= 100; ++v) values.insert(v);
    for (int v : {NONE, MAGIC_PLACE_SPROUT, MAGIC_PLACE_ANIMALS, MAGIC_PLACE_TAILS, MAGIC_PLACE_COMPARE,
                  MAGIC_PLACE_BRICK, TOTEM_ICON_SPROUT, TOTEM_ICON_REPLACE, TOTEM_ICON_BRICK})
        values.insert(v);
    // Types that must not have a row. Other types without one are still checked below for having
    // no icon, name or description.
    const std::set<int> empty = {STABLE_NEST, STABLE_LASSO, TAKE_GATHER_SHAMAN, TAKE_GATHER, IMPASSABILITY,
                                 PASSABILITY,  DEEP_WATER,   HUMAN,              DINO,        PRECIOUS_STONE,
                                 SKINS,        TOOLS_OBJECT, GOPHER,             PTERODACTYL};
    int filled = 0;
    std::set<std::string> icons;
    for (int v : values) {
        SCOPED_TRACE(v);
        // The permission may change a row's texts but not whether the panel is filled, so both
        // values meet the same expectations.
        for (bool allowed : {false, true}) {
            Allow(v, allowed);
            CObject* object = Make(v);
            ASSERT_NE(object, nullptr);
            auto* panel = new CStatusObjectEntity(object);
            Manager()->Add(panel);
            // The three parts stand or fall together: a type with a row gets all of them, and a
            // type without one gets a bare panel.
            const bool hasRow = FindObjectPanelRow(v, false) != nullptr;
            EXPECT_EQ(panel->icon != nullptr, hasRow);
            EXPECT_EQ(panel->name != nullptr, hasRow);
            EXPECT_EQ(panel->description != nullptr, hasRow);
            EXPECT_EQ(panel->object, object) << "the object is kept for good";
            if (empty.count(v)) {
                EXPECT_FALSE(hasRow);
            }
            if (hasRow) {
                icons.insert(FindObjectPanelRow(v, false)->icon);
                // Counted in the allowed pass alone; counting both would give 144 instead of 72.
                if (allowed) ++filled;
                EXPECT_FALSE(panel->description->text.empty());
            }
            EXPECT_FLOAT_EQ(panel->alpha, 0.0f);
            EXPECT_TRUE(panel->fadingIn) << "an empty panel still fades";
            panel->Kill();
            world->RemoveObjectAt(hgeVector(30, 30));
            Frame(400, 300);
        }
    }
    EXPECT_EQ(filled, 72);  // nine palms, stone, fern, nest, twenty families of three
    // The sweep asked for the plain fern, so the other fern's icon is added by hand. The 72 filled
    // types give 68 icons, four fewer because palms share theirs, and this one makes 69.
    icons.insert(shamanFern->icon);
    EXPECT_EQ(icons.size(), 69u);
}

// Selecting an object opens the panel on the next frame. The destroy button comes with buildings
// but not with a palm, and not with a depot that is the last of its type: one wood depot has no
// button, two have it.
TEST_F(ObjectPanelTest, IslandScreenPanelFollowsTheSelectionWithItsDestroyButton) {
    Run(2.0f);
    const struct {
        const char* what;
        int type;
        int others;  // more objects of the same type elsewhere
        bool destroy;
    } cases[] = {
        {"palm", PALM_1_BANAN, 0, false},     {"hut", HUT_1, 0, true},
        {"swing", SWING, 0, true},            {"single wood depot", HUT_DEPOT_WOOD, 0, false},
        {"two wood depots", HUT_DEPOT_WOOD, 1, true}, {"single food depot", HUT_DEPOT_EAT, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CObject* object = Make(c.type);
        // The further objects stand from cell (40, 30) on, three cells apart, clear of the
        // selected one at (30, 30).
        for (int n = 0; n < c.others; ++n) Make(c.type, 40 + 3 * n, 30);
        // The flag is set directly, without a click; the frame that follows is what makes the
        // screen notice it.
        object->selected = true;
        Frame(400, 300);
        ASSERT_NE(screen->objectPanel, nullptr);
        EXPECT_EQ(screen->GetPanelObject(), object);
        EXPECT_FLOAT_EQ(screen->objectPanel->layer, 32.0f);
        EXPECT_EQ(screen->destroyButton != nullptr, c.destroy);

        screen->HideHud();
        EXPECT_TRUE(screen->objectPanel->hidden);
        // Hiding the bar also pauses the panel, so its fade does not run on unseen.
        EXPECT_TRUE(screen->objectPanel->paused);
        screen->ShowHud();
        EXPECT_FALSE(screen->objectPanel->hidden);

        // Kept because the screen clears its own pointer when the object goes, while the panel
        // itself lives on until it has faded.
        CStatusObjectEntity* panel = screen->objectPanel;
        // No frame runs between this and the checks: the removal itself must make the screen let
        // go of the panel and its button.
        world->RemoveObjectAt(hgeVector(30, 30));
        EXPECT_EQ(screen->objectPanel, nullptr) << "closed with its object";
        EXPECT_EQ(screen->destroyButton, nullptr);
        EXPECT_TRUE(panel->closeWhenFaded);
        for (int n = 0; n < c.others; ++n) world->RemoveObjectAt(hgeVector(40.0f + 3 * n, 30));
        // Gives the closing panel time to fade out before the next case selects its object.
        Run(1.0f);
    }
}

TEST_F(ObjectPanelTest, DestroyAsksTheObjectAndClosesThePanelOnYes) {
    Run(2.0f);
    CObject* hut = Make(HUT_1);
    hut->selected = true;
    Frame(400, 300);
    ASSERT_NE(screen->destroyButton, nullptr);
    // Calls the handler by the button's name, so the test does not depend on where the button
    // stands.
    screen->OnButtonPressed("DestroyObject");
    auto* question = Find<CQuestionScreen>("delete");
    ASSERT_NE(question, nullptr);
    // The answer acts at once: by the time the call returns the hut has left its cell and the
    // screen has dropped the panel.
    question->OnButtonPressed("YES");
    EXPECT_EQ(world->GetObjectAt(30, 30), nullptr);
    EXPECT_EQ(screen->objectPanel, nullptr);
    Run(1.0f);
    // The panel stays in the manager while it fades, so it is counted only after a second has
    // passed.
    EXPECT_EQ(Count<CStatusObjectEntity>(), 0);
}

}  // namespace
}  // namespace hud_test
