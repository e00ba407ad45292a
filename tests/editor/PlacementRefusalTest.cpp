// What the island cannot hold: a click that would put a member, a creature,
// a thing or a building in the water, off the island or on something else
// places nothing and shows nothing; the same click on free land places it.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "framework/engine/CStringManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "editor/CPlaceMessageEntity.h"
#include "editor/EditorPlacement.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "tribe/CHumanEntity.h"
#include "world/CObject.h"
#include "world/CToolsEntity.h"
#include "world/STerrainCell.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace editor_test {
namespace {

class PlacementRefusalTest : public OpenEditorTest {
protected:
    void SetUp() override {
        OpenEditorTest::SetUp();
        engine->strings = new CStringManager;
        engine->strings->Load(std::string(TARVELO_BUILD_DIR) + "/data/Text/English.txt");
        // The messages' letters, as the game measures and wraps them.
        GetFontRegistry()->LoadFont("Doriv_0", std::string(TARVELO_BUILD_DIR) + "/data/Font/doriv_0.fnt");
        CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
        ASSERT_NE(font, nullptr);
        // The letters' and lines' steps the game gives this font.
        font->tracking = -8.0f;
        font->spacing = -0.7f;
    }

    void TearDown() override {
        GetFontRegistry()->Clear();
        OpenEditorTest::TearDown();
    }

    // Everything placed: objects, members, creatures and things on the ground.
    int Placed() const {
        return int(world->objects.size() + world->humans.size() + world->dinosaurs.size() + world->grass.size() +
                   world->tools.size() + world->skins.size() + world->gophers.size() + world->pterodactyls.size());
    }

    int Id(int type) const { return GetGameData()->GetObjectDescriptionByType(type)->id; }

    // A hand's island under the manager: 40 x `rows` cells, sea in the first
    // `seaColumns` columns, land beyond, and a well anchored at (20, 10).
    CTerrainEntity* SmallIsland(int rows, int seaColumns) {
        auto* w = new CTerrainEntity;
        Manager()->Add(w);
        w->SetSize(40 * 20, rows * 20);
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < seaColumns; ++i) w->cells.At(i, j).type = DEEP_WATER;
        EXPECT_NE(w->CreateObject(Id(WELL), hgeVector(20, 10), false), nullptr);
        return w;
    }

