// The island save format: what Save writes, what Load accepts and refuses,
// and what a load rebuilds (orders, hints, stock). Fixture islands are built
// through the world's own calls; hand-edited XML only where a file must be
// damaged or odd.
#include "WorldTestSupport.h"

#include "app/HintId.h"
#include "app/HumanState.h"
#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "app/SPlayerProfile.h"
#include "framework/hge/Conversions.h"
#include "framework/xml/ComputeXmlChecksum.h"
#include "objects/CDinoEntity.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CNet.h"
#include "world/CToolsEntity.h"
#include "world/CWaveEntity.h"

#include <csignal>
#include <functional>
#include <iterator>
#include <sys/resource.h>
#include <tinyxml.h>

namespace world_test {
namespace {

// The dress and hair are fixed so that two saves of the same member give the same text; man goes
// straight into sex.
SAppearance Look(bool man) {
    SAppearance look;
    look.sex = man;
    look.dress.type = 1;
    look.hair.type = 2;
    return look;
}

// Stream printing leaves out indents and line breaks, so a node becomes one line that can be
// compared with a literal.
std::string Print(const TiXmlNode& node) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.CStr();
}

std::vector<std::string> ChildNames(const TiXmlElement* e) {
    std::vector<std::string> names;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) names.push_back(c->Value());
    return names;
}

// TinyXML keeps attributes in the order they were first set, so the result shows the order in
// which they were written.
std::vector<std::string> AttributeNames(const TiXmlElement* e) {
    std::vector<std::string> names;
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) names.push_back(a->Name());
    return names;
}

// Gives the tests an island with something in it, a way to save it with chosen damage, and readers
// for the log and the printed save. Many tests build the Fixture, pass it through Save or
// SaveEdited, load the file into a second world and check what arrived. The checksum covers Main
// only, which is why SaveEdited and MainPrint treat Main and crc apart.
class SaveFormatTest : public WorldTest {
protected:
    // Both types cover 2 x 2 cells; 21 is used for the sites and 20 is the id in their build
    // state. The gopher holes are one list for the whole game, so holes left by an earlier test
    // have to go.
    void SetUp() override {
        WorldTest::SetUp();
        Describe(20, HUT_1, {"XX", "XX"});
        Describe(21, HUT_1_BASIS_1, {"XX", "XX"});
        GopherPositions().clear();
    }

    // A 12 x 8 island: a site, deep water along the right, two members (one
    // with orders), gopher positions and pending hints.
    CTerrainEntity* Fixture() {
        CTerrainEntity* w = MakeWorld(12, 8);
        CObject* site = w->CreateObject(21, hgeVector(2, 2), false);
        site->buildState = new SBuildState;
        site->buildState->MaxWood = 10;
        site->buildState->id = 20;
        // Column 11 is the last one, and its 8 unowned water cells make a single map line, rows 0
        // to 7.
        for (int j = 0; j < 8; ++j) w->cells.At(11, j).type = DEEP_WATER;
        CHumanEntity* man = w->AddHuman(hgeVector(6, 5), 1, 20.5f, false, Look(true), "Aka", 2);
        w->AddHuman(hgeVector(7, 5), 2, 31.0f, false, Look(false), "Bea", 3);
        auto order = std::make_unique<SCommand>(0, CHOP_STATE, hgeVector(3, 3));
        // An order of mode 0 given to an empty queue first queues a walk back, so the man ends
        // with two orders.
        man->GiveCommand(order);
        man->SetDirection(5);
        AddGopherPosition(hgeVector(4, 1));
        AddGopherPosition(hgeVector(9.5f, 6));
        w->pendingHints = {HINT_FAST_SKILLS, HINT_BTTN_TASK};
        // The save writes the view as whole numbers cut toward zero: -123.7 becomes -123 and -0.4
        // becomes 0.
        w->SetPosition(-123.7f, -0.4f);
        return w;
    }

    // A second site after the first, so that a damaged first one is not the
    // island's only object: an island of which no object can be read is
    // refused whole.
    static void AddSecondSite(CTerrainEntity* w) {
        CObject* site = w->CreateObject(21, hgeVector(8, 2), false);
        site->buildState = new SBuildState;
        site->buildState->id = 20;
    }

    std::string Path(const std::string& name = "island.xml") const { return folder.File(name); }

    // Saves the world, lets the edit change the document, rewrites the
    // checksum when asked and writes the file.
    void SaveEdited(CTerrainEntity* w, const std::function<void(TiXmlElement* main)>& edit, bool fixCrc = true) {
        TiXmlDocument doc;
        w->BuildSaveDocument(doc);
        TiXmlElement* base = doc.FirstChildElement("Base");
        TiXmlElement* main = base->FirstChildElement("Main");
        edit(main);
        // The sum is taken only after the edit, so it covers the changed Main and Load gets to
        // judge the damage itself instead of stopping at the crc. With fixCrc false the old sum
        // stays in the file.
        if (fixCrc) {
            base->RemoveChild(base->FirstChildElement("crc"));
            // LinkEndChild hands the node to its parent, so the document frees it. The new crc
            // goes behind Main, where the old one stood.
            auto* crc = new TiXmlElement("crc");
            crc->LinkEndChild(new TiXmlText(IntToString(ComputeXmlChecksum(*main)).c_str()));
            base->LinkEndChild(crc);
        }
        ASSERT_TRUE(doc.SaveFile(Path().c_str()));
    }

    // Leaves out the declaration and the crc, so two worlds compare by content alone. Equal prints
    // mean that the lists hold the same entries in the same order.
    static std::string MainPrint(const CTerrainEntity* w) {
        TiXmlDocument doc;
        w->BuildSaveDocument(doc);
        return Print(*doc.FirstChildElement("Base")->FirstChildElement("Main"));
    }

    // The profile goes into the game data's list, where active marks it as the current one; the
    // caller gets the pointer only to read and change it. A test that makes several clears the
    // list between them.
    SPlayerProfile* CurrentPlayer(bool useHints) {
        auto* p = new SPlayerProfile;
        p->use_hint = useHints;
        p->active = true;
        GetGameData()->profiles.push_back(p);
        return p;
    }

    // Gives an empty string for an empty log, so a search in it fails as a normal check instead of
    // reading a line that is not there.
    static std::string LastLogLine() {
        const auto& lines = hge_test::LogLines();
        return lines.empty() ? "" : lines.back();
    }

    static std::string Log() {
        std::string all;
        for (const std::string& line : hge_test::LogLines()) all += line + "\n";
        return all;
    }
};

