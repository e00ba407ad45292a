#include "app/CGameApp.h"

#include "app/SafeFileWriter.h"

#include "app/CGameData.h"
#include "app/CSaveFailureNotice.h"
#include "app/CrashHandling.h"
#include "app/GameDataCheck.h"
#include "app/SPlayerProfile.h"
#include "app/SettingsNumbers.h"
#include "app/StorageNames.h"
#include "editor/CMapEditorScreen.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CInstallationManifest.h"
#include "framework/engine/CStringManager.h"
#include "framework/engine/StorageFolder.h"
#include "framework/entity/CEntityManager.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/gui/LookupText.h"
#include "hud/map/CMapScreen.h"
#include "frontend/CCorvaneScreen.h"
#include "frontend/CPlayMenuScreen.h"
#include "minigames/match3/Match3Launcher.h"
#include "minigames/sprout/SproutLauncher.h"
#include "minigames/bricks/BricksLauncher.h"
#include "minigames/gomoku/GomokuLauncher.h"
#include "minigames/puzzle/PuzzleLauncher.h"
#include "minigames/compare/CompareLauncher.h"
#include "minigames/animals/AnimalsLauncher.h"
#include "minigames/tails/TailsLauncher.h"
#include "hud/tasks/CTaskManager.h"
#include "platform/hge/SeedClock.h"
#include "platform/ini/IniFile.h"
#include "platform/os/DesktopSize.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"
#include "platform/os/StdRandom.h"
#include "world/CPlayScreen.h"
#include "world/CTerrainScreen.h"

#include <cstdlib>

