// The editor's files: open and save with their failure messages, the repair
// of a damaged file, the unsaved copies, and the shipped island round trip.
#include "EditorTestSupport.h"

#include "app/HintId.h"
#include "app/ObjectType.h"
#include "app/SAppearance.h"
#include "app/SFamilyMember.h"
#include "framework/xml/LoadXmlDocument.h"
#include "objects/CGrassEntity.h"
#include "objects/GopherPositions.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CSkinesEntity.h"
#include "world/CWaveEntity.h"
#include "world/SCommand.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "support/FileText.h"
#include "world/CObject.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <tinyxml.h>

namespace editor_test {
namespace {

namespace fs = std::filesystem;

// Tests drive the editor with OnListChoice or with S and the list, then look at three things: the
// message on top, the files in data/Map and storage, and the unsavedEdits flag. An open loads into
// the world the editor already has, so a test can go on using world after it. Things put on world
// directly bypass the mouse, so tests set unsavedEdits by hand where it matters.
class EditorFilesTest : public OpenEditorTest {
protected:
    // A small valid island with one object, written by a world of its own.
    void WriteIsland(const std::string& name) {
        auto* w = new CTerrainEntity;
        Manager()->Add(w);
        // Sizes are in pixels at 20 to a cell, so this is a grid of 40 columns and 30 rows.
        w->SetSize(40 * 20, 30 * 20);
        // CreateObject takes the id of a description, not an object type, so the id is looked up
        // by type first.
        w->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(10, 10), false);
        ASSERT_TRUE(w->Save("data\\Map\\" + name));
        // The manager was given the world, so it is ended with Kill and a frame instead of being
        // deleted here.
        w->Kill();
        Frame(400, 300);
    }

    // The path on disk of the file the game calls "data\\Map\\" plus the name. Tests save by the
    // game's path and read the bytes back through this one.
    std::string MapFile(const std::string& name) const { return folder.File("data/Map/" + name); }

    // The text of the message on top, or "" when none is.
    std::string Message() const {
        auto* m = Top<CWinMiniGameScreen>();
        if (!m) return "";
        // Checked each time a message is read. It has to be an EXPECT, since an ASSERT cannot
        // stand in a function that returns a value.
        EXPECT_EQ(m->layer, 55.0f);
        return m->text ? m->text->text : "";
    }

    void CloseMessage() {
        // Does nothing when no message is up, so it may be called either way. Settling lets the
        // box go before a test asks again what is on top.
        if (auto* m = Top<CWinMiniGameScreen>()) m->OnButtonPressed("OK");
        Settle();
    }

    // Saved as the player saves: S, the file picked in the list, OK.
    void SaveByKeys(const std::string& file) {
        Press(HGEK_S);
        // A failed ASSERT leaves only this helper, not the test that called it; it is here because
        // the list is dereferenced next.
        ASSERT_NE(editor->openList, nullptr);
        CListboxEntity* list = editor->openList->listBox;
        // The row is selected on the list itself, not by a click. A name that is not listed leaves
        // the selection as it was, and the ASSERT below then stops the save from going to another
        // file.
        for (int k = 0; k < static_cast<int>(list->items.size()); ++k)
            if (list->items[k]->text == file) list->selected = k;
        ASSERT_EQ(list->GetSelectedItem()->text, file);
        editor->openList->OnButtonPressed("OK");
        // Callers look at the top screen and at the file right after this, so a frame is run
        // first.
        Frame(400, 300);
    }