    std::string ReadText(const std::string& name) const {
        std::ifstream in(folder.File(name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(PlacementRefusalTest, WhatTheIslandCannotHoldIsRefusedWithoutAMessage) {
    struct Case {
        const char* what;
        const char* entry;
        int item;
        int i, j;
        std::function<void(CTerrainEntity&)> before;
        bool refused;
    };
    auto water = [](int i, int j) { return [=](CTerrainEntity& w) { w.cells.At(i, j).type = DEEP_WATER; }; };
    auto man = [](int i, int j) {
        return [=](CTerrainEntity& w) { w.AddHuman(hgeVector(float(i), float(j)), 90, 20, false, SAppearance(), "A", -1); };
    };
    const int well = Id(WELL);
    auto wellAt = [well](int i, int j) {
        return [=](CTerrainEntity& w) { ASSERT_NE(w.CreateObject(well, hgeVector(float(i), float(j)), false), nullptr); };
    };
    const Case cases[] = {
        {"a member in deep sea", "Man", 0, 10, 15, water(10, 15), true},
        {"a child in the lake", "Kinder", 0, 60, 30, water(60, 30), true},
        {"a member below the island pictures", "Man", 0, 40, 103, nullptr, true},
        {"a member on impassable ground", "Woman", 0, 20, 20,
         [](CTerrainEntity& w) { w.cells.At(20, 20).type = IMPASSABILITY; }, true},
        {"a member on another member", "Man", 0, 22, 20, man(22, 20), true},
        // A click on a member's body, two cells above his feet.
        {"a member on another member's body", "Man", 0, 26, 18, man(26, 20), true},
        {"a member with his head on another's feet", "Woman", 0, 28, 24, man(28, 20), true},
        {"a member shoulder to shoulder with another", "Man", 0, 41, 20, man(40, 20), true},
        {"a member a row behind, in the next column", "Man", 0, 45, 19, man(44, 20), true},
        {"a member one figure behind another", "Man", 0, 32, 15, man(32, 20), false},
        {"a member two columns beside another", "Man", 0, 36, 20, man(34, 20), false},
        {"a member on a building", "Man", 0, 30, 30, wellAt(30, 30), true},
        {"a member on land", "Man", 0, 24, 20, nullptr, false},
        {"a building in the water", "Hut_2", 1, 40, 30, water(40, 30), true},
        {"a building on another building", "Hut_2", 1, 50, 30, wellAt(50, 30), true},
        {"a building over a member", "Hut_2", 1, 60, 40, man(60, 40), true},
        {"a building below the island pictures", "Hut_2", 1, 70, 102, nullptr, true},
        {"a building on land", "Hut_2", 1, 70, 40, nullptr, false},
        {"a dinosaur beside the water", "Dino", 0, 80, 40, water(81, 41), true},
        {"a dinosaur on land", "Dino", 0, 80, 50, nullptr, false},
        {"a fern in the water", "Grass", 0, 90, 40, water(90, 40), true},
        {"a tool on a member", "Tools", 0, 92, 40, man(92, 40), true},
        {"skins in the water", "Skins", 0, 94, 40, water(94, 40), true},
        {"a gopher in the water", "Gopher", 0, 96, 40, water(96, 40), true},
        {"a pterodactyl flies over the water", "Pterodactyl", 0, 98, 40, water(98, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor->DropMode();
        if (c.before) c.before(*world);
        Choose(editor, c.entry, c.item);
        ASSERT_TRUE(editor->HoldsMode());
        // The cell in view, the mouse on it.
        world->SetViewPosition(hgeVector(-(c.i * 20.0f - 400.0f), -(c.j * 20.0f - 300.0f)));
        const float mx = c.i * 20.0f + 10.0f + world->x, my = c.j * 20.0f + 10.0f + world->y;
        Frame(mx, my);
        ASSERT_EQ(world->GetMouseCell(), hgeVector(float(c.i), float(c.j)));
        const int before = Placed();
        const bool unsaved = editor->unsavedEdits;
        Press(HGEK_LBUTTON, mx, my);
        EXPECT_TRUE(editor->placeMessage->IsHidden()) << editor->placeMessage->text;
        if (!c.refused) {
            EXPECT_EQ(Placed(), before + 1);
            continue;
        }
        EXPECT_EQ(Placed(), before) << "nothing placed";
        EXPECT_EQ(editor->unsavedEdits, unsaved);
    }
}

// Nothing is placed on something else: each kind the editor places, clicked
// on the cell where another (or the same) kind stands, is refused there. A
// pterodactyl flies over all of them.
TEST_F(PlacementRefusalTest, NoKindIsPlacedOnTheCellOfAnother) {
    struct Kind {
        const char* what;
        const char* entry;
        int item;
    };
    const Kind kinds[] = {
        {"a member", "Man", 0},   {"a dinosaur", "Dino", 0}, {"a building", "Hut_2", 1},
        {"a fern", "Grass", 0},   {"a tool", "Tools", 0},    {"skins", "Skins", 0},
        {"a gopher", "Gopher", 0}, {"a stone", "PreciousStone_2", 0},
    };
    const int n = static_cast<int>(std::size(kinds));
    int stone = 0;
    // Each kind by palette entry, the mouse on the cell, one click.
    auto placeAt = [&](const Kind& k, int i, int j) {
        editor->DropMode();
        // Every stone its own texture: the same one twice is refused anyway.
        Choose(editor, k.entry, std::string(k.entry) == "PreciousStone_2" ? stone++ % 6 : k.item);
        world->SetViewPosition(hgeVector(-(i * 20.0f - 400.0f), -(j * 20.0f - 300.0f)));
        const float mx = i * 20.0f + 10.0f + world->x, my = j * 20.0f + 10.0f + world->y;
        Frame(mx, my);
        // A tool of a kind placed before gains a cell, not an entity.
        auto count = [&] {
            std::size_t c = Placed() + world->preciousStones.size();
            for (CToolsEntity* tool : world->tools) c += tool->candidateCells.size();
            return static_cast<int>(c);
        };
        const int before = count();
        Press(HGEK_LBUTTON, mx, my);
        return count() - before;
    };
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            SCOPED_TRACE(std::string(kinds[b].what) + " on " + kinds[a].what);
            const int i = 40, j = 40;
            // Each pair on an empty world.
            world->Reset();
            Frame(400, 300);
            ASSERT_GE(placeAt(kinds[a], i, j), 1) << "the first stands on free land";
            EXPECT_EQ(placeAt(kinds[b], i, j), 0) << "nothing placed on it";
        }
}

TEST_F(PlacementRefusalTest, TheNewWorldHasTheSeaOfItsPicturesAndAMemberThereIsRefused) {
    ASSERT_TRUE(editor->MarkSeaOfPictures(std::string(TARVELO_BUILD_DIR) + "/island_land.txt"));
    EXPECT_EQ(world->GetCellType(10, 15), DEEP_WATER);
    EXPECT_EQ(world->GetCellType(76, 58), NONE) << "the tribe's land";
    Choose(editor, "Man");
    Press(HGEK_LBUTTON, 10 * 20 + 10, 15 * 20 + 10);
    EXPECT_TRUE(world->humans.empty());
    editor->OnListChoice("save", "island_2.xml");
    std::ifstream saved(folder.File("data/Map/island_2.xml"));
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("<human"), std::string::npos);
    EXPECT_NE(text.find("DEEP_WATER"), std::string::npos) << "the sea is saved with the island";
}

// A small island written by hand, with a member where the editor would
// refuse one: opening it logs the member and moves it to the nearest free
// land with a message there; a save then does not write it back there.
TEST_F(PlacementRefusalTest, AMemberTheFileStandsInTheSeaIsMovedToLandWhenOpened) {
    struct Case {
        const char* what;
        int i, j;                // where the file puts the member
        int toI, toJ;            // where it stands once opened
        const char* message;     // the string key at the place, or null
        bool first = false;      // another member first in the file, at (25, 20)
    };
    const Case cases[] = {
        {"on land it stays", 25, 20, 25, 20, nullptr},
        {"two columns beside a member before it it stays", 27, 20, 27, 20, nullptr, true},
        {"in deep sea, land seven cells east", 3, 15, 10, 15, "M_EDITOR_READ_MEMBER_MOVED"},
        {"on the well", 20, 10, 20, 12, "M_EDITOR_READ_MEMBER_MOVED"},
        {"on the body of a member before it", 25, 18, 23, 18, "M_EDITOR_READ_MEMBER_MOVED", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = SmallIsland(30, 10);
        if (c.first) w->AddHuman(hgeVector(25, 20), 3, 20, false, SAppearance(), "First", -1);
        w->AddHuman(hgeVector(float(c.i), float(c.j)), 7, 20, false, SAppearance(), "Hand", -1);
        ASSERT_TRUE(w->Save("data\\Map\\island_4.xml"));
        // The hand that writes the file puts the member there; the world
        // writing it would have walked it ashore.
        std::string text = ReadText("data/Map/island_4.xml");
        const std::size_t at = text.rfind("<human x=", text.find(" Id=\"7\""));
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find(" Id=", at) - at, "<human x=\"" + std::to_string(c.i) + "\" y=\"" + std::to_string(c.j) + "\"");
        folder.Write("data/Map/island_4.xml", text);
        w->Kill();
        Frame(400, 300);

        hge_test::ClearLog();
        // Changed by hand, its checksum may no longer hold: the island is shown as read then.
        const bool opened = editor->OpenIsland("island_4.xml");
        ASSERT_TRUE(opened || world->loadChecksumMismatch) << world->loadError;
        // The message at the place stands once the file's window is closed.
        if (auto* m = Top<CWinMiniGameScreen>()) {
            m->OnButtonPressed("OK");
            Settle(20);
        }
        std::string log;
        for (const std::string& line : hge_test::LogLines()) log += line + "\n";
        const std::size_t members = c.first ? 2u : 1u;
        ASSERT_EQ(world->humans.size(), members);
        CHumanEntity* hand = world->FindHumanById(7);
        ASSERT_NE(hand, nullptr);
        if (c.first) {
            EXPECT_EQ(world->FindHumanById(3)->cell, hgeVector(25, 20)) << "the first in the file stays";
        }
        if (!c.message) {
            EXPECT_EQ(hand->cell, hgeVector(float(c.i), float(c.j)));
            EXPECT_TRUE(editor->placeMessage->IsHidden());
            EXPECT_EQ(log.find("member 7"), std::string::npos) << log;
            continue;
        }
        EXPECT_NE(log.find("member 7 at cell (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ") refused"),
                  std::string::npos)
            << log;
        EXPECT_FALSE(editor->placeMessage->IsHidden());
        EXPECT_EQ(editor->placeMessage->text, LookupText(engine.get(), c.message));
        EXPECT_TRUE(editor->unsavedEdits);
        EXPECT_EQ(hand->cell, hgeVector(float(c.toI), float(c.toJ)));
        // The message stands at the member's new place.
        const float x = world->GetAbsoluteX() + c.toI * 20.0f + 10.0f;
        EXPECT_NEAR(editor->placeMessage->GetAbsoluteX(), std::clamp(x, 184.0f, 616.0f), 1.0f);
        editor->OnListChoice("save", "island_5.xml");
        text = ReadText("data/Map/island_5.xml");
        const std::string there = "x=\"" + std::to_string(c.i) + "\" y=\"" + std::to_string(c.j) + "\"";
        EXPECT_EQ(text.find("<human " + there), std::string::npos) << "not saved back where it was refused";
        ASSERT_TRUE(world->Load("data\\Map\\island_5.xml"));
        EXPECT_EQ(world->humans.size(), members);
        for (CHumanEntity* h : world->humans) EXPECT_EQ(StandingRefusal(*world, h->cell), EPlaceRefusal::None);
    }
}

// A small island written by hand, with a second well where the editor would
// refuse one: opening it logs the well and moves it to the nearest place the
// editor accepts, or leaves it out when there is none, with a message there;
// the first well and the water stay as the file has them.
TEST_F(PlacementRefusalTest, AnObjectTheFileStandsWhereTheEditorRefusesOneIsMovedWhenOpened) {
    const int well = Id(WELL);
    // A well takes the 5 x 4 cells from (i - 2, j - 2) to (i + 2, j + 1).
    struct Case {
        const char* what;
        int i, j;            // where the file puts the second well
        bool allSea;         // water everywhere but the first well
        const char* reason;  // in the log line, or null: it stays
        int toI, toJ;        // where it stands once opened; -1: anywhere accepted, -2: left out
    };
    const Case cases[] = {
        {"on land it stays", 30, 20, false, nullptr, 30, 20},
        {"in deep sea, on the nearest land east", 3, 15, false, "is water", 12, 15},
        {"over the first well", 20, 12, false, "is taken by something else", 20, 14},
        {"on the first well's own cell", 20, 10, false, "is taken by something else", -1, -1},
        {"below the island pictures", 30, 104, false, "lies off the island", 30, 100},
        {"in a sea with no land", 30, 20, true, "is water", -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = SmallIsland(106, c.allSea ? 40 : 10);
        int water = 0;
        for (const STerrainCell& cell : w->cells.cells) water += cell.type == DEEP_WATER;
        ASSERT_TRUE(w->Save("data\\Map\\island_4.xml"));
        w->Kill();
        Frame(400, 300);
        // The hand adds the second well to the list, and the checksum.
        folder.Write("data/Map/island_4.xml", apptest::Edited(ReadText("data/Map/island_4.xml"), [&](TiXmlElement& base) {
            TiXmlElement object("object");
            object.SetAttribute("i", c.i);
            object.SetAttribute("j", c.j);
            object.SetAttribute("id", well);
            base.FirstChildElement("Main")->FirstChildElement("Objects")->InsertEndChild(object);
        }));

        hge_test::ClearLog();
        ASSERT_TRUE(editor->OpenIsland("island_4.xml")) << world->loadError;
        std::string log;
        for (const std::string& line : hge_test::LogLines()) log += line + "\n";
        const std::string there = "object WELL at cell (" + std::to_string(c.i) + ", " + std::to_string(c.j) + ")";
        int waterNow = 0;
        for (const STerrainCell& cell : world->cells.cells) waterNow += cell.type == DEEP_WATER;
        EXPECT_EQ(waterNow, water) << "the water stays as the file has it";
        CObject* kept = world->GetObjectAt(20, 10);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(world->objects.front(), kept) << "the first well keeps its place";
        for (const hgeVector& cell : world->GetFootprintCells(well, kept->cell))
            EXPECT_EQ(world->cells.At(int(cell.x), int(cell.y)).owner, kept);
        for (CObject* o : world->objects) EXPECT_EQ(StandingObjectRefusal(*world, *o, {}), EPlaceRefusal::None);
        if (!c.reason) {
            ASSERT_EQ(world->objects.size(), 2u);
            EXPECT_EQ(world->objects[1]->cell, hgeVector(float(c.i), float(c.j)));
            EXPECT_TRUE(editor->placeMessage->IsHidden());
            EXPECT_EQ(log.find("object WELL"), std::string::npos) << log;
            EXPECT_FALSE(editor->unsavedEdits);
            continue;
        }
        EXPECT_NE(log.find(there + " refused, the cell " + c.reason), std::string::npos) << log;
        EXPECT_TRUE(editor->unsavedEdits);
        EXPECT_FALSE(editor->placeMessage->IsHidden());
        if (c.toI == -2) {
            EXPECT_EQ(world->objects.size(), 1u);
            EXPECT_NE(log.find("left out, no free land"), std::string::npos) << log;
            EXPECT_EQ(editor->placeMessage->text, LookupText(engine.get(), "M_EDITOR_READ_OBJECT_LEFT_OUT"));
            continue;
        }
        ASSERT_EQ(world->objects.size(), 2u);
        const hgeVector to = world->objects[1]->cell;
        if (c.toI >= 0) {
            EXPECT_EQ(to, hgeVector(float(c.toI), float(c.toJ)));
        }
        EXPECT_EQ(editor->placeMessage->text, LookupText(engine.get(), "M_EDITOR_READ_OBJECT_MOVED"));
        // The message stands at the well's new place.
        const float x = world->GetAbsoluteX() + to.x * 20.0f + 10.0f;
        EXPECT_NEAR(editor->placeMessage->GetAbsoluteX(), std::clamp(x, 184.0f, 616.0f), 1.0f);
        // Saved and read again, both wells stand where the editor accepts them.
        editor->OnListChoice("save", "island_5.xml");
        ASSERT_TRUE(world->Load("data\\Map\\island_5.xml"));
        ASSERT_EQ(world->objects.size(), 2u);
        EXPECT_EQ(world->objects[1]->cell, to);
    }
}

// A hand put a hut and a member of an island file in the sea: as it opens,
// each is moved ashore and gets a message of its own, the hut's first, the
// member's once the hut's has been shown long enough to read; the view goes
// to each place in turn, and each plate hangs under its place, wholly on
// the screen, its text wrapped inside it.
TEST_F(PlacementRefusalTest, EachObjectAFileMovesGetsItsOwnMessageAtItsPlaceLongEnoughToRead) {
    const int hut = Id(HUT_1);
    CTerrainEntity* w = SmallIsland(106, 10);
    w->AddHuman(hgeVector(25, 20), 7, 20, false, SAppearance(), "Hand", -1);
    ASSERT_TRUE(w->Save("data\\Map\\island_4.xml"));
    w->Kill();
    Frame(400, 300);
    folder.Write("data/Map/island_4.xml", apptest::Edited(ReadText("data/Map/island_4.xml"), [&](TiXmlElement& base) {
        TiXmlElement object("object");
        object.SetAttribute("i", 3);
        object.SetAttribute("j", 40);
        object.SetAttribute("id", hut);
        base.FirstChildElement("Main")->FirstChildElement("Objects")->InsertEndChild(object);
        std::function<void(TiXmlElement&)> moveMember = [&](TiXmlElement& e) {
            if (std::string(e.Value()) == "human" && e.Attribute("Id") && std::string(e.Attribute("Id")) == "7") {
                e.SetAttribute("x", 4);
                e.SetAttribute("y", 70);
            }
            for (TiXmlElement* c = e.FirstChildElement(); c; c = c->NextSiblingElement()) moveMember(*c);
        };
        moveMember(base);
    }));
    // The game's clock runs faster than the player's.
    engine->timeScale = 1.55f;
    ASSERT_TRUE(editor->OpenIsland("island_4.xml")) << world->loadError;
    CObject* moved = nullptr;
    for (CObject* o : world->objects)
        if (o->GetType() == HUT_1) moved = o;
    ASSERT_NE(moved, nullptr);
    CHumanEntity* member = world->FindHumanById(7);
    ASSERT_NE(member, nullptr);
    EXPECT_NE(member->cell, hgeVector(4, 70));

    int hutFoot = static_cast<int>(moved->cell.y);
    for (const hgeVector& cell : world->GetFootprintCells(moved->descriptionId, moved->cell))
        hutFoot = std::max(hutFoot, static_cast<int>(cell.y));
    struct Shown {
        const char* what;
        const char* key;
        hgeVector cell;
        int footRow;  // the lowest row it takes
    };
    const Shown shown[] = {
        {"the hut's message", "M_EDITOR_READ_OBJECT_MOVED", moved->cell, hutFoot},
        {"the member's message", "M_EDITOR_READ_MEMBER_MOVED", member->cell, static_cast<int>(member->cell.y)},
    };
    constexpr float kStep = 0.1f;
    for (const Shown& m : shown) {
        SCOPED_TRACE(m.what);
        Frame(400, 300, {}, kStep);
        const char* said = LookupText(engine.get(), m.key);
        ASSERT_NE(said, nullptr);
        ASSERT_FALSE(editor->placeMessage->IsHidden());
        ASSERT_EQ(editor->placeMessage->text, said);
        EXPECT_GE(CPlaceMessageEntity::SecondsToRead(said), 5.0f) << "a few seconds to read it";
        const float seconds = CPlaceMessageEntity::SecondsToRead(said) * engine->timeScale;
        // The place in view (the view stops at the island's edges), the
        // plate under it, clear of its cells, and on the screen.
        const float x = world->GetAbsoluteX() + (m.cell.x + 0.5f) * 20.0f;
        const float y = world->GetAbsoluteY() + (m.cell.y + 0.5f) * 20.0f;
        EXPECT_GT(x, 100.0f);
        EXPECT_LT(x, 700.0f);
        EXPECT_GT(y, 150.0f);
        EXPECT_LT(y, 500.0f);
        const hgeRect plate = editor->placeMessage->PlateBox();
        ASSERT_LT(plate.x1, plate.x2);
        EXPECT_GE(plate.x1, 0.0f);
        EXPECT_LE(plate.x2, 800.0f);
        EXPECT_GE(plate.y1, 0.0f);
        EXPECT_LE(plate.y2, 600.0f);
        EXPECT_GE(plate.y1, world->GetAbsoluteY() + (m.footRow + 1) * 20.0f) << "under the place";
        EXPECT_LE(plate.x1, x);
        EXPECT_GE(plate.x2, x);
        EXPECT_GT(plate.y2 - plate.y1, 40.0f) << "wrapped onto lines";
        // Still there, whole, until its time (on the game's clock) is nearly up.
        for (float t = kStep; t < seconds - 0.6f; t += kStep) Frame(400, 300, {}, kStep);
        EXPECT_FALSE(editor->placeMessage->IsHidden());
        EXPECT_EQ(editor->placeMessage->text, said);
        EXPECT_EQ(editor->placeMessage->GetAbsoluteAlpha(), 1.0f);
        for (float t = 0.0f; t < 0.6f; t += kStep) Frame(400, 300, {}, kStep);
    }
    Frame(400, 300, {}, 2 * kStep);
    EXPECT_TRUE(editor->placeMessage->IsHidden()) << editor->placeMessage->text;
    EXPECT_TRUE(editor->readMessages.empty());
}

}  // namespace
}  // namespace editor_test
