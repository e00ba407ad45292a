// The bake's describe mode and its record: an island file back to its
// description, what it refuses and what it drops, and an editor's save over
// the bake's output kept aside.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "app/SBuildState.h"
#include "objects/CDinoEntity.h"
#include "objects/CGopherEntity.h"
#include "objects/CPterodactylEntity.h"
#include "support/FileText.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CObject.h"
#include "world/CToolsEntity.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace editor_test {
namespace {

using world_test::kBuild;
// The island as built is both the input of most cases here and the byte-exact reference for what
// the bake must write; the text beside the baker's source is the description it should come back
// to.
const std::string kShipped = kBuild + "/data/Map/island_1.xml";
const std::string kShippedText = std::string(TARVELO_SOURCE_DIR) + "/editor/bake/island_1.txt";

// The description's lines without comments and blank lines.
std::string Entries(const std::string& text) {
    // A '#' counts as a comment only in the first column, so an indented one stays in the result.
    // Each kept line gets its own newline back, so a last line without one compares equal to one
    // with it.
    std::istringstream in(text);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out += line + "\n";
    return out;
}

// Each run of Describe or Bake overwrites the strings of the run before, so a test that needs an
// earlier output copies it first. The tool runs as a separate process, and all that passes between
// it and the test is files and an exit status.
class IslandDescribeTest : public EditorTest {
protected:
    // Exit status of `islandbake --describe`; its two outputs.
    int Describe(const std::string& island) {
        // The quotes keep paths with spaces in one piece for the shell. The two streams go to
        // separate files because the description on stdout must be usable as it stands, while
        // refusals and drops are reported on stderr.
        const std::string command = "'" + kBuild + "/islandbake' --describe '" + island + "' >'" +
                                    folder.File("d.out") + "' 2>'" + folder.File("d.err") + "'";
        // The tests compare this status with zero only, as the other values std::system returns
        // are encoded by the platform.
        const int status = std::system(command.c_str());
        text = ReadWholeFile(folder.File("d.out"));
        messages = ReadWholeFile(folder.File("d.err"));
        return status;
    }
    // The command changes to the build folder first, since the tool and island_land.txt are named
    // relative to it. A relative description or output path would therefore also be looked up
    // there, so callers pass full ones.
    int Bake(const std::string& description, const std::string& out) {
        const std::string command = "cd '" + kBuild + "' && ./islandbake '" + description + "' island_land.txt '" +
                                    out + "' >/dev/null 2>'" + folder.File("b.err") + "'";
        const int status = std::system(command.c_str());
        bakeMessages = ReadWholeFile(folder.File("b.err"));
        return status;
    }
    // A failed load is recorded with the world's own error but doesn't stop the test, and the
    // caller still gets a world that the manager holds.
    CTerrainEntity* LoadShipped() {
        auto* world = new CTerrainEntity;
        Manager()->Add(world);
        EXPECT_TRUE(world->Load(kShipped)) << world->loadError;
        return world;
    }
    // Saves the world, then kills it and runs two frames so that the manager lets it go. The
    // caller's pointer must not be used after this call; only the returned path is still good.
    std::string SaveAs(CTerrainEntity* world, const std::string& name) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(world->Save(path));
        world->Kill();
        Settle(2);
        return path;
    }

    std::string text, messages, bakeMessages;
};

// The round trip is checked both ways: the entries must equal the text the island was made from,
// and baking them must give the same file. A loss that describe and bake shared would still show
// in the first comparison.
TEST_F(IslandDescribeTest, TheShippedIslandDescribesToItsDescriptionAndBakesBackByteForByte) {
    ASSERT_EQ(0, Describe(kShipped)) << messages;
    EXPECT_EQ(Entries(ReadWholeFile(kShippedText)), Entries(text));
    EXPECT_EQ(messages.find("dropped"), std::string::npos) << messages;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the bake opens the file.
    std::ofstream(folder.File("described.txt")) << text;
    ASSERT_EQ(0, Bake(folder.File("described.txt"), folder.File("again.xml"))) << bakeMessages;
    EXPECT_EQ(ReadWholeFile(kShipped), ReadWholeFile(folder.File("again.xml")));
}

