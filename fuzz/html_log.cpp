// Log.html left by earlier runs: the engine keeps its latest runs when it
// writes this run's header, then adds rows.
#include "FuzzSupport.h"

#include "framework/engine/CHtmlLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string path = fuzz::WriteInput("Log.html", data, size);
    OrbinFramework::CHtmlLog log;
    log.SetFileName(path);
    log.WriteHeader();
    log.Info("HGE is created.");
    log.Error("XML Error <&>");
    return 0;
}
