/*
 * Paints a wooden signpost from back to front: shadow, post, board, then an emblem. SignPost
 * derives the emblem's centre and size from the board and passes them to one of three helpers,
 * which scale their shapes by that size.
 */
#include "SignArt.h"

#include "Canvas.h"

#include <cmath>
#include <string>

using namespace canvas;

namespace signart {

namespace {

void Gems(cairo_t* cr, double cx, double cy, double s) {
    const Rgb colours[] = {Hex(0xd2344a), Hex(0x2f8fd8), Hex(0x3cb84a)};
    for (int k = 0; k < 3; ++k) {
        // The middle gem sits higher than its neighbours. Centres are 0.9 s apart and each gem is
        // 0.8 s wide, which leaves a small gap before the outlines.
        const double x = cx + (k - 1) * s * 0.9, y = cy + (k == 1 ? -s * 0.2 : s * 0.15);
        cairo_move_to(cr, x, y - s * 0.45);
        cairo_line_to(cr, x + s * 0.4, y);
        cairo_line_to(cr, x, y + s * 0.45);
        cairo_line_to(cr, x - s * 0.4, y);
        cairo_close_path(cr);
        FillStroke(cr, colours[k], 0.8);
    }
}

void Sprout(cairo_t* cr, double cx, double cy, double s) {
    Set(cr, Hex(0x2f7a2a));
    cairo_set_line_width(cr, s * 0.18);
    cairo_move_to(cr, cx, cy + s * 0.6);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.2, cx + s * 0.1, cy - s * 0.1, cx, cy - s * 0.3);
    cairo_stroke(cr);
    // Steps from -1 to 1, giving one leaf on each side of the stem.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, cx + side * s * 0.35, cy - s * 0.3, s * 0.35, s * 0.18);
        FillStroke(cr, Hex(0x6cc24a), 0.8);
    }
}

void Bricks(cairo_t* cr, double cx, double cy, double s) {
    const double bw = s * 0.7, bh = s * 0.32;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3 - (row % 2); ++col) {
            // Rows hold 3, 2 and 3 bricks; the middle row is shifted by half a brick, so its
            // joints fall between those of its neighbours.
            const double x = cx - bw * 1.5 + (row % 2) * bw * 0.5 + col * bw;
            const double y = cy - bh * 1.5 + row * bh;
            cairo_rectangle(cr, x, y, bw, bh);
            FillStroke(cr, Hex(0xb8553a), 0.7);
        }
}

} // namespace

void SignPost(cairo_t* cr, const ArtEntry& e, double w, double h) {
    // Ground shadow and post.
    Ellipse(cr, w / 2, h - 4, w * 0.3, 3);
    Set(cr, kOutline, 0.25);
    cairo_fill(cr);
    // The post starts at 0.35 h, above the board's lower edge, so the board painted later hides
    // its top.
    RoundRect(cr, w * 0.43, h * 0.35, w * 0.14, h * 0.62, 2);
    FillStroke(cr, kWood, 1.2);
    // The board, nailed to the post's top.
    const double bx = 2, by = 3, bw = w - 4, bh = h * 0.45;
    RoundRect(cr, bx, by, bw, bh, 3);
    FillStroke(cr, Hex(0xe3c48a), 1.4);
    // The smaller side sets the size: a 60 x 80 sign has a 56 x 36 board, so s is 16.2.
    const double cx = w / 2, cy = by + bh / 2, s = std::fmin(bw, bh) * 0.45;
    // An empty or unknown kind falls through to the gems.
    const std::string kind = e.Arg("kind");
    if (kind == "sprout")
        Sprout(cr, cx, cy, s);
    else if (kind == "brick")
        Bricks(cr, cx, cy, s);
    else
        Gems(cr, cx, cy, s);
}

} // namespace signart