// Compares the saved document piece by piece with literals: the order of the thirteen lists, then
// the lists the fixture fills, then the ones it leaves empty.
TEST_F(SaveFormatTest, DocumentHoldsEveryListInOrderWithTheWorldsOwnValues) {
    CTerrainEntity* w = Fixture();
    TiXmlDocument doc;
    w->BuildSaveDocument(doc);
    ASSERT_NE(doc.FirstChild()->ToDeclaration(), nullptr);
    EXPECT_EQ("1.0", std::string(doc.FirstChild()->ToDeclaration()->Version()));
    EXPECT_EQ("", std::string(doc.FirstChild()->ToDeclaration()->Encoding()));
    const TiXmlElement* base = doc.FirstChildElement("Base");
    EXPECT_EQ((std::vector<std::string>{"Main", "crc"}), ChildNames(base));
    const TiXmlElement* main = base->FirstChildElement("Main");
    EXPECT_EQ((std::vector<std::string>{"Settings", "Objects", "Map", "GrassHealth", "Tools", "Humans", "Dinosaur",
                                        "PreciousStone", "Skines", "Gopher", "Pterodactyl", "Wave", "FastHints"}),
              ChildNames(main));
    EXPECT_EQ("<Terrain x=\"-123\" y=\"0\" width=\"12\" height=\"8\" />",
              Print(*main->FirstChildElement("Settings")->FirstChildElement()));
    // Finding the text at position 0 pins the start of the list and leaves the rest of the build
    // state open.
    EXPECT_EQ(0u, Print(*main->FirstChildElement("Objects")).find("<Objects><object i=\"2\" j=\"2\" id=\"21\"><build_obj>"));
    EXPECT_EQ("<Map><line Y1=\"0\" Y2=\"7\" X=\"11\" types=\"DEEP_WATER\" /></Map>",
              Print(*main->FirstChildElement("Map")));

    const TiXmlElement* man = main->FirstChildElement("Humans")->FirstChildElement("human");
    const std::vector<std::string> attributes = AttributeNames(man);
    ASSERT_GE(attributes.size(), 8u);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "Id", "Sleeping", "Year", "EndYear", "Name", "Music"}),
              std::vector<std::string>(attributes.begin(), attributes.begin() + 8));
    EXPECT_STREQ("20.5", man->Attribute("Year"));
    EXPECT_STREQ("Aka", man->Attribute("Name"));
    const std::vector<std::string> children = ChildNames(man);
    EXPECT_EQ("Interface", children.front());
    // Only the first child and the last three are fixed here; what stands between them is left
    // open.
    EXPECT_EQ((std::vector<std::string>{"select", "body_state", "commands"}),
              std::vector<std::string>(children.end() - 3, children.end()));
    EXPECT_STREQ("5", man->FirstChildElement("body_state")->GetText());
    // The chop order and the walk back the member queued before it.
    EXPECT_EQ(2u, ChildNames(man->FirstChildElement("commands")).size());
    EXPECT_EQ("<Gopher><VecPositionTools><pos x=\"4\" y=\"1\" /><pos x=\"9.5\" y=\"6\" /></VecPositionTools></Gopher>",
              Print(*main->FirstChildElement("Gopher")));
    EXPECT_EQ("<FastHints><hint Value=\"HINT_FAST_SKILLS\" /><hint Value=\"HINT_BTTN_TASK\" /></FastHints>",
              Print(*main->FirstChildElement("FastHints")));
    for (const char* empty : {"GrassHealth", "Tools", "Dinosaur", "PreciousStone", "Skines", "Pterodactyl", "Wave"}) {
        SCOPED_TRACE(empty);
        EXPECT_EQ(nullptr, main->FirstChildElement(empty)->FirstChild());
    }
    EXPECT_EQ(IntToString(ComputeXmlChecksum(*main)), base->FirstChildElement("crc")->GetText());
}

// Each list is written even when empty, and edits in these tests rely on that: they look up lists
// such as Dinosaur or Tools and add to them without a null check.
TEST_F(SaveFormatTest, EmptyIslandStillWritesAllThirteenLists) {
    CTerrainEntity* w = MakeWorld(3, 2);
    w->pendingHints = {999};  // no name: skipped
    TiXmlDocument doc;
    w->BuildSaveDocument(doc);
    const TiXmlElement* main = doc.FirstChildElement("Base")->FirstChildElement("Main");
    EXPECT_EQ(13u, ChildNames(main).size());
    EXPECT_EQ("<Gopher><VecPositionTools /></Gopher>", Print(*main->FirstChildElement("Gopher")));
    EXPECT_EQ("<FastHints />", Print(*main->FirstChildElement("FastHints")));
    EXPECT_EQ("<Map />", Print(*main->FirstChildElement("Map")));
}

TEST_F(SaveFormatTest, MapKeepsOnlyUnownedRockAndWaterRunsColumnByColumn) {
    // Column cells top to bottom: W deep water, R impassable, . NONE, P
    // passable, w / r owned water / rock.
    struct Row {
        const char* name;
        const char* column;
        std::vector<std::string> lines;
    };
    // A run is a stretch of like, unowned cells in one column. In WWwWW the owned cell at row 2
    // ends the first run, giving 0-1 and 3-4; in WWRRR the change of type does, giving 0-1 and
    // 2-4.
    const std::vector<Row> rows = {
        {"all water", "WWWWW", {"0-4 DEEP_WATER"}},
        {"water broken by an owned cell", "WWwWW", {"0-1 DEEP_WATER", "3-4 DEEP_WATER"}},
        {"water then rock", "WWRRR", {"0-1 DEEP_WATER", "2-4 IMPASSABILITY"}},
        {"other ground ends a run", "W.P.R", {"0-0 DEEP_WATER", "4-4 IMPASSABILITY"}},
        {"owned rock is not stored", "rrrrr", {}},
        {"nothing stored", ".....", {}},
    };
    CObject owner;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only column 1 is filled; column 0 stays bare and must add no line, which the check on X
        // confirms.
        CTerrainEntity* w = MakeWorld(2, 5);
        for (int j = 0; j < 5; ++j) {
            const char c = row.column[j];
            STerrainCell& cell = w->cells.At(1, j);
            cell.type = (c == 'W' || c == 'w') ? DEEP_WATER : (c == 'R' || c == 'r') ? IMPASSABILITY
                                                            : c == 'P'                ? PASSABILITY
                                                                                      : NONE;
            cell.owner = (c == 'w' || c == 'r') ? &owner : nullptr;
        }
        TiXmlDocument doc;
        w->BuildSaveDocument(doc);
        std::vector<std::string> lines;
        const TiXmlElement* map = doc.FirstChildElement("Base")->FirstChildElement("Main")->FirstChildElement("Map");
        for (const TiXmlElement* l = map->FirstChildElement("line"); l; l = l->NextSiblingElement()) {
            EXPECT_STREQ("1", l->Attribute("X"));
            lines.push_back(std::string(l->Attribute("Y1")) + "-" + l->Attribute("Y2") + " " + l->Attribute("types"));
        }
        EXPECT_EQ(row.lines, lines);
        // The owner is a local object that the world does not hold, so its address is taken out of
        // the cells before the world is killed.
        for (int j = 0; j < 5; ++j) w->cells.At(1, j).owner = nullptr;
        w->Kill();
    }
}

