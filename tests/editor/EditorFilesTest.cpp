// The editor's files: open and save with their failure messages, the repair
// of a damaged file, the unsaved copies, and the shipped island round trip.
#include "EditorTestSupport.h"

#include "app/ObjectType.h"
#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "support/FileText.h"
#include "world/CObject.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tinyxml.h>

namespace editor_test {
namespace {

namespace fs = std::filesystem;

class EditorFilesTest : public OpenEditorTest {
protected:
    // A small valid island with one object, written by a world of its own.
    void WriteIsland(const std::string& name) {
        auto* w = new CTerrainEntity;
        Manager()->Add(w);
        w->SetSize(40 * 20, 30 * 20);
        w->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(10, 10), false);
        ASSERT_TRUE(w->Save("data\\Map\\" + name));
        w->Kill();
        Frame(400, 300);
    }

    std::string MapFile(const std::string& name) const { return folder.File("data/Map/" + name); }

    // The text of the message on top, or "" when none is.
    std::string Message() const {
        auto* m = Top<CWinMiniGameScreen>();
        if (!m) return "";
        EXPECT_EQ(m->layer, 55.0f);
        return m->text ? m->text->text : "";
    }

    void CloseMessage() {
        if (auto* m = Top<CWinMiniGameScreen>()) m->OnButtonPressed("OK");
        Settle();
    }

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
    damaged.replace(damaged.find("<crc>") + 5, 1, damaged[damaged.find("<crc>") + 5] == '1' ? "2" : "1");
    folder.Write("data/Map/island_3.xml", damaged);
    folder.Write("data/Map/island_2.xml", "this is not an island");

    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* reason;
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
        EXPECT_EQ(Top<CMapEditorScreen>(), editor);
    }
}

TEST_F(EditorFilesTest, SavingARepairedFileKeepsTheDamagedOneAsideFirst) {
    WriteIsland("island_3.xml");
    std::string damaged = ReadWholeFile(MapFile("island_3.xml"));
    const std::size_t crc = damaged.find("<crc>") + 5;
    damaged[crc] = damaged[crc] == '1' ? '2' : '1';
    folder.Write("data/Map/island_3.xml", damaged);

    editor->OnListChoice("open", "island_3.xml");
    CloseMessage();
    editor->OnListChoice("save", "island_3.xml");
    EXPECT_EQ(Top<CWinMiniGameScreen>(), nullptr);
    EXPECT_EQ(ReadWholeFile(MapFile("island_3.xml.bad")), damaged);
    EXPECT_TRUE(world->Load("data\\Map\\island_3.xml")) << "the new checksum holds";
    // A second save replaces the now valid file without another copy.
    editor->OnListChoice("save", "island_3.xml");
    EXPECT_FALSE(fs::exists(MapFile("island_3.xml.bad.1")));
}

TEST_F(EditorFilesTest, AFailedSaveIsShownAndTheOldFileStays) {
    // A folder in the file's place: the rename over it fails.
    fs::create_directories(MapFile("island_4.xml/inside"));
    world->CreateObject(GetGameData()->GetObjectDescriptionByType(WELL)->id, hgeVector(10, 10), false);
    editor->unsavedEdits = true;
    editor->OnListChoice("save", "island_4.xml");
    const std::string text = Message();
    EXPECT_NE(text.find("M_EDITOR_SAVE_FAILED"), std::string::npos) << text;
    EXPECT_NE(text.find("data/Map/island_4.xml"), std::string::npos) << text;
    EXPECT_EQ(text.find('\\'), std::string::npos) << text;
    EXPECT_NE(text.find("cannot replace the file"), std::string::npos) << text;
    EXPECT_TRUE(fs::is_directory(MapFile("island_4.xml/inside")));
    EXPECT_TRUE(editor->unsavedEdits);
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
    EXPECT_FALSE(editor->unsavedEdits);

    // A click with a mode held is an edit; Escape keeps it beside the first copy.
    Choose(editor, "Hut_1");
    Press(HGEK_LBUTTON, 610, 410);
    ASSERT_TRUE(editor->unsavedEdits);
    Press(HGEK_ESCAPE);
    EXPECT_EQ(StorageFiles(), (std::vector<std::string>{"editor_unsaved.xml", "editor_unsaved.xml.1"}));
    CTerrainEntity check;
    EXPECT_TRUE(check.Load(folder.File("storage/editor_unsaved.xml.1")));
    EXPECT_EQ(check.objects.size(), 2u);
}

TEST_F(EditorFilesTest, QuittingKeepsUnsavedWorkAndGivesThePlayerBack) {
    ASSERT_TRUE(GetGameData()->CreateProfile("Ana", SAppearance()));
    ASSERT_TRUE(GetGameData()->SelectProfile("Ana"));
    editor->Kill();
    Settle(2);
    editor = OpenEditor();
    EXPECT_EQ(GetGameData()->GetCurrentPlayer(), nullptr);
    editor->unsavedEdits = true;
    editor->OnQuit();
    EXPECT_EQ(StorageFiles(), std::vector<std::string>{"editor_unsaved.xml"});
    ASSERT_NE(GetGameData()->GetCurrentPlayer(), nullptr);
    editor->OnQuit();
    EXPECT_EQ(StorageFiles().size(), 1u) << "nothing new to keep";
}

TEST_F(EditorFilesTest, TheShippedIslandOpensAndSavesUnchanged) {
    fs::copy_file(std::string(TARVELO_BUILD_DIR) + "/data/Map/island_1.xml", MapFile("island_1.xml"));
    editor->OnListChoice("open", "island_1.xml");
    EXPECT_EQ(Top<CWinMiniGameScreen>(), nullptr);
    EXPECT_EQ(world->GetColumns(), 153);
    EXPECT_EQ(world->GetRows(), 102) << "the file brings its own size";
    EXPECT_FALSE(world->objects.empty());
    EXPECT_FALSE(world->humans.empty());
    editor->OnListChoice("save", "island_2.xml");

    auto part = [](const std::string& file, const char* element) {
        TiXmlDocument doc;
        doc.Parse(ReadWholeFile(file).c_str());
        TiXmlPrinter printer;
        doc.FirstChildElement("Base")->FirstChildElement("Main")->FirstChildElement(element)->Accept(&printer);
        return std::string(printer.CStr());
    };
    for (const char* element : {"Settings", "Objects", "Map", "Tools", "GrassHealth", "Wave"}) {
        SCOPED_TRACE(element);
        EXPECT_EQ(part(MapFile("island_2.xml"), element), part(MapFile("island_1.xml"), element));
    }
}

}  // namespace
}  // namespace editor_test
