/*
 * Builds the storage folder's file names and recognises them again, so the tests must accept
 * exactly what SaveFileName and UnsavedEditorName produce. A change to either numbering has to be
 * made on both sides.
 */
#include "app/StorageNames.h"

#include "framework/engine/StorageFolder.h"

namespace OrbinFramework {

const char* const kProfileStoreName = "users.xml";
const char* const kSettingsName = "app.ini";
const char* const kUnsavedEditorName = "editor_unsaved.xml";
const char* const kNewestCrashReportName = "memory.dmp0.zip";

std::string SaveFileName(int slot)
{
    return std::to_string(slot) + ".xml";
}

std::string UnsavedEditorName(int number)
{
    return number == 0 ? std::string(kUnsavedEditorName) : kUnsavedEditorName + ("." + std::to_string(number));
}

bool IsSaveFileName(const std::string& name)
{
    // Comparing with the built names refuses near misses such as "01.xml" or "7.xml".
    for (int slot = 1; slot <= kSaveSlots; ++slot)
        if (name == SaveFileName(slot))
            return true;
    return false;
}

bool IsReplacedStorageName(const std::string& name)
{
    if (name == kProfileStoreName || name == kSettingsName || name == kWriteTestName ||
        name == kNewestCrashReportName || IsSaveFileName(name))
        return true;
    // The editor's later names, as UnsavedEditorName numbers them (no
    // leading zero).
    const std::string unsaved = kUnsavedEditorName;
    if (name.compare(0, unsaved.size(), unsaved) != 0)
        return false;
    if (name.size() == unsaved.size())
        return true;
    // The equal length has returned above, so the index is inside the name. A bare final dot, ".0"
    // and ".01" are refused, since numbering after the plain name starts at ".1".
    if (name[unsaved.size()] != '.' || name.size() == unsaved.size() + 1 || name[unsaved.size() + 1] == '0')
        return false;
    for (size_t k = unsaved.size() + 1; k < name.size(); ++k)
        if (name[k] < '0' || name[k] > '9')
            return false;
    return true;
}

}  // namespace OrbinFramework
