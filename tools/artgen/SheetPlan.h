// Where each picture of the description lies in its image file. A picture
// with pack=1 shares its file with the other packed pictures named with that
// file, so that the game draws them from one texture and batches them; each
// keeps a strip of its own (frames side by side in one row). pad=N leaves N
// transparent pixels around each frame, so smaller mipmap levels never mix a
// neighbour's pixels into a frame's edge.
#pragma once

#include "Description.h"

#include <map>
#include <string>
#include <utility>

struct SheetPlace {
    int x = 0, y = 0;           // the first frame's cell in the file
    int cellW = 0, cellH = 0;   // one frame with its padding
    int pad = 0;
    int columns = 1;            // frames per row before the strip wraps
};

class SheetPlan {
public:
    // Fails for a file shared by packed and unpacked pictures, or a packed
    // strip wider than a sheet may be.
    bool Make(const Description& d, std::string& error);
    // Every image entry of the description has a place once Make succeeded.
    const SheetPlace& Place(const ArtEntry& e) const { return places_.at(&e); }
    std::pair<int, int> FileSize(const std::string& file) const { return sizes_.at(file); }
    bool IsPacked(const std::string& file) const { return packed_.count(file) > 0; }

private:
    std::map<const ArtEntry*, SheetPlace> places_;
    std::map<std::string, std::pair<int, int>> sizes_;
    std::map<std::string, bool> packed_;
};