TEST_F(SaveFormatTest, SavedIslandComesBackWithTheSamePrint) {
    CTerrainEntity* w = Fixture();
    const std::string before = MainPrint(w);
    w->Save(Path());
    // Starts with another size and no content, so an equal print has to come from what the file
    // holds. The gopher holes are shared by both worlds: a count of 2 after loading shows that the
    // load replaced them rather than adding two more.
    CTerrainEntity* other = MakeWorld(3, 3);
    ASSERT_TRUE(other->Load(Path()));
    EXPECT_EQ(before, MainPrint(other));
    EXPECT_EQ(2u, other->humans.size());
    EXPECT_EQ(1u, other->objects.size());
    ASSERT_NE(nullptr, other->objects[0]->buildState);
    // The fixture's view stood at -123.7, and the file keeps the whole part. Saving it again
    // writes -123 once more, so the prints agree.
    EXPECT_EQ(-123.0f, other->x);
    EXPECT_EQ(2u, GopherPositions().size());
    // Loading again into the same world replaces what it held.
    ASSERT_TRUE(other->Load(Path()));
    EXPECT_EQ(before, MainPrint(other));
    EXPECT_EQ(2u, other->humans.size());
}

TEST_F(SaveFormatTest, ChecksumComparesTheLowEightBits) {
    CTerrainEntity* w = Fixture();
    // A member name that brings the checksum to -56 (byte sum 200).
    bool found = false;
    // The rows below need a sum whose signed and unsigned forms differ. The two letters give up to
    // 58 x 26 = 1508 spellings, and the assertion after the loop tells when none of them fits.
    for (char a = 'A'; a <= 'z' && !found; ++a)
        for (char b = 'A'; b <= 'Z' && !found; ++b) {
            w->humans[1]->name = std::string("B") + a + b;
            TiXmlDocument d;
            w->BuildSaveDocument(d);
            found = ComputeXmlChecksum(*d.FirstChildElement("Base")->FirstChildElement("Main")) == -56;
        }
    ASSERT_TRUE(found);
    w->Save(Path());
    const std::string saved = apptest::ReadFile(Path());
    ASSERT_NE(std::string::npos, saved.find("<crc>-56</crc>"));

    struct Row {
        const char* name;
        std::string from;
        std::string to;
        bool loads;
    };
    const std::string name = w->humans[1]->name;
    // The sum is compared modulo 256: -56, 200 and 456 all leave 200, while -55 leaves 201. The
    // last row keeps the crc and changes the content instead.
    const std::vector<Row> rows = {
        {"as written", "", "", true},
        {"unsigned form", "<crc>-56</crc>", "<crc>200</crc>", true},
        {"256 more", "<crc>-56</crc>", "<crc>456</crc>", true},
        {"one off", "<crc>-56</crc>", "<crc>-55</crc>", false},
        {"no text", "<crc>-56</crc>", "<crc></crc>", false},
        {"no crc", "<crc>-56</crc>", "", false},
        {"a changed name", "Name=\"" + name + "\"", "Name=\"Bo\"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = saved;
        if (!row.from.empty()) text.replace(text.find(row.from), row.from.size(), row.to);
        apptest::WriteFile(Path(), text);
        hge_test::ClearLog();
        CTerrainEntity* other = MakeWorld();
        EXPECT_EQ(row.loads, other->Load(Path()));
        // The island as read stays even when the checksum fails.
        EXPECT_EQ(2u, other->humans.size());
        if (!row.loads) {
            EXPECT_NE(std::string::npos, LastLogLine().find(Path()));
        }
        other->Kill();
    }
}

TEST_F(SaveFormatTest, RefusedFilesAreNamedInOneErrorLineAndTheGameRunsOn) {
    CTerrainEntity* w = Fixture();
    w->Save(Path("good.xml"));
    const std::string good = apptest::ReadFile(Path("good.xml"));
    struct Row {
        const char* name;
        std::string from;  // "" replaces the whole file
        std::string to;
        const char* reason;
    };
    // None of these gets as far as an island: the XML cannot be parsed, Main is not found, or the
    // terrain has no usable size. A nan is neither below nor above a limit, and 1e308 fits neither
    // an int nor a float, so both are tried next to a plain 5000.
    const std::vector<Row> rows = {
        {"not XML", "", "<Base><Main>", "XML Error"},
        {"empty file", "", "", "XML Error"},
        {"no Main", "Main>", "Mian>", "no \"Base\" > \"Main\""},
        // Without its size nothing of an island can be placed.
        {"huge terrain", "width=\"12\"", "width=\"5000\"", "terrain size"},
        {"terrain width 1e308", "width=\"12\"", "width=\"1e308\"", "terrain size"},
        {"terrain width nan", "width=\"12\"", "width=\"nan\"", "terrain size"},
        {"terrain width empty", "width=\"12\"", "width=\"\"", "terrain size"},
        {"terrain without height", "height=\"8\"", "", "without \"height\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string text = good;
        if (row.from.empty()) {
            text = row.to;
        } else {
            size_t at = text.find(row.from);
            ASSERT_NE(std::string::npos, at);
            // Each occurrence is replaced, since Main> stands in both the opening and the closing
            // tag, and changing one alone would make the file bad XML instead of a file without
            // Main. The search goes on behind the inserted text, so that text is not searched
            // again.
            for (; at != std::string::npos; at = text.find(row.from, at + row.to.size()))
                text.replace(at, row.from.size(), row.to);
        }
        apptest::WriteFile(Path(), text);
        hge_test::ClearLog();
        CTerrainEntity* other = MakeWorld();
        EXPECT_FALSE(other->Load(Path()));
        const std::string line = LastLogLine();
        EXPECT_NE(std::string::npos, line.find("ERROR")) << line;
        EXPECT_NE(std::string::npos, line.find(Path())) << line;
        EXPECT_NE(std::string::npos, line.find(row.reason)) << line;
        // The same world then loads a good island.
        EXPECT_TRUE(other->Load(Path("good.xml")));
        other->Kill();
    }
    EXPECT_FALSE(MakeWorld()->Load(Path("missing.xml")));
    EXPECT_NE(std::string::npos, LastLogLine().find("missing.xml"));
}

TEST_F(SaveFormatTest, OddButReadableEntriesLoad) {
    CTerrainEntity* w = Fixture();
    SaveEdited(w, [](TiXmlElement* main) {
        // An unknown ground type leaves the line's cells at NONE, as row 3 of column 11 shows.
        main->FirstChildElement("Map")->FirstChildElement("line")->SetAttribute("types", "LAVA");
        // An unknown hint name is read as HINT_NONE and keeps its place, so the list stays two
        // long.
        main->FirstChildElement("FastHints")->FirstChildElement("hint")->SetAttribute("Value", "HINT_UNHEARD_OF");
        // The view offset may not be positive, so 15 is brought to 0.
        main->FirstChildElement("Settings")->FirstChildElement("Terrain")->SetAttribute("x", "15");
        // A fern's empty element between two objects, and entries of later classes.
        TiXmlElement* objects = main->FirstChildElement("Objects");
        // The empty element is passed over and the one after it still loads: two objects from
        // three entries.
        objects->LinkEndChild(new TiXmlElement("object"));
        TiXmlElement* second = new TiXmlElement("object");
        second->SetAttribute("i", 6);
        second->SetAttribute("j", 1);
        second->SetAttribute("id", 20);
        objects->LinkEndChild(second);
        main->FirstChildElement("Tools")->LinkEndChild(new TiXmlElement("tools"));
        // Every child of the dinosaur list is one, whatever its name.
        TiXmlElement* dino = new TiXmlElement("anything");
        dino->SetAttribute("x", "8");
        dino->SetAttribute("y", "2");
        dino->SetAttribute("type", "1");
        main->FirstChildElement("Dinosaur")->LinkEndChild(dino);
        // A parked skin comes back parked.
        TiXmlElement* skin = new TiXmlElement("skin");
        skin->SetAttribute("x", "-100");
        skin->SetAttribute("y", "-100");
        main->FirstChildElement("Skines")->LinkEndChild(skin);
    });
    CTerrainEntity* other = MakeWorld();
    hge_test::ClearLog();
    ASSERT_TRUE(other->Load(Path()));
    EXPECT_EQ(NONE, other->cells.At(11, 3).type);
    EXPECT_EQ((std::vector<int>{HINT_NONE, HINT_BTTN_TASK}), other->pendingHints);
    EXPECT_EQ(0.0f, other->x);
    EXPECT_EQ(2u, other->objects.size());
    const std::string log = Log();
    // An empty tool entry still makes a tool: hidden, of no tool type, at (0, 0).
    ASSERT_EQ(1u, other->tools.size());
    EXPECT_EQ(7, other->tools[0]->GetToolType());
    EXPECT_TRUE(other->tools[0]->IsHidden());
    EXPECT_NE(std::string::npos, log.find("without a readable \"Pos\""));
    ASSERT_EQ(1u, other->dinosaurs.size()) << "any element under \"Dinosaur\" is a dinosaur";
    EXPECT_EQ(hgeVector(8, 2), other->dinosaurs[0]->GetCell());
    ASSERT_EQ(1u, other->skins.size());
    EXPECT_EQ(hgeVector(-100, -100), other->skins[0]->GetCell());
}

// The view stands at -123.7, but the file holds -123. A wave stored by its place on the screen
// would move by the lost 0.7 px, well beyond the 0.01 allowed here.
TEST_F(SaveFormatTest, WavesStayWhereTheyAreOverSavesAndLoadsWithAFractionalView) {
    CTerrainEntity* w = Fixture();
    CWaveEntity shape;
    shape.SetAbsolutePosition(1500.0f, 300.0f);
    w->AddWave(shape);
    shape.StopTimer();
    const hgeVector onIsland(w->waves[0]->x, w->waves[0]->y);
    // Each round saves the world loaded in the round before, so small shifts would add up over the
    // three rounds.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        SaveEdited(w, [](TiXmlElement*) {});
        CTerrainEntity* loaded = MakeWorld();
        ASSERT_TRUE(loaded->Load(Path()));
        ASSERT_EQ(1u, loaded->waves.size());
        EXPECT_NEAR(loaded->waves[0]->x, onIsland.x, 0.01f);
        EXPECT_NEAR(loaded->waves[0]->y, onIsland.y, 0.01f);
        w->Kill();
        w = loaded;
    }
}

TEST_F(SaveFormatTest, ADinosaurOffTheGridOrWithoutItsValuesIsLeftOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> attributes;
        bool kept;
    };
    // The grid is 12 x 8, so x 500 and x -1 lie outside. A type number without art is no reason to
    // leave a dinosaur out, but a missing or unreadable value is.
    const Case cases[] = {
        {"on the grid", {{"x", "5"}, {"y", "2"}, {"type", "2"}}, true},
        {"a kind without art is kept", {{"x", "5"}, {"y", "2"}, {"type", "7"}}, true},
        {"off the grid", {{"x", "500"}, {"y", "2"}, {"type", "1"}}, false},
        {"negative", {{"x", "-1"}, {"y", "2"}, {"type", "1"}}, false},
        {"no x", {{"y", "2"}, {"type", "1"}}, false},
        {"no type", {{"x", "5"}, {"y", "2"}}, false},
        {"x nan", {{"x", "nan"}, {"y", "2"}, {"type", "1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = Fixture();
        SaveEdited(w, [&c](TiXmlElement* main) {
            TiXmlElement* dino = new TiXmlElement("dino");
            for (const auto& a : c.attributes) dino->SetAttribute(a.first, a.second);
            main->FirstChildElement("Dinosaur")->LinkEndChild(dino);
        });
        CTerrainEntity* other = MakeWorld();
        ASSERT_TRUE(other->Load(Path()));
        EXPECT_EQ(other->loadRepairs, c.kept ? 0 : 1);
        if (c.kept) {
            ASSERT_EQ(1u, other->dinosaurs.size());
            EXPECT_EQ(hgeVector(5, 2), other->dinosaurs[0]->GetCell());
            // The dinosaur at (5, 2) also marks the cell one right and one down, so it takes more
            // than its own cell.
            EXPECT_EQ(DINO, other->cells.At(6, 3).type);
        } else {
            EXPECT_TRUE(other->dinosaurs.empty());
        }
        other->Kill();
        w->Kill();
    }
}

// Loading hands the orders over from the last to the first, each going to the front. In the first
// row QUARRY_STONE meets an empty queue and brings the walk back with it, then BUILD_STATE and
// CHOP_STATE go before it. In the second, BUILD_STATE has mode 1 and empties the queue, so the
// quarry order and its walk are gone; CHOP_STATE then finds a filled queue and adds no walk.
TEST_F(SaveFormatTest, SavedOrdersAreGivenBackLastToFirst) {
    struct Order {
        int state;
        int mode;
    };
    struct Row {
        const char* name;
        std::vector<Order> saved;
        std::vector<Order> queue;  // front first
    };
    // A mode-0 order to an empty queue first queues the walk back (mode 1).
    const std::vector<Row> rows = {
        {"three simulation orders", {{CHOP_STATE, 0}, {BUILD_STATE, 0}, {QUARRY_STONE, 0}},
         {{CHOP_STATE, 0}, {BUILD_STATE, 0}, {QUARRY_STONE, 0}, {WALK_STATE, 1}}},
        {"a player order drops those behind it", {{CHOP_STATE, 0}, {BUILD_STATE, 1}, {QUARRY_STONE, 0}},
         {{CHOP_STATE, 0}, {BUILD_STATE, 1}}},
        {"sleeping comes back as a simulation order", {{SLEEPING_STATE, 1}}, {{SLEEPING_STATE, 0}, {WALK_STATE, 1}}},
        {"divert does not come back", {{DIVERT_STATE, 0}, {CHOP_STATE, 1}}, {{CHOP_STATE, 1}}},
        {"need orders come back through the need orders; love finds nobody here",
         {{EAT_STATE, 0}, {DRINK_STATE, 0}, {INTERCOURSE_STATE, 0}},
         {{EAT_STATE, 0}, {DRINK_STATE, 0}, {WALK_STATE, 1}}},
        {"nothing saved", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CTerrainEntity* w = MakeWorld(10, 10);
        w->AddHuman(hgeVector(4, 4), 1, 25, false, Look(true), "Aka", 1);
        // The member was given no orders, so commands is there but empty, and the file then holds
        // exactly the orders of the row.
        SaveEdited(w, [&](TiXmlElement* main) {
            TiXmlElement* commands = main->FirstChildElement("Humans")->FirstChildElement("human")->FirstChildElement(
                "commands");
            for (const Order& o : row.saved) {
                auto* com = new TiXmlElement("com");
                // Each order gets the target (2, 7), so the check on sleeping can tell that the
                // target survives.
                SCommand(o.mode, o.state, hgeVector(2, 7)).WriteXml(com);
                commands->LinkEndChild(com);
            }
        });
        ASSERT_TRUE(w->Load(Path()));
        ASSERT_EQ(1u, w->humans.size());
        std::vector<std::pair<int, int>> queue, expected;
        for (const auto& c : w->humans[0]->commands) queue.emplace_back(c->state, c->mode);
        for (const Order& o : row.queue) expected.emplace_back(o.state, o.mode);
        EXPECT_EQ(expected, queue);
        if (!queue.empty() && queue.front().first == SLEEPING_STATE) {
            EXPECT_EQ(hgeVector(2, 7), w->humans[0]->commands.front()->target);
        }
        w->Kill();
    }
}

TEST_F(SaveFormatTest, MemberWithoutEndYearOrVoiceGetsTheDefaults) {
    CTerrainEntity* w = MakeWorld(10, 10);
    w->AddHuman(hgeVector(4, 4), 1, 25, true, Look(false), "Bea", 4);
    SaveEdited(w, [](TiXmlElement* main) {
        TiXmlElement* human = main->FirstChildElement("Humans")->FirstChildElement("human");
        // Both attributes are taken out of the file, so the load has to fill them: 43 for the end
        // year and a voice from 1 to 5, of which only the range is checked.
        human->RemoveAttribute("EndYear");
        human->RemoveAttribute("Music");
    });
    ASSERT_TRUE(w->Load(Path()));
    ASSERT_EQ(1u, w->humans.size());
    EXPECT_EQ(43.0f, w->humans[0]->endYear);
    EXPECT_GE(w->humans[0]->music.package, 1);
    EXPECT_LE(w->humans[0]->music.package, 5);
    // Comes from the true given to AddHuman and shows, with the name, that the rest of the member
    // still loads.
    EXPECT_TRUE(w->humans[0]->inHut);
    EXPECT_EQ("Bea", w->humans[0]->name);
}

// A saved window hint brings its button hint back behind the saved ones, unless that one is
// already pending. In the fourth row the tool screen is saved ahead of the map hint, yet the map
// button is added before the tool button, so the added hints follow an order of their own.
TEST_F(SaveFormatTest, WindowHintsPendingBringBackTheirButtonHintForPlayersWithHints) {
    struct Row {
        const char* name;
        bool useHints;
        std::vector<int> saved;
        std::vector<int> loaded;
    };
    const std::vector<Row> rows = {
        {"skills without the info button", true, {HINT_FAST_SKILLS}, {HINT_FAST_SKILLS, HINT_FAST_INFORMATION_BUTTON}},
        {"the same without hints", false, {HINT_FAST_SKILLS}, {HINT_FAST_SKILLS}},
        {"button already pending", true, {HINT_FAST_RENAME_HUMAN, HINT_FAST_INFORMATION_BUTTON},
         {HINT_FAST_RENAME_HUMAN, HINT_FAST_INFORMATION_BUTTON}},
        {"all four, in order", true,
         {HINT_FAST_CERTAIN_MATERAIL, HINT_FAST_TOOL_SCREEN, HINT_FAST_MAP_QUICKLY_GO, HINT_FAST_INFO_MAIN_HUMAN_SCREEN},
         {HINT_FAST_CERTAIN_MATERAIL, HINT_FAST_TOOL_SCREEN, HINT_FAST_MAP_QUICKLY_GO, HINT_FAST_INFO_MAIN_HUMAN_SCREEN,
          HINT_FAST_INFORMATION_BUTTON, HINT_FAST_BTTN_MAP, HINT_FAST_BTTN_TOOL, HINT_BTTN_TASK}},
        {"map move", true, {HINT_FAST_MAP_QUICKLY_MOVE}, {HINT_FAST_MAP_QUICKLY_MOVE, HINT_FAST_BTTN_MAP}},
        {"new task screen", true, {HINT_FAST_NEW_TASK_SCREEN}, {HINT_FAST_NEW_TASK_SCREEN, HINT_BTTN_TASK}},
        {"no hints", true, {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GetGameData()->ClearProfiles();
        CurrentPlayer(row.useHints);
        CTerrainEntity* w = MakeWorld(4, 4);
        w->pendingHints = row.saved;
        w->Save(Path());
        ASSERT_TRUE(w->Load(Path()));
        EXPECT_EQ(row.loaded, w->pendingHints);
        w->Kill();
    }
    // Without a current player nothing is repaired.
    GetGameData()->ClearProfiles();
    CTerrainEntity* w = MakeWorld(4, 4);
    w->pendingHints = {HINT_FAST_SKILLS};
    w->Save(Path());
    ASSERT_TRUE(w->Load(Path()));
    EXPECT_EQ((std::vector<int>{HINT_FAST_SKILLS}), w->pendingHints);
}

TEST_F(SaveFormatTest, StockIsCutToTheCapacityOnlyAfterASuccessfulLoad) {
    SPlayerProfile* player = CurrentPlayer(false);
    CTerrainEntity* w = MakeWorld(4, 4);
    w->Save(Path());
    // The stock belongs to the profile, not to the island file, so it can be set after the save.
    // Neither amount fits the capacity of a world without stores.
    player->Cargo.Wood = 100;
    player->Cargo.Grass = 9;
    std::string text = apptest::ReadFile(Path());
    // Putting a 1 in front of the sum makes it wrong whatever it was: 5 becomes 15, 45 becomes 145
    // and 123 becomes 1123, which differ by 10, 100 and 1000, none a multiple of 256. A negative
    // sum is no longer a number.
    apptest::WriteFile(Path("bad.xml"), text.replace(text.find("<crc>"), 5, "<crc>1"));
    EXPECT_FALSE(w->Load(Path("bad.xml")));
    EXPECT_EQ(100, player->Cargo.Wood);
    ASSERT_TRUE(w->Load(Path()));
    // No store stands: the capacity is the reset's five grass.
    EXPECT_EQ(0, player->Cargo.Wood);
    EXPECT_EQ(5, player->Cargo.Grass);
}

// One rule for every number of a save (app/PlayerFileNumbers.h), the same
// for each kind of damage: a place or a name that cannot be read leaves its
// thing out, an amount is brought into its range (an unreadable one keeps
// its default). Each is one line naming the island and one repair of the
// load; the rest of the island loads as it was.
TEST_F(SaveFormatTest, EveryKindOfBadNumberMeetsTheSameRuleInEveryKindOfField) {
    // -2147483649 is one below the smallest 32-bit int, and 1e308 is beyond the range of a float,
    // so a plain conversion could not hold them; each is expected at the near end of the field's
    // own range. 12abc counts as unreadable although it begins with a number.
    const struct {
        const char* text;
        int end;  // -1: below the range, 1: above it, 0: unreadable
    } texts[] = {
        {"nan", 0}, {"inf", 0}, {"-inf", 0}, {"", 0}, {"12abc", 0}, {"1e308", 1}, {"-1e308", -1},
        {"-2147483649", -1}, {"99999999999", 1}, {"1e+011", 1},
    };
    // k counts from 0: 0 is Aka, who has the orders, and 1 is Bea, who has none.
    auto human = [](TiXmlElement* main, int k) {
        TiXmlElement* h = main->FirstChildElement("Humans")->FirstChildElement("human");
        for (int n = 0; n < k; ++n) h = h->NextSiblingElement("human");
        return h;
    };
    auto site = [](TiXmlElement* main) { return main->FirstChildElement("Objects")->FirstChildElement("object"); };
    // An empty text is an element without text, as the file reads back.
    auto SetText = [](TiXmlElement* e, const char* t) {
        e->Clear();
        if (*t) e->LinkEndChild(new TiXmlText(t));
    };
    // What a clean island places, list by list; a damaged place leaves one
    // thing of its list out and nothing else.
    enum List { kObjects, kMembers, kOrders, kHoles, kWaterColumns, kLists };
    // The counts stand in the order of List, so that a list's name serves as its index. Water is
    // divided by the 8 cells of column 11: a whole line gives 1, a line left out 0.
    auto lists = [](CTerrainEntity* w) {
        size_t water = 0;
        for (int j = 0; j < 8; ++j) water += w->cells.At(11, j).type == DEEP_WATER;
        return std::vector<size_t>{w->objects.size(), w->humans.size(),
                                   w->humans.empty() ? 0 : w->humans[0]->commands.size(), GopherPositions().size(),
                                   water / 8};
    };
    struct Place {
        const char* what;
        std::function<void(TiXmlElement* main, const char* text)> damage;
        List list;
    };
    // Each loss is arranged to show in one count only. Member damage hits Bea: without Aka the
    // order count, taken from the first member, would change as well.
    const Place places[] = {
        {"an object's cell (the reproducer)", [&](TiXmlElement* m, const char* t) { site(m)->SetAttribute("i", t); },
         kObjects},
        {"an object's type", [&](TiXmlElement* m, const char* t) { site(m)->SetAttribute("id", t); }, kObjects},
        {"a member's cell", [&](TiXmlElement* m, const char* t) { human(m, 1)->SetAttribute("y", t); }, kMembers},
        {"a member's id", [&](TiXmlElement* m, const char* t) { human(m, 1)->SetAttribute("Id", t); }, kMembers},
        {"an order's target",
         [&](TiXmlElement* m, const char* t) {
             human(m, 0)->FirstChildElement("commands")->FirstChildElement("com")->SetAttribute("pos_x", t);
         },
         kOrders},
        {"a gopher hole",
         [](TiXmlElement* m, const char* t) {
             TiXmlHandle(m).FirstChild("Gopher").FirstChild("VecPositionTools").FirstChild("pos").ToElement()
                 ->SetAttribute("x", t);
         },
         kHoles},
        {"a map line's column",
         [](TiXmlElement* m, const char* t) {
             m->FirstChildElement("Map")->FirstChildElement("line")->SetAttribute("X", t);
         },
         kWaterColumns},
    };
    // read fetches the value after the load; lo and hi are the ends that a number outside the
    // range is brought to, and fallback is what an unreadable text leaves.
    struct Amount {
        const char* what;
        std::function<void(TiXmlElement* main, const char* text)> damage;
        std::function<float(CTerrainEntity* w)> read;
        float lo, hi, fallback;
    };
    // The fallback need not be an end of the range: a site's work falls back to 1 within 0.01 to
    // 999999, and a member's facing to 3 within 0 to 7.
    const Amount amounts[] = {
        {"a site's wood (the reproducer)",
         [&](TiXmlElement* m, const char* t) {
             SetText(site(m)->FirstChildElement("build_obj")->FirstChildElement("MaxWood"), t);
         },
         [](CTerrainEntity* w) { return w->objects[0]->buildState->MaxWood; }, 0, 999999, 0},
        {"a site's work (a stage takes some)",
         [&](TiXmlElement* m, const char* t) {
             SetText(site(m)->FirstChildElement("build_obj")->FirstChildElement("MaxBuilding"), t);
         },
         [](CTerrainEntity* w) { return w->objects[0]->buildState->MaxBuilding; }, 0.01f, 999999, 1},
        {"a member's hunger",
         [&](TiXmlElement* m, const char* t) { human(m, 0)->FirstChildElement("needs")->SetAttribute("Hunger", t); },
         [](CTerrainEntity* w) { return w->humans[0]->hunger; }, 0, 7, 7},
        {"a member's skill",
         [&](TiXmlElement* m, const char* t) {
             human(m, 0)->FirstChildElement("proffesion")->SetAttribute("Lumberer", t);
         },
         [](CTerrainEntity* w) { return w->humans[0]->lumberer; }, 0, 3, 0},
        // Member 1's age on the starting island.
        {"a member's age",
         [&](TiXmlElement* m, const char* t) { human(m, 0)->SetAttribute("Year", t); },
         [](CTerrainEntity* w) { return w->humans[0]->age; }, 0, 1000, 24},
        {"a member's facing",
         [&](TiXmlElement* m, const char* t) {
             SetText(human(m, 0)->FirstChildElement("body_state"), t);
         },
         [](CTerrainEntity* w) { return static_cast<float>(w->humans[0]->facing); }, 0, 7, 3},
        {"the view's offset",
         [](TiXmlElement* m, const char* t) {
             m->FirstChildElement("Settings")->FirstChildElement("Terrain")->SetAttribute("x", t);
         },
         [](CTerrainEntity* w) { return w->x; }, -20000, 0, 0},
    };
    // Every case damages the one clean file (the gopher holes are the game's
    // one list, so the world cannot write it again after a damaged load).
    CTerrainEntity* w = Fixture();
    AddSecondSite(w);
    SaveEdited(w, [](TiXmlElement*) {});
    const std::string good = apptest::ReadFile(Path());
    // Loads a damaged copy of the clean text into a new world and expects success. The log is
    // cleared first, so the lines found later belong to this load. The world is returned for the
    // caller to examine and kill.
    auto load = [&](const std::function<void(TiXmlElement* main)>& damage) {
        apptest::WriteFile(Path(), apptest::Edited(good, [&](TiXmlElement& base) {
            damage(base.FirstChildElement("Main"));
        }));
        hge_test::ClearLog();
        CTerrainEntity* other = MakeWorld();
        EXPECT_TRUE(other->Load(Path()));
        return other;
    };
    CTerrainEntity* clean = load([](TiXmlElement*) {});
    EXPECT_EQ(clean->loadRepairs, 0);
    // Has to be read before the next load, since the gopher holes counted in it are the game's one
    // list and a load fills it anew.
    const std::vector<size_t> placed = lists(clean);
    for (const auto& t : texts) {
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(p.what) + " \"" + t.text + "\"");
            CTerrainEntity* other = load([&](TiXmlElement* main) { p.damage(main, t.text); });
            EXPECT_EQ(other->loadRepairs, 1);
            const std::vector<size_t> now = lists(other);
            // For the damaged list the count plus one must equal the clean count; for the others
            // the counts must be equal, so a second loss elsewhere shows up here.
            for (int n = 0; n < kLists; ++n) EXPECT_EQ(now[n] + (n == p.list ? 1 : 0), placed[n]) << "list " << n;
            EXPECT_NE(std::string::npos, Log().find("Island " + Path() + ": ")) << Log();
            EXPECT_NE(std::string::npos, Log().find(" is left out")) << Log();
            other->Kill();
        }
        for (const Amount& a : amounts) {
            SCOPED_TRACE(std::string(a.what) + " \"" + t.text + "\"");
            CTerrainEntity* other = load([&](TiXmlElement* main) { a.damage(main, t.text); });
            EXPECT_EQ(other->loadRepairs, 1);
            // For a member's hunger, -1e308 gives 0, 1e308 gives 7 and nan the default, here also
            // 7. For a site's work the same texts give 0.01, 999999 and 1.
            EXPECT_FLOAT_EQ(a.read(other), t.end < 0 ? a.lo : t.end > 0 ? a.hi : a.fallback);
            // A need at 0 may turn an order down: orders are not compared.
            std::vector<size_t> now = lists(other);
            now[kOrders] = placed[kOrders];
            EXPECT_EQ(now, placed);
            EXPECT_NE(std::string::npos, Log().find(": read as ")) << Log();
            other->Kill();
        }
    }
}

// A file read with parts left out or changed is kept (island.xml.bad) before
// a save first writes over it, once per load; saves elsewhere keep nothing,
// and a clean load keeps nothing.
TEST_F(SaveFormatTest, AFileReadWithRepairsIsKeptBeforeItIsFirstWrittenOver) {
    CTerrainEntity* w = Fixture();
    AddSecondSite(w);
    SaveEdited(w, [](TiXmlElement*) {});
    CTerrainEntity* other = MakeWorld();
    ASSERT_TRUE(other->Load(Path()));
    ASSERT_TRUE(other->Save(Path()));
    EXPECT_FALSE(apptest::Exists(Path() + ".bad")) << "a clean load keeps nothing";

    SaveEdited(w, [](TiXmlElement* main) {
        main->FirstChildElement("Objects")->FirstChildElement("object")->SetAttribute("i", "nan");
    });
    // Held to compare the copy byte for byte: the .bad file has to be the damaged text, not the
    // repaired island.
    const std::string damaged = apptest::ReadFile(Path());
    ASSERT_TRUE(other->Load(Path()));
    ASSERT_EQ(other->loadRepairs, 1);
    // Saving to another path must neither make a copy nor use up the one still owed to the loaded
    // file, as the next save to Path() shows.
    ASSERT_TRUE(other->Save(Path("elsewhere.xml")));
    EXPECT_FALSE(apptest::Exists(Path() + ".bad")) << "nothing is written over it yet";
    ASSERT_TRUE(other->Save(Path()));
    EXPECT_EQ(apptest::ReadFile(Path() + ".bad"), damaged);
    EXPECT_NE(apptest::ReadFile(Path()), damaged);
    ASSERT_TRUE(other->Save(Path()));
    EXPECT_FALSE(apptest::Exists(Path() + ".bad.1")) << "once per load";

    // The next lossy load keeps its own copy beside the first.
    SaveEdited(w, [](TiXmlElement* main) {
        main->FirstChildElement("Objects")->FirstChildElement("object")->SetAttribute("i", "");
    });
    const std::string again = apptest::ReadFile(Path());
    ASSERT_TRUE(other->Load(Path()));
    // Called by hand, it makes the copy at once; the Save that follows must not make a second one,
    // hence no .bad.2.
    ASSERT_TRUE(other->KeepRepairedFile());
    ASSERT_TRUE(other->Save(Path()));
    EXPECT_EQ(apptest::ReadFile(Path() + ".bad"), damaged);
    EXPECT_EQ(apptest::ReadFile(Path() + ".bad.1"), again);
    EXPECT_FALSE(apptest::Exists(Path() + ".bad.2"));
}

// Counts the file holds as whole numbers are written as whole numbers at
// any size the game can reach, never in float notation, and read back the same.
TEST_F(SaveFormatTest, WholeNumbersAreWrittenAsIntegers) {
    CTerrainEntity* w = Fixture();
    SBuildState* site = w->objects[0]->buildState;
    site->MaxWood = 999999;
    site->MaxStones = 123456;
    site->MaxSkines = 1e11f;  // beyond what a file may hold: written whole, read back as the most
    site->Building = 0.25f;
    site->WoodTimer = 999999;
    w->Save(Path());
    // 1e11 has no exact float: the nearest is 99999997952, and that is the number written out in
    // full. A format with six significant digits would give 1e+11.
    const std::string saved = apptest::ReadFile(Path());
    for (const char* part : {"<MaxWood>999999</MaxWood>", "<MaxStones>123456</MaxStones>",
                             "<MaxSkines>99999997952</MaxSkines>", "<Building>0.25</Building>",
                             "<WoodTimer>999999</WoodTimer>"})
        EXPECT_NE(std::string::npos, saved.find(part)) << part;
    for (const char* exponent : {"e+0", "e-0", "e+1", "E+"}) EXPECT_EQ(std::string::npos, saved.find(exponent));
    CTerrainEntity* other = MakeWorld();
    ASSERT_TRUE(other->Load(Path()));
    // Only MaxSkines is out of range; MaxWood stands right at the limit of 999999 and is taken as
    // it is.
    EXPECT_EQ(other->loadRepairs, 1);
    EXPECT_FLOAT_EQ(other->objects[0]->buildState->MaxWood, 999999.0f);
    EXPECT_FLOAT_EQ(other->objects[0]->buildState->MaxStones, 123456.0f);
    EXPECT_FLOAT_EQ(other->objects[0]->buildState->MaxSkines, 999999.0f);
}

// Lowers the hard limit along with the soft one, which an ordinary process cannot undo. It is
// therefore called in a child process only.
void LimitFileSize(rlim_t bytes) {
    rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(SaveFormatTest, FailedWriteLeavesTheOldFileWholeAndIsLogged) {
    CTerrainEntity* w = Fixture();
    w->Save(Path());
    const std::string old = apptest::ReadFile(Path());
    // Changes the content, so that a write that did go through would show as a difference from the
    // old file.
    w->humans[0]->name = "Renamed";
    const int status = apptest::RunInChild([&] {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write itself fail, and Save gets to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        LimitFileSize(64);
        // The exit code turns the answer round: 0 means that Save returned false, as expected.
        return w->Save(Path()) ? 1 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(old, apptest::ReadFile(Path()));
    hge_test::ClearLog();
    // A missing folder is the second way to fail. This one runs in the test's own process, where
    // its log line can be read.
    EXPECT_FALSE(w->Save(folder.File("no/such/folder/1.xml")));
    EXPECT_NE(std::string::npos, Log().find("Island not saved to"));
}

// A member the file puts in the sea is moved to free land, or, with none,
// left out; the sea stays sea either way.
TEST_F(SaveFormatTest, AMemberInTheSeaWithNoFreeLandIsLeftOutAndTheSeaStays) {
    const struct {
        const char* what;
        bool landCell;  // one free land cell at (0, 0)
    } cases[] = {
        {"no free land", false},
        {"one free land cell", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTerrainEntity* w = MakeWorld(12, 8);
        for (int j = 0; j < 8; ++j)
            for (int i = 0; i < 12; ++i) w->cells.At(i, j).type = DEEP_WATER;
        // The member is added while (0, 0) is land. Without landCell that cell turns back to sea
        // before the save, and in both cases the edit then puts the member at (5, 5), in the
        // water.
        w->cells.At(0, 0).type = NONE;
        w->AddHuman(hgeVector(0, 0), 7, 20.0f, false, Look(true), "Sea", 2);
        if (!c.landCell) w->cells.At(0, 0).type = DEEP_WATER;
        SaveEdited(w, [](TiXmlElement* main) {
            TiXmlElement* human = main->FirstChildElement("Humans")->FirstChildElement("human");
            human->SetAttribute("x", "5");
            human->SetAttribute("y", "5");
        });
        CTerrainEntity* other = MakeWorld();
        ASSERT_TRUE(other->Load(Path()));
        EXPECT_EQ(other->cells.At(5, 5).type, DEEP_WATER) << "the member's cell stays sea";
        if (c.landCell) {
            ASSERT_EQ(other->humans.size(), 1u);
            // The file has the member at (5, 5), and (0, 0) is the only land to move it to.
            EXPECT_EQ(other->humans[0]->cell, hgeVector(0, 0));
        } else {
            EXPECT_TRUE(other->humans.empty());
            EXPECT_EQ(other->loadRepairs, 1);
        }
        other->Kill();
        w->Kill();
    }
}


}  // namespace
}  // namespace world_test

