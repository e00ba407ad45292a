/*
 * Paints small vector icons with cairo, chosen by name. Draw saves the cairo state, moves the
 * origin to the wanted centre, runs one painter and restores, so painters may leave a changed
 * colour, line cap or transform behind. Painters work in fractions of s around that origin, with y
 * growing downward, so -0.5 to 0.5 spans a box of side s. Paint order is the depth order: what is
 * drawn later covers what came before. Compound names go back through Draw at smaller sizes, and
 * Cross is a separate overlay that callers place themselves.
 */
#include "Symbols.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace symbols {
namespace {

// Outline width for a symbol of size s. The floor of 1.2 takes over below s = 21.6, so small icons
// keep a visible rim; at s = 36 the width is 2.
double Line(double s) { return std::fmax(1.2, s / 18); }

// A rounded bar from one point to the other, made by stroking the same path twice. The first
// stroke must preserve the path, since the second needs it. The dark one is 2.4 wider, which
// leaves a rim of 1.2 on each side whatever the size. The round cap stays set afterwards, until
// the state is restored.
void Handle(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Set(cr, kOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width + 2.4);
    cairo_stroke_preserve(cr);
    Set(cr, kWood);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// The head is painted after the handle and so covers its upper end. With chips set, three small
// splinters climb from left to right, at x = -0.42, -0.32 and -0.22 of s.
void Ax(cairo_t* cr, double s, bool chips) {
    Handle(cr, -0.3 * s, 0.38 * s, 0.2 * s, -0.3 * s, s * 0.09);
    cairo_move_to(cr, 0.05 * s, -0.38 * s);
    cairo_curve_to(cr, 0.42 * s, -0.42 * s, 0.45 * s, -0.05 * s, 0.3 * s, 0.0);
    cairo_line_to(cr, 0.12 * s, -0.18 * s);
    cairo_close_path(cr);
    FillStroke(cr, kStone, Line(s));
    if (chips)
        for (int i = 0; i < 3; ++i) {
            cairo_rectangle(cr, -0.42 * s + i * 0.1 * s, -0.1 * s - i * 0.1 * s, 0.07 * s, 0.05 * s);
            FillStroke(cr, kThatch, Line(s) * 0.6);
        }
}

void Hammer(cairo_t* cr, double s) {
    Handle(cr, -0.28 * s, 0.4 * s, 0.12 * s, -0.15 * s, s * 0.09);
    // The path is built under the rotation but painted after the restore. Cairo keeps path points
    // already transformed and does not save the path with the state, so the head stays tilted. The
    // 0.64 radians set it nearly square to the handle, which leans about 0.63 from upright.
    cairo_save(cr);
    cairo_translate(cr, 0.16 * s, -0.2 * s);
    cairo_rotate(cr, 0.64);
    RoundRect(cr, -0.3 * s, -0.14 * s, 0.6 * s, 0.28 * s, 0.06 * s);
    cairo_restore(cr);
    FillStroke(cr, kStone, Line(s));
}

// dy moves the whole basket down without touching the transform, so whatever is painted next still
// uses the old origin.
void Basket(cairo_t* cr, double s, double dy = 0) {
    cairo_move_to(cr, -0.38 * s, -0.1 * s + dy);
    cairo_line_to(cr, 0.38 * s, -0.1 * s + dy);
    cairo_line_to(cr, 0.28 * s, 0.36 * s + dy);
    cairo_line_to(cr, -0.28 * s, 0.36 * s + dy);
    cairo_close_path(cr);
    FillStroke(cr, kThatch, Line(s));
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, Line(s) * 0.7);
    // Weave lines narrow with the sides: the basket loses about 0.025 s of half width for each
    // 0.115 s of depth, so every line ends 0.02 s inside the edge. For i = 2 the edge is at 0.33 s
    // and the line stops at 0.31 s. If the body's slope changes, these steps must follow.
    for (int i = 1; i < 4; ++i) {
        double y = -0.1 * s + dy + i * 0.115 * s;
        cairo_move_to(cr, -0.36 * s + i * 0.025 * s, y);
        cairo_line_to(cr, 0.36 * s - i * 0.025 * s, y);
    }
    cairo_stroke(cr);
    // From pi to 2 pi is the upper half of the circle, as y grows downward. The stroke above has
    // emptied the path, so no stray line leads into the arc.
    cairo_arc(cr, 0, -0.1 * s + dy, 0.28 * s, M_PI, 2 * M_PI);
    OutlinedStroke(cr, kOutline, Line(s) * 2.2, kThatch, Line(s));
}

// Two overlapping fruits, the second 0.14 s to the right. Their right tips move by only 0.3 of
// that, 0.042 s, so the pair draws together at that end like a bunch.
void Banana(cairo_t* cr, double s) {
    for (int i = 0; i < 2; ++i) {
        double o = i * 0.14 * s;
        cairo_move_to(cr, -0.38 * s + o, -0.25 * s);
        cairo_curve_to(cr, -0.3 * s + o, 0.3 * s, 0.2 * s + o, 0.38 * s, 0.38 * s + o * 0.3, 0.05 * s);
        cairo_curve_to(cr, 0.1 * s + o, 0.2 * s, -0.18 * s + o, 0.05 * s, -0.38 * s + o, -0.25 * s);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xf5d442), Line(s));
    }
}

