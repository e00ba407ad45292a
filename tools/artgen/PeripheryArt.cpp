#include "PeripheryArt.h"

#include "Canvas.h"
#include "Symbols.h"

#include <cmath>

using namespace canvas;

namespace peripheryart {

namespace {

const Rgb kFur = Hex(0xb07a45);
const Rgb kBelly = Hex(0xe8c9a0);
const Rgb kEarth = Hex(0x5a3a1e);

// 0 at the first frame, 1 at the last.
double Phase(int frame, int frames) { return frames > 1 ? double(frame) / (frames - 1) : 1.0; }

// The hole lies centred 10 px below the hot spot (w / 2, h - 15); the
// animal rises out of it by `rise` (0: only the head's top, 1: sitting up).
// `look` turns the head (-1 left .. 1 right); `chew` lifts the paws.
void Gopher(cairo_t* cr, double w, double h, double rise, double look, double chew) {
    const double cx = w / 2, holeY = h - 5;
    const double line = 1.0;
    // Heap of earth behind and the hole.
    Ellipse(cr, cx, holeY, w * 0.42, h * 0.08);
    FillStroke(cr, Hex(0x8a6238), line);
    Ellipse(cr, cx, holeY, w * 0.3, h * 0.065);
    Set(cr, kEarth);
    cairo_fill(cr);
    // The animal, clipped at the hole's rim so it comes out of the ground.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, holeY);
    Ellipse(cr, cx, holeY, w * 0.3, h * 0.065);
    cairo_clip(cr);
    const double bodyH = h * 0.55;
    const double top = holeY - 3 - bodyH * rise;
    Ellipse(cr, cx, top + bodyH * 0.55, w * 0.2, bodyH * 0.45);
    FillStroke(cr, kFur, line);
    Ellipse(cr, cx, top + bodyH * 0.62, w * 0.11, bodyH * 0.3);
    Set(cr, kBelly);
    cairo_fill(cr);
    // Head with ears, eyes and nose, turned by `look`.
    const double hx = cx + look * w * 0.05, hy = top + h * 0.06;
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, hx + side * w * 0.12, hy - h * 0.08, w * 0.04, h * 0.04);
        FillStroke(cr, kFur, line);
    }
    Ellipse(cr, hx, hy, w * 0.16, h * 0.11);
    FillStroke(cr, kFur, line);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, hx + look * w * 0.04 + side * w * 0.06, hy - h * 0.02, w * 0.022, h * 0.025);
        Set(cr, Hex(0x1a1008));
        cairo_fill(cr);
    }
    Ellipse(cr, hx + look * w * 0.08, hy + h * 0.04, w * 0.03, h * 0.02);
    Set(cr, Hex(0x3a2010));
    cairo_fill(cr);
    if (chew >= 0) {
        // Paws holding a seed at the mouth.
        const double py = hy + h * 0.1 - chew * h * 0.03;
        Ellipse(cr, cx, py, w * 0.05, h * 0.035);
        FillStroke(cr, Hex(0xd9b44a), line * 0.8);
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, cx + side * w * 0.07, py + h * 0.015, w * 0.035, h * 0.03);
            FillStroke(cr, kFur, line * 0.8);
        }
    }
    cairo_restore(cr);
    // Front lip of the hole over the animal's foot.
    cairo_move_to(cr, cx - w * 0.3, holeY);
    cairo_curve_to(cr, cx - w * 0.15, holeY + h * 0.08, cx + w * 0.15, holeY + h * 0.08, cx + w * 0.3, holeY);
    Set(cr, Hex(0x6e4a26));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void PaintGopher(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const double t = Phase(frame, frames);
    const std::string pose = e.Arg("pose");
    const double w = e.w, h = e.h;
    // Seek keeps GetUp's first pose, Eat its last.
    const double low = 0.35;
    if (pose == "getup") {
        Gopher(cr, w, h, low + (1.0 - low) * t, 0.0, -1);
    } else if (pose == "eat") {
        Gopher(cr, w, h, 1.0, 0.0, std::fabs(std::sin(t * M_PI * 3)));
    } else {
        Gopher(cr, w, h, low, std::sin(t * 2 * M_PI), -1);
    }
}

