// The per-user folder that takes the settings copy, the logs and the saves:
// lookup of the system's data folders, level-by-level creation and a write
// test. Paths returned end in '/'.
#pragma once

#include <string>

namespace OrbinFramework {

// Data folders the game may keep its files in.
enum SpecialFolderId {
    FOLDER_USER_DATA = 26,    // XDG data home (~/.local/share)
    FOLDER_LOCAL_DATA = 28,   // XDG state home (~/.local/state)
    FOLDER_SHARED_DATA = 35,  // /var/lib
};

// The write test's name; the file made carries the temporaries' suffix, so a
// test killed midway is removed at the next start like any temporary.
extern const char* const kWriteTestName;

// Makes a new file "writetest.dat.tmpXXXXXX" in the folder (which ends in a
// separator; the name is appended directly), writes to it and removes it.
bool IsFolderWritable(const std::string& folder);

// The system folder (created when missing) followed by the subfolder, every
// level of which is created; empty when the system folder is unknown.
std::string GetSpecialFolder(int folderId, const std::string& subfolder);

// The folder GetSpecialFolder would give, named when it gives none, so the
// player can be told which folder could not be made: the system folder and
// the subfolder's levels, ending in '/', nothing made or resolved. Empty
// when no variable names the system folder.
std::string NamedSpecialFolder(int folderId, const std::string& subfolder);

// Creates every level of the path; returns it with '/' separators and a
// trailing '/'.
std::string CreateFolderPath(const std::string& path);

// The first writable of the user, shared and local data folders with the
// subfolder; else a warning in the HTML log and the fallback.
std::string ChooseStorageFolder(const std::string& subfolder, const std::string& fallback);

// Makes the storage copy of the settings file from the shipped one, or
// adds to an existing copy the keys it lacks, with their shipped values;
// the player's values stay as they are. Never writes a copy without the
// shipped file. False when the copy could not be made or completed.
bool UpdateSettingsCopy(const std::string& shipped, const std::string& copy);

// Kernel major version 6 or later.
bool IsNtVersion6OrLater();

}  // namespace OrbinFramework
