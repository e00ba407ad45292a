// Sets a damaged file aside beside itself so that nothing the player had is
// lost: the file is renamed to the first free name of path + ".bad",
// ".bad.1", ".bad.2", ... An earlier copy is never replaced, so every damaged
// version stays on disk for a person to look at or mend.
#pragma once

#include <string>

namespace OrbinFramework {

// The name the file now has, or "" when it could not be moved (it stays
// where it was). Either way one line goes to app.log and Log.html. Another
// suffix names copies kept for another reason (".edited": path + ".edited",
// ".edited.1", ...).
std::string KeepFileAside(const std::string& path, const std::string& suffix = ".bad");

// The same names, but the file stays where it is: the copy is a second link
// to the file's data (a link's target when path is a symbolic link), or a
// copy of its bytes (with the file's mode, never more open) where the folder
// allows no such link. For a file read
// with parts left out, before it is written over (a write replaces the file,
// so the link keeps the old contents). The copy's name, or "" (logged) when
// none could be made.
std::string KeepCopyAside(const std::string& path, const std::string& suffix = ".bad");

// For a damaged file: moved aside (KeepFileAside), or else copied beside
// itself (KeepCopyAside). When neither can be done it stays, and no write
// replaces it while it is there (SafeFileWriter::KeepDamagedInPlace); false
// then, for the caller to tell the player.
bool KeepDamagedAside(const std::string& path);

}  // namespace OrbinFramework