TEST_F(IslandDescribeTest, OpenedAndSavedInTheEditorItDescribesAsShippedButForWhatMovesByItself) {
    // The editor opens islands by bare name from its data folder, so the shipped file is copied
    // there and the original stays untouched.
    std::filesystem::copy_file(kShipped, folder.File("data/Map/island_1.xml"));
    CMapEditorScreen* editor = OpenEditor();
    ASSERT_TRUE(editor->OpenIsland("island_1.xml"));
    // A hundred frames of 0.05 make five seconds of world time, enough for anything that moves or
    // ages to differ from the shipped file.
    for (int k = 0; k < 100; ++k) Frame(400, 300, {}, 0.05f);
    ASSERT_TRUE(editor->SaveIsland("island_2.xml"));
    Describe(folder.File("data/Map/island_2.xml"));
    // Dinosaurs and pterodactyls move, members age while the world runs.
    auto still = [](const std::string& entries) {
        // Leaves out the lines of creatures that move and cuts a member's age, the sixth word, to
        // whole years: 16.08 and 16.0 both become 16. Lines are rebuilt word by word, so both
        // sides must pass through here to have the same spacing.
        std::istringstream in(entries);
        std::string out;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("dino ", 0) == 0 || line.rfind("ptero ", 0) == 0) continue;
            std::istringstream words(line);
            std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
            if (w.size() > 5 && w[0] == "member") w[5] = std::to_string(int(std::stof(w[5])));
            for (const std::string& word : w) out += word + " ";
            out += "\n";
        }
        return out;
    };
    EXPECT_EQ(still(Entries(ReadWholeFile(kShippedText))), still(Entries(text))) << messages;
}

// Free land far from everything: the cell's 7 x 7 area free, dry and unowned,
// and no earlier pick within 6 cells.
std::vector<hgeVector> OpenLand(CTerrainEntity& w, int count) {
    // Scans row by row and may return fewer cells than asked, so the caller checks the size. A
    // later pick must be at least 7 cells away in x or y: after (20, 14) the next in that row is
    // (27, 14) at the earliest, and their areas, 17 to 23 and 24 to 30, don't touch.
    std::vector<hgeVector> picked;
    for (int j = 14; j < 90 && int(picked.size()) < count; ++j)
        for (int i = 14; i < 140 && int(picked.size()) < count; ++i) {
            bool open = true;
            for (int dj = -3; dj <= 3 && open; ++dj)
                for (int di = -3; di <= 3 && open; ++di)
                    open = w.IsAreaFree(i + di, j + dj) && w.GetCellType(i + di, j + dj) == NONE &&
                           !w.cells.At(i + di, j + dj).owner;
            for (const hgeVector& p : picked) open = open && (std::abs(p.x - i) > 6 || std::abs(p.y - j) > 6);
            if (open) picked.emplace_back(float(i), float(j));
        }
    return picked;
}

