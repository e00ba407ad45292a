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

}  // namespace OrbinFramework
