#include "minigames/puzzle/PuzzleLauncher.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "app/SLevelInfo.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/CEntityManager.h"
#include "minigames/puzzle/CTheGameScreenPuzzle.h"
#include "minigames/puzzle/PuzzleLevelFile.h"
#include "world/CPlayScreen.h"
#include "world/MiniGameLaunchers.h"

#include <vector>

namespace OrbinFramework {

namespace {

const SLevelInfo* FirstLevel() {
    const SLevelInfo* entry = GetGameData()->GetLevelPath(MAGIC_PLACE_PUZZLE, 0);
    return entry && !entry->path.empty() ? entry : nullptr;
}

}  // namespace

bool IsPuzzleLevelPlayable() {
    const SLevelInfo* entry = FirstLevel();
    if (!entry) {
        const std::string text = "Puzzle: the level list has no level 1; the island stays open.";
        if (CEngine* engine = GetEngine(); engine && engine->hge) engine->hge->System_Log("-ERROR: %s", text.c_str());
        GetHtmlLog()->Error(text);
        return false;
    }
    std::vector<SPuzzlePart> parts;
    std::string reason;
    if (ReadPuzzleLevel(entry->path, parts, reason) && CheckPuzzleTextures(parts, reason)) return true;
    LogPuzzleLevelRefused(entry->path, reason + "; the island stays open");
    return false;
}

void RegisterPuzzleLauncher() {
    SMiniGameLauncher launcher;
    // Checked before the island is saved and closed: a level that cannot be
    // played would otherwise mark the puzzle open and never offer it again.
    launcher.ready = IsPuzzleLevelPlayable;
    launcher.openFirstScreen = [](CPlayScreen& root) { root.StartMiniGameLevel(MAGIC_PLACE_PUZZLE, 0); };
    // Neither attached to the play root nor remembered by it.
    // The puzzle has one picture: whatever level is asked for, level 0 is played.
    launcher.startLevel = [](CPlayScreen&, int) -> CEntity* {
        const SLevelInfo* entry = FirstLevel();
        if (!entry) return nullptr;
        auto* screen = new CTheGameScreenPuzzle;
        screen->LoadLevel(entry->path);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
        return nullptr;
    };
    // Free play from the mini-game menu: no play root, nothing paid.
    launcher.openLevelFile = [](const std::string& path) {
        auto* screen = new CTheGameScreenPuzzle;
        screen->LoadLevel(path);
        if (CEngine* engine = GetEngine(); engine && engine->entityManager) engine->entityManager->Add(screen);
    };
    SetMiniGameLauncher(MAGIC_PLACE_PUZZLE, launcher);
}

}  // namespace OrbinFramework