void Coconut(cairo_t* cr, double s) {
    Ellipse(cr, 0, 0.03 * s, 0.36 * s, 0.34 * s);
    FillStroke(cr, Hex(0x7a4a24), Line(s));
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, -0.1 * s + i * 0.1 * s, -0.12 * s + (i == 1 ? -0.05 * s : 0), 0.04 * s, 0.05 * s);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
}

void Egg(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -0.4 * s);
    cairo_curve_to(cr, 0.32 * s, -0.38 * s, 0.36 * s, 0.36 * s, 0, 0.38 * s);
    cairo_curve_to(cr, -0.36 * s, 0.36 * s, -0.32 * s, -0.38 * s, 0, -0.4 * s);
    FillStroke(cr, kCream, Line(s));
    for (int i = 0; i < 4; ++i) {
        Ellipse(cr, (i % 2 ? 0.12 : -0.1) * s, (-0.15 + i * 0.12) * s, 0.04 * s, 0.03 * s);
        Set(cr, Hex(0xa07850));
        cairo_fill(cr);
    }
}

// Painted back to front: left leaf, cob, kernel rows, then the right leaf, which overlaps the cob
// so that it seems to sit in its husk.
void Corn(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, 0.42 * s);
    cairo_curve_to(cr, -0.35 * s, 0.2 * s, -0.3 * s, -0.1 * s, -0.2 * s, -0.2 * s);
    cairo_line_to(cr, 0, 0.2 * s);
    cairo_close_path(cr);
    FillStroke(cr, kLeaf, Line(s));
    Ellipse(cr, 0.04 * s, -0.05 * s, 0.15 * s, 0.36 * s);
    FillStroke(cr, Hex(0xf5c842), Line(s));
    Set(cr, Hex(0xc89a20));
    cairo_set_line_width(cr, Line(s) * 0.6);
    // The five rows share one half width of 0.13 s. The cob is about 0.125 s wide on each side at
    // the outermost rows, so those ends still fall under its outline; rows further out or longer
    // would stick out.
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, -0.09 * s, -0.05 * s + i * 0.1 * s);
        cairo_line_to(cr, 0.17 * s, -0.05 * s + i * 0.1 * s);
    }
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0.42 * s);
    cairo_curve_to(cr, 0.35 * s, 0.2 * s, 0.3 * s, -0.1 * s, 0.25 * s, -0.15 * s);
    cairo_line_to(cr, 0.08 * s, 0.2 * s);
    cairo_close_path(cr);
    FillStroke(cr, kLeaf, Line(s));
}

// Points up. Other directions come from turning the canvas before the call, as the "left" symbol
// does.
void Arrow(cairo_t* cr, double s, Rgb fill) {
    cairo_move_to(cr, -0.15 * s, 0.1 * s);
    cairo_line_to(cr, -0.15 * s, -0.2 * s);
    cairo_line_to(cr, -0.3 * s, -0.2 * s);
    cairo_line_to(cr, 0, -0.45 * s);
    cairo_line_to(cr, 0.3 * s, -0.2 * s);
    cairo_line_to(cr, 0.15 * s, -0.2 * s);
    cairo_line_to(cr, 0.15 * s, 0.1 * s);
    cairo_close_path(cr);
    FillStroke(cr, fill, Line(s));
}

// Two separate pictures: with bread set, a scored loaf is painted and the function returns before
// the bowl. Otherwise the rim ellipse is painted over the flat top of the bowl, and three wisps of
// steam rise from it.
void Bowl(cairo_t* cr, double s, bool bread) {
    if (bread) {
        Ellipse(cr, 0, 0.05 * s, 0.4 * s, 0.25 * s);
        FillStroke(cr, Hex(0xd08a3c), Line(s));
        Set(cr, kCream);
        cairo_set_line_width(cr, Line(s));
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, i * 0.15 * s - 0.05 * s, -0.08 * s);
            cairo_line_to(cr, i * 0.15 * s + 0.05 * s, 0.1 * s);
        }
        cairo_stroke(cr);
        return;
    }
    cairo_move_to(cr, -0.4 * s, 0);
    cairo_curve_to(cr, -0.35 * s, 0.4 * s, 0.35 * s, 0.4 * s, 0.4 * s, 0);
    cairo_close_path(cr);
    FillStroke(cr, kWood, Line(s));
    Ellipse(cr, 0, 0, 0.4 * s, 0.08 * s);
    FillStroke(cr, kCream, Line(s));
    Set(cr, kWhite, 0.9);
    cairo_set_line_width(cr, Line(s) * 1.2);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, i * 0.14 * s, -0.12 * s);
        cairo_curve_to(cr, i * 0.14 * s - 0.06 * s, -0.22 * s, i * 0.14 * s + 0.06 * s, -0.3 * s,
                       i * 0.14 * s, -0.4 * s);
    }
    cairo_stroke(cr);
}