    // Every entry counts, folders and leftovers too, so comparing with an exact list also shows
    // that a save left nothing extra behind. The order of a directory walk is unspecified, hence
    // the sort.
    std::vector<std::string> MapFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.File("data/Map"))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The storage folder must exist even when nothing was kept: the directory walk throws on a
    // missing one.
    std::vector<std::string> StorageFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.File("storage"))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(EditorFilesTest, AFailedOpenIsShownWithItsReasonAndTheFileStaysWhole) {
    WriteIsland("island_3.xml");
    std::string damaged = ReadWholeFile(MapFile("island_3.xml"));
    // Changes the first character after the five of "<crc>" to another digit: 57 becomes 17, 127
    // becomes 227, -12 becomes 112. The number always differs while the file keeps its length and
    // all its other bytes.
    damaged.replace(damaged.find("<crc>") + 5, 1, damaged[damaged.find("<crc>") + 5] == '1' ? "2" : "1");
    folder.Write("data/Map/island_3.xml", damaged);
    folder.Write("data/Map/island_2.xml", "this is not an island");

    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* reason;
        // Objects in the editor's world after the open: none when the file could not be read, one
        // when the well of WriteIsland comes through in spite of the wrong checksum.
        std::size_t objects;
    };
    const Case cases[] = {
        {"a missing file", "island_1.xml", "M_EDITOR_OPEN_FAILED", "", 0},
        {"not XML", "island_2.xml", "M_EDITOR_OPEN_FAILED", "", 0},
        {"a checksum mismatch keeps the island as read", "island_3.xml", "M_EDITOR_CHECKSUM", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = ReadWholeFile(MapFile(c.file));
        editor->OnListChoice("open", c.file);
        const std::string text = Message();
        EXPECT_NE(text.find(c.key), std::string::npos) << text;
        // Named as this system writes paths.
        EXPECT_NE(text.find(std::string("data/Map/") + c.file), std::string::npos) << text;
        EXPECT_EQ(text.find('\\'), std::string::npos) << text;
        EXPECT_EQ(world->objects.size(), c.objects);
        EXPECT_EQ(ReadWholeFile(MapFile(c.file)), before);
        CloseMessage();
        // A failed open costs only the message; the editor goes on running under it.
        EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    }
}

TEST_F(EditorFilesTest, SavingARepairedFileKeepsTheDamagedOneAsideFirst) {
    WriteIsland("island_3.xml");
    std::string damaged = ReadWholeFile(MapFile("island_3.xml"));
    const std::size_t crc = damaged.find("<crc>") + 5;
    damaged[crc] = damaged[crc] == '1' ? '2' : '1';
    folder.Write("data/Map/island_3.xml", damaged);

    // The damaged island is read into the world despite its checksum, which gives the save below
    // something to write over the damaged file.
    editor->OnListChoice("open", "island_3.xml");
    CloseMessage();
    editor->OnListChoice("save", "island_3.xml");
    EXPECT_EQ(Top<CWinMiniGameScreen>(), nullptr);
    // The copy equals the damaged text byte for byte, so it was taken before the new file replaced
    // it.
    EXPECT_EQ(ReadWholeFile(MapFile("island_3.xml.bad")), damaged);
    EXPECT_TRUE(world->Load("data\\Map\\island_3.xml")) << "the new checksum holds";
    // A second save replaces the now valid file without another copy.
    editor->OnListChoice("save", "island_3.xml");
    // A further copy would need a new name, since island_3.xml.bad is taken.
    EXPECT_FALSE(fs::exists(MapFile("island_3.xml.bad.1")));
}

TEST_F(EditorFilesTest, AFailedSaveIsShownAndTheOldFileStays) {
    // A folder in the file's place: the rename over it fails.
    fs::create_directories(MapFile("island_4.xml/inside"));
    // The well is made on the world and not by a click, so the flag is set by hand to stand for
    // unsaved work.
    world->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(10, 10), false);
    editor->unsavedEdits = true;
    editor->OnListChoice("save", "island_4.xml");
    const std::string text = Message();
    EXPECT_NE(text.find("M_EDITOR_SAVE_FAILED"), std::string::npos) << text;
    EXPECT_NE(text.find("data/Map/island_4.xml"), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    EXPECT_NE(text.find("cannot replace the file"), std::string::npos) << text;
    // The inner folder is still there, so the save did not clear its way by removing what stood in
    // its place.
    EXPECT_TRUE(fs::is_directory(MapFile("island_4.xml/inside")));
    // The flag has to outlive a failed save, or leaving the editor afterwards would drop the work
    // without a copy.
    EXPECT_TRUE(editor->unsavedEdits);
}

