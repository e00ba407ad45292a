#include "framework/engine/CEngine.h"

#include "app/SettingsNumbers.h"
#include "framework/engine/CAudioManager.h"
#include "framework/engine/CHtmlLog.h"
#include "framework/engine/CInstallationManifest.h"
#include "framework/engine/CStringManager.h"
#include "framework/engine/CTrack.h"
#include "framework/engine/ShippedFiles.h"
#include "framework/engine/StorageFolder.h"
#include "framework/entity/CCountBase.h"
#include "framework/entity/CEntityManager.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeStringTable.h"
#include "platform/ini/IniFile.h"
#include "platform/os/FileSystem.h"
#include "platform/os/MessageBox.h"
#include "platform/os/PathResolver.h"
#include "platform/os/RegularFile.h"
#include "platform/os/StorageFiles.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace OrbinFramework {

// The logo screens clear it and the loading screen sets it again: closing
// the window during the start-up screens ends the program at once.
bool g_startupFinished = true;

namespace {

CEngine* s_engine = nullptr;

const char* const DefaultLanguageFile = "data\\Text\\English.txt";

struct StorageFileRule {
    std::string path;
    StorageFiles::Kind kind;
    // Larger files are set aside; SIZE_MAX: any size will do.
    size_t limit;
};

// A file of the storage folder of another kind (a FIFO would stop the game
// at its first line, a link would lead a log into another file) or of a size
// no real one reaches is renamed aside (".bad", ".bad.1", ...), so the game
// makes a new one and the player's old one stays. One line per file for the
// logs.
std::vector<std::string> SetAsideOddStorageFiles(const std::vector<StorageFileRule>& rules)
{
    std::vector<std::string> lines;
    for (const StorageFileRule& rule : rules) {
        const std::string line = StorageFiles::SetAsideIfOdd(rule.path, rule.kind, rule.limit);
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

CEngine* GetEngine()
{
    return s_engine;
}

CEngine::CEngine()
{
    s_engine = this;
}

CEngine::~CEngine()
{
    CHtmlLog* html = GetHtmlLog();

    // Without the engine nothing was logged, and the logs may be another
    // copy's (a start refused for that): they are left alone.
    if (strings) {
        delete strings;
        strings = nullptr;
    }
    if (hge) {
        hge->System_Log("----HINT: StringManager is destroyed.");
        html->Info("StringManager is destroyed.");
    }

    if (entityManager) {
        delete entityManager;
        entityManager = nullptr;
    }
    int liveEntities = CCountBase::GetLiveCount();
    if (hge) {
        hge->System_Log("----HINT: EntityManager is destroyed (%d).", liveEntities);
        html->Info("EntityManager is destroyed: " + std::to_string(liveEntities));
    }

    if (audio) {
        delete audio;
        audio = nullptr;
    }
    if (hge) {
        hge->System_Log("----HINT: AudioManager is destroyed (%d).", CTrack::LiveCount);
        html->Info("AudioManager is destroyed: " + std::to_string(CTrack::LiveCount));
    }

    if (resources) {
        resources->Purge(0);
        delete resources;
        resources = nullptr;
        if (hge)
            hge->System_Log("----HINT: ResourceManager is destroyed.");
        html->Info("ResourceManager is destroyed.");
    }

    if (hge) {
        hge->System_Shutdown();
        hge->System_Log("----HINT: HGE is destroyed.");
        html->Info("HGE is destroyed.");
        hge->Release();
        hge = nullptr;
    }

    if (s_engine == this)
        s_engine = nullptr;
    // This installation's files may go; their identities are no one's now.
    StorageFiles::SetProtected({});
    StorageFiles::SetEditorIslandIdentities({});
    StorageFiles::SetProgramFolder("");
}

bool CEngine::Init()
{
    CHtmlLog* html = GetHtmlLog();

    hge = hgeCreate(HGE_VERSION);

    hge->System_SetState(HGE_FRAMEFUNC, EngineFrameFunc);
    hge->System_SetState(HGE_RENDERFUNC, EngineRenderFunc);
    hge->System_SetState(HGE_GFXRESTOREFUNC, EngineGfxRestoreFunc);
    hge->System_SetState(HGE_FOCUSLOSTFUNC, EngineFocusLostFunc);
    hge->System_SetState(HGE_FOCUSGAINFUNC, EngineFocusGainFunc);
    hge->System_SetState(HGE_EXITFUNC, EngineExitFunc);

    // The installation is checked before the storage folder is touched at
    // all; a fault is told once the logs are open.
    // Every file on its list (and the list) is never written from then on,
    // whatever name leads to it: a link in the storage folder, or the
    // program's folder standing in for it, where the settings copy is the
    // shipped file.
    // The islands the map editor saves are spared by every other writer.
    std::vector<StorageFiles::FileIdentity> installed, editorIslands;
    const SDataFileFault installation = manifestFile.empty()
                                            ? SDataFileFault()
                                            : CInstallationManifest::Check(manifestFile, &installed, &editorIslands);
    StorageFiles::SetProtectedIdentities(std::move(installed));
    StorageFiles::SetEditorIslandIdentities(std::move(editorIslands));
    // Nor is anything written in the folder the list describes, through any
    // link, whether the name is there yet or not: the next start's check
    // would not see it, and the map editor would offer it as an island.
    if (!manifestFile.empty())
        StorageFiles::SetProgramFolder(PathResolver::DataRoot().empty() ? "." : PathResolver::DataRoot());

    // The logs come first: they are all a failed start leaves behind. Before
    // them, whatever stands in the place of a log or the settings copy and
    // is no such file (the copy only on a start that goes on).
    std::vector<StorageFileRule> oddFileRules = {
        {storageFolder + logFile, StorageFiles::Kind::kLog, SIZE_MAX},
        {storageFolder + htmlLogFile, StorageFiles::Kind::kLog, SIZE_MAX},
    };
    if (!installation.Found())
        oddFileRules.push_back({storageFolder + iniFile, StorageFiles::Kind::kSettings, kMaxIniFileBytes});
    const std::vector<std::string> setAside = SetAsideOddStorageFiles(oddFileRules);
    hge->System_SetState(HGE_LOGFILE, (storageFolder + logFile).c_str());
    html->SetFileName(storageFolder + htmlLogFile);
    for (const std::string& line : setAside)
        hge->System_Log("-WARNING: %s", line.c_str());

    if (!packFile.empty()) {
        if (!hge->Resource_AttachPack(packFile.c_str(), packPassword.c_str())) {
            html->WriteHeader();
            hge->System_Log("ERORR: Error ResPack attaching.");
            html->Error("Error ResPack attaching.");
            return false;
        }
    }

    if (installation.Found()) {
        html->WriteHeader();
        ReportDamagedData(installation);
        return false;
    }

    // Without its own files the program stops before anything reaches the
    // storage folder: no settings copy, no window.
    const std::string missing = FindUnreadableShippedFile(hge, iniRequired ? iniFile : std::string(), resourceScript);
    if (!missing.empty()) {
        html->WriteHeader();
        ReportStartFailure(title + " cannot start: the file " + PathResolver::ExeFolder() +
                               PathResolver::MapSeparators(missing) + " is missing or cannot be read.",
                           "Missing game data");
        return false;
    }

    // The script is only parsed here, which needs no window; the data check
    // reads what it declares.
    if (!resourceScript.empty())
        resources = new hgeResourceManager(resourceScript.c_str());

    // Damaged data is an installation fault too: the game would read less
    // than it needs and could write a player's files without it.
    const SDataFileFault damaged = FindDamagedData();
    if (damaged.Found()) {
        html->WriteHeader();
        ReportDamagedData(damaged);
        return false;
    }

    audio = new CAudioManager();
    if (!audio->OpenDevice())
        MessageBox::Show("Sound Card not detected. The game will continue without audio.", "Warning");

    // The player's settings live in the storage folder. The copy is made
    // from the shipped file only; an existing copy keeps the player's values
    // and gets the keys it lacks.
    // Numbers of either file that cannot be used as they stand are named
    // once (Log.html's after its header); every reader takes them by the
    // same rule.
    std::vector<std::string> settingsFaults = SettingsNumberFaults(iniFile);
    for (const std::string& line : SettingsNumberFaults(storageFolder + iniFile))
        settingsFaults.push_back(line);
    for (const std::string& line : settingsFaults)
        hge->System_Log("-WARNING: %s", line.c_str());
    if (StorageFiles::IsProtected(storageFolder + iniFile))
        hge->System_Log("-WARNING: The settings copy %s%s would be the installation's own file, which the game "
                        "never writes: settings changed in this run last until the game ends.",
                        storageFolder.c_str(), iniFile.c_str());
    else if (FileSystem::FileExists(iniFile) && !UpdateSettingsCopy(iniFile, storageFolder + iniFile))
        hge->System_Log("-WARNING: Settings copy %s%s could not be made or completed.", storageFolder.c_str(),
                        iniFile.c_str());
    hge->System_SetState(HGE_INIFILE, (storageFolder + iniFile).c_str());

    hge->System_SetState(HGE_ICON, iconId & 0xFFFF);
    hge->System_SetState(HGE_TITLE, (title + " " + version).c_str());
    hge->System_SetState(HGE_SCREENWIDTH, static_cast<int>(screenWidth));
    hge->System_SetState(HGE_SCREENHEIGHT, static_cast<int>(screenHeight));

    // By the settings' rule. A window mode the file cannot say is the
    // shipped one (windowed), as the options read it: the mode the engine
    // runs in is written into the profile at the end, and a damaged file must
    // not turn the player's choice over. The engine's own cursor otherwise.
    hge->System_SetState(HGE_WINDOWED, ReadSettingInt(hge, "SYSTEM", "Windowed") != 0);
    hge->System_SetState(HGE_HIDEMOUSE, ReadSettingInt(hge, "SYSTEM", "SysCursor", 0) == 0);
    hge->System_SetState(HGE_FPS, static_cast<int>(fps));
    hge->System_SetState(HGE_SHOWSPLASH, false);
    // All sound goes through the audio manager.
    hge->System_SetState(HGE_USESOUND, false);

    const bool initiated = hge->System_Initiate();
    // After the window: the machine block names the graphics context.
    html->WriteHeader();
    for (const std::string& line : setAside)
        html->Warning(line);
    for (const std::string& line : settingsFaults)
        html->Warning(line);
    if (!initiated) {
        hge->System_Log("ERORR: Error HGE creating.");
        html->Error("Error HGE creating.");
        ReportStartFailure(std::string("The game window could not be opened: ") + hge->System_GetErrorMessage(),
                           title);
        return false;
    }
    hge->System_Log("----HINT: HGE is created.");
    html->Info("HGE is created.");

    if (audio) {
        hge->System_Log("----HINT: AudioManager is created.");
        html->Info("AudioManager is created.");
        if (audio->GetDevice()) {
            audio->SetSoundVolume(ReadSettingFloat(hge, "SYSTEM", "SoundVolume"));
            audio->SetMusicVolume(ReadSettingFloat(hge, "SYSTEM", "MusicVolume"));
            hge->System_Log("----HINT: Audio device is created.");
            html->Info("Audio device is created.");
        } else {
            hge->System_Log("-WARNING: Audio device is NOT created.");
            html->Warning("Audio device is NOT created.");
        }
    }

    if (resources) {
        hge->System_Log("----HINT: ResourceManager is created. Resource file: %s",
                        resourceScript.c_str());
        html->Info("ResourceManager is created. Resource file: " + resourceScript);
        if (resources->Precache(1)) {
            hge->System_Log("----HINT: Init resource group is loaded.");
            html->Info("Init resource group is loaded.");
        } else {
            hge->System_Log("-WARNING: Init resource group is NOT loaded.");
            html->Warning("Init resource group is NOT loaded.");
        }
    } else {
        hge->System_Log("-WARNING: Resource file is not used.");
        html->Warning("Resource file is not used.");
    }

    entityManager = new CEntityManager();
    hge->System_Log("----HINT: EntityManager is created.");
    html->Info("EntityManager is created.");

    strings = new CStringManager();
    int language = ReadSettingInt(hge, "SYSTEM", "Language");
    char key[16];
    std::snprintf(key, sizeof(key), "%d", language);
    // Copied at once: the engine's string result lives until its next call.
    std::string languageFile = hge->Ini_GetString("LANGUAGES", key, DefaultLanguageFile);
    strings->Load(languageFile);
    if (strings->table->Refused() && languageFile != DefaultLanguageFile) {
        // The settings copy named a file that cannot be a string table: the
        // language the game ships is read instead.
        hge->System_Log("-WARNING: Language file %s is not used; %s is read instead.", languageFile.c_str(),
                        DefaultLanguageFile);
        html->Warning("Language file " + languageFile + " is not used; " + DefaultLanguageFile + " is read instead.");
        strings->Load(DefaultLanguageFile);
    }
    hge->System_Log("----HINT: StringManager is created.");
    html->Info("StringManager is created.");
    return true;
}

void CEngine::ReportStartFailure(const std::string& text, const std::string& caption)
{
    hge->System_Log("ERROR: %s", text.c_str());
    GetHtmlLog()->Error(text);
    MessageBox::Show(text, caption, MessageBox::Warning);
}

void CEngine::ReportDamagedData(const SDataFileFault& fault)
{
    std::string reason = fault.reason;
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    ReportStartFailure(title + " cannot start: the file " + PathResolver::ExeFolder() +
                           PathResolver::MapSeparators(fault.path) + " " + reason + ". Please install the game again.",
                       "Damaged game data");
}

void CEngine::Run()
{
    if (!hge)
        return;
    hge->Random_Seed(0);
    hge->System_Start();
}

bool CEngine::Frame()
{
    float dt = hge->Timer_GetDelta() * timeScale;
    hge->Input_GetMousePos(&mouseX, &mouseY);
    if (entityManager)
        entityManager->Update(dt);
    if (audio)
        audio->Update(dt);
    OnFrame(dt);
    return quit;
}

bool CEngine::RenderScene()
{
    hge->Gfx_BeginScene(0);
    hge->Gfx_Clear(clearColour);
    if (entityManager)
        entityManager->Render();
    OnRender();
    if (hge->System_GetState(HGE_HIDEMOUSE) && hge->Input_IsMouseOver() && drawCursor &&
        resources) {
        if (hgeSprite* cursor = resources->GetSprite(cursorSprite.c_str()))
            cursor->Render(mouseX, mouseY);
    }
    hge->Gfx_EndScene();
    return false;
}

void CEngine::DrawFrame(float cx, float cy, float w, float h, int n, DWORD colour)
{
    for (int i = 0; i < n; ++i) {
        float left = cx - (w / 2 + i);
        float right = cx + (w / 2 + i);
        float top = cy - (h / 2 + i);
        float bottom = cy + (h / 2 + i);
        hge->Gfx_RenderLine(left - 1, top, right, top, colour, 0.5f);
        hge->Gfx_RenderLine(right, top, right, bottom, colour, 0.5f);
        hge->Gfx_RenderLine(right, bottom, left, bottom, colour, 0.5f);
        hge->Gfx_RenderLine(left, bottom, left, top, colour, 0.5f);
    }
}

bool EngineFrameFunc()
{
    return s_engine ? s_engine->Frame() : true;
}

bool EngineRenderFunc()
{
    return s_engine ? s_engine->RenderScene() : false;
}

bool EngineGfxRestoreFunc()
{
    return s_engine ? s_engine->OnGfxRestore() : false;
}

bool EngineFocusLostFunc()
{
    return s_engine ? s_engine->OnFocusLost() : false;
}

bool EngineFocusGainFunc()
{
    return s_engine ? s_engine->OnFocusGain() : false;
}

bool EngineExitFunc()
{
    if (!g_startupFinished || !s_engine)
        return true;
    return s_engine->OnExit();
}

}  // namespace OrbinFramework