void Stones(cairo_t* cr, double s) {
    // Each row is x, y and radius in units of s. The radius is stretched to 1.15 across and 0.9
    // down, so 0.2 gives 0.23 s by 0.18 s. The upper stone comes last and so rests in front of the
    // two below.
    const double p[][3] = {{-0.18, 0.18, 0.2}, {0.2, 0.2, 0.18}, {0.0, -0.1, 0.2}};
    for (auto& q : p) {
        Ellipse(cr, q[0] * s, q[1] * s, q[2] * s * 1.15, q[2] * s * 0.9);
        FillStroke(cr, kStone, Line(s));
    }
}

// One outline with the nose at the left. It passes (0.26 s, 0) twice: the back ends there, the
// tail goes out and returns to it, and the belly leads back to the nose.
void Fish(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.38 * s, 0);
    cairo_curve_to(cr, -0.2 * s, -0.28 * s, 0.2 * s, -0.22 * s, 0.26 * s, 0);
    cairo_line_to(cr, 0.42 * s, -0.18 * s);
    cairo_line_to(cr, 0.42 * s, 0.18 * s);
    cairo_line_to(cr, 0.26 * s, 0);
    cairo_curve_to(cr, 0.2 * s, 0.22 * s, -0.2 * s, 0.28 * s, -0.38 * s, 0);
    FillStroke(cr, Hex(0x5aa6d6), Line(s));
    Ellipse(cr, -0.22 * s, -0.04 * s, 0.04 * s, 0.04 * s);
    Set(cr, kOutline);
    cairo_fill(cr);
}

void Drop(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -0.42 * s);
    cairo_curve_to(cr, 0.1 * s, -0.2 * s, 0.32 * s, 0.0, 0.3 * s, 0.16 * s);
    // The curve before ends at (0.3 s, 0.16 s), exactly where this arc starts. Cairo joins an arc
    // to the current point with a straight line, so moving one without the other would show a
    // corner. Going from 0 to pi runs through the bottom of the drop.
    cairo_arc(cr, 0, 0.16 * s, 0.3 * s, 0, M_PI);
    cairo_curve_to(cr, -0.32 * s, 0.0, -0.1 * s, -0.2 * s, 0, -0.42 * s);
    FillStroke(cr, kWater, Line(s));
    Ellipse(cr, -0.1 * s, 0.12 * s, 0.06 * s, 0.1 * s);
    Set(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// The left foot sits 0.28 s lower than the right one, which makes a stride. The toes hang on each
// foot's own centre, so they move along with x and y.
void Feet(cairo_t* cr, double s) {
    for (int i = 0; i < 2; ++i) {
        double x = i ? 0.16 * s : -0.16 * s, y = i ? -0.14 * s : 0.14 * s;
        Ellipse(cr, x, y, 0.12 * s, 0.2 * s);
        FillStroke(cr, kSkin, Line(s));
        for (int t = 0; t < 3; ++t) {
            Ellipse(cr, x - 0.07 * s + t * 0.07 * s, y - 0.26 * s, 0.035 * s, 0.035 * s);
            FillStroke(cr, kSkin, Line(s) * 0.5);
        }
    }
}

// Two equal faces 0.4 s apart on one post, then a wing on each side. The inner edge of each wing
// lies on the post's edge at 0.22 s, so widening the post means moving the wings too.
void Totem(cairo_t* cr, double s) {
    RoundRect(cr, -0.22 * s, -0.42 * s, 0.44 * s, 0.84 * s, 0.08 * s);
    FillStroke(cr, kWood, Line(s));
    for (int i = 0; i < 2; ++i) {
        double y = -0.2 * s + i * 0.4 * s;
        Ellipse(cr, -0.09 * s, y, 0.05 * s, 0.05 * s);
        Ellipse(cr, 0.09 * s, y, 0.05 * s, 0.05 * s);
        Set(cr, kOutline);
        cairo_fill(cr);
        cairo_rectangle(cr, -0.1 * s, y + 0.08 * s, 0.2 * s, 0.04 * s);
        Set(cr, kRed);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.4 * s, -0.3 * s);
    cairo_line_to(cr, -0.22 * s, -0.2 * s);
    cairo_line_to(cr, -0.22 * s, -0.35 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x3d9bd1), Line(s));
    cairo_move_to(cr, 0.4 * s, -0.3 * s);
    cairo_line_to(cr, 0.22 * s, -0.2 * s);
    cairo_line_to(cr, 0.22 * s, -0.35 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x3d9bd1), Line(s));
}

void Flame(cairo_t* cr, double s) {
    cairo_move_to(cr, 0, -0.44 * s);
    cairo_curve_to(cr, 0.2 * s, -0.2 * s, 0.4 * s, 0.05 * s, 0.3 * s, 0.25 * s);
    cairo_curve_to(cr, 0.2 * s, 0.42 * s, -0.2 * s, 0.42 * s, -0.3 * s, 0.25 * s);
    cairo_curve_to(cr, -0.38 * s, 0.05 * s, -0.1 * s, -0.1 * s, 0, -0.44 * s);
    FillStroke(cr, Hex(0xf07a22), Line(s));
    cairo_move_to(cr, 0, -0.1 * s);
    cairo_curve_to(cr, 0.15 * s, 0.05 * s, 0.18 * s, 0.3 * s, 0, 0.32 * s);
    cairo_curve_to(cr, -0.18 * s, 0.3 * s, -0.12 * s, 0.05 * s, 0, -0.1 * s);
    Set(cr, kGold);
    cairo_fill(cr);
    // The two values of i mirror one log into the other. Each is stroked on its own, so the second
    // one's dark rim parts it from the first where they cross. They come last to lie in front of
    // the flame.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, -0.3 * s * i, 0.42 * s);
        cairo_line_to(cr, 0.3 * s * i, 0.32 * s);
        OutlinedStroke(cr, kOutline, s * 0.1, kDarkWood, s * 0.06);
    }
}