TEST_F(IslandDescribeTest, TheShippedIslandWithOneOfEverythingAddedDescribesAndBakesToTheSameEntities) {
    std::filesystem::copy_file(kShipped, folder.File("data/Map/island_1.xml"));
    CMapEditorScreen* editor = OpenEditor();
    ASSERT_TRUE(editor->OpenIsland("island_1.xml"));
    CTerrainEntity* w = editor->world;
    // Eleven cells for the steps below and the twelfth for the painted block.
    const std::vector<hgeVector> cells = OpenLand(*w, 12);
    ASSERT_EQ(cells.size(), 12u);
    // The mouse over a cell, the view centred on it first.
    auto at = [&](const hgeVector& c, float di = 0) {
        // A cell is 20 pixels wide, so this asks for the cell's corner at (400, 300) and the mouse
        // goes 10 pixels further in, to its middle. The world's position is read back after the
        // move, so the mouse is right whatever view the world ended up with.
        w->SetViewPosition(hgeVector(400 - c.x * 20, 300 - c.y * 20));
        return hgeVector(w->GetAbsoluteX() + (c.x + di) * 20 + 10, w->GetAbsoluteY() + c.y * 20 + 10);
    };
    struct Step {
        const char* entry;
        int item;
    };
    const Step steps[] = {{"Hut_1", 1},  {"Build", 0}, {"Man", 0},    {"Dino", 0},   {"Grass", 0},
                          {"Tools", 5},  {"Skins", 0}, {"Gopher", 0}, {"Pterodactyl", 0},
                          {"PreciousStone_1", 0},      {"IconSprout", 0}};
    for (size_t k = 0; k < std::size(steps); ++k) {
        SCOPED_TRACE(steps[k].entry);
        Choose(editor, steps[k].entry, steps[k].item);
        const hgeVector mouse = at(cells[k]);
        // Only gopher mode has this preview. Two positions, the cell and the one three to its
        // right, are listed before the left click places the gopher.
        if (editor->gopherPreview) {
            Press(HGEK_MBUTTON, mouse.x, mouse.y);
            const hgeVector second = at(cells[k], 3);
            Press(HGEK_MBUTTON, second.x, second.y);
        }
        const hgeVector again = at(cells[k]);
        Press(HGEK_LBUTTON, again.x, again.y);
        Press(HGEK_RBUTTON, 400, 300);
    }
    editor->OnListChoice("maska", "IMPASSABILITY");
    const hgeVector block = at(cells[11]);
    // Shift widens the brush to 3 x 3 cells. It has to be held across both frames of the press and
    // let go afterwards, or later clicks would run with it down.
    hge_test::PushKey(HGEK_SHIFT, true);
    Press(HGEK_LBUTTON, block.x, block.y);
    hge_test::PushKey(HGEK_SHIFT, false);
    Press(HGEK_RBUTTON, 400, 300);
    // A wave on the sea by the island's corner.
    Press(HGEK_U);
    editor->openList->OnButtonPressed("OK");
    const hgeVector sea = at(hgeVector(6, 6));
    Press(HGEK_LBUTTON, sea.x, sea.y);
    Press(HGEK_RBUTTON, 400, 300);
    ASSERT_TRUE(editor->SaveIsland("island_2.xml"));

    ASSERT_EQ(0, Describe(folder.File("data/Map/island_2.xml"))) << messages;
    // Copied because the second Describe below replaces the text.
    const std::string described = text;
    for (const char* line : {"member man ", "dino 1 ", "impassable ", "wave 6 6", "gopher ", "ptero ", "object 760 "}) {
        SCOPED_TRACE(line);
        EXPECT_NE(described.find(line), std::string::npos) << described;
    }
    EXPECT_NE(messages.find("dropped: Tools:"), std::string::npos) << "the hammer shown: " << messages;
    std::ofstream(folder.File("island_2.txt")) << described;
    ASSERT_EQ(0, Bake(folder.File("island_2.txt"), folder.File("baked.xml"))) << bakeMessages;
    ASSERT_EQ(0, Describe(folder.File("baked.xml"))) << messages;
    // The descriptions are compared and not the files, since the editor's save may hold things,
    // such as the shown tool, that a description leaves out.
    EXPECT_EQ(Entries(described), Entries(text)) << "the same entities on the same cells";
}

