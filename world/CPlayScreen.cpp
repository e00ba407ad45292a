#include "world/CPlayScreen.h"

#include "app/CGameData.h"
#include "app/CSaveFailureNotice.h"
#include "app/ObjectType.h"
#include "app/KeepFileAside.h"
#include "app/SLevelProgress.h"
#include "app/SPlayerProfile.h"
#include "framework/engine/CEngine.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/entity/AddToManager.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CMyButtonEntity.h"
#include "framework/gui/CWinMiniGameScreen.h"
#include "framework/gui/LookupText.h"
#include "frontend/CMenuScreen.h"
#include "hud/story/CHistoryScreen.h"
#include "hud/story/StorySlides.h"
#include "hud/CQuestionHintScreen.h"
#include "platform/hge/hge.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StorageFiles.h"
#include "world/CTerrainEntity.h"
#include "world/CTerrainScreen.h"
#include "world/MiniGameLaunchers.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace OrbinFramework {

namespace {

void Log(const std::string& text) {
    if (GetEngine() && GetEngine()->hge) GetEngine()->hge->System_Log("%s", text.c_str());
}

// A link's target as the message window can show it: letters the font lacks
// become '?', and a long one keeps its end, which names the file, on one line.
std::string TargetForMessage(const std::string& target) {
    const size_t kLongest = 24;
    std::string shown;
    for (char c : target) shown += (c >= ' ' && c <= '~') ? c : '?';
    if (shown.size() > kLongest) shown = "..." + shown.substr(shown.size() - (kLongest - 3));
    return shown;
}

// No file, folder or link of that name, or a link to nothing (a synced
// folder not there yet): the save is missing, and a link stays for the next
// save to write through. `where` names the place the save would be; `target`
// is where such a link points, empty for no link.
bool SaveMissing(const std::string& path, std::string* where, std::string* target) {
    *where = path;
    target->clear();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode) || ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR)) return false;
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n > 0) {
        target->assign(buffer, static_cast<size_t>(n));
        *where = path + " (a link to " + *target + ")";
    }
    return true;
}

// A link whose chain of links does not end.
bool LinkLoops(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0 &&
           errno == ELOOP;
}

// A new game keeps whether the player has ever won.
void ResetForNewGame(SPlayerProfile& player) {
    const bool won = player.win;
    player.ResetProgress();
    player.win = won;
    player.Cargo.Clear();
}

}  // namespace

CPlayScreen::CPlayScreen() {
    visible = false;
    UpdateRenderList();
    updatable = false;
    GetGameData()->playScreen = this;
}

CPlayScreen::~CPlayScreen() {
    if (GetGameData()->playScreen == this) GetGameData()->playScreen = nullptr;
}

