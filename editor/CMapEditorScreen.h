// The island editor: its own island world under it, on which the user places
// objects, members, animals, waves, ferns, tools, skins, gophers,
// pterodactyls and precious stones with the mouse, paints cell types with a
// brush, re-creates every object, and saves and opens the island files
// "island_1.xml" .. "island_4.xml" of the data folder through the world's
// own writer and reader. The palette and the list dialogs choose what to
// place. Started with the --editor option after the loading screen; Escape
// leaves for the main menu.
// While the editor lives the game data answers no current player, so
// nothing placed marks a profile and every save writes the same users.xml.
// Owned by the entity manager, like the world and the previews under it;
// the fields only point at them. Fields are public because the palette, the
// list dialogs, the application's quit path and the tests use them directly.
#pragma once

#include "framework/gui/CButtonListener.h"
#include "framework/gui/CQuestionListener.h"
#include "framework/gui/CScreenEntity.h"
#include "framework/hge/hgeVector.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace OrbinFramework {

class CDinoEntity;
class CGopherEntity;
class CGrassEntity;
class CMapListScreen;
class CMouseTypeEntity;
class CMyButtonEntity;
class CObject;
class CPterodactylEntity;
class CPuzzlePartEntity;
class CSkinesEntity;
class CTerrainEntity;
class CToolsEntity;
class CWaveEntity;

class CMapEditorScreen : public CScreenEntity, public CButtonListener, public CQuestionListener {
public:
    struct SHumanKind {
        bool isMan = true;
        float age = 16.0f;
    };

    // A world made from scratch: 153 x 106 cells.
    static constexpr int kWorldWidth = 3072;
    static constexpr int kWorldHeight = 2128;
    // Pixels per second of edge scrolling, and the edge's width.
    static constexpr float kEdgeScrollSpeed = 350.0f;
    static constexpr float kEdge = 25.0f;
    // Radians per frame of a held turn key.
    static constexpr float kWaveTurn = 0.003f;

    explicit CMapEditorScreen(const std::string& screenName);
    // Gives the current player back and tells an open list it is gone.
    ~CMapEditorScreen() override;

    void Update(float dt) override;
    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnButtonPressed(const std::string& buttonName) override;
    // The palette's answer: the dialog name is not looked at.
    void OnTextAnswer(const std::string& dialogName, const std::string& text) override;

    void OnListChoice(const std::string& listName, const std::string& item);
    void OpenList(const std::vector<std::string>& items, const std::string& listName);
    // Kills every preview and the brush; no mode is held afterwards.
    void DropMode();
    // Every object made again from its description at its cell.
    void ReplaceAllObjects();
    void SelectGopherMode();
    void SelectPterodactylMode();

    // Files (editor/CMapEditorScreenFiles.cpp). Paths are "data\Map\" + item.
    bool SaveIsland(const std::string& fileName);
    bool OpenIsland(const std::string& fileName);
    // Writes edits not saved yet to editor_unsaved.xml (then .1, .2, ...) in
    // the storage folder; "" when there was nothing to keep or it failed.
    std::string KeepUnsavedWork();
    // The quit path: unsaved work kept, the current player given back.
    void OnQuit();

    bool HoldsMode() const;

    // Owned by the entity manager; a child.
    CTerrainEntity* world = nullptr;
    // The previews are entities no world list holds; they follow the mouse.
    // All are owned by the entity manager; at most one is set.
    CObject* objectPreview = nullptr;
    CMouseTypeEntity* maskBrush = nullptr;
    std::unique_ptr<SHumanKind> humanKind;
    CWaveEntity* wavePreview = nullptr;
    CDinoEntity* dinoPreview = nullptr;
    CGrassEntity* fernPreview = nullptr;
    CToolsEntity* toolsPreview = nullptr;
    CSkinesEntity* skinsPreview = nullptr;
    CGopherEntity* gopherPreview = nullptr;
    CPterodactylEntity* pterodactylPreview = nullptr;
    CPuzzlePartEntity* stonePreview = nullptr;
    // The totem of the next precious-stone mode, 1 to 3.
    int stoneTotem = 1;
    CMyButtonEntity* createButton = nullptr;
    // The dialog clears it when it goes.
    CMapListScreen* openList = nullptr;
    // Placements, painting, R, waves or gopher positions since the last save or open.
    bool unsavedEdits = false;
    // Files that failed to open (checksum or worse); a save over one keeps it aside first.
    std::set<std::string> damagedFiles;

private:
    void UpdateWaveMode();
    void PaintMask();
    void UpdateEdgeScroll(float dt);
    void PlaceAtMouse();
    void Leave();
    void ShowFileMessage(const std::string& key, const std::string& file, const std::string& reason);
    void AddStandard(CEntity* preview);
    bool suspendedPlayer = false;
};

}  // namespace OrbinFramework
