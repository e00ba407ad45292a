// The application shell over the engine interface: window and file settings,
// the four managers, the six engine callbacks, the frame and render steps and
// the ordered teardown. One object per process; the game's application
// object derives from it.
#pragma once

#include "framework/engine/SDataFileFault.h"
#include "platform/hge/hge.h"

#include <string>

class hgeResourceManager;

namespace OrbinFramework {

class CEntityManager;
class CAudioManager;
class CStringManager;

class CEngine {
public:
    CEngine();
    // Virtual: owners (the tests among them) delete the application object
    // through this base.
    virtual ~CEngine();

    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    // False when the start failed; the reason is in both logs, on stderr and
    // in a message box.
    bool Init();
    void Run();
    bool Frame();
    bool RenderScene();
    void DrawFrame(float cx, float cy, float w, float h, int n, DWORD colour);

    virtual bool OnFrame(float dt) { return false; }
    virtual bool OnRender() { return false; }
    virtual bool OnGfxRestore() { return false; }
    virtual bool OnFocusLost() { return false; }
    virtual bool OnFocusGain() { return false; }
    virtual bool OnExit() { return true; }
    // The first file of the program's own data that does not read or parse;
    // asked once the program's files are found and the resource script is
    // parsed (resources), before anything is written to the storage folder
    // but the logs. None in the base.
    virtual SDataFileFault FindDamagedData() { return SDataFileFault(); }

    int iconId = 0;
    std::string iniFile = "app.ini";
    // The program ships its settings file: without it the start fails
    // instead of running on defaults.
    bool iniRequired = false;
    // The list of the installation's files (CInstallationManifest), checked
    // first at every start; the program's own object names it and then a
    // missing list stops the start. Empty: no list, as for the tests'
    // engines on their own small data folders.
    std::string manifestFile;
    // The two logs of the storage folder: the engine's lines and the HTML log.
    std::string logFile = "app.log";
    std::string htmlLogFile = "Log.html";
    std::string resourceScript;
    std::string packFile;
    std::string packPassword;
    std::string cursorSprite = "Cursor";
    std::string title = "Orbin Application";
    std::string version = "1.0";
    // Empty or ending in a path separator.
    std::string storageFolder;
    bool quit = false;
    bool drawCursor = true;
    HGE* hge = nullptr;
    float fps = 300.0f;
    float screenWidth = 800.0f;
    float screenHeight = 600.0f;
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    float timeScale = 1.0f;
    DWORD clearColour = 0xFF000000;
    hgeResourceManager* resources = nullptr;
    CEntityManager* entityManager = nullptr;
    CAudioManager* audio = nullptr;
    CStringManager* strings = nullptr;

private:
    // One line in each log and a message box (stderr as well).
    void ReportStartFailure(const std::string& text, const std::string& caption);
    // The start failure for a file of the installation.
    void ReportDamagedData(const SDataFileFault& fault);
};

// The one engine object (null before it is constructed and after it is gone).
CEngine* GetEngine();

bool EngineFrameFunc();
bool EngineRenderFunc();
bool EngineGfxRestoreFunc();
bool EngineFocusLostFunc();
bool EngineFocusGainFunc();
bool EngineExitFunc();

// While false, closing the window ends the program at once (logo and loading
// screens clear and set it).
extern bool g_startupFinished;

}  // namespace OrbinFramework