void Fern(cairo_t* cr, double s) {
    // Five leaves fan out from a common root at 0.4 s, turned from -0.76 to 0.76 radians. The save
    // and restore inside the loop keep the turns from adding up. For i = -1 the remainder is -1,
    // which still counts as true, so the two greens alternate on both sides of the middle.
    for (int i = -2; i <= 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, 0.4 * s);
        cairo_rotate(cr, i * 0.38);
        Ellipse(cr, 0, -0.28 * s, 0.09 * s, 0.3 * s);
        FillStroke(cr, i % 2 ? kLeaf : kGrass, Line(s));
        cairo_restore(cr);
    }
}

void Logs(cairo_t* cr, double s) {
    // Each row is a log's x and y in units of s. The body runs from x - 0.3 to x + 0.2, and the
    // cut end is centred on that right edge, so the two must move together. The top log is last
    // and overlaps the lower pair.
    const double p[][2] = {{-0.16, 0.16}, {0.16, 0.16}, {0.0, -0.12}};
    for (auto& q : p) {
        RoundRect(cr, q[0] * s - 0.3 * s, q[1] * s - 0.12 * s, 0.5 * s, 0.24 * s, 0.1 * s);
        FillStroke(cr, kWood, Line(s));
        Ellipse(cr, q[0] * s + 0.2 * s, q[1] * s, 0.09 * s, 0.12 * s);
        FillStroke(cr, kThatch, Line(s));
    }
}

void Hide(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.3 * s, -0.36 * s);
    cairo_curve_to(cr, -0.1 * s, -0.28 * s, 0.1 * s, -0.28 * s, 0.3 * s, -0.36 * s);
    cairo_curve_to(cr, 0.28 * s, -0.1 * s, 0.44 * s, 0.0, 0.3 * s, 0.1 * s);
    cairo_curve_to(cr, 0.34 * s, 0.3 * s, 0.3 * s, 0.36 * s, 0.2 * s, 0.4 * s);
    cairo_curve_to(cr, 0.0, 0.3 * s, -0.1 * s, 0.3 * s, -0.2 * s, 0.4 * s);
    cairo_curve_to(cr, -0.3 * s, 0.36 * s, -0.34 * s, 0.3 * s, -0.3 * s, 0.1 * s);
    cairo_curve_to(cr, -0.44 * s, 0.0, -0.28 * s, -0.1 * s, -0.3 * s, -0.36 * s);
    FillStroke(cr, Hex(0xb78552), Line(s));
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, -0.1 * s + i * 0.1 * s, -0.05 * s + (i % 2) * 0.15 * s, 0.05 * s, 0.04 * s);
        Set(cr, kDarkWood);
        cairo_fill(cr);
    }
}

// The frame is left open at the bottom so that it reads as two legs and a beam. The ropes end at
// 0.15 s, inside the seat's span of 0.13 to 0.21 s, and the seat painted after them hides their
// ends.
void Swing(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.38 * s, 0.42 * s);
    cairo_line_to(cr, -0.3 * s, -0.38 * s);
    cairo_line_to(cr, 0.3 * s, -0.38 * s);
    cairo_line_to(cr, 0.38 * s, 0.42 * s);
    OutlinedStroke(cr, kOutline, s * 0.11, kWood, s * 0.07);
    Set(cr, kDarkWood);
    cairo_set_line_width(cr, Line(s));
    cairo_move_to(cr, -0.12 * s, -0.36 * s);
    cairo_line_to(cr, -0.12 * s, 0.15 * s);
    cairo_move_to(cr, 0.12 * s, -0.36 * s);
    cairo_line_to(cr, 0.12 * s, 0.15 * s);
    cairo_stroke(cr);
    cairo_rectangle(cr, -0.18 * s, 0.13 * s, 0.36 * s, 0.08 * s);
    FillStroke(cr, kThatch, Line(s));
}

void Lock(cairo_t* cr, double s) {
    // The shackle goes first: its ends stop level with the top of the body, which then covers the
    // lower part of their stroke.
    cairo_arc(cr, 0, -0.1 * s, 0.2 * s, M_PI, 2 * M_PI);
    OutlinedStroke(cr, kOutline, s * 0.14, kStone, s * 0.08);
    RoundRect(cr, -0.32 * s, -0.1 * s, 0.64 * s, 0.5 * s, 0.08 * s);
    FillStroke(cr, kGold, Line(s) * 1.3);
    Ellipse(cr, 0, 0.1 * s, 0.06 * s, 0.06 * s);
    cairo_rectangle(cr, -0.025 * s, 0.1 * s, 0.05 * s, 0.16 * s);
    Set(cr, kOutline);
    cairo_fill(cr);
}

