#include "MemberArt.h"

#include "Canvas.h"
#include "Symbols.h"

#include <cmath>

using namespace canvas;

namespace memberart {
namespace {

const Rgb kBone = Hex(0xf1e6cc);
// Dark grounds: the window's texts are white.
const Rgb kPlate = Hex(0x5e432b);
const Rgb kGround = Hex(0x3a2817);

// A bone lying along x: a shaft with two knobs at each end.
void BonePath(cairo_t* cr, double x, double y, double w, double h) {
    const double r = h / 4;
    RoundRect(cr, x + r, y + h / 2 - h * 0.22, w - 2 * r, h * 0.44, h * 0.2);
    for (double cx : {x + r, x + w - r})
        for (double cy : {y + r, y + h - r}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        }
}

// part=frame: a hollow bone 80 x 10 whose channel from y 4 to 9, x 4 to 76
// takes the filling drawn at (5, 5). part=fill: the filling in all rows but
// the last, which stays clear; hot spot at its top-left corner (the meter
// reveals it from its left edge).
void BoneMeter(cairo_t* cr, const ArtEntry& e, double w, double h) {
    if (e.Arg("part") == "fill") {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.72, 0.93, 0.36);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.28, 0.6, 0.16);
        cairo_rectangle(cr, 0, 0, w, h - 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        return;
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    BonePath(cr, 1, 1, w - 2, h - 2);
    FillStroke(cr, kBone, 1.2);
    RoundRect(cr, 4, 4, w - 8, 5, 1.5);
    FillStroke(cr, Hex(0x5a4030), 1.0, 0.85);
}

// fill=empty: a pale bone outline; fill=full: a solid white bone.
void LevelBone(cairo_t* cr, const ArtEntry& e, double w, double h) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    BonePath(cr, 1.5, 1.5, w - 3, h - 3);
    if (e.Arg("fill") == "full")
        FillStroke(cr, kWhite, 1.5);
    else
        FillStroke(cr, Hex(0x8a7258), 1.5, 0.45);
}

// kind=shaman: a feathered headband; kind=ill: a green drop with a cross.
// Readable at half size, so few and thick strokes.
void Mark(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const double s = std::fmin(w, h);
    Ellipse(cr, w / 2, h / 2, s * 0.47, s * 0.47);
    if (e.Arg("kind") == "ill") {
        FillStroke(cr, Hex(0x9bd27a), 1.5);
        Set(cr, Hex(0xb8322a));
        cairo_rectangle(cr, w / 2 - s * 0.08, h / 2 - s * 0.28, s * 0.16, s * 0.56);
        cairo_rectangle(cr, w / 2 - s * 0.28, h / 2 - s * 0.08, s * 0.56, s * 0.16);
        cairo_fill(cr);
        return;
    }
    FillStroke(cr, Hex(0xf2c21e), 1.5);
    for (int i = -1; i <= 1; ++i) {
        const double x = w / 2 + i * s * 0.2;
        cairo_move_to(cr, x, h * 0.78);
        cairo_curve_to(cr, x - s * 0.12, h * 0.5, x + i * s * 0.06 - s * 0.05, h * 0.25, x + i * s * 0.08, h * 0.12);
        cairo_curve_to(cr, x + s * 0.12, h * 0.3, x + s * 0.08, h * 0.55, x, h * 0.78);
        FillStroke(cr, i == 0 ? kRed : Hex(0x3a8ad0), 1.2);
    }
}

// A plate the window's texts sit on.
void Plate(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.8) {
    RoundRect(cr, x, y, w, h, std::fmin(w, h) * 0.2);
    FillStroke(cr, kPlate, 1.5, alpha);
}

// The member window, 800 x 600 with its hot spot in the centre, on a dark
// hide so that its white letters read: plates for the header, the name and
// age line, the portrait, the needs block, the skills and the score; a frame
// around the turning figure's column (screen x 97-257, y 163-463).
void MemberWindow(cairo_t* cr, double w, double h) {
    const double b = 14;
    RoundRect(cr, 1, 1, w - 2, h - 2, 28);
    FillStroke(cr, kWood, 2);
    RoundRect(cr, b, b, w - 2 * b, h - 2 * b, 14);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.29, 0.2, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 1, kGround.r, kGround.g, kGround.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Plate(cr, 275, 24, 240, 48);      // header, under the title
    Plate(cr, 95, 88, 180, 62);       // name and age line
    // The figure's column, a framed niche.
    RoundRect(cr, 90, 158, 174, 312, 14);
    FillStroke(cr, Hex(0xcbb48a), 3, 0.9);
    RoundRect(cr, 98, 166, 158, 296, 10);
    FillStroke(cr, Hex(0xf3e6c8), 1.2);
    Ellipse(cr, 177, 452, 60, 9);
    Set(cr, Hex(0x000000), 0.18);
    cairo_fill(cr);
    // Portrait place under the ring, the arrows either side.
    Ellipse(cr, 430, 164, 58, 58);
    FillStroke(cr, kPlate, 2, 0.8);
    Plate(cr, 330, 232, 182, 66);     // needs block
    Plate(cr, 535, 98, 240, 40);      // skills header, under its text
    Plate(cr, 525, 132, 250, 290);    // the five skill rows
    Plate(cr, 565, 440, 145, 118);    // score: the label, and the number below it
}

// The family card, 200 x 60, hot spot in the centre, dark for its white
// letters: the relative's portrait sits on its left end, the name above the
// middle, the role on the strip.
void Billet(cairo_t* cr, double w, double h) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 12);
    FillStroke(cr, kPlate, 2);
    RoundRect(cr, 40, h / 2 - 2, w - 52, 24, 8);
    FillStroke(cr, kGround, 1.2, 0.8);
}

