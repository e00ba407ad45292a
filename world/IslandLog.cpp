/*
 * Sends island messages to the engine's log and errors to the HTML log as well.
 */
#include "world/IslandLog.h"

#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"

namespace OrbinFramework {

namespace {

void Write(const char* prefix, const std::string& text) {
    // hgeCreate adds a reference to the shared engine interface, which the Release below gives
    // back.
    HGE* hge = hgeCreate(HGE_VERSION);
    // The text is passed as an argument, so a percent sign in it is printed literally.
    hge->System_Log("%s%s", prefix, text.c_str());
    hge->Release();
}

}  // namespace

void LogIslandError(const std::string& text) {
    Write("ERROR: ", text);
    GetHtmlLog()->Error(text);
}

void LogIslandNote(const std::string& text) { Write("", text); }

}  // namespace OrbinFramework
