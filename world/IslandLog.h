// Error and note lines of the island reader and writer, in app.log and, for
// errors, in Log.html too.
#pragma once

#include <string>

namespace OrbinFramework {

void LogIslandError(const std::string& text);
void LogIslandNote(const std::string& text);

}  // namespace OrbinFramework
