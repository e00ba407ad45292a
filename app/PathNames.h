// Splitting paths into folder, base name and extension. Both '/' and '\\'
// count as separators.
#pragma once

#include <string>

namespace OrbinFramework {

// Position of the later of the last '/' and the last '\\', or npos.
std::string::size_type LaterSeparator(const std::string& path);
// Text after the last '.', or empty when a separator follows that dot.
std::string GetPathExtension(const std::string& path);
// The file name without its folder and its extension.
std::string GetPathBaseName(const std::string& path);
// Up to the last separator (without it), or empty.
std::string GetPathFolder(const std::string& path);

}  // namespace OrbinFramework
