// What the island reader refuses before it makes anything of a file, in one
// place for the reader and for the map editor, which writes no island that
// the game could not read back.
#pragma once

#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace OrbinFramework {

// Far beyond any island; keeps a damaged size from allocating gigabytes.
constexpr int kMaxIslandSide = 1000;

// "" when the island's "Main" element, on a grid of columns x rows cells, is
// within every count the reader takes; else why not, as the reader refuses
// it: "holds 9 objects on cell 56, 57; the game makes at most 8".
std::string FindIslandOverLimit(const TiXmlElement& main, int columns, int rows);

// The same for a whole island document of that size as it would be written
// (TiXmlDocument::SaveFile's layout), read back as the reader reads a file:
// its size in cells and in bytes, its nesting, its markup, its counts and
// its checksum. "" when the game would read it.
std::string FindUnreadableIsland(const TiXmlDocument& document, int columns, int rows);

}  // namespace OrbinFramework
