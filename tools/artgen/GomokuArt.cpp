#include "GomokuArt.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace gomokuart {
namespace {

const Rgb kStraw = Hex(0xc89a4a);
const Rgb kStrawDark = Hex(0x8a6328);
const Rgb kShell = Hex(0xf6efdc);
const Rgb kDaggerGreen = Hex(0x4f9a3a);
const Rgb kZeroBrown = Hex(0xc0702a);

// A sandy clearing; the board's middle stays calm, darker grass at the rims.
void Background(cairo_t* cr, const ArtEntry& e) {
    const double w = e.w, h = e.h;
    for (int y = 0; y < e.h; y += 4)
        for (int x = 0; x < e.w; x += 4) {
            const double n = Fbm(x * 0.02, y * 0.02, 31, 4);
            const double dx = (x - w * 0.51) / (w * 0.36), dy = (y - h * 0.54) / (h * 0.5);
            const double edge = std::fmin(1.0, std::fmax(0.0, std::sqrt(dx * dx + dy * dy) - 0.75) * 2.5);
            Rgb sand = Mix(Hex(0xe2c88e), Hex(0xd3b277), n);
            Rgb grass = Mix(Hex(0x6f9e44), Hex(0x4c7a2f), n);
            Set(cr, Mix(sand, grass, edge));
            cairo_rectangle(cr, x, y, 4, 4);
            cairo_fill(cr);
        }
    // A few pebbles and tufts outside the board.
    for (int i = 0; i < 40; ++i) {
        const double px = Noise(i * 1.7, 3.1, 7) * w, py = Noise(5.3, i * 1.3, 9) * h;
        if (px > 150 && px < 680 && py > 40) continue;
        Ellipse(cr, px, py, 4 + 3 * Noise(i, 1, 3), 3);
        FillStroke(cr, i % 3 ? kStone : kLeaf, 1);
    }
}

void Nest(cairo_t* cr, double cx, double cy, double rx, double ry) {
    Ellipse(cr, cx, cy, rx, ry);
    FillStroke(cr, kStraw, 1.5);
    // Twigs round the rim.
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2 * M_PI / 14;
        cairo_move_to(cr, cx + rx * 0.7 * std::cos(a), cy + ry * 0.7 * std::sin(a));
        cairo_line_to(cr, cx + rx * 1.0 * std::cos(a + 0.4), cy + ry * 1.0 * std::sin(a + 0.4));
        Set(cr, kStrawDark);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx, cy + ry * 0.05, rx * 0.62, ry * 0.55);
    Set(cr, kStrawDark, 0.85);
    cairo_fill(cr);
}

