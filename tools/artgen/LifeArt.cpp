#include "LifeArt.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace lifeart {

namespace {

const Rgb kLight = Hex(0xeeeeee), kShade = Hex(0xbdbdbd), kRope = Hex(0x8a6a40);

Rgb ColorArg(const ArtEntry& e, const std::string& key, Rgb def) {
    const std::string v = e.Arg(key);
    return v.empty() ? def : Hex(static_cast<uint32_t>(std::stoul(v, nullptr, 16)));
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    OutlinedStroke(cr, kOutline, width + 1.6, c, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// A small winged figure in a white robe under a halo; the wings beat over
// the frames.
void Angel(cairo_t* cr, double w, double h, double t) {
    const double cx = w / 2, beat = std::sin(t * 2 * M_PI);
    for (int side = -1; side <= 1; side += 2) {
        const double tipX = cx + side * w * (0.46 - 0.06 * beat), tipY = h * (0.22 - 0.12 * beat);
        cairo_move_to(cr, cx + side * w * 0.08, h * 0.36);
        cairo_curve_to(cr, cx + side * w * 0.3, h * 0.12, tipX, tipY - h * 0.06, tipX, tipY);
        cairo_curve_to(cr, cx + side * w * 0.42, h * 0.42, cx + side * w * 0.26, h * 0.56, cx + side * w * 0.08,
                       h * 0.52);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xf4f8ff), 1.2);
        Set(cr, Hex(0x9fb6d8));
        cairo_set_line_width(cr, 0.8);
        for (int i = 1; i <= 2; ++i) {
            cairo_move_to(cr, cx + side * w * 0.1, h * (0.4 + 0.04 * i));
            cairo_line_to(cr, cx + side * w * (0.2 + 0.08 * i), h * (0.3 + 0.05 * i - 0.04 * beat));
        }
        cairo_stroke(cr);
    }
    // Robe, a bell from the shoulders to the hem.
    cairo_move_to(cr, cx - w * 0.1, h * 0.34);
    cairo_line_to(cr, cx + w * 0.1, h * 0.34);
    cairo_curve_to(cr, cx + w * 0.2, h * 0.6, cx + w * 0.24, h * 0.8, cx + w * 0.26, h * 0.95);
    cairo_line_to(cr, cx - w * 0.26, h * 0.95);
    cairo_curve_to(cr, cx - w * 0.24, h * 0.8, cx - w * 0.2, h * 0.6, cx - w * 0.1, h * 0.34);
    cairo_close_path(cr);
    FillStroke(cr, kWhite, 1.2);
    Ellipse(cr, cx, h * 0.24, w * 0.11, w * 0.11);
    FillStroke(cr, kSkin, 1.2);
    Ellipse(cr, cx, h * 0.1, w * 0.15, h * 0.035);
    cairo_set_line_width(cr, 2.2);
    Set(cr, kGold);
    cairo_stroke(cr);
}

// A fern: fronds arching out of a base near the bottom middle, each with
// small leaflets. The shaman fern is bluer and flowers. Green on green grass
// reads only by its rim: the whole plant is first painted 1.5 px wider in
// the outline colour, then in its colours on top.
void Fern(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const bool shaman = e.IntArg("shaman", 0) != 0;
    const Rgb leaf = shaman ? Hex(0x2f9a7a) : Hex(0x3f9a34), leaflet = shaman ? Hex(0x6ad8b0) : Hex(0x8ad85a);
    const double rim = 1.5;
    const double bx = w / 2, by = h * 0.9;
    const double angles[] = {-2.65, -2.12, -1.57, -1.02, -0.49};
    const double lengths[] = {0.46, 0.66, 0.8, 0.66, 0.46};
    const double flowers[][2] = {{0.22, 0.26}, {0.5, 0.22}, {0.78, 0.28}};
    // Both passes draw the same paths; the back one wider and dark.
    for (const bool back : {true, false}) {
        const double grow = back ? rim : 0.0;
        if (shaman)
            for (const auto& p : flowers) {
                cairo_move_to(cr, bx, by - h * 0.1);
                cairo_line_to(cr, w * p[0], h * p[1] + 3);
                Set(cr, back ? kOutline : leaf);
                cairo_set_line_width(cr, 1.0 + 2 * grow);
                cairo_stroke(cr);
            }
        for (int i = 0; i < 5; ++i) {
            const double a = angles[i], len = lengths[i] * h;
            const double tx = bx + std::cos(a) * len, ty = by + std::sin(a) * len;
            const double bend = (a + M_PI / 2) * 0.35;  // outer fronds droop outwards
            const double mx = bx + std::cos(a - bend) * len * 0.55, my = by + std::sin(a - bend) * len * 0.55;
            // Leaflets: short strokes slanting forward off both sides of the stem.
            for (int k = 1; k <= 6; ++k) {
                const double s = k / 7.0, size = (1.0 - s * 0.6) * h * 0.12;
                const double px = bx + (tx - bx) * s + (mx - (bx + tx) / 2) * 4 * s * (1 - s);
                const double py = by + (ty - by) * s + (my - (by + ty) / 2) * 4 * s * (1 - s);
                for (int side = -1; side <= 1; side += 2) {
                    const double la = a + side * 0.95;
                    cairo_move_to(cr, px, py);
                    cairo_line_to(cr, px + std::cos(la) * size, py + std::sin(la) * size);
                }
            }
            Set(cr, back ? kOutline : leaflet);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 1.6 + 2 * grow);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            // The darker stem over the leaflets' roots.
            cairo_move_to(cr, bx, by);
            cairo_curve_to(cr, mx, my, mx, my, tx, ty);
            Set(cr, back ? kOutline : leaf);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 2.0 + 2 * grow);
            cairo_stroke(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        }
        if (!shaman) continue;
        // Blossoms on the stalks above the fronds.
        for (const auto& p : flowers) {
            for (int k = 0; k < 5; ++k) {
                const double a = k * 2 * M_PI / 5;
                Ellipse(cr, w * p[0] + std::cos(a) * 2.6, h * p[1] + std::sin(a) * 2.6, 2.2 + grow, 2.2 + grow);
                Set(cr, back ? kOutline : Hex(0xf070b8));
                cairo_fill(cr);
            }
            Ellipse(cr, w * p[0], h * p[1], 1.6 + grow * 0.5, 1.6 + grow * 0.5);
            Set(cr, back ? kOutline : kGold);
            cairo_fill(cr);
        }
    }
}

