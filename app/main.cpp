// The entry function: the dump lock and the first crash handler, then the
// application object's start-up, main loop and shutdown.
#include "app/CGameApp.h"
#include "app/CrashHandling.h"
#include "app/LaunchOptions.h"
#include "platform/crash/DumpLock.h"
#include "platform/hge/HgeTest.h"
#include "platform/os/PathResolver.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using namespace OrbinFramework;

namespace {

// Test and CI switch: TARVELO_EXIT_AFTER_SECONDS ends a run as closing the
// window would, once that much engine time has passed.
float s_exitAfter = 0.0f;
bool s_exitRequested = false;

bool TimedFrameFunc()
{
    if (EngineFrameFunc())
        return true;
    HGE* hge = GetEngine()->hge;
    if (!s_exitRequested && hge->Timer_GetTime() >= s_exitAfter) {
        s_exitRequested = true;
        // Granted at once during the logos, otherwise the quit path runs and
        // the loop ends at the next frame.
        if (EngineExitFunc())
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string message;
    SLaunchOptions& options = GetLaunchOptions();
    if (!ParseLaunchOptions(argc, argv, options, message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchUsage().c_str(), stdout);
        return 0;
    }

    // The data and app.ini sit beside the executable, whatever folder the
    // game was started from; the storage folder is absolute.
    const std::string exeFolder = PathResolver::ExeFolder();
    if (::chdir(exeFolder.c_str()) != 0)
        std::fprintf(stderr, "Cannot work from the game's folder %s\n", exeFolder.c_str());

    s_dumpLock = new DumpLock();
    InstallTopLevelExceptionFilter();

    // Test switch: TARVELO_FRAME_SECONDS gives every frame that much engine
    // time and runs the next at once, so a run of the test clock takes as
    // many frames on any machine and no time waiting for the frame rate.
    std::string refusedStep;
    if (const char* s = std::getenv("TARVELO_FRAME_SECONDS")) {
        float step = 0.0f;
        if (ParseFrameSeconds(s, step, refusedStep))
            hge_test::SetFrameDelta(step);
    }

    CGameApp* app = new CGameApp();
    const bool started = app->Init();
    if (started) {
        // Said once the log is open.
        if (!refusedStep.empty())
            app->hge->System_Log("ERROR: %s", refusedStep.c_str());
        if (const char* s = std::getenv("TARVELO_EXIT_AFTER_SECONDS")) {
            s_exitAfter = static_cast<float>(std::atof(s));
            if (s_exitAfter > 0.0f)
                app->hge->System_SetState(HGE_FRAMEFUNC, TimedFrameFunc);
        }
        app->Run();
    }
    delete app;

    delete s_dumpLock;
    s_dumpLock = nullptr;
    // A start that failed has said why on stderr and in the logs.
    return started ? 0 : 1;
}