void Hut(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.42 * s, 0.1 * s);
    cairo_line_to(cr, 0, -0.4 * s);
    cairo_line_to(cr, 0.42 * s, 0.1 * s);
    cairo_close_path(cr);
    FillStroke(cr, kThatch, Line(s));
    cairo_rectangle(cr, -0.3 * s, 0.1 * s, 0.6 * s, 0.3 * s);
    FillStroke(cr, kWood, Line(s));
    cairo_rectangle(cr, -0.08 * s, 0.18 * s, 0.16 * s, 0.22 * s);
    Set(cr, kOutline);
    cairo_fill(cr);
}

void Star(cairo_t* cr, double s, Rgb fill) {
    // Ten corners, 36 degrees apart, alternate between the tips at 0.45 s and the notches at 0.18
    // s. Starting at -pi/2 puts the first tip straight up.
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2 ? 0.18 : 0.45) * s;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    FillStroke(cr, fill, Line(s));
}

// The lids reach three quarters of their control height, 0.225 s, so the iris of radius 0.14 s
// fits between them untouched.
void Eye(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.42 * s, 0);
    cairo_curve_to(cr, -0.2 * s, -0.3 * s, 0.2 * s, -0.3 * s, 0.42 * s, 0);
    cairo_curve_to(cr, 0.2 * s, 0.3 * s, -0.2 * s, 0.3 * s, -0.42 * s, 0);
    FillStroke(cr, kWhite, Line(s));
    Ellipse(cr, 0, 0, 0.14 * s, 0.14 * s);
    FillStroke(cr, Hex(0x4a7a3a), Line(s));
    Ellipse(cr, 0, 0, 0.06 * s, 0.06 * s);
    Set(cr, kOutline);
    cairo_fill(cr);
}

// A coiled lasso: three loops of thick twisted rope, the running knot on the
// front loop and the loose end trailing down to the left. The dark rim stays
// at least 1.5 px wide, so the rope reads on grass and on sand alike.
void Lasso(cairo_t* cr, double s) {
    const Rgb rope = Hex(0xe0b25e), strand = Hex(0x9c6a2c);
    // The rim's floor of 1.6 applies below s = 40. At s = 20 the rope is 2 wide and the dark
    // stroke under it 5.2.
    const double width = s * 0.1, rim = std::fmax(1.6, s * 0.04);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The loose end lies under the coil.
    cairo_move_to(cr, -0.22 * s, 0.1 * s);
    cairo_curve_to(cr, -0.36 * s, 0.24 * s, -0.16 * s, 0.34 * s, -0.4 * s, 0.42 * s);
    OutlinedStroke(cr, kOutline, width + 2 * rim, rope, width);
    // Back loops first: each loop's rim parts it from the one behind.
    const double loops[][4] = {{0.07, -0.13, 0.33, 0.25}, {0.02, -0.07, 0.33, 0.25}, {-0.03, -0.01, 0.33, 0.25}};
    for (const auto& l : loops) {
        Ellipse(cr, l[0] * s, l[1] * s, l[2] * s, l[3] * s);
        OutlinedStroke(cr, kOutline, width + 2 * rim, rope, width);
        // The twist of the strands: short dark slants across the rope.
        const double cx = l[0] * s, cy = l[1] * s, rx = l[2] * s, ry = l[3] * s;
        // Marks are spread evenly by angle. (tx, ty) is the direction of the rope at each one, and
        // adding its perpendicular gives a slant of 45 degrees. At k = 0 the rope runs straight
        // down, so the half mark is (-0.25, 0.25) of the width. The division by len needs an s
        // other than zero.
        for (int k = 0; k < 14; ++k) {
            const double t = k * 2 * M_PI / 14;
            const double tx = -rx * std::sin(t), ty = ry * std::cos(t), len = std::hypot(tx, ty);
            // Half along the rope, half across it, two thirds of its width long.
            const double ux = (tx / len - ty / len) * width * 0.25, uy = (ty / len + tx / len) * width * 0.25;
            const double px = cx + rx * std::cos(t), py = cy + ry * std::sin(t);
            cairo_move_to(cr, px - ux, py - uy);
            cairo_line_to(cr, px + ux, py + uy);
        }
        // The marks are gathered into one path and stroked before the next loop is painted, so a
        // nearer loop hides the twists of the rope behind it.
        Set(cr, strand);
        cairo_set_line_width(cr, std::fmax(1.0, width * 0.22));
        cairo_stroke(cr);
    }
    // The running knot where the end leaves the front loop.
    Ellipse(cr, -0.22 * s, 0.1 * s, width * 0.85, width * 0.75);
    FillStroke(cr, rope, rim);
    cairo_restore(cr);
}

void Pick(cairo_t* cr, double s) {
    Handle(cr, -0.3 * s, 0.4 * s, 0.12 * s, -0.22 * s, s * 0.09);
    cairo_move_to(cr, -0.32 * s, -0.32 * s);
    cairo_curve_to(cr, 0.0, -0.48 * s, 0.3 * s, -0.3 * s, 0.42 * s, -0.02 * s);
    cairo_curve_to(cr, 0.25 * s, -0.22 * s, 0.0, -0.3 * s, -0.32 * s, -0.32 * s);
    FillStroke(cr, kStone, Line(s));
}