// A five-petal blossom in white (the game tints it), pale grey rims.
void Bloom(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::fmin(w, h) * 0.24;
    for (int k = 0; k < 5; ++k) {
        const double a = k * 2 * M_PI / 5 - M_PI / 2;
        Ellipse(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.85, r * 0.85);
        Set(cr, kWhite);
        cairo_fill_preserve(cr);
        Set(cr, Hex(0xb0b0b0));
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx, cy, r * 0.6, r * 0.6);
    Set(cr, Hex(0xdddddd));
    cairo_fill(cr);
}

// Two ropes from the beam to a plank seat.
void Ropes(cairo_t* cr, double x0, double x1, double top, double seatY, double seatW) {
    Set(cr, kRope);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, x0, top);
    cairo_line_to(cr, x0, seatY);
    cairo_move_to(cr, x1, top);
    cairo_line_to(cr, x1, seatY);
    cairo_stroke(cr);
    const double cx = (x0 + x1) / 2;
    RoundRect(cr, cx - seatW / 2, seatY - 1, seatW, 4, 1);
    FillStroke(cr, kThatch, 1.0);
}

// The empty swing's ropes and seat; the ropes' tops lie on the picture's
// top edge, 18 px apart.
void Cordage(cairo_t* cr, double w, double h) {
    Ropes(cr, 2, 20, 0, h - 4, w - 2);
}