// A wooden wall in a frame; on it a hook and a pale place for each tool at
// the tools window's icon positions, and a ledge under "Done" at (400, 552).
void ToolsWindow(cairo_t* cr, double w, double h) {
    static const double kPlaces[][2] = {{323, 128}, {596, 281}, {599, 125}, {124, 281},
                                        {332, 439}, {332, 282}, {601, 439}};
    const double sx = w / 800.0, sy = h / 600.0;
    RoundRect(cr, 8 * sx, 8 * sy, w - 16 * sx, h - 16 * sy, 24 * sx);
    FillStroke(cr, Hex(0x6b4526), 3.0);
    RoundRect(cr, 30 * sx, 30 * sy, w - 60 * sx, h - 60 * sy, 16 * sx);
    FillStroke(cr, Hex(0xb88a55), 2.0);
    // Planks.
    Set(cr, Hex(0x8a6238), 0.6);
    cairo_set_line_width(cr, 2.0);
    for (double y = 30 + 54; y < 570; y += 54) {
        cairo_move_to(cr, 32 * sx, y * sy);
        cairo_line_to(cr, w - 32 * sx, y * sy);
    }
    cairo_stroke(cr);
    for (int n = 0; n < 60; ++n) {
        const double x = 40 + std::fmod(n * 137.0, 720.0), y = 40 + std::fmod(n * 71.0, 500.0);
        Ellipse(cr, x * sx, y * sy, 6 * sx, 2 * sy);
        Set(cr, Hex(0x9c7444), 0.5);
        cairo_fill(cr);
    }
    for (const auto& p : kPlaces) {
        const double cx = p[0] * sx, cy = p[1] * sy;
        Ellipse(cr, cx, cy, 62 * sx, 62 * sy);
        Set(cr, Hex(0xe8d2a6), 0.55);
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x6b4526), 0.8);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        // Two pegs the tool hangs on.
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, cx + side * 34 * sx, cy - 40 * sy, 6 * sx, 6 * sy);
            FillStroke(cr, Hex(0x5a3a1e), 1.5);
        }
    }
    // The ledge "Done" stands on, inside the frame and clear of the name
    // plate under the bag's place.
    RoundRect(cr, 300 * sx, 530 * sy, 200 * sx, 44 * sy, 10 * sx);
    FillStroke(cr, Hex(0x7a5028), 2.0);
}

// The overview map's window: a wooden frame round the map area (35, 40) to
// (772, 540), a plain opaque centre under the shrunk island, a title plate
// at the top for "MAP" and a ledge under "Done" at (400, 565).
void MapWindow(cairo_t* cr, double w, double h) {
    const double sx = w / 800.0, sy = h / 600.0;
    // Rounded outer corners: the window is not a plain rectangle.
    RoundRect(cr, 0, 0, w, h, 18 * sx);
    Set(cr, Hex(0x6b4526));
    cairo_fill(cr);
    for (int n = 0; n < 40; ++n) {
        const double x = std::fmod(n * 173.0, 800.0), y = std::fmod(n * 97.0, 600.0);
        Ellipse(cr, x * sx, y * sy, 10 * sx, 3 * sy);
        Set(cr, Hex(0x7d5430), 0.6);
        cairo_fill(cr);
    }
    RoundRect(cr, 29 * sx, 34 * sy, 749 * sx, 512 * sy, 6 * sx);
    FillStroke(cr, Hex(0x3d2814), 3.0);
    cairo_rectangle(cr, 35 * sx, 40 * sy, 737 * sx, 500 * sy);
    Set(cr, Hex(0x2f6f9a));
    cairo_fill(cr);
    // Title plate, y 0 to 36.
    RoundRect(cr, 300 * sx, 2 * sy, 200 * sx, 34 * sy, 10 * sx);
    FillStroke(cr, Hex(0xb88a55), 2.0);
    // The ledge under Done: it runs down from the map's lower edge over the
    // frame's rim, so that the button, 565 - 23 to 565 + 23 high (hovered one
    // pixel more), stands on one plain ground and crosses no painted line.
    const double lx0 = 318 * sx, lx1 = 482 * sx, ly0 = 540 * sy, ly1 = 597 * sy;
    cairo_rectangle(cr, lx0, ly0, lx1 - lx0, ly1 - ly0);
    Set(cr, Hex(0x7a5028));
    cairo_fill(cr);
    cairo_move_to(cr, lx0, ly0);
    cairo_line_to(cr, lx0, ly1);
    cairo_line_to(cr, lx1, ly1);
    cairo_line_to(cr, lx1, ly0);
    Set(cr, Hex(0x3d2814));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// A tool lying on its side, as the tools window shows it; turn= turns the
// picture (the lance lies flat, so the message can stand it upright).
bool ToolIcon(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const double w = e.w, h = e.h;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, e.NumArg("turn", 0.0));
    const bool ok = symbols::Draw(cr, e.Arg("sym"), 0, 0, std::fmin(w, h) * 0.9);
    cairo_restore(cr);
    if (!ok) error = "unknown symbol '" + e.Arg("sym") + "'";
    return ok;
}

} // namespace

bool Handles(const std::string& draw) {
    return draw == "gopher" || draw == "toolswindow" || draw == "toolicon" || draw == "mapwindow";
}

bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    const std::string draw = e.Arg("draw");
    if (draw == "gopher") {
        const std::string pose = e.Arg("pose");
        if (pose != "seek" && pose != "getup" && pose != "eat") {
            error = "gopher pose must be seek, getup or eat";
            return false;
        }
        PaintGopher(cr, e, frame, frames);
        return true;
    }
    if (draw == "toolswindow") {
        ToolsWindow(cr, e.w, e.h);
        return true;
    }
    if (draw == "toolicon") return ToolIcon(cr, e, error);
    if (draw == "mapwindow") {
        MapWindow(cr, e.w, e.h);
        return true;
    }
    error = "unknown painter '" + draw + "'";
    return false;
}

} // namespace peripheryart