TEST_F(IslandDescribeTest, RefusesChangedWaterAnotherSizeAndAForeignLookWritingNothing) {
    struct Case {
        const char* what;
        std::function<void(CTerrainEntity&)> change;
        const char* message;
    };
    // Each change breaks one rule in an otherwise shipped island. At 20 pixels a cell, 3060 x 2120
    // gives the 153 x 106 cells of the message; humans[1] is reported as member 2 because the
    // messages count from one.
    const Case cases[] = {
        {"sea painted on land", [](CTerrainEntity& w) { w.cells.At(72, 58).type = DEEP_WATER; },
         "cell (72, 58) is sea on the land of the island pictures"},
        {"land painted on the sea", [](CTerrainEntity& w) { w.cells.At(0, 0).type = IMPASSABILITY; },
         "cell (0, 0) is land on the sea"},
        {"106 rows", [](CTerrainEntity& w) { w.SetSize(3060, 2120); }, "is 153 x 106 cells"},
        {"a dress not in the catalogues", [](CTerrainEntity& w) { w.humans[1]->appearance.dress.type = 999; },
         "member 2 (Mira): dress not in the catalogues"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each row, so no change carries over into the next one.
        CTerrainEntity* world = LoadShipped();
        c.change(*world);
        EXPECT_NE(0, Describe(SaveAs(world, "changed.xml")));
        EXPECT_TRUE(text.empty()) << text;
        EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    }
    EXPECT_NE(0, Describe(folder.File("missing.xml")));
    EXPECT_TRUE(text.empty());
}

TEST_F(IslandDescribeTest, StatesTheDescriptionCannotHoldAreListedAndTheRestBakes) {
    CTerrainEntity* world = LoadShipped();
    // The first four changes below are states of a played game with no place in a description: a
    // selection, wood delivered to a site, a tool lying in view and a pterodactyl shifted by 35
    // pixels, which is no whole number of cells.
    world->humans[0]->selected = true;
    CObject* site = nullptr;
    for (CObject* o : world->objects)
        if (o->buildState && !site) site = o;
    ASSERT_NE(site, nullptr);
    site->buildState->Wood = 5;
    CToolsEntity* axe = world->FindTool(0);
    axe->ShowAt(axe->candidateCells.front());
    CPterodactylEntity* pterodactyl = world->pterodactyls.front();
    pterodactyl->SetPosition(pterodactyl->x + 35, pterodactyl->y);
    // A painted impassable run is held.
    world->SetCellType(hgeVector(72, 62), IMPASSABILITY);
    // With the cell above it this forms one run down column 72, so a single line gives the column
    // and its first and last rows.
    world->SetCellType(hgeVector(72, 63), IMPASSABILITY);
    ASSERT_EQ(0, Describe(SaveAs(world, "played.xml"))) << messages;
    EXPECT_NE(text.find("impassable 72 62 63\n"), std::string::npos) << text;
    for (const char* dropped : {"dropped: Humans: human x=72,58", "select", "dropped: Objects: object i=70,52 id=20",
                                "build_obj", "dropped: Tools:", "dropped: Pterodactyl: ptero"}) {
        SCOPED_TRACE(dropped);
        EXPECT_NE(messages.find(dropped), std::string::npos) << messages;
    }
    EXPECT_EQ(messages.find("Map"), std::string::npos) << "the painted cells come back: " << messages;
    std::ofstream(folder.File("played.txt")) << text;
    EXPECT_EQ(0, Bake(folder.File("played.txt"), folder.File("baked.xml"))) << bakeMessages;
}

TEST_F(IslandDescribeTest, AnEditorsSaveOverTheBakesOutputIsKeptAsideAndNeverOverwritten) {
    const std::string out = folder.File("island.xml");
    ASSERT_EQ(0, Bake(kShippedText, out));
    // The second bake finds its own unchanged output and replaces it without a copy.
    ASSERT_EQ(0, Bake(kShippedText, out));
    EXPECT_FALSE(std::filesystem::exists(out + ".edited")) << "the bake's own output is replaced";
    // The order matters: the first copy is still there on the second pass, so that one has to take
    // the next free name.
    for (const char* copy : {".edited", ".edited.1"}) {
        SCOPED_TRACE(copy);
        // Any appended text makes the file differ from what the bake wrote, which is how an edit
        // is imitated. The content is read back before the bake, as the bake replaces it.
        std::ofstream(out, std::ios::app) << copy;
        const std::string edited = ReadWholeFile(out);
        ASSERT_EQ(0, Bake(kShippedText, out)) << bakeMessages;
        EXPECT_EQ(ReadWholeFile(out + copy), edited);
        EXPECT_NE(bakeMessages.find("kept aside as " + out + copy), std::string::npos) << bakeMessages;
        EXPECT_NE(bakeMessages.find("--describe " + out + copy), std::string::npos);
        EXPECT_EQ(ReadWholeFile(out), ReadWholeFile(kShipped));
    }
}

}  // namespace
}  // namespace editor_test