// Whatever was placed, the editor writes no island the game would refuse.
// One step past each of the reader's limits, the save writes nothing: the
// file stays as the save before left it, and the message names the file
// and what is over which limit. One step short, the island saves and reads
// back. Steps the mouse cannot take (orders, family links, hints, a name
// megabytes long) are made on the world; the saves go through S and the list.
TEST_F(EditorFilesTest, AnIslandPastAnyOfTheReadersLimitsIsNotWrittenAndThePlayerIsTold) {
    // 20 x 20 cells: each list may hold 1000 entries, the least the reader allows.
    auto* small = new CTerrainEntity;
    Manager()->Add(small);
    small->SetSize(20 * 20, 20 * 20);
    ASSERT_TRUE(small->Save("data\\Map\\island_4.xml"));
    small->Kill();
    Frame(400, 300);

    const hgeVector cell(10, 10);
    // Presses the middle of cell i, 10: for i = 10 that is 10 * 20 + 10 = 210 both ways. This
    // holds while the view has not been moved.
    auto click = [&](int key = HGEK_LBUTTON, float i = 10) { Press(key, i * 20 + 10, 210); };
    auto clicks = [&](int n) {
        for (int k = 0; k < n; ++k) click();
    };
    // The list S opens drops the held mode: it is taken up again.
    auto oneMore = [&](const char* entry, int item) {
        // entry and item are copied because they are parameters of the outer lambda and are gone
        // when the step runs. What is captured by reference lives as long as the test.
        return [&, entry, item] {
            Choose(editor, entry, item);
            click();
        };
    };
    auto repeat = [](int n, const std::function<void()>& step) {
        for (int k = 0; k < n; ++k) step();
    };
    auto member = [&] {
        SAppearance look;
        look.sex = true;
        world->RandomizeAppearance(look);
        // The id and the free name are asked for anew on each call, when the members added before
        // are already in the world.
        return world->AddHuman(cell, world->NextHumanId(), 16.0f, false, look, world->RandomFreeName(true), -1);
    };
    // The member the mouse placed.
    auto placed = [&]() -> CHumanEntity& {
        Choose(editor, "Man", 0);
        click();
        Press(HGEK_RBUTTON);
        // The island just opened has no members, so the placed one is both front and back of the
        // list; the cases below rely on that. EXPECT is used since the lambda returns a value.
        EXPECT_EQ(world->humans.size(), 1u);
        return *world->humans.back();
    };
    const int stone = GetGameData()->GetObjectDescriptionByType(STONE)->id;

    using Count = std::function<std::size_t(const CTerrainEntity&)>;
    // Counts the objects of one cell only, whatever their kind, which lets both cell cases share
    // it.
    auto onTheCell = [&](const CTerrainEntity& w) {
        return std::size_t(std::count_if(w.objects.begin(), w.objects.end(),
                                         [&](const CObject* o) { return o->GetCell() == cell; }));
    };
    // The loop runs each case in the same order: upToLimit, a save that must succeed, a read back
    // where held must give atLimit, then onePast and a save that must be refused with reason in
    // its message.
    struct Case {
        const char* what;
        std::function<void()> upToLimit;
        // What the island read back holds at the limit.
        Count held;
        // A count, except in the case of the file's bytes, where 1 means that the long name came
        // back whole.
        std::size_t atLimit;
        std::function<void()> onePast;
        // Looked for inside the message, so a part of the sentence is enough.
        const char* reason;
    };
    const Case cases[] = {
        {"nine shaman huts on one cell",
         [&] {
             Choose(editor, "Hut_1", 0);
             // The mode stays held after a click, so eight clicks put eight huts on the same cell.
             clicks(8);
         },
         onTheCell, 8,
         oneMore("Hut_1", 0), "The island holds 9 objects on cell 10, 10; the game makes at most 8."},
        {"nine objects of different kinds on one cell",
         [&] {
             // Six kinds from Hut_1 and two from Hut_2 make eight, and the ninth is a further one
             // from Hut_2: the limit is on the cell, not on one kind.
             for (int item = 0; item < 6; ++item) {
                 Choose(editor, "Hut_1", item);
                 click();
             }
             for (int item = 0; item < 2; ++item) {
                 Choose(editor, "Hut_2", item);
                 click();
             }
         },
         onTheCell, 8, oneMore("Hut_2", 3), "holds 9 objects on cell 10, 10; the game makes at most 8"},
        {"more objects than the list may hold",
         [&] {
             // Eight stones to a cell, so that the cell limit does not trip before the list limit.
             // The last, k = 998, has 998 / 8 = 124 and lands on cell 4, 6. Rows stop at 6, which
             // leaves cell 10, 10 free for the two objects placed by clicks.
             for (int k = 0; k < 999; ++k)
                 world->CreateObject(stone, hgeVector(float(k / 8 % 20), float(k / 8 / 20)), true);
             Choose(editor, "Hut_2", 3);
             click();
         },
         [](const CTerrainEntity& w) { return w.objects.size(); }, 1000,
         oneMore("Hut_2", 3),
         "holds 1001 entries in \"Objects\" (one per cell of the grid); the game makes at most 1000"},
        {"more members than the game makes",
         [&] {
             // The world makes the first 999 and the mouse the thousandth, so it is the editor's
             // own placing that reaches the limit and then passes it.
             repeat(999, [&] { member(); });
             Choose(editor, "Man", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.humans.size(); }, 1000, oneMore("Man", 0),
         "holds 1001 members; the game makes at most 1000"},
        {"more ferns than the list may hold",
         [&] {
             repeat(999, [&] {
                 CGrassEntity* fern = world->AddGrass();
                 fern->SetCell(cell);
                 fern->Show();
             });
             Choose(editor, "Grass", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.grass.size(); }, 1000, oneMore("Grass", 0),
         "holds 1001 entries in \"GrassHealth\""},
        {"more skins than the list may hold",
         [&] {
             repeat(999, [&] { world->AddSkins()->SetCell(cell); });
             Choose(editor, "Skins", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.skins.size(); }, 1000, oneMore("Skins", 0),
         "holds 1001 entries in \"Skines\""},
        {"more gophers than the list may hold (their positions are an entry too)",
         [&] {
             // 998 and the one clicked make 999 gophers, which with the entry for the positions
             // fill the 1000. One more gopher makes 1001 entries, the number in the message.
             repeat(998, [&] { world->AddGopher(cell); });
             Choose(editor, "Gopher", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.gophers.size(); }, 999, oneMore("Gopher", 0),
         "holds 1001 entries in \"Gopher\""},
        {"more pterodactyls than the list may hold",
         [&] {
             repeat(999, [&] { world->AddPterodactyl(); });
             Choose(editor, "Pterodactyl", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.pterodactyls.size(); }, 1000,
         oneMore("Pterodactyl", 0), "holds 1001 entries in \"Pterodactyl\""},
        {"more dinosaurs than the list may hold",
         [&] {
             repeat(999, [&] { world->AddDinosaur(cell, 1); });
             Choose(editor, "Dino", 0);
             click();
         },
         [](const CTerrainEntity& w) { return w.dinosaurs.size(); }, 1000, oneMore("Dino", 0),
         "holds 1001 entries in \"Dinosaur\""},
        {"more waves than the list may hold",
         [&] {
             Press(HGEK_U);
             editor->openList->OnButtonPressed("OK");
             Frame(400, 300);
             // The preview is dereferenced as the pattern for the 999 waves, so the case must stop
             // here without one.
             ASSERT_NE(editor->wavePreview, nullptr);
             repeat(999, [&] { world->AddWave(*editor->wavePreview); });
             click();
         },
         [](const CTerrainEntity& w) { return w.waves.size(); }, 1000,
         [&] {
             Press(HGEK_U);
             editor->openList->OnButtonPressed("OK");
             Frame(400, 300);
             click();
         }, "holds 1001 entries in \"Wave\""},
        {"more gopher positions than the grid may have",
         [&] {
             // All different: k = 0 gives 0, 100 and k = 998 gives 38, 124. Rows from 100 on lie
             // outside the 20 x 20 grid and cannot meet the cells clicked. The list is shared by
             // all worlds, so the count of 1000 after the read back also shows that loading
             // replaces the positions instead of adding to them.
             for (int k = 0; k < 999; ++k) AddGopherPosition(hgeVector(float(k % 40), float(100 + k / 40)));
             Choose(editor, "Gopher", 0);
             click(HGEK_MBUTTON, 10);
         },
         [](const CTerrainEntity&) { return GopherPositions().size(); }, 1000,
         [&] {
             Choose(editor, "Gopher", 0);
             // The next cell along, so that the 1001st position is a new one.
             click(HGEK_MBUTTON, 11);
         }, "holds 1001 gopher positions; the game makes at most 1000"},
        {"more orders for one member than the game gives",
         [&] {
             CHumanEntity& m = placed();
             repeat(64, [&] { m.commands.push_back(std::make_unique<SCommand>(0, WALK_STATE, hgeVector(5, 5))); });
         },
         // The member's own orders may come after them.
         [](const CTerrainEntity& w) {
             const auto& queue = w.humans.front()->commands;
             return std::size_t(std::count_if(queue.begin(), queue.end(), [](const std::unique_ptr<SCommand>& order) {
                 // State and target together mark the orders this case made, so others in the
                 // queue are not counted.
                 return order->state == WALK_STATE && order->target == hgeVector(5, 5);
             }));
         },
         64,
         [&] { world->humans.back()->commands.push_back(std::make_unique<SCommand>(0, WALK_STATE, hgeVector(5, 5))); },
         "holds 65 orders for one member; the game makes at most 64"},
        {"more family links of one member than members",
         [&] {
             CHumanEntity& m = placed();
             // The ids run from 5000 to 5999, each used once; the 9999 of the step past the limit
             // is outside that range and so is new as well.
             for (int k = 0; k < 1000; ++k) m.AddMember(SFamilyMember(0, 5000 + k));
         },
         [](const CTerrainEntity& w) { return w.humans.front()->members.size(); }, 1000,
         [&] { world->humans.back()->AddMember(SFamilyMember(0, 9999)); },
         "holds 1001 family links of one member; the game makes at most 1000"},
        {"more pending hints than the game has",
         [&] { repeat(1000, [&] { world->pendingHints.push_back(HINT_BTTN_TASK); }); },
         [](const CTerrainEntity& w) { return w.pendingHints.size(); }, 1000,
         [&] { world->pendingHints.push_back(HINT_BTTN_TASK); },
         "holds 1001 pending hints; the game makes at most 1000"},
        {"more bytes than the reader reads",
         [&] {
             CHumanEntity& m = placed();
             m.name = "";
             // A trial save with an empty name measures everything else in the file.
             SaveByKeys("island_1.xml");
             const std::size_t bytes = fs::file_size(MapFile("island_1.xml"));
             // The subtraction below is unsigned: a file already past the limit would wrap round
             // to an enormous name length.
             ASSERT_LT(bytes, kMaxXmlFileBytes);
             // The checksum's digits ("-128" to "127") may take up to four.
             m.name = std::string(kMaxXmlFileBytes - bytes - 4, 'a');
         },
         [&](const CTerrainEntity& w) { return std::size_t(w.humans.front()->name == world->humans.front()->name); }, 1,
         [&] {
             // Runs after the save at the limit and shows that the file really was that near, so
             // eight letters are enough to pass it.
             EXPECT_GE(fs::file_size(MapFile("island_1.xml")), kMaxXmlFileBytes - 8);
             world->humans.back()->name += "aaaaaaaa";
         },
         "bytes; the game reads at most 8388608."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that the open does not first keep the work of the case before as an unsaved
        // copy.
        editor->unsavedEdits = false;
        editor->OnListChoice("open", "island_4.xml");
        ASSERT_EQ(Top<CWinMiniGameScreen>(), nullptr) << Message();
        // The list limits depend on the size of the grid, so the small one must be in place before
        // anything is counted.
        ASSERT_EQ(world->GetColumns(), 20);
        c.upToLimit();
        SaveByKeys("island_1.xml");
        ASSERT_EQ(Top<CWinMiniGameScreen>(), nullptr) << Message();
        const std::string atLimit = ReadWholeFile(MapFile("island_1.xml"));
        // A world apart from the editor's reads the file, so the counts come from what was written
        // and not from what is still in memory.
        auto* check = new CTerrainEntity;
        Manager()->Add(check);
        EXPECT_TRUE(check->Load("data\\Map\\island_1.xml")) << check->loadError;
        // Nothing had to be mended or left out to make the island load.
        EXPECT_EQ(check->loadRepairs, 0);
        EXPECT_EQ(c.held(*check), c.atLimit);
        check->Kill();
        Frame(400, 300);

        // Made on the world or by the mouse: unsaved work either way.
        c.onePast();
        editor->unsavedEdits = true;
        SaveByKeys("island_1.xml");
        const std::string text = Message();
        EXPECT_NE(text.find("M_EDITOR_SAVE_UNREADABLE"), std::string::npos) << text;
        EXPECT_NE(text.find("data/Map/island_1.xml"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // Compared inside EXPECT_TRUE, so a mismatch does not print two files that may be eight
        // megabytes each.
        EXPECT_TRUE(ReadWholeFile(MapFile("island_1.xml")) == atLimit) << "the file stays as the last save left it";
        // No half-written file or copy set aside is left by the refused save.
        EXPECT_EQ(MapFiles(), (std::vector<std::string>{"island_1.xml", "island_4.xml"}));
        EXPECT_TRUE(editor->unsavedEdits) << "the work stays, unsaved";
        CloseMessage();
        EXPECT_EQ(Top<CMapEditorScreen>(), editor);
        // The next case starts with no mode held.
        editor->DropMode();
    }
}

TEST_F(EditorFilesTest, UnsavedWorkIsKeptBeforeAnOpenAndOnEscapeNeverOverwritten) {
    WriteIsland("island_1.xml");
    // No edits: nothing kept.
    editor->OnListChoice("open", "island_1.xml");
    EXPECT_TRUE(StorageFiles().empty());

    world->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(20, 20), false);
    editor->unsavedEdits = true;
    editor->OnListChoice("open", "island_1.xml");
    EXPECT_EQ(StorageFiles(), std::vector<std::string>{"editor_unsaved.xml"});
    // The work is in storage and the world holds the file just opened, so nothing is unsaved any
    // more.
    EXPECT_FALSE(editor->unsavedEdits);

    // A click with a mode held is an edit; Escape keeps it beside the first copy.
    Choose(editor, "Hut_1");
    // The middle of cell 30, 20, away from the wells at 10, 10 and 20, 20.
    Press(HGEK_LBUTTON, 610, 410);
    ASSERT_TRUE(editor->unsavedEdits);
    Press(HGEK_ESCAPE);
    // The first name is taken, so a number is added to it and the earlier copy stays.
    EXPECT_EQ(StorageFiles(), (std::vector<std::string>{"editor_unsaved.xml", "editor_unsaved.xml.1"}));
    CTerrainEntity check;
    EXPECT_TRUE(check.Load(folder.File("storage/editor_unsaved.xml.1")));
    // The file's own well and the hut just clicked. The well at 20, 20 is not among them: it went
    // into the first copy, and the open after that replaced the world.
    EXPECT_EQ(check.objects.size(), 2u);
}

TEST_F(EditorFilesTest, QuittingKeepsUnsavedWorkAndGivesThePlayerBack) {
    ASSERT_TRUE(GetGameData()->CreateProfile("Ana", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ana"));
    // The fixture's editor was opened before there was a profile. A new one is opened so that
    // there is a player for it to put aside.
    editor->Kill();
    Settle(2);
    // Only editor is set anew, not world, so the rest of the test goes through editor.
    editor = OpenEditor();
    EXPECT_EQ(GetGameData()->GetCurrentPlayer(), nullptr);
    editor->unsavedEdits = true;
    editor->OnQuit();
    EXPECT_EQ(StorageFiles(), std::vector<std::string>{"editor_unsaved.xml"});
    ASSERT_NE(GetGameData()->GetCurrentPlayer(), nullptr);
    editor->OnQuit();
    // A second file would be editor_unsaved.xml.1, as after two real edits.
    EXPECT_EQ(StorageFiles().size(), 1u) << "nothing new to keep";
}

TEST_F(EditorFilesTest, TheShippedIslandOpensAndSavesUnchanged) {
    // A copy in the test's own folder, so the island in the build stays untouched whatever the
    // editor writes.
    fs::copy_file(std::string(TARVELO_BUILD_DIR) + "/data/Map/island_1.xml", MapFile("island_1.xml"));
    editor->OnListChoice("open", "island_1.xml");
    EXPECT_EQ(Top<CWinMiniGameScreen>(), nullptr);
    EXPECT_EQ(world->GetColumns(), 153);
    EXPECT_EQ(world->GetRows(), 102) << "the file brings its own size";
    EXPECT_FALSE(world->objects.empty());
    EXPECT_FALSE(world->humans.empty());
    // Saved under another name, so that the file opened is still there to compare with.
    editor->OnListChoice("save", "island_2.xml");

    auto part = [](const std::string& file, const char* element) {
        TiXmlDocument doc;
        doc.Parse(ReadWholeFile(file).c_str());
        TiXmlPrinter printer;
        // Both files are parsed and printed again by the same printer, so the comparison is of the
        // elements and not of how each file is laid out. The element must exist under Base and
        // Main, as each step is dereferenced.
        doc.FirstChildElement("Base")->FirstChildElement("Main")->FirstChildElement(element)->Accept(&printer);
        return std::string(printer.CStr());
    };
    // Only these parts must come out the same; the rest of the file, the checksum included, is not
    // compared.
    for (const char* element : {"Settings", "Objects", "Map", "Tools", "GrassHealth", "Wave"}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(part(MapFile("island_2.xml"), element), part(MapFile("island_1.xml"), element));
    }
}

}  // namespace
}  // namespace editor_test