void Lance(cairo_t* cr, double s) {
    // The shaft ends at (0.2 s, -0.2 s), just inside the head, whose base is centred on (0.18 s,
    // -0.18 s). The head therefore hides the round cap. Both lie on the same diagonal, so they
    // must be moved along it together.
    Handle(cr, -0.38 * s, 0.38 * s, 0.2 * s, -0.2 * s, s * 0.07);
    cairo_move_to(cr, 0.42 * s, -0.42 * s);
    cairo_line_to(cr, 0.26 * s, -0.1 * s);
    cairo_line_to(cr, 0.1 * s, -0.26 * s);
    cairo_close_path(cr);
    FillStroke(cr, kStone, Line(s));
}

// A cloth sack: a slumped body with folds, a ruffled mouth above a cord
// tied round the neck with a loose end, so that it never reads as a jar.
void Bag(cairo_t* cr, double s) {
    const Rgb cloth = Hex(0xd9bb8a), cord = Hex(0x8a5a2b);
    cairo_move_to(cr, -0.1 * s, -0.24 * s);
    cairo_curve_to(cr, -0.42 * s, -0.08 * s, -0.5 * s, 0.38 * s, -0.22 * s, 0.42 * s);
    cairo_curve_to(cr, -0.08 * s, 0.45 * s, 0.1 * s, 0.4 * s, 0.24 * s, 0.43 * s);
    cairo_curve_to(cr, 0.5 * s, 0.36 * s, 0.44 * s, -0.06 * s, 0.1 * s, -0.24 * s);
    cairo_close_path(cr);
    FillStroke(cr, cloth, Line(s));
    // Folds of the cloth.
    Set(cr, Hex(0xa8875a));
    cairo_set_line_width(cr, Line(s) * 0.7);
    cairo_move_to(cr, -0.06 * s, -0.16 * s);
    cairo_curve_to(cr, -0.2 * s, 0.0, -0.2 * s, 0.2 * s, -0.14 * s, 0.34 * s);
    cairo_move_to(cr, 0.08 * s, -0.14 * s);
    cairo_curve_to(cr, 0.18 * s, 0.02 * s, 0.2 * s, 0.2 * s, 0.12 * s, 0.3 * s);
    cairo_stroke(cr);
    // The ruffled mouth.
    cairo_move_to(cr, -0.1 * s, -0.26 * s);
    cairo_line_to(cr, -0.24 * s, -0.4 * s);
    cairo_line_to(cr, -0.12 * s, -0.36 * s);
    cairo_line_to(cr, -0.04 * s, -0.45 * s);
    cairo_line_to(cr, 0.04 * s, -0.37 * s);
    cairo_line_to(cr, 0.14 * s, -0.44 * s);
    cairo_line_to(cr, 0.24 * s, -0.38 * s);
    cairo_line_to(cr, 0.1 * s, -0.26 * s);
    cairo_close_path(cr);
    FillStroke(cr, cloth, Line(s));
    // The cord round the neck and its loose end.
    RoundRect(cr, -0.15 * s, -0.3 * s, 0.3 * s, 0.08 * s, 0.03 * s);
    FillStroke(cr, cord, Line(s) * 0.8);
    cairo_move_to(cr, 0.12 * s, -0.24 * s);
    cairo_curve_to(cr, 0.22 * s, -0.18 * s, 0.3 * s, -0.2 * s, 0.34 * s, -0.1 * s);
    OutlinedStroke(cr, kOutline, s * 0.07, cord, s * 0.035);
}


void Heart(cairo_t* cr, double s) {
    // Both halves meet at the dip (0, -0.2 s) and at the point below, so the left and right
    // control points must stay mirrored.
    cairo_move_to(cr, 0, 0.4 * s);
    cairo_curve_to(cr, -0.55 * s, 0.0, -0.45 * s, -0.5 * s, 0, -0.2 * s);
    cairo_curve_to(cr, 0.45 * s, -0.5 * s, 0.55 * s, 0.0, 0, 0.4 * s);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xe8405a), Line(s));
    Ellipse(cr, -0.2 * s, -0.12 * s, 0.06 * s, 0.09 * s);
    Set(cr, kWhite, 0.7);
    cairo_fill(cr);
}

