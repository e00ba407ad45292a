/*
 * Moves or copies a file to a name beside it and logs how that went. FileSystem does the work and
 * picks the name; an empty answer from it is the failure signal, and its error code becomes the
 * log text. KeepDamagedAside chains both ways and adds a last resort.
 */
#include "app/KeepFileAside.h"

#include "app/SafeFileWriter.h"
#include "framework/engine/CHtmlLog.h"
#include "platform/hge/hge.h"
#include "platform/os/FileSystem.h"
#include "platform/os/StorageFiles.h"

#include <cstring>

namespace OrbinFramework {

namespace {

void Log(const char* prefix, const std::string& text, bool error) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_Log("%s%s", prefix, text.c_str());
    hge->Release();
    if (error)
        GetHtmlLog()->Error(text);
    else
        GetHtmlLog()->Warning(text);
}

}  // namespace

std::string KeepCopyAside(const std::string& path, const std::string& suffix) {
    int error = 0;
    const std::string aside = FileSystem::PlaceAside(path, suffix, StorageFiles::KeepCopy, &error);
    if (!aside.empty()) {
        Log("-WARNING: ", "Kept a copy of " + path + " as " + aside, false);
        return aside;
    }
    Log("ERORR: ", "Can't keep a copy of " + path + ": " + std::strerror(error), true);
    return "";
}

std::string KeepFileAside(const std::string& path, const std::string& suffix) {
    int error = 0;
    const std::string aside = FileSystem::MoveAside(path, suffix, &error);
    if (!aside.empty()) {
        Log("-WARNING: ", "Kept " + path + " aside as " + aside, false);
        return aside;
    }
    Log("ERORR: ", "Can't keep " + path + " aside: " + std::strerror(error) + "; it stays where it is", true);
    return "";
}

bool KeepDamagedAside(const std::string& path) {
    // The copy is tried only when the move fails, since || stops at the first success. True can
    // therefore mean that the damaged file is still at its path, with a copy beside it.
    if (!KeepFileAside(path).empty() || !KeepCopyAside(path).empty()) return true;
    SafeFileWriter::KeepDamagedInPlace(path);
    return false;
}

}  // namespace OrbinFramework