// Object icons that no world painter draws at icon size: kind=palm with
// fruit=none|banana|coconut and variant=1..3, kind=fern (shaman=1 with a
// glow).
void ObjectIcon(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const std::string kind = e.Arg("kind");
    if (kind == "fern") {
        if (e.IntArg("shaman", 0)) {
            cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.55, 0, w / 2, h * 0.55, w * 0.45);
            cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.9, 0.4, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.9, 0.4, 0.0);
            cairo_set_source(cr, p);
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
        for (int i = -3; i <= 3; ++i) {
            const double a = i * 0.38 - M_PI / 2;
            cairo_move_to(cr, w / 2, h * 0.9);
            cairo_curve_to(cr, w / 2 + std::cos(a) * w * 0.15, h * 0.9 + std::sin(a) * h * 0.3,
                           w / 2 + std::cos(a) * w * 0.4, h * 0.9 + std::sin(a) * h * 0.55,
                           w / 2 + std::cos(a) * w * 0.44, h * 0.9 + std::sin(a) * h * 0.78);
            OutlinedStroke(cr, kOutline, 5, kLeaf, 3);
        }
        return;
    }
    const int v = e.IntArg("variant", 1);
    const double bend = (v - 2) * 5.0;
    cairo_move_to(cr, w * 0.46, h * 0.95);
    cairo_curve_to(cr, w * 0.46 + bend, h * 0.7, w * 0.5 - bend, h * 0.5, w * 0.5, h * 0.32);
    OutlinedStroke(cr, kOutline, 7, Hex(0x9a6a3a), 5);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + 0.3;
        cairo_move_to(cr, w * 0.5, h * 0.32);
        cairo_curve_to(cr, w * 0.5 + std::cos(a) * w * 0.2, h * 0.32 + std::sin(a) * h * 0.05 - h * 0.1,
                       w * 0.5 + std::cos(a) * w * 0.38, h * 0.32 + std::sin(a) * h * 0.12,
                       w * 0.5 + std::cos(a) * w * 0.46, h * 0.32 + std::sin(a) * h * 0.3);
        OutlinedStroke(cr, kOutline, 6, kLeaf, 4);
    }
    const std::string fruit = e.Arg("fruit");
    if (fruit == "banana" || fruit == "coconut") {
        for (int i = -1; i <= 1; ++i) {
            if (fruit == "banana") {
                Ellipse(cr, w * 0.5 + i * w * 0.09, h * 0.42, w * 0.04, h * 0.09);
                FillStroke(cr, Hex(0xf5d442), 1.2);
            } else {
                Ellipse(cr, w * 0.5 + i * w * 0.1, h * 0.4, w * 0.07, w * 0.07);
                FillStroke(cr, Hex(0x7a4a24), 1.2);
            }
        }
    }
}

} // namespace

bool Handles(const std::string& draw) {
    return draw == "bonemeter" || draw == "levelbone" || draw == "mark" || draw == "memberwindow" ||
           draw == "billet" || draw == "objecticon";
}

bool Paint(cairo_t* cr, const ArtEntry& e, int, int, std::string& error) {
    const std::string draw = e.Arg("draw");
    const double w = e.w, h = e.h;
    if (draw == "bonemeter")
        BoneMeter(cr, e, w, h);
    else if (draw == "levelbone")
        LevelBone(cr, e, w, h);
    else if (draw == "mark")
        Mark(cr, e, w, h);
    else if (draw == "memberwindow")
        MemberWindow(cr, w, h);
    else if (draw == "billet")
        Billet(cr, w, h);
    else if (draw == "objecticon")
        ObjectIcon(cr, e, w, h);
    else {
        error = "unknown painter '" + draw + "'";
        return false;
    }
    return true;
}

} // namespace memberart
