// The names of the files the game replaces as a whole in its storage folder
// (through a temporary beside them), in one place: the writers take their
// names from here, and the start removes the temporaries that a write killed
// midway left beside any of them, a name added here later included.
#pragma once

#include <string>

namespace OrbinFramework {

// The profile store.
extern const char* const kProfileStoreName;
// The player's copy of the settings (the shipped file has the same name).
extern const char* const kSettingsName;
// The map editor's unsaved work (UnsavedEditorName).
extern const char* const kUnsavedEditorName;
// The newest crash report: each is written beside it and renamed to it once
// finished (the older ones are renamed from it, never written).
extern const char* const kNewestCrashReportName;
// Saved islands "1.xml" .. "6.xml": one per profile.
const int kSaveSlots = 6;

// "1.xml" for slot 1, and so on.
std::string SaveFileName(int slot);
// The editor's unsaved work: "editor_unsaved.xml" for 0, then
// "editor_unsaved.xml.1", ".2", ... while the earlier names are taken.
std::string UnsavedEditorName(int number);
// The name (no folder) is a saved island's, "1.xml" .. "6.xml".
bool IsSaveFileName(const std::string& name);
// The name (no folder) is one the game replaces as a whole: the store, a
// save, the settings copy, the write test's, the newest crash report, or the
// editor's unsaved work under any of its numbers.
bool IsReplacedStorageName(const std::string& name);

}  // namespace OrbinFramework
