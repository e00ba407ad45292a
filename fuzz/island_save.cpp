// A player's saved island (N.xml in the storage folder) continued as the
// menu's Continue does: the play root opens the island screen on the current
// player's save, with the shipped catalogues and task list. A save that
// loaded runs a few frames and is saved again as at quit, and what was
// written must load. A refused save is kept aside and the new game is tried,
// as in the game. Each input is given its right checksum first (when it
// parses), so mutations reach the reader's checks and the frames instead of
// the one comparison that refuses a wrong sum.
#include "LevelGameShell.h"

#include "app/SAppearance.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/entity/CEntityManager.h"
#include "hud/tasks/CTaskManager.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"

namespace {

using namespace OrbinFramework;

CEngine* ContinueEngine() {
    static CEngine* shell = [] {
        auto* e = new CEngine;
        e->hge = fuzz::Engine();
        e->entityManager = new CEntityManager;
        fuzz::ShippedCatalogues();
        fuzz::ShippedResources(e);
        CTaskManager* tasks = GetTaskManager();
        fuzz::Require(tasks->LoadTaskList("data\\Task\\locations_task.xml") && !tasks->taskPaths.empty(),
                      "the shipped task list data/Task/locations_task.xml does not load");
        // The starting island is hidden from the game: a refused save would
        // otherwise start a new game on it, and every damaged input would
        // spend its time on the same shipped island.
        fuzz::HideShippedFile("data/Map/island_1.xml");
        return e;
    }();
    return shell;
}

void Continue(CEngine* shell) {
    CGameData& game = *GetGameData();
    // A fresh player each time: a run must not depend on the ones before.
    game.ClearProfiles();
    if (!game.CreateProfile("FUZZ", SAppearance()) || !game.SelectProfile("FUZZ"))
        fuzz::SetUpFailed("no player profile in the scratch folder");
    SPlayerProfile* player = game.GetCurrentPlayer();
    player->SetSave(true);
    auto* root = new CPlayScreen;
    root->name = "PlayScreen";
    root->CreateGameScreen();
    shell->entityManager->Add(root);
    if (root->gameScreen && !root->gameScreen->world->loadFailed) {
        // Members walk, work and age a little.
        for (int i = 0; i < 6; ++i) fuzz::ShellFrame(shell, -100, -100, 0, 0.25f);
        const std::string saved = player->GetSaveFile();
        root->CloseGameScreen();
        auto* again = new CTerrainEntity;
        shell->entityManager->Add(again);
        if (!again->Load(saved)) fuzz::Failed("the island saved at quit does not load: " + again->loadError);
        again->Kill();
    }
    fuzz::DropAllEntities(shell);
    fuzz::RemoveFilesStartingWith("1.xml");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CEngine* shell = ContinueEngine();
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("1.xml", data, size);
    fuzz::FixChecksum(path, {"Base", "Main"}, {"Base"});
    Continue(shell);
    return 0;
}