namespace OrbinFramework {

namespace {

struct SoundEntry {
    const char* name;
    const char* stem;
};

struct FontEntry {
    const char* name;
    const char* file;
    float tracking;
    float spacing;
};

const FontEntry Fonts[] = {
    {"Doriv_0", "data\\Font\\doriv_0.fnt", -8.0f, -0.7f},
    {"Zombi_1", "data\\Font\\zombi_1.fnt", -8.0f, -0.5f},
    {"Small", "data\\Font\\small.fnt", -8.0f, -0.7f},
    {"History", "data\\Font\\history.fnt", -3.0f, -0.8f},
};

const char* const SoundFolder = "data\\Music\\Sound\\";

const SoundEntry CommonSounds[] = {
    {"ClickInWater", "click_in_water"}, {"Chop_1", "chop_1"}, {"Chop_2", "chop_2"},
    {"TakeWithGround", "take_with_ground"}, {"QuarryStone_1", "quarry_stone_1"},
    {"QuarryStone_2", "quarry_stone_2"}, {"TaskCreate", "task_create"}, {"Drink", "drink"},
    {"Build_1", "build_1"}, {"MillWork", "mill_work"}, {"FireCamp", "fire_camp"},
    {"BirthBaby", "birth_baby"}, {"Death", "death"}, {"RollSwing", "roll_swing"},
    {"Alarm", "alarm"}, {"Question", "question"}, {"Fishing_1", "fishing_1"},
    {"Fishing_2", "fishing_2"}, {"DivertAdult", "divert_adult"},
    {"Sleeping_Man", "sleeping_man"}, {"Sleeping_Woman", "sleeping_woman"}, {"Kiss", "kiss"},
    {"CloseDecoy", "close_decoy"}, {"HatshEgg", "hatsh_egg"}, {"DinoEat", "dino_eat"},
    {"DinoRoar", "dino_roar"}, {"Yawn", "yawn"}, {"FlowWater", "flow_water"},
    {"Pterodactyl", "pterodactyl"}, {"WindowCreate", "window_create"},
    {"TakeMoney", "take_money"}, {"HistoryCreate", "history_create"}, {"OnFinal", "OnFinal"},
    {"LifeLost", "life_lost"}, {"Eat_Man", "eat_man_1"}, {"Eat_Woman", "eat_woman_1"},
    {"ButtonPress", "button_press"}, {"MouseOver", "mouse_over"}, {"BringEat", "bring_eat"},
    {"BringSkins", "bring_skins"}, {"BringStone", "bring_stone"}, {"BringWood", "bring_wood"},
};

const SoundEntry Match3Sounds[] = {
    {"ItemSlct", "item_select"}, {"ItemMism", "item_mismatch"}, {"ItemDes", "item_dead"},
    {"FldOpen", "field_open"}, {"FldClose", "field_close"}, {"ChestOpn", "chest_open"},
    {"LockOpen", "lock_open"}, {"StoneDes", "stone_dead"},
    // The end-of-level count ticks with it; without the entry it was silent.
    {"ScoreCnt", "score_count"},
};

const SoundEntry MiniGameSounds[] = {
    {"Hatch_egg_mini", "hatch_egg_mini"}, {"Eggs_Collect", "eggs_collect"},
    {"Eggs_Collect_2", "eggs_collect_2"}, {"LevelComplete", "level_complete"},
    {"GameOver", "game_over"}, {"MoveStone", "move_stone"}, {"Turn", "turn"},
    {"PuzzleCoupling", "puzzle_coupling"}, {"PuzzleRotate", "puzzle_rotate"},
    {"BrickNoCombi", "brick_no_combination"}, {"BrickYesCombi", "brick_yes_combination"},
    {"BrickSelect", "brick_select"},
    // A vanishing brick plays it; without the entry it was silent.
    {"BrickDes", "brick_dead"},
};

// The settings shipped beside the program (the engine's settings file),
// named as the player's copy.
const char* const kShippedSettings = kSettingsName;

// The texts of the language the shipped settings name, for what is told
// before the engine has its own table: the player's copy of the settings
// stays unread (it may be another copy's, or in a folder that cannot be used).
void LoadShippedTexts(const std::string& settings, CStringManager* texts)
{
    IniFile shipped;
    shipped.SetPath(settings);
    std::string languageFile;
    const std::string language = std::to_string(shipped.GetInt("SYSTEM", "Language", 0));
    if (!shipped.Get("LANGUAGES", language, &languageFile))
        languageFile = "data\\Text\\English.txt";
    texts->Load(languageFile);
}

std::string OrKey(const char* text, const char* key)
{
    return text ? text : key;
}

// The folder as the player finds it in a file manager; as given when it
// cannot be resolved.
std::string AbsoluteFolder(const std::string& folder)
{
    char* resolved = ::realpath(folder.c_str(), nullptr);
    if (!resolved)
        return folder;
    std::string absolute = resolved;
    std::free(resolved);
    return absolute.back() == '/' ? absolute : absolute + "/";
}

// Name suffix and file suffix of the six voices of every tribe member.
const SoundEntry VoiceSounds[] = {
    {"dialog_1", "dialog_1"}, {"dialog_2", "dialog_2"}, {"dialog_3", "dialog_3"},
    {"in", "in"}, {"go_1", "out"}, {"go_2", "out_2"},
};

}  // namespace

CGameApp::CGameApp()
{
    screenWidth = 800;
    screenHeight = 600;
    title = "Tarvelo";
    version = "";
    resourceScript = "data\\Resource\\main.res";
    iniRequired = true;
    manifestFile = CInstallationManifest::FileName;
    iconId = 101;

    // The boxes told before the engine starts read the same file.
    iniFile = kShippedSettings;
    storageFolder = MakeStorageFolder("Zeltworks\\Tarvelo\\", ".", &storageLock);
    GetGameData()->storageFolder = storageFolder;

    // The time in seconds; under a test the test's clock, so the test plays
    // the same game in every run.
    StdSrand(static_cast<unsigned>(SeedClockSeconds()));

    DesktopSize::Get(&desktopWidth, &desktopHeight);

    timeScale = 1.55f;

    // A copy refused the folder leaves the crash reports there alone too.
    if (storageLock.LastResult() != FolderLock::HeldElsewhere) {
        InstallCrashReporter(storageFolder, title);
        SetCrashReportLogs(storageFolder + logFile, storageFolder + htmlLogFile);
    }
    // Failures of an earlier application object are not this one's to tell.
    GetSaveFailureNotice()->Clear();
}

CGameApp::~CGameApp()
{
    GetFontRegistry()->Clear();
    CGameData* data = GetGameData();
    // A start that failed before the store was read must not replace the
    // stored profiles by an empty store.
    if (profileStoreRead)
        data->SaveProfiles();
    // No frame is drawn any more: a save that failed on the way out is told
    // in a message box.
    GetSaveFailureNotice()->ShowAsMessageBox(this);
}

bool CGameApp::Init()
{
    // Before the logs: they would truncate the running copy's.
    if (storageLock.LastResult() == FolderLock::HeldElsewhere) {
        ReportAnotherCopyRunning();
        return false;
    }
    if (!CEngine::Init())
        return false;
    if (!storageLock.KeptAside().empty())
        hge->System_Log("-WARNING: %s%s %s; kept aside as %s and a new lock file made.", storageFolder.c_str(),
                        FolderLock::FileName, storageLock.KeptAsideWhy().c_str(), storageLock.KeptAside().c_str());
    if (!storageLock.Held())
        ReportFolderNotLocked();

    CheckWindowedMode();

    GetTaskManager()->LoadTaskList("data\\Task\\locations_task.xml");

    CGameData* data = GetGameData();
    data->LoadIslandCatalogues();

    // A write killed midway leaves its temporary beside the file it replaces.
    SafeFileWriter::RemoveStaleTemporaries(data->storageFolder, &IsReplacedStorageName);
    profileStoreRead = true;
    if (!data->LoadProfiles()) {
        // A missing store starts empty without a word; a damaged one, even
        // one that yielded no profile, is reported.
        profilesCorrupted = data->WasProfileStoreDamaged();
        data->ClearProfiles();
    }

    data->LoadLevelList("data\\Location\\replace.xml", 61);
    data->LoadLevelList("data\\Location\\puzzle.xml", 62);
    data->LoadLevelList("data\\Location\\sprout.xml", 640);
    data->LoadLevelList("data\\Location\\brick.xml", 690);

    CFontRegistry* fonts = GetFontRegistry();
    for (const FontEntry& f : Fonts) {
        fonts->LoadFont(f.name, f.file);
        if (CBitmapFont* font = fonts->GetFont(f.name)) {
            font->tracking = f.tracking;
            font->spacing = f.spacing;
        }
    }

    audio->LoadMusic("Music1", "data\\Music\\music_1.ogg", 0.999f);
    audio->LoadMusic("Music2", "data\\Music\\music_2.ogg", 0.999f);
    audio->LoadMusic("Music3", "data\\Music\\music_3.ogg", 0.999f);

    const std::string common = SoundFolder;
    for (const SoundEntry& s : CommonSounds)
        AddSound(s.name, common + s.stem);
    for (const SoundEntry& s : Match3Sounds)
        AddSound(s.name, common + "match3\\" + s.stem);
    for (const SoundEntry& s : MiniGameSounds)
        AddSound(s.name, common + "mini_game\\" + s.stem);
    for (int k = 1; k <= 5; ++k) {
        const std::string digit = std::to_string(k);
        for (int woman = 0; woman < 2; ++woman) {
            const std::string namePrefix = (woman ? "Woman_" : "Man_") + digit + "_";
            const std::string folder =
                common + "human\\" + (woman ? "woman_" : "man_") + digit + "\\";
            const std::string stemPrefix = (woman ? "w_" : "m_") + digit + "_";
            for (const SoundEntry& v : VoiceSounds)
                AddSound(namePrefix + v.name, folder + stemPrefix + v.stem);
        }
    }

    RegisterMatch3Launcher();
    RegisterSproutLauncher();
    RegisterBricksLauncher();
    RegisterGomokuLauncher();
    RegisterPuzzleLauncher();
    RegisterCompareLauncher();
    RegisterAnimalsLauncher();
    RegisterTailsLauncher();
    entityManager->Add(new CCorvaneScreen());

    hge->Ini_SetInt("DEBUG", "DebugInfo", 0);
    return true;
}

SDataFileFault CGameApp::FindDamagedData()
{
    return FindDamagedGameData();
}

bool CGameApp::AddSound(const std::string& name, const std::string& stem)
{
    if (audio->LoadSound(name, stem + ".ogg", 0.999f))
        return true;
    return audio->LoadSound(name, stem + ".wav", 0.999f);
}

bool CGameApp::OnFrame(float dt)
{
    // A window opened while quitting would never be seen; Quit tells instead.
    if (!quit)
        GetSaveFailureNotice()->ShowWhenSettled(this);
    const int windowed = ReadSettingInt(hge, "SYSTEM", "Windowed");
    const bool real = hge->System_GetState(HGE_WINDOWED);
    if (real != (windowed != 0)) {
        hge->Ini_SetInt("SYSTEM", "Windowed", real ? 1 : 0);
        if (SPlayerProfile* player = GetGameData()->GetCurrentPlayer())
            player->options.LoadFromIni();
    }
    return false;
}

bool CGameApp::OnRender()
{
    return false;
}

bool CGameApp::OnFocusLost()
{
    // The pause menu takes over while the player is away. The engine keeps
    // suspending the game without focus until that menu lets it run on.
    CTerrainScreen* island = GetGameData()->GetTerrainScreen();
    if (!island || island->paused)
        return false;
    island->OnButtonPressed("Menu");
    // Only a menu that opened lets the game run on until it has faded in;
    // a press the island ignored (while fading in) suspends at once.
    const std::list<CEntity*>& screens = entityManager->screens;
    if (!screens.empty() && dynamic_cast<CPlayMenuScreen*>(screens.back()))
        hge->System_SetState(HGE_DONTSUSPEND, true);
    return false;
}

bool CGameApp::OnFocusGain()
{
    hge->System_SetState(HGE_DONTSUSPEND, false);
    return false;
}

bool CGameApp::OnExit()
{
    Quit();
    // The window stays for this call; the loop ends at the next frame.
    return false;
}

void CGameApp::OnAnswer(const std::string& dialogName, bool answer)
{
    if (dialogName == "Q_EXIT" && answer)
        Quit();
}

void CGameApp::Quit()
{
    quit = true;
    hge->Ini_SetInt("SYSTEM", "Windowed", hge->System_GetState(HGE_WINDOWED) ? 1 : 0);
    CGameData* data = GetGameData();
    // The editor keeps unsaved work and gives the player back first.
    for (CEntity* screen : entityManager->screens)
        if (auto* editor = dynamic_cast<CMapEditorScreen*>(screen))
            editor->OnQuit();
    // An open map holds the island shrunk at its own view: the island is
    // saved at the player's view.
    for (CEntity* screen : entityManager->screens)
        if (auto* map = dynamic_cast<CMapScreen*>(screen))
            map->Close();
    if (SPlayerProfile* player = data->GetCurrentPlayer())
        player->options.LoadFromIni();
    // Closing the window with a game open saves the island.
    if (data->playScreen)
        data->playScreen->CloseGameScreen();
    GetSaveFailureNotice()->ShowAsMessageBox(this);
}

bool CGameApp::CheckWindowedMode()
{
    if (screenWidth >= desktopWidth && screenHeight >= desktopHeight &&
        hge->System_GetState(HGE_WINDOWED))
        MessageBox::Show("This resolution does not support windowed mode.", "Windowed mode",
                         MessageBox::Warning);
    return true;
}

std::string CGameApp::MakeStorageFolder(const std::string& subfolder, const std::string& fallback,
                                        FolderLock* lock)
{
    const std::string path = MakeFolderPath(FOLDER_USER_DATA, subfolder);
    // Every file of the folder, the write test's first, is reached by this
    // one path as it stands (a backslash in it is part of a name).
    PathResolver::SetNativeFolder(path);
    if (!path.empty()) {
        if (lock && lock->Take(path) == FolderLock::HeldElsewhere)
            return path;
        if (IsFolderWritable(path))
            return path;
    }
    const std::string folder = fallback + "/";
    PathResolver::SetNativeFolder(std::string());
    // A copy refused the fallback saves nowhere: it only says it is refused.
    if (lock && lock->Take(folder) == FolderLock::HeldElsewhere)
        return folder;
    CStringManager texts;
    LoadShippedTexts(kShippedSettings, &texts);
    // The folder tried, also when its first levels could not be made (a file
    // where XDG_DATA_HOME points); without HOME and XDG_DATA_HOME there is
    // none, and the box says why.
    const std::string tried = path.empty() ? NamedSpecialFolder(FOLDER_USER_DATA, subfolder) : path;
    std::string text;
    if (tried.empty())
        text = OrKey(texts.GetString("M_STORAGE_FOLDER_UNKNOWN"), "M_STORAGE_FOLDER_UNKNOWN");
    else
        text = OrKey(texts.GetString("M_STORAGE_FOLDER_NOT_WRITABLE"), "M_STORAGE_FOLDER_NOT_WRITABLE") + "\n" + tried;
    // The folder used instead (a read-only installation, say) may take no
    // file either: then nothing of this run is kept, and the box says so
    // rather than name a folder that keeps nothing.
    if (IsFolderWritable(folder))
        text += "\n" + OrKey(texts.GetString("M_STORAGE_FOLDER_FALLBACK"), "M_STORAGE_FOLDER_FALLBACK") + "\n" +
                AbsoluteFolder(folder) + "\n";
    else
        text += "\n" +
                OrKey(texts.GetString("M_STORAGE_FOLDER_FALLBACK_NOT_WRITABLE"),
                      "M_STORAGE_FOLDER_FALLBACK_NOT_WRITABLE") +
                "\n" + AbsoluteFolder(folder) + "\n" +
                OrKey(texts.GetString("M_STORAGE_FOLDER_NOTHING_KEPT"), "M_STORAGE_FOLDER_NOTHING_KEPT") + "\n";
    if (tried.empty())
        text += OrKey(texts.GetString("M_STORAGE_FOLDER_UNKNOWN_PLAYERS"), "M_STORAGE_FOLDER_UNKNOWN_PLAYERS");
    else
        text += OrKey(texts.GetString("M_STORAGE_FOLDER_PLAYERS_HIDDEN"), "M_STORAGE_FOLDER_PLAYERS_HIDDEN");
    text += "\n" + OrKey(texts.GetString("M_STORAGE_FOLDER_SETTINGS_FOR_RUN"), "M_STORAGE_FOLDER_SETTINGS_FOR_RUN");
    MessageBox::Show(text, "Storage path error");
    return folder;
}

void CGameApp::ReportAnotherCopyRunning()
{
    CStringManager texts;
    LoadShippedTexts(iniFile, &texts);
    // An installation without the text still says why it stops.
    const char* text = texts.GetString("M_GAME_ALREADY_RUNNING");
    MessageBox::Show(text ? text : title + " is already running.", title, MessageBox::Warning);
}

void CGameApp::ReportFolderNotLocked()
{
    hge->System_Log("-WARNING: The storage folder %s could not be locked (%s): a second copy of the game "
                    "started on it would not be stopped.",
                    storageFolder.c_str(), storageLock.Why().c_str());
    // A folder that takes no file (the storage box said nothing is kept)
    // takes none from a second copy either: there is nothing to warn of.
    if (!IsFolderWritable(storageFolder))
        return;
    const std::string text = OrKey(LookupText(this, "M_FOLDER_NOT_LOCKED"), "M_FOLDER_NOT_LOCKED") + "\n" +
                             AbsoluteFolder(storageFolder) + "\n" +
                             OrKey(LookupText(this, "M_FOLDER_NOT_LOCKED_RISK"), "M_FOLDER_NOT_LOCKED_RISK");
    MessageBox::Show(text, title, MessageBox::Warning);
}

std::string CGameApp::MakeFolderPath(int specialFolder, const std::string& subfolder)
{
    return GetSpecialFolder(specialFolder, subfolder);
}

bool CGameApp::IsWindowsVersion6OrLater()
{
    return IsNtVersion6OrLater();
}

}  // namespace OrbinFramework
