// Error and note lines of the island reader and writer, in app.log and, for
// errors, in Log.html too.
#pragma once

#include <string>

namespace OrbinFramework {

void LogIslandError(const std::string& text);
// A note while an island loads says what the load left out or changed: it
// goes to the load's CLoadRepairs (counted, and the file kept before it is
// written over); at any other time it is only logged.
void LogIslandNote(const std::string& text);

}  // namespace OrbinFramework
