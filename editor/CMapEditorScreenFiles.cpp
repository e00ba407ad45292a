// The editor's files: saving and opening island files in the data folder,
// the messages for a failed or refused save and a failed open, the copy kept
// aside before a repaired file is replaced, and unsaved work kept in the
// storage folder.
#include "editor/CMapEditorScreen.h"

#include "app/CGameData.h"
#include "app/KeepFileAside.h"
#include "app/SafeFileWriter.h"
#include "app/StorageNames.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "world/CTerrainEntity.h"
#include "world/IslandLimits.h"

#include <string>
#include <tinyxml.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

const char* const kMapFolder = "data\\Map\\";

bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool NameTaken(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

void CMapEditorScreen::ShowFileMessage(const std::string& key, const std::string& file, const std::string& reason) {
    if (!engine || !engine->entityManager) return;
    const char* intro = LookupText(engine, key);
    // Paths as this system writes them: data/Map/island_2.xml.
    std::string text = std::string(intro ? intro : key.c_str()) + "\n" + PathResolver::MapSeparators(file);
    if (!reason.empty()) text += "\n" + PathResolver::MapSeparatorsInText(reason);
    auto* message = new CWinMiniGameScreen("EditorFileMessage", nullptr);
    // High in the window: the intro, the file and the reason take up to five
    // lines above the OK button.
    message->SetText(text, hgeVector(0.0f, -110.0f));
    message->SetLayer(55.0f);
    engine->entityManager->Add(message);
}

bool CMapEditorScreen::SaveIsland(const std::string& fileName) {
    const std::string path = kMapFolder + fileName;
    // An island the game would refuse is no island: nothing is written, the
    // file stays as it was and the work stays here, unsaved. The document
    // looked at is the one written.
    TiXmlDocument document;
    world->BuildSaveDocument(document);
    const std::string unreadable = FindUnreadableIsland(document, world->GetColumns(), world->GetRows());
    if (!unreadable.empty()) {
        if (engine && engine->hge)
            engine->hge->System_Log("Editor: island not saved to %s: it %s", path.c_str(), unreadable.c_str());
        ShowFileMessage("M_EDITOR_SAVE_UNREADABLE", path, "The island " + unreadable + ".");
        return false;
    }
    // A file that did not load stays on disk as it was.
    if (damagedFiles.count(path) && Exists(PathResolver::Resolve(path)))
        KeepFileAside(PathResolver::Resolve(path));
    if (!world->Save(path, document, StorageFiles::Writer::kMapEditor)) {
        ShowFileMessage("M_EDITOR_SAVE_FAILED", path, SafeFileWriter::LastFailure());
        return false;
    }
    damagedFiles.erase(path);
    unsavedEdits = false;
    return true;
}

bool CMapEditorScreen::OpenIsland(const std::string& fileName) {
    KeepUnsavedWork();
    const std::string path = kMapFolder + fileName;
    const bool loaded = world->Load(path);
    unsavedEdits = false;
    if (loaded) {
        damagedFiles.erase(path);
    } else {
        damagedFiles.insert(path);
        if (world->loadChecksumMismatch)
            ShowFileMessage("M_EDITOR_CHECKSUM", path, "");
        else
            ShowFileMessage("M_EDITOR_OPEN_FAILED", path, world->loadError);
    }
    return loaded;
}

std::string CMapEditorScreen::KeepUnsavedWork() {
    if (!unsavedEdits || !world) return "";
    const std::string folder = GetGameData()->storageFolder;
    std::string path = folder + UnsavedEditorName(0);
    // A new name: anything there, a link to nothing too, is another file.
    for (int n = 1; NameTaken(PathResolver::ResolveForWrite(path)); ++n) path = folder + UnsavedEditorName(n);
    TiXmlDocument document;
    world->BuildSaveDocument(document);
    if (!SafeFileWriter::WriteDocument(path, document)) return "";
    unsavedEdits = false;
    if (engine && engine->hge) engine->hge->System_Log("Editor: unsaved island kept in %s", path.c_str());
    return path;
}

void CMapEditorScreen::OnQuit() {
    KeepUnsavedWork();
    if (suspendedPlayer) {
        GetGameData()->playerSuspended = false;
        suspendedPlayer = false;
    }
}

}  // namespace OrbinFramework
