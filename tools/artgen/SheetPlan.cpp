/*
 * Works out the cell of each picture and the pixel size of each image file, without drawing. Make
 * groups the image entries by file, then either gives all users of an unpacked file one common
 * grid or stacks the strips of a packed file on shelves. Places are keyed by the entry's address,
 * so Place must be asked with the same entry objects that Make saw.
 */
#include "SheetPlan.h"

#include "Generator.h"

#include <algorithm>
#include <vector>

namespace {

bool IsImage(const ArtEntry& e) { return e.kind == "sprite" || e.kind == "anim" || e.kind == "texture"; }

}  // namespace

bool SheetPlan::Make(const Description& d, std::string& error) {
    // Clearing first lets Make run again without keeping places from an earlier description.
    places_.clear();
    sizes_.clear();
    packed_.clear();
    std::map<std::string, std::vector<const ArtEntry*>> users;
    // The map sorts by name; this list keeps the order of first appearance, which also decides
    // which error is reported first.
    std::vector<std::string> order;
    for (const ArtEntry& e : d.Entries()) {
        if (!IsImage(e)) continue;
        if (!users.count(e.file)) order.push_back(e.file);
        users[e.file].push_back(&e);
    }
    for (const std::string& file : order) {
        const std::vector<const ArtEntry*>& list = users[file];
        const bool packed = list.front()->IntArg("pack", 0) != 0;
        for (const ArtEntry* e : list)
            if ((e->IntArg("pack", 0) != 0) != packed) {
                error = "line " + std::to_string(e->line) + " (" + e->name + "): file " + file +
                        " is shared by packed and unpacked pictures";
                return false;
            }
        auto cellOf = [](const ArtEntry& e) {
            SheetPlace p;
            p.pad = std::max(0, e.IntArg("pad", 0));
            p.cellW = e.w + 2 * p.pad;
            p.cellH = e.h + 2 * p.pad;
            return p;
        };
        if (!packed) {
            // The first entry alone sets cell size, padding and frame count for everyone sharing
            // the file.
            SheetPlace p = cellOf(*list.front());
            const int frames = std::max(1, list.front()->IntArg("frames", 1));
            int w, h;
            Generator::SheetSize(p.cellW, p.cellH, frames, w, h);
            p.columns = w / std::max(1, p.cellW);
            for (const ArtEntry* e : list) places_[e] = p;
            sizes_[file] = {w, h};
            continue;
        }
        // Shelves as wide as the widest strip, filled in description order.
        packed_[file] = true;
        int width = 0;
        for (const ArtEntry* e : list)
            width = std::max(width, cellOf(*e).cellW * std::max(1, e->IntArg("frames", 1)));
        if (width > Generator::kMaxSheetWidth) {
            error = "line " + std::to_string(list.front()->line) + " (" + list.front()->name +
                    "): a packed strip is wider than " + std::to_string(Generator::kMaxSheetWidth) + " pixels";
            return false;
        }
        int x = 0, y = 0, shelf = 0;
        for (const ArtEntry* e : list) {
            SheetPlace p = cellOf(*e);
            const int frames = std::max(1, e->IntArg("frames", 1));
            p.columns = frames;
            const int stripW = p.cellW * frames;
            // A strip that fits exactly stays on the shelf. Cells 64 high in a strip of 256, then
            // two strips of 128 with cells 32 and 40 high, give shelves at y 0 and 64.
            if (x + stripW > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            p.x = x;
            p.y = y;
            places_[e] = p;
            x += stripW;
            shelf = std::max(shelf, p.cellH);
        }
        // y is only the top of the last shelf, so its height is added: 64 + 40 = 104 in that
        // example.
        sizes_[file] = {width, y + shelf};
    }
    return true;
}
