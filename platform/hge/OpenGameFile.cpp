/*
 * Opens a game file read-only through RegularFile; absence is reported only through `missing`,
 * while any other failure is logged with its reason before null is returned.
 */
#include "platform/hge/OpenGameFile.h"

#include "platform/hge/hge.h"
#include "platform/os/RegularFile.h"

FILE* OpenGameFile(const std::string& path, bool* missing) {
    RegularFile::Status status;
    std::string why;
    FILE* file = RegularFile::OpenToRead(path, &status, &why);
    if (missing) *missing = !file && status == RegularFile::Missing;
    if (!file && status != RegularFile::Missing) {
        HGE* hge = hgeCreate(HGE_VERSION);
        hge->System_Log("ERROR: Can't read %s: it %s.", path.c_str(), why.c_str());
        hge->Release();
    }
    return file;
}