void CPlayScreen::CreateGameScreen() {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (gameScreen || !player) return;
    gameScreen = new CTerrainScreen("terrain");
    if (!player->save) ResetForNewGame(*player);
    gameScreen->SetLayer(30.0f);
    gameScreen->FadeIn();
    AddToManager(GetEngine(), gameScreen);
    CTerrainEntity* world = gameScreen->world;
    // A save that leads to a file of the game's installation (a link to the
    // starting island, say) is no player's island and is never written: it
    // is refused unread and kept aside like any odd file.
    const bool installationFile = player->save && StorageFiles::IsProtected(player->GetSaveFile());
    if (installationFile || !world->Load(player->GetSaveFile())) {
        world->loadFailed = true;
        if (player->save) {
            // Keep the damaged save: nothing the player had may be lost. A
            // save that is not there has nothing to keep, and the player is
            // told so instead.
            const std::string damaged = PathResolver::Resolve(player->GetSaveFile());
            std::string where, target;
            if (installationFile) {
                world->saveIsInstallationFile = true;
                // A name not made yet is named as the link gives it.
                char* end = ::realpath(damaged.c_str(), nullptr);
                std::error_code ignored;
                const std::string to =
                    end ? std::string(end) : std::filesystem::read_symlink(damaged, ignored).string();
                std::free(end);
                Log("ERROR: Saved island " + damaged + " of profile \"" + player->name + "\" leads to " +
                    (to.empty() ? std::string("a file") : to) +
                    ", in the game's own folder, where the game never writes");
                if (KeepFileAside(damaged).empty()) {
                    // It stays: every save through it is refused, and the
                    // island says so once, for the load and the saves.
                    world->saveNotKept = true;
                    GetSaveFailureNotice()->RecordToldFailure(CSaveFailureNotice::kIsland,
                                                              SafeFileWriter::Failure::kInstallationFile);
                }
            } else if (SaveMissing(damaged, &where, &target)) {
                world->saveMissing = true;
                if (!target.empty()) world->missingSaveLink = TargetForMessage(target);
                Log("-WARNING: Saved island " + where + " of profile \"" + player->name +
                    "\" is not there; a new game starts on the starting island");
            } else if (LinkLoops(damaged)) {
                // Never renamed as if kept: the link stays, and every save
                // through it fails; the island says so once, for both.
                world->saveLinkLoops = true;
                GetSaveFailureNotice()->RecordToldFailure(CSaveFailureNotice::kIsland,
                                                          SafeFileWriter::Failure::kLinkLoop);
                Log("ERROR: Saved island " + damaged + " of profile \"" + player->name +
                    "\" is a link that leads round in a loop; it stays as it is, a new game starts on the starting "
                    "island and cannot be saved until the link is mended");
            } else if (!KeepDamagedAside(damaged)) {
                // Neither moved nor copied: it stays, no save replaces it,
                // and the island says so once, for the load and the saves.
                world->saveNotKept = true;
                GetSaveFailureNotice()->RecordToldFailure(CSaveFailureNotice::kIsland,
                                                          SafeFileWriter::Failure::kDamagedNotKept);
                Log("ERROR: Saved island " + damaged + " of profile \"" + player->name +
                    "\" is damaged and no copy of it could be kept; it stays as it is, a new game starts on the "
                    "starting island and is not saved over it");
            }
            player->SetSave(false);
            ResetForNewGame(*player);
            if (!world->Load(player->GetSaveFile())) {
                AbandonBrokenIsland(player->GetSaveFile());
                return;
            }
        } else {
            AbandonBrokenIsland(player->GetSaveFile());
            return;
        }
    }
    if (!player->save) {
        world->newGame = true;
        world->SetupNewGame();
    } else if (world->loadRepairs > 0) {
        // Kept now, before the player is told; when that fails, the first
        // save tries again and writes nothing without it.
        world->KeepRepairedFile();
        world->loadRepaired = true;
    }
    player->SetActive(true);
    match3Screen = nullptr;
    gomokuScreen = nullptr;
}

void CPlayScreen::AbandonBrokenIsland(const std::string& path) {
    const std::string text = "Starting island " + path + " does not load; back to the menu, nothing saved";
    Log("ERROR: " + text);
    GetHtmlLog()->Error(text);
    CTerrainScreen* screen = gameScreen;
    gameScreen = nullptr;
    if (screen->skipButton) screen->skipButton->Remove();
    screen->skipButton = nullptr;
    screen->Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(screen);
    auto* menu = new CMenuScreen("MenuScreen");
    menu->SetLayer(1.0f);
    AddToManager(GetEngine(), menu);
    auto* message = new CWinMiniGameScreen("IslandFileIsCorrupted", nullptr);
    const char* said = LookupText(engine, "M_ISLAND_FILE_IS_CORRUPTED");
    message->SetText(said ? said : "M_ISLAND_FILE_IS_CORRUPTED", hgeVector(0.0f, -60.0f));
    message->SetLayer(43.0f);
    AddToManager(GetEngine(), message);
}

