// Shared set-up of the map editor's tests: the island-world fixture with the
// game's own object descriptions, names and dress catalogues read from the
// build, a scratch data folder as the data root (the editor's "data\Map\"
// lands there) and the storage folder beside it.
#pragma once

#include "world/WorldTestSupport.h"

#include "editor/CBuildEditorScreen.h"
#include "editor/CMapEditorScreen.h"
#include "editor/CMapListScreen.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CListboxEntity.h"
#include "objects/GopherPositions.h"
#include "platform/os/PathResolver.h"

#include <filesystem>
#include <string>

namespace editor_test {

using namespace OrbinFramework;

class EditorTest : public world_test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        const std::string build = TARVELO_BUILD_DIR;
        CGameData* data = GetGameData();
        data->LoadNames(build + "/data/Text/name.xml");
        for (const char* f : {"/data/Map/map_hut.xml", "/data/Map/map_tree.xml", "/data/Map/map_totem.xml"})
            data->LoadObjectDescriptions(build + f);
        data->LoadDressCatalogue(true, build + "/data/Dress/dress_man.xml");
        data->LoadDressCatalogue(false, build + "/data/Dress/dress_woman.xml");
        ASSERT_FALSE(data->objectDescriptions.empty());
        previousRoot = PathResolver::DataRoot();
        PathResolver::SetDataRoot(folder.Path());
        std::filesystem::create_directories(folder.File("data/Map"));
        std::filesystem::create_directories(folder.File("storage"));
        data->storageFolder = folder.File("storage/");
        GopherPositions().clear();
    }

    void TearDown() override {
        GopherPositions().clear();
        PathResolver::SetDataRoot(previousRoot);
        WorldTest::TearDown();
    }

    CMapEditorScreen* OpenEditor() {
        auto* editor = new CMapEditorScreen("MapEditor");
        editor->SetLayer(1.0f);
        Manager()->Add(editor);
        Frame(400, 300);
        return editor;
    }

    // A key or button pressed and released at the mouse position.
    void Press(int key, float mx = 400, float my = 300) {
        Frame(mx, my, {{key, true}});
        Frame(mx, my, {{key, false}});
    }

    // Lets fades end and killed entities go.
    void Settle(int frames = 40) {
        for (int k = 0; k < frames; ++k) Frame(400, 300);
    }

    template <typename T>
    T* Top() const {
        return Manager()->screens.empty() ? nullptr : dynamic_cast<T*>(Manager()->screens.back());
    }

    // The editor answered by the palette and its list's first item taken.
    void Choose(CMapEditorScreen* editor, const std::string& entry, int itemIndex = 0) {
        editor->OnTextAnswer("BuildEditorScreen", entry);
        if (CMapListScreen* list = editor->openList) {
            list->listBox->selected = itemIndex;
            list->OnButtonPressed("OK");
        }
        Frame(400, 300);
    }

    std::string previousRoot;
};

// The editor opened over its empty world before each test.
class OpenEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        editor = OpenEditor();
        world = editor->world;
    }

    CMapEditorScreen* editor = nullptr;
    CTerrainEntity* world = nullptr;
};

}  // namespace editor_test