// A child seen from the front, seated on the swing, ropes and seat swinging
// with it round the beam point at (w / 2, 2). layer=body: the child's body,
// light grey (tinted with the body colour and drawn black as the shadow);
// layer=hair: the hair in color=, with the ropes and seat (untinted).
void SwingRide(cairo_t* cr, const ArtEntry& e, double w, double t) {
    const std::string layer = e.Arg("layer", "body");
    const bool girl = e.IntArg("girl", 0) != 0;
    cairo_save(cr);
    cairo_translate(cr, w / 2, 2);
    cairo_rotate(cr, 0.35 * std::sin(t * 2 * M_PI));
    const double seatY = 30;
    if (layer == "body") {
        // Legs hanging forward over the seat, feet swinging.
        Line(cr, -3, seatY, -4, seatY + 9, 2.6, kLight);
        Line(cr, 3, seatY, 4, seatY + 9, 2.6, kLight);
        // Torso with a grey loincloth, arms up to the ropes.
        RoundRect(cr, -5, seatY - 13, 10, 14, 3);
        FillStroke(cr, kLight, 1.0);
        RoundRect(cr, -5.5, seatY - 3, 11, 5, 1.5);
        FillStroke(cr, kShade, 0.8);
        Line(cr, -4.5, seatY - 11, -8.5, seatY - 16, 2.0, kLight);
        Line(cr, 4.5, seatY - 11, 8.5, seatY - 16, 2.0, kLight);
        Ellipse(cr, 0, seatY - 19, 5.5, 5.5);
        FillStroke(cr, kLight, 1.0);
        // Eyes and a smile read even when tinted dark.
        Set(cr, kOutline);
        Ellipse(cr, -2, seatY - 19.5, 0.8, 0.9);
        cairo_fill(cr);
        Ellipse(cr, 2, seatY - 19.5, 0.8, 0.9);
        cairo_fill(cr);
        cairo_set_line_width(cr, 0.8);
        cairo_arc(cr, 0, seatY - 18, 2, 0.3, M_PI - 0.3);
        cairo_stroke(cr);
    } else {
        Ropes(cr, -9, 9, 0, seatY + 1, 22);
        const Rgb hair = ColorArg(e, "color", Hex(0x5a3a20));
        cairo_move_to(cr, -5.8, seatY - 19);
        cairo_curve_to(cr, -6.5, seatY - 27, 6.5, seatY - 27, 5.8, seatY - 19);
        cairo_curve_to(cr, 3, seatY - 22, -3, seatY - 22, -5.8, seatY - 19);
        cairo_close_path(cr);
        FillStroke(cr, hair, 0.8);
        if (girl) {
            for (int side = -1; side <= 1; side += 2) {
                Ellipse(cr, side * 7, seatY - 18, 2.2, 3.2);
                FillStroke(cr, hair, 0.8);
            }
            Ellipse(cr, 3.5, seatY - 24, 1.8, 1.8);
            FillStroke(cr, Hex(0xf08ab0), 0.6);
        }
    }
    cairo_restore(cr);
}

// A cloth closing an arched door: its top follows the arch, its hem sways.
void DoorCurtain(cairo_t* cr, const ArtEntry& e, double w, double h, double t) {
    const double sway = std::sin(t * 2 * M_PI) * w * 0.08;
    const Rgb cloth = ColorArg(e, "color", Hex(0xc8643c));
    cairo_move_to(cr, 1, h * 0.45);
    cairo_curve_to(cr, 1, -h * 0.05, w - 1, -h * 0.05, w - 1, h * 0.45);
    cairo_curve_to(cr, w - 1, h * 0.75, w - 1 + sway, h * 0.85, w - 2 + sway, h - 1);
    cairo_line_to(cr, 2 + sway, h - 1);
    cairo_curve_to(cr, 1 + sway, h * 0.85, 1, h * 0.75, 1, h * 0.45);
    cairo_close_path(cr);
    FillStroke(cr, cloth, 1.2);
    // Woven bands and folds.
    cairo_set_line_width(cr, 1.2);
    Set(cr, kCream, 0.8);
    for (int i = 1; i <= 2; ++i) {
        const double y = h * (0.35 + 0.25 * i);
        cairo_move_to(cr, 2 + sway * y / h, y);
        cairo_line_to(cr, w - 2 + sway * y / h, y);
    }
    cairo_stroke(cr);
    Set(cr, kOutline, 0.45);
    cairo_set_line_width(cr, 0.8);
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, w * i / 3.0, h * 0.12);
        cairo_line_to(cr, w * i / 3.0 + sway, h - 3);
    }
    cairo_stroke(cr);
}

} // namespace

bool Handles(const std::string& draw) {
    return draw == "angel" || draw == "fern" || draw == "fernbloom" || draw == "cordage" || draw == "swingride" ||
           draw == "doorcurtain";
}

void Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const double w = e.w, h = e.h, t = frames > 1 ? double(frame) / frames : 0.0;
    const std::string draw = e.Arg("draw");
    if (draw == "angel")
        Angel(cr, w, h, t);
    else if (draw == "fern")
        Fern(cr, e, w, h);
    else if (draw == "fernbloom")
        Bloom(cr, w, h);
    else if (draw == "cordage")
        Cordage(cr, w, h);
    else if (draw == "swingride")
        SwingRide(cr, e, w, t);
    else if (draw == "doorcurtain")
        DoorCurtain(cr, e, w, h, t);
}

} // namespace lifeart