void CPlayScreen::CloseGameScreen() {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (!player || !gameScreen) return;
    player->SetSave(true);
    const bool written = gameScreen->world->Save(player->GetSaveFile());
    GetSaveFailureNotice()->RecordIslandSave(player->GetSaveFile(), written, gameScreen->world->lastSaveFailure);
    CTerrainScreen* screen = gameScreen;
    gameScreen = nullptr;
    if (screen->skipButton) screen->skipButton->Remove();
    screen->skipButton = nullptr;
    screen->Close();
    if (engine && engine->entityManager) engine->entityManager->RemoveScreen(screen);
}

void CPlayScreen::StartMiniGame(int id) {
    // An id outside the table leaves the island open and unsaved rather than
    // closing it onto an empty screen.
    const SMiniGameLauncher* launcher = FindMiniGameLauncher(id);
    if (!launcher) {
        Log("-WARNING: Play: mini-game " + std::to_string(id) + " is not available; the island stays open.");
        return;
    }
    if (launcher->ready && !launcher->ready()) return;
    // Entering a game opens it in the mini-game menu; marked before the
    // island is saved, so the store on disk has it too.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
        if (SLevelProgress* progress = player->GetLevelProgress(id)) progress->open = true;
    CloseGameScreen();
    if (launcher->openFirstScreen) launcher->openFirstScreen(*this);
}

bool CPlayScreen::IsMiniGameAvailable(int id) const {
    const SMiniGameLauncher* launcher = FindMiniGameLauncher(id);
    return launcher && (!launcher->ready || launcher->ready());
}

void CPlayScreen::StartMiniGameLevel(int id, int level) {
    // The game screen's way back reads it.
    placeId = id;
    const SMiniGameLauncher* launcher = FindMiniGameLauncher(id);
    if (!launcher) {
        Log("-WARNING: Play: mini-game " + std::to_string(id) + " level " + std::to_string(level) +
            " is not available; the island stays open.");
        return;
    }
    CEntity* started = launcher->startLevel ? launcher->startLevel(*this, level) : nullptr;
    // Only match-3 and gomoku are remembered; the others run unnoticed.
    if (id == MAGIC_PLACE_REPLACE) match3Screen = started;
    if (id == MAGIC_PLACE_GOMOKU) gomokuScreen = started;
}

void CPlayScreen::ReturnToMenu() {
    if (match3Screen || gomokuScreen) {
        CreateGameScreen();
        return;
    }
    CloseGameScreen();
    auto* menu = new CMenuScreen("MenuScreen");
    menu->SetLayer(1.0f);
    AddToManager(GetEngine(), menu);
}

bool CPlayScreen::IsMiniGameRunning() const { return match3Screen || gomokuScreen; }

void CPlayScreen::KillIfIdle() {
    if (!gameScreen && !IsMiniGameRunning()) Kill();
}

void CPlayScreen::AskUseHints() {
    auto* question = new CQuestionHintScreen("USE_HINT", this);
    question->SetLayer(15.0f);
    question->SetText("Q_USE_HINT");
    AddToManager(GetEngine(), question);
}

void CPlayScreen::ShowStartStory() {
    auto* story = new CHistoryScreen("start_history", this);
    for (const StorySlide& slide : StartStorySlides()) story->AddSlide(slide);
    AddToManager(GetEngine(), story);
}

void CPlayScreen::ShowEndStory() {
    // The win is on disk before the ending runs, so quitting during it keeps it.
    if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer()) {
        player->win = true;
        GetGameData()->SaveProfiles();
    }
    auto* story = new CHistoryScreen("end_history", this);
    for (const StorySlide& slide : EndStorySlides()) story->AddSlide(slide);
    AddToManager(GetEngine(), story);
}

void CPlayScreen::OnAnswer(const std::string& dialogName, bool answer) {
    SPlayerProfile* player = GetGameData()->GetCurrentPlayer();
    if (dialogName == "credits") {
        ReturnToMenu();
        if (player) {
            player->SetSave(false);
            player->win = true;
            // ReturnToMenu saved the profiles before these two changed.
            GetGameData()->SaveProfiles();
        }
    } else if (dialogName == "USE_HINT") {
        if (player) player->use_hint = answer;
    }
}

}  // namespace OrbinFramework