// A round head; mood bends the mouth (1 smile, -1 frown).
void Face(cairo_t* cr, double s, Rgb skin, double mood) {
    Ellipse(cr, 0, 0, 0.36 * s, 0.36 * s);
    FillStroke(cr, skin, Line(s));
    for (int i = -1; i <= 1; i += 2) {
        Ellipse(cr, i * 0.13 * s, -0.08 * s, 0.045 * s, 0.06 * s);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
    cairo_move_to(cr, -0.14 * s, 0.16 * s);
    // Only the two control points follow mood; the corners stay put. At 1 the middle sinks by
    // 0.075 s into a smile, at -1 it rises by as much into a frown, and at 0 the mouth is a
    // straight line.
    cairo_curve_to(cr, -0.05 * s, 0.16 * s + mood * 0.1 * s, 0.05 * s, 0.16 * s + mood * 0.1 * s, 0.14 * s,
                   0.16 * s);
    Set(cr, kOutline);
    cairo_set_line_width(cr, Line(s));
    cairo_stroke(cr);
}

void Sleep(cairo_t* cr, double s) {
    // One bold letter Z: at particle size anything more reads as a blot.
    Label(cr, "Z", 0, 0, s * 0.95, Hex(0xd8ecff));
}

// The face is drawn at 0.9 of s, which leaves room for the sweat drop at its upper right. With
// shaman set, the middle feather reaches up to -0.58 s, past the box of side s, so that variant
// needs some space above.
void Ill(cairo_t* cr, double s, bool shaman) {
    Face(cr, s * 0.9, Hex(0xa8d08a), -1);
    if (shaman) {
        // The shaman's feathers over the sick face.
        for (int i = -1; i <= 1; ++i) {
            // Each feather is moved to its root on the brow and turned there, in its own saved
            // state, so that the next one starts again from the face's centre.
            cairo_save(cr);
            cairo_translate(cr, i * 0.14 * s, -0.36 * s);
            cairo_rotate(cr, i * 0.35);
            Ellipse(cr, 0, -0.08 * s, 0.05 * s, 0.14 * s);
            FillStroke(cr, i ? kRed : kGold, Line(s) * 0.7);
            cairo_restore(cr);
        }
    }
    // A drop of sweat.
    cairo_move_to(cr, 0.34 * s, -0.2 * s);
    cairo_curve_to(cr, 0.42 * s, -0.06 * s, 0.26 * s, -0.06 * s, 0.34 * s, -0.2 * s);
    FillStroke(cr, kWater, Line(s) * 0.6);
}

// A little figure, arms up: a child at play.
void Child(cairo_t* cr, double s) {
    Ellipse(cr, 0, -0.26 * s, 0.14 * s, 0.14 * s);
    FillStroke(cr, kSkin, Line(s));
    // Trunk, arms and legs form one path that is stroked twice, dark and wide, then skin coloured
    // and narrow. Because all limbs share the dark pass, no rim cuts through the joints. The
    // widths 0.12 s and 0.07 s leave a rim of 0.025 s.
    cairo_move_to(cr, 0, -0.1 * s);
    cairo_line_to(cr, 0, 0.16 * s);
    cairo_move_to(cr, -0.26 * s, -0.22 * s);
    cairo_line_to(cr, 0, -0.02 * s);
    cairo_line_to(cr, 0.26 * s, -0.22 * s);
    cairo_move_to(cr, -0.18 * s, 0.42 * s);
    cairo_line_to(cr, 0, 0.16 * s);
    cairo_line_to(cr, 0.18 * s, 0.42 * s);
    Set(cr, kOutline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke_preserve(cr);
    Set(cr, kSkin);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
}

void Hunger(cairo_t* cr, double s) {
    // An empty bowl with a spoon.
    cairo_move_to(cr, -0.4 * s, 0.0);
    cairo_curve_to(cr, -0.36 * s, 0.4 * s, 0.36 * s, 0.4 * s, 0.4 * s, 0.0);
    cairo_close_path(cr);
    FillStroke(cr, kWood, Line(s));
    cairo_move_to(cr, 0.1 * s, -0.06 * s);
    cairo_line_to(cr, 0.36 * s, -0.4 * s);
    OutlinedStroke(cr, kOutline, s * 0.1, kStone, s * 0.05);
    // The spoon's bowl covers the lower end of its handle, so it follows the handle.
    Ellipse(cr, 0.06 * s, -0.02 * s, 0.09 * s, 0.06 * s);
    FillStroke(cr, kStone, Line(s) * 0.7);
}

// A close mark: two crossed red strokes.
void CloseMark(cairo_t* cr, double s) {
    // Both strokes go into one path before painting, so they merge at the crossing instead of one
    // showing its rim over the other.
    for (double d : {-1.0, 1.0}) {
        cairo_move_to(cr, -0.3 * s, -0.3 * s * d);
        cairo_line_to(cr, 0.3 * s, 0.3 * s * d);
    }
    OutlinedStroke(cr, kOutline, s * 0.18, Hex(0xe0302a), s * 0.11);
}

} // namespace

// A red ring with a bar from upper left to lower right, meant to be laid over something already
// painted. The "cross" name in Draw gives a different mark, CloseMark.
void Cross(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Cairo would link the arc to any point left in the path, so the path should be empty on
    // entry. The move after it starts the bar as a separate piece.
    cairo_arc(cr, 0, 0, 0.42 * s, 0, 2 * M_PI);
    cairo_move_to(cr, -0.3 * s, -0.3 * s);
    cairo_line_to(cr, 0.3 * s, 0.3 * s);
    OutlinedStroke(cr, kOutline, s * 0.13, Hex(0xe0302a), s * 0.08);
    cairo_restore(cr);
}

// Returns false for a name it does not know. The result of nested calls is passed up, and every
// branch runs on to the restore at the end, so the caller's state comes back on failure too. The
// order of the tests matters: '+' is checked before "eat-", so "eat-egg+corn" splits into
// "eat-egg" and "corn", while "eat-all" does show a heap behind the spoon.
bool Draw(cairo_t* cr, const std::string& name, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    bool ok = true;
    if (name == "ax") Ax(cr, s, false);
    else if (name == "chop") Ax(cr, s, true);
    else if (name == "hammer" || name == "build") Hammer(cr, s);
    else if (name == "basket") Basket(cr, s);
    else if (name == "take") { Basket(cr, s * 0.8, 0.1 * s); Arrow(cr, s * 0.7, kGold); }
    else if (name == "pick") Pick(cr, s);
    else if (name == "lance") Lance(cr, s);
    else if (name == "bag") Bag(cr, s);
    else if (name == "lasso") Lasso(cr, s);
    else if (name == "banana") Banana(cr, s);
    else if (name == "coconut") Coconut(cr, s);
    else if (name == "egg") Egg(cr, s);
    else if (name == "corn") Corn(cr, s);
    else if (name == "meal") Bowl(cr, s, false);
    else if (name == "bread") Bowl(cr, s, true);
    else if (name == "swing") Swing(cr, s);
    else if (name == "stones") Stones(cr, s);
    else if (name == "fish") Fish(cr, s);
    else if (name == "drink") Drop(cr, s);
    else if (name == "walk") Feet(cr, s);
    else if (name == "game") Totem(cr, s);
    else if (name == "fire") Flame(cr, s);
    else if (name == "grass") Fern(cr, s);
    else if (name == "wood") Logs(cr, s);
    else if (name == "skins") Hide(cr, s);
    else if (name == "lock") Lock(cr, s);
    else if (name == "hut") Hut(cr, s);
    else if (name == "star") Star(cr, s, kGold);
    else if (name == "eye") Eye(cr, s);
    else if (name == "cross") CloseMark(cr, s);
    else if (name == "all") {
        // A little heap of everything gathered.
        ok = Draw(cr, "coconut+egg+banana", 0, 0, s);
    }
    else if (name.find('+') != std::string::npos) {
        // A heap of up to three goods, "a+b+c": two side by side below, the
        // third on top of them.
        const struct { double x, y, size; } slots[] = {{-0.18, 0.12, 0.55}, {0.18, 0.14, 0.5}, {0, -0.16, 0.6}};
        size_t from = 0;
        for (const auto& slot : slots) {
            // On the last part, to is npos and the length becomes huge, which substr cuts to the
            // end of the string. "egg+corn" gives "egg", then "corn", then the break. Parts after
            // the third are ignored and do not affect the result.
            const size_t to = name.find('+', from);
            // Draw stands before && ok so that it runs even after an earlier part has failed: the
            // known goods still appear, and the result is false. An empty part, as in "egg+",
            // counts as unknown.
            ok = Draw(cr, name.substr(from, to - from), slot.x * s, slot.y * s, s * slot.size) && ok;
            if (to == std::string::npos) break;
            from = to + 1;
        }
    }
    else if (name == "heart") Heart(cr, s);
    else if (name == "sleep") Sleep(cr, s);
    else if (name == "ill") Ill(cr, s, false);
    else if (name == "illshaman") Ill(cr, s, true);
    else if (name == "child") Child(cr, s);
    else if (name == "kindergarten") {
        Hut(cr, s * 0.8);
        // The child stands at half size in front of the hut's lower right corner. This shift is
        // undone by the restore at the end.
        cairo_translate(cr, 0.26 * s, 0.18 * s);
        Child(cr, s * 0.5);
    }
    else if (name == "hunger") Hunger(cr, s);
    else if (name.compare(0, 4, "eat-") == 0) {
        // The food a member wishes for, with a spoon beside it.
        cairo_translate(cr, -0.08 * s, 0.04 * s);
        // The spoon is painted whether or not the food is known; ok carries the answer. The shift
        // above still applies, so the spoon's head at 0.45 s ends up at 0.37 s from the symbol's
        // centre.
        ok = Draw(cr, name.substr(4), 0, 0, s * 0.78);
        cairo_move_to(cr, 0.3 * s, 0.36 * s);
        cairo_line_to(cr, 0.44 * s, -0.1 * s);
        OutlinedStroke(cr, kOutline, s * 0.09, kStone, s * 0.045);
        Ellipse(cr, 0.45 * s, -0.16 * s, 0.06 * s, 0.09 * s);
        FillStroke(cr, kStone, Line(s) * 0.7);
    }
    else if (name == "question") Label(cr, "?", 0, 0, s * 0.8, Hex(0x4a8fd8));
    else if (name == "info") Label(cr, "i", 0, 0, s * 0.8, Hex(0x4a8fd8));
    else if (name == "up") Arrow(cr, s, kCream);
    else if (name == "left") {
        // A quarter turn anticlockwise on screen takes the arrow's tip from straight up to the
        // left.
        cairo_rotate(cr, -1.5707963267948966);
        Arrow(cr, s, kCream);
    }
    else ok = false;
    // Undoes the move, the turns and the pen settings of whichever branch ran. An early return
    // added above would leave the caller with an unmatched save.
    cairo_restore(cr);
    return ok;
}

} // namespace symbols