// What an empty nest shows over the nest picture: its hollow shaded deeper
// towards the middle with a few loose straws lying in it, nothing light, so
// that no nest seems to hold an egg before one hatches there.
void Hollow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, rx);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.22, 0.14, 0.06, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.22, 0.14, 0.06, 0.0);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, ry / rx);
    cairo_translate(cr, -cx, -cy);
    cairo_arc(cr, cx, cy, rx, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    const double straws[][4] = {{-0.8, -0.2, 0.3, 0.5}, {-0.3, 0.6, 0.7, -0.1}, {0.1, -0.6, 0.9, 0.3}};
    for (const auto& s : straws) {
        cairo_move_to(cr, cx + s[0] * rx, cy + s[1] * ry);
        cairo_line_to(cr, cx + s[2] * rx, cy + s[3] * ry);
        Set(cr, kStraw);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The dinosaur's head (and for Dagger its back spikes) above the shell.
// lift moves the head up; cheer raises the little arms.
void Dino(cairo_t* cr, int side, double cx, double top, double size, double lift, double cheer) {
    const Rgb body = side == 1 ? kDaggerGreen : kZeroBrown;
    const double hy = top - lift;
    if (side == 1) {
        for (int i = 0; i < 4; ++i) {
            const double sx = cx + size * (0.35 + 0.15 * i), sy = hy + size * (0.15 + 0.1 * i);
            cairo_move_to(cr, sx - size * 0.09, sy + size * 0.05);
            cairo_line_to(cr, sx, sy - size * 0.18);
            cairo_line_to(cr, sx + size * 0.09, sy + size * 0.08);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0x2f6a22), 1);
        }
    } else {
        for (int s : {-1, 1}) {
            cairo_move_to(cr, cx + s * size * 0.25, hy - size * 0.2);
            cairo_line_to(cr, cx + s * size * 0.42, hy - size * 0.55);
            cairo_line_to(cr, cx + s * size * 0.1, hy - size * 0.3);
            cairo_close_path(cr);
            FillStroke(cr, kCream, 1);
        }
    }
    if (cheer > 0)
        for (int s : {-1, 1}) {
            cairo_move_to(cr, cx + s * size * 0.25, hy + size * 0.45);
            cairo_line_to(cr, cx + s * size * (0.45 + 0.1 * cheer), hy + size * (0.3 - 0.35 * cheer));
            OutlinedStroke(cr, kOutline, 5, body, 3);
        }
    if (side == 1) {
        // Long snout to the left.
        Ellipse(cr, cx, hy + size * 0.1, size * 0.38, size * 0.3);
        FillStroke(cr, body, 1.5);
        Ellipse(cr, cx - size * 0.3, hy + size * 0.18, size * 0.22, size * 0.16);
        FillStroke(cr, body, 1.5);
    } else {
        Ellipse(cr, cx, hy + size * 0.05, size * 0.36, size * 0.36);
        FillStroke(cr, body, 1.5);
    }
    for (int s : {-1, 1}) {
        Ellipse(cr, cx + s * size * 0.14, hy - size * 0.02, size * 0.08, size * 0.09);
        FillStroke(cr, kWhite, 0.8);
        Ellipse(cr, cx + s * size * 0.13, hy, size * 0.035, size * 0.045);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - size * 0.12, hy + size * 0.2);
    cairo_curve_to(cr, cx - size * 0.05, hy + size * 0.28, cx + size * 0.05, hy + size * 0.28, cx + size * 0.12,
                   hy + size * 0.2);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The half shell with its zigzag edge in front of the dinosaur.
void BrokenShell(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_move_to(cr, cx - rx, cy);
    for (int i = 0; i <= 8; ++i) cairo_line_to(cr, cx - rx + i * rx / 4, cy + (i % 2 ? -ry * 0.25 : 0));
    cairo_curve_to(cr, cx + rx, cy + ry * 0.8, cx - rx, cy + ry * 0.8, cx - rx, cy);
    cairo_close_path(cr);
    FillStroke(cr, kShell, 1.4);
}

// Nest, egg and dinosaur in one picture; side 1 Dagger, 2 Zero.
bool Chip(cairo_t* cr, const ArtEntry& e, double lift, double cheer, std::string& error) {
    const int side = std::atoi(e.Arg("side", "0").c_str());
    if (side != 1 && side != 2) {
        error = "side must be 1 or 2";
        return false;
    }
    const double w = e.w, h = e.h;
    Nest(cr, w / 2, h * 0.78, w * 0.46, h * 0.2);
    Dino(cr, side, w / 2, h * 0.36, w * 0.6, lift, cheer);
    BrokenShell(cr, w / 2, h * 0.6, w * 0.3, h * 0.28);
    return true;
}

// White line pieces: ends start at the hot spot (the cell centre) with a
// round cap, middles run one cell step through it.
bool Line(cairo_t* cr, const ArtEntry& e, std::string& error) {
    const std::string dir = e.Arg("dir");
    const bool end = e.Arg("part") == "end";
    const double w = e.w, h = e.h;
    double x0, y0, x1, y1;
    if (dir == "ew") {
        x0 = end ? 4 : 0, y0 = h / 2, x1 = w, y1 = h / 2;
    } else if (dir == "sn") {
        x0 = w / 2, y0 = end ? 4 : 0, x1 = w / 2, y1 = h;
    } else if (dir == "swne") {
        // End: from the bottom-right cap up-left; middle: corner to corner.
        x0 = end ? w - 4 : w, y0 = end ? h - 4 : h, x1 = 0, y1 = 0;
    } else if (dir == "senw") {
        x0 = end ? 4 : 0, y0 = end ? h - 4 : h, x1 = w, y1 = 0;
    } else {
        error = "unknown line dir '" + dir + "'";
        return false;
    }
    cairo_set_line_cap(cr, end ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_set_source_rgba(cr, 1, 1, 1, pass ? 1.0 : 0.35);
        cairo_set_line_width(cr, pass ? 6 : 9);
        cairo_stroke(cr);
    }
    return true;
}

// A soft round glow, brightest in the middle and gone at the rim; it is
// drawn additively and scaled up, so nothing in it may look like an edge.
void Glow(cairo_t* cr, const ArtEntry& e) {
    const double cx = e.w / 2.0, cy = e.h / 2.0, r = std::fmin(e.w, e.h) / 2.0;
    const double k = e.NumArg("strength", 1.0);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.9, k);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.95, 0.7, 0.55 * k);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 0.9, 0.6, 0.15 * k);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

} // namespace

bool Handles(const std::string& draw) {
    return draw == "glow" || draw == "gkbackground" || draw == "gknest" || draw == "gkhollow" || draw == "gkchip" ||
           draw == "gkwin" || draw == "gkline";
}

bool Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames, std::string& error) {
    const std::string draw = e.Arg("draw");
    const double w = e.w, h = e.h;
    if (draw == "glow") {
        Glow(cr, e);
        return true;
    }
    if (draw == "gkbackground") {
        Background(cr, e);
        return true;
    }
    if (draw == "gknest") {
        Nest(cr, w / 2, h * 0.62, w * 0.46, h * 0.3);
        return true;
    }
    if (draw == "gkhollow") {
        // The hollow of the nest that "gknest" paints at the same size.
        Hollow(cr, w / 2, h * 0.62, w * 0.46 * 0.62, h * 0.3 * 0.55);
        return true;
    }
    if (draw == "gkchip") return Chip(cr, e, 0, 0, error);
    if (draw == "gkwin") {
        // Frame 0 and the last frame are the resting look: up and back.
        const double t = frames > 1 ? std::sin(M_PI * frame / (frames - 1)) : 0.0;
        return Chip(cr, e, t * h * 0.12, t, error);
    }
    return Line(cr, e, error);
}

} // namespace gomokuart
