/*
 * Paints two sprites with cairo paths whose points are mostly fractions of the caller's width and
 * height, around the middle of that box. Pterodactyl is animated: the frame number becomes a place
 * in one wing beat, and only the wings depend on it. Nugget is a still picture. Both build up
 * their shapes by painting order, so later fills cover earlier ones, and keep nothing between
 * calls.
 */
#include "WildlifeArt.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace wildlifeart {

void Pterodactyl(cairo_t* cr, const ArtEntry&, double w, double h, int frame, int frames) {
    const double t = frames > 0 ? double(frame) / frames : 0.0;
    // Wing tips from high over the back to low under the belly.
    const double beat = std::cos(t * 2 * M_PI);
    const double cx = w * 0.5, cy = h * 0.5;
    // The height swings 0.42 h either side of the middle. Over four frames t is 0, 0.25, 0.5 and
    // 0.75, so the tips stand at 0.08 h, 0.5 h, 0.92 h and 0.5 h, and the next cycle carries on
    // from there without a doubled frame.
    const double tipY = cy - beat * h * 0.42;
    const Rgb hide = Hex(0x8a5a3c), membrane = Hex(0xc08a62);
    // The far wing first, darker, then the body, then the near wing.
    for (int side = 0; side < 2; ++side) {
        const double reach = side == 0 ? 0.8 : 1.0;
        const double tipX = cx + (side == 0 ? 0.1 : -0.05) * w;
        cairo_move_to(cr, cx - w * 0.08, cy);
        cairo_curve_to(cr, cx - w * 0.05, tipY, tipX - w * 0.1, tipY, tipX, cy - (cy - tipY) * reach);
        cairo_curve_to(cr, tipX + w * 0.12, cy - (cy - tipY) * 0.4, cx + w * 0.2, cy + h * 0.05, cx + w * 0.12,
                       cy + h * 0.04);
        cairo_close_path(cr);
        FillStroke(cr, side == 0 ? Mix(membrane, kOutline, 0.3) : membrane, 1.0);
        // The body and head belong to the first pass alone; leaving here keeps the near wing on
        // top of them.
        if (side == 1) break;
        // Body: a slim spindle with a tail spike behind (to the right).
        Ellipse(cr, cx + w * 0.03, cy + h * 0.02, w * 0.2, h * 0.09);
        FillStroke(cr, hide, 1.0);
        cairo_move_to(cr, cx + w * 0.2, cy + h * 0.02);
        cairo_line_to(cr, cx + w * 0.42, cy + h * 0.06);
        OutlinedStroke(cr, kOutline, 3.0, hide, 1.5);
        // Head ahead (left) with the long beak and the crest behind it.
        const double hx = cx - w * 0.22, hy = cy - h * 0.04;
        Ellipse(cr, hx, hy, w * 0.06, h * 0.08);
        FillStroke(cr, hide, 1.0);
        cairo_move_to(cr, hx - w * 0.04, hy - h * 0.02);
        cairo_line_to(cr, hx - w * 0.26, hy + h * 0.05);
        cairo_line_to(cr, hx - w * 0.04, hy + h * 0.05);
        cairo_close_path(cr);
        FillStroke(cr, Hex(0xd8b070), 1.0);
        cairo_move_to(cr, hx + w * 0.03, hy - h * 0.05);
        cairo_line_to(cr, hx + w * 0.16, hy - h * 0.16);
        OutlinedStroke(cr, kOutline, 3.0, hide, 1.5);
        Ellipse(cr, hx - w * 0.015, hy - h * 0.02, 1.5, 1.5);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
}

void Nugget(cairo_t* cr, const ArtEntry&, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
    for (int i = 0; i <= 9; ++i) {
        const double a = i * 2 * M_PI / 9;
        // k stays between 0.56 and 1, so the lumps cut into the circle of radius r and never stick
        // out of it.
        const double k = 0.78 + 0.22 * std::sin(i * 2.3 + 0.7);
        const double x = cx + r * k * std::cos(a), y = cy + r * k * 0.85 * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(shine, 0, 1.0, 0.95, 0.6);
    cairo_pattern_add_color_stop_rgb(shine, 0.6, 0.95, 0.75, 0.15);
    cairo_pattern_add_color_stop_rgb(shine, 1, 0.7, 0.5, 0.05);
    cairo_set_source(cr, shine);
    // The path must outlive the fill, as the rim below strokes the same outline.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shine);
    Set(cr, Hex(0x6a4a10));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Ellipse(cr, cx - r * 0.3, cy - r * 0.3, r * 0.18, r * 0.12);
    Set(cr, kWhite, 0.85);
    cairo_fill(cr);
}

} // namespace wildlifeart
