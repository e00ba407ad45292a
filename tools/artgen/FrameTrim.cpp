/*
 * Cuts frames down to the part that painting really touches. TrimFrames paints every frame of the
 * grouped entries and merges their painted pixels into one box per group, then in a second pass
 * cuts each member to that box. The passes can't be joined, because a box is final only after its
 * last member is painted. UncutFrame restores the uncut size and hot spot from the values saved
 * during the cut.
 */
#include "FrameTrim.h"

#include "Painters.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <map>
#include <sstream>

namespace {

struct Box {
    // The inverted start values make the first Add set all four sides.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // x1, y1 exclusive
    bool Empty() const { return x1 < 0; }
    void Add(int x, int y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
    }
};

// The pictures that must share a frame rectangle share a key; empty for
// pictures that keep theirs.
std::string GroupOf(const ArtEntry& e) {
    const std::string draw = e.Arg("draw");
    if (draw == "dino") return "dino/" + e.Arg("kind") + "/" + e.Arg("pose");
    if (draw != "pose") return "";
    if (e.IntArg("child", 0)) return "child/" + e.Arg("act") + "/" + e.Arg("dir");
    // Carrying shows the walking hair and accessory.
    const std::string act = e.Arg("act") == "Carry" ? "Walk" : e.Arg("act");
    return e.Arg("sex") + "/" + act + "/" + e.Arg("dir");
}

// Cutting subtracts from the hot spot, so only plain whole numbers qualify; a word or a decimal
// point does not.
bool NumericHot(const ArtEntry& e) {
    const std::string hot = e.Arg("hot");
    return !hot.empty() && hot.find_first_not_of("-0123456789,") == std::string::npos;
}

bool AddOpaquePixels(const ArtEntry& e, Box& box, std::string& error) {
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h);
    const int frames = std::max(1, e.IntArg("frames", 1));
    bool ok = true;
    // The frames share one surface, so each starts by clearing it, or older pixels would remain
    // under the new ones.
    for (int i = 0; i < frames && ok; ++i) {
        cairo_t* cr = cairo_create(surf);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        ok = painters::Paint(surf, cr, e, i, frames, error);
        cairo_destroy(cr);
        cairo_surface_flush(surf);
        const unsigned char* data = cairo_image_surface_get_data(surf);
        const int stride = cairo_image_surface_get_stride(surf);
        for (int y = 0; y < e.h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
            // The top byte is alpha, so even the faintest antialiased edge widens the box.
            for (int x = 0; x < e.w; ++x)
                if (row[x] >> 24) box.Add(x, y);
        }
    }
    cairo_surface_destroy(surf);
    return ok;
}

} // namespace

bool TrimFrames(std::vector<ArtEntry>& entries, std::string& error) {
    std::map<std::string, Box> boxes;
    std::map<std::string, bool> usable;
    for (const ArtEntry& e : entries) {
        const std::string group = GroupOf(e);
        if (group.empty()) continue;
        // emplace leaves an existing flag alone, so a single member without a numeric hot spot
        // keeps its whole group uncut.
        auto [it, added] = usable.emplace(group, true);
        it->second = it->second && NumericHot(e);
        if (!AddOpaquePixels(e, boxes[group], error)) {
            error = "line " + std::to_string(e.line) + " (" + e.name + "): " + error;
            return false;
        }
    }
    for (ArtEntry& e : entries) {
        const std::string group = GroupOf(e);
        if (group.empty() || !usable[group]) continue;
        const Box& b = boxes[group];
        if (b.Empty()) continue;
        const auto hot = e.ListArg("hot", 2, 0);
        // A nonzero paintW marks the entry as cut, which UncutFrame checks.
        e.paintW = e.w;
        e.paintH = e.h;
        e.paintHot = e.Arg("hot");
        e.cutX = b.x0;
        e.cutY = b.y0;
        std::ostringstream moved;
        // Hot spot 40,90 with a box starting at 10,20 becomes 30,70, the same point of the
        // picture.
        moved << static_cast<int>(hot[0]) - b.x0 << "," << static_cast<int>(hot[1]) - b.y0;
        e.args["hot"] = moved.str();
        e.w = b.x1 - b.x0;
        e.h = b.y1 - b.y0;
    }
    return true;
}

ArtEntry UncutFrame(const ArtEntry& e) {
    ArtEntry whole = e;
    if (e.paintW == 0) return whole;
    whole.w = e.paintW;
    whole.h = e.paintH;
    whole.args["hot"] = e.paintHot;
    whole.cutX = whole.cutY = 0;
    whole.paintW = whole.paintH = 0;
    return whole;
}
