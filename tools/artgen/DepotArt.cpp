/*
 * Each painter draws one picture with cairo paths inside a box of w by h. Positions and shapes are
 * shares of that box, so a picture follows the size of its entry, while stroke widths derive from
 * one constant and do not. Heap and Stack pick their shape from the entry's kind argument and end
 * in a default shape for other values. QuarryDust alone depends on the frame number, and no
 * painter keeps state between calls.
 */
#include "DepotArt.h"

#include "Canvas.h"

#include <cmath>

using namespace canvas;

namespace depotart {

namespace {
// Base of the stroke widths, a plain number and not a share of the box, so large pictures don't
// get thicker outlines.
const double kLine = 1.0;
} // namespace

void Chip(cairo_t* cr, const ArtEntry&, double w, double h) {
    cairo_save(cr);
    // The origin moves to the middle before the turn, so the splinter tilts about its own centre
    // and not about the box's corner.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, 0.5);
    RoundRect(cr, -w * 0.4, -h * 0.15, w * 0.8, h * 0.3, h * 0.1);
    FillStroke(cr, Hex(0xd9b27a), kLine * 0.6);
    cairo_restore(cr);
}

void QuarryDust(cairo_t* cr, const ArtEntry&, double w, double h, int frame, int frames) {
    // 0 at the first frame, 1 at the last.
    const double t = frames > 1 ? double(frame) / (frames - 1) : 1.0;
    // Runs from 1 down to 0.15, so the last frame is faint but not blank.
    const double fade = 1.0 - t * 0.85;
    const double ox = w * 0.2, oy = h * 0.55;
    // Dust cloud growing out of the blow.
    Ellipse(cr, ox + w * 0.2 * t, oy - h * 0.05 * t, w * (0.12 + 0.25 * t), h * (0.1 + 0.2 * t));
    Set(cr, Hex(0xcfc6b4), 0.55 * fade);
    cairo_fill(cr);
    // Chips flying out on arcs.
    for (int i = 0; i < 7; ++i) {
        // The angles run from -1.2 to 1.08 radians, a fan that opens to the right; negative ones
        // point up because y grows downwards.
        const double a = -1.2 + i * 0.38;
        // The sine varies the reach from chip to chip but depends on i alone, so a chip keeps its
        // direction and factor through all frames.
        const double d = (0.15 + 0.6 * t) * w * (0.7 + 0.3 * std::sin(i * 1.7));
        const double x = ox + std::cos(a) * d;
        // The t * t term is the fall: it adds little at first and 0.35 of the height at the end,
        // which bends the path into an arc.
        const double y = oy + std::sin(a) * d * 0.6 + h * 0.35 * t * t;
        const double r = w * 0.035 * (1.0 + (i % 3) * 0.4);
        cairo_move_to(cr, x - r, y);
        cairo_line_to(cr, x, y - r);
        cairo_line_to(cr, x + r, y + r * 0.3);
        cairo_close_path(cr);
        FillStroke(cr, i % 2 ? kStone : kGrey, kLine * 0.5, fade);
    }
}

void Basket(cairo_t* cr, const ArtEntry&, double w, double h) {
    const double top = h * 0.25, bottom = h * 0.95;
    cairo_move_to(cr, w * 0.04, top);
    cairo_line_to(cr, w * 0.96, top);
    cairo_line_to(cr, w * 0.84, bottom);
    cairo_line_to(cr, w * 0.16, bottom);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0xb98a4c), kLine);
    // Weave: rows and ribs.
    Set(cr, Hex(0x7a5528), 0.8);
    cairo_set_line_width(cr, kLine * 0.8);
    for (int row = 1; row < 4; ++row) {
        const double y = top + (bottom - top) * row / 4.0;
        // Follows the sloping side, from 0.04 w at the top to 0.16 w at the bottom, so that rows
        // end on the outline; row 2 is inset by 0.10 w.
        const double inset = w * 0.04 + (w * 0.12) * (y - top) / (bottom - top);
        cairo_move_to(cr, inset, y);
        cairo_line_to(cr, w - inset, y);
    }
    for (int rib = 1; rib < 6; ++rib) {
        const double x = w * rib / 6.0;
        cairo_move_to(cr, x, top);
        // The ribs draw together by the factor 0.8 about the centre line: rib 1 goes from 0.167 w
        // to 0.233 w.
        cairo_line_to(cr, w / 2 + (x - w / 2) * 0.8, bottom);
    }
    cairo_stroke(cr);
    // Rim.
    Ellipse(cr, w / 2, top, w * 0.46, h * 0.08);
    FillStroke(cr, Hex(0x8c6234), kLine);
}

void Heap(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const std::string kind = e.Arg("kind");
    const double cy = h * 0.6;
    if (kind == "banana") {
        for (int i = -2; i <= 2; ++i) {
            cairo_save(cr);
            // Each step moves 0.13 w sideways and turns 0.25 radians, so the outer bananas lean
            // outwards.
            cairo_translate(cr, w / 2 + i * w * 0.13, cy);
            cairo_rotate(cr, i * 0.25);
            cairo_move_to(cr, -w * 0.05, -h * 0.35);
            cairo_curve_to(cr, -w * 0.15, 0, -w * 0.05, h * 0.3, w * 0.08, h * 0.35);
            cairo_curve_to(cr, 0, h * 0.2, 0, -h * 0.1, w * 0.05, -h * 0.35);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0xf2d23c), kLine * 0.8);
            cairo_restore(cr);
        }
        return;
    }
    if (kind == "coco") {
        const double r = std::fmin(w, h) * 0.28;
        const double spots[3][2] = {{-1.0, 0.2}, {1.0, 0.2}, {0.0, -0.5}};
        for (const auto& p : spots) {
            Ellipse(cr, w / 2 + p[0] * r, cy + p[1] * r, r, r * 0.9);
            FillStroke(cr, Hex(0x6b4423), kLine);
        }
        return;
    }
    if (kind == "fish") {
        for (int i = 0; i < 2; ++i) {
            const double y = cy - h * 0.15 + i * h * 0.25;
            // The body ends at 0.45 w + 0.3 w = 0.75 w, just where the tail fin starts.
            Ellipse(cr, w * 0.45, y, w * 0.3, h * 0.14);
            FillStroke(cr, Hex(0x9fb8c8), kLine);
            cairo_move_to(cr, w * 0.75, y);
            cairo_line_to(cr, w * 0.92, y - h * 0.12);
            cairo_line_to(cr, w * 0.92, y + h * 0.12);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0x7d97a8), kLine);
        }
        return;
    }
    if (kind == "eggs") {
        const double spots[3][2] = {{0.3, 0.62}, {0.7, 0.62}, {0.5, 0.4}};
        for (const auto& p : spots) {
            Ellipse(cr, w * p[0], h * p[1], w * 0.16, h * 0.26);
            FillStroke(cr, Hex(0xf6efdc), kLine);
        }
        return;
    }
    // Bread: two loaves.
    for (int i = 0; i < 2; ++i) {
        Ellipse(cr, w * (0.35 + 0.3 * i), cy - i * h * 0.1, w * 0.24, h * 0.28);
        FillStroke(cr, Hex(0xc98a3c), kLine);
    }
}

void Stack(cairo_t* cr, const ArtEntry& e, double w, double h) {
    const std::string kind = e.Arg("kind");
    if (kind == "wood") {
        // Three logs side by side, ends towards the viewer.
        for (int i = 0; i < 3; ++i) {
            // Centres at 0.2, 0.5 and 0.8 of the width; with a half width of 0.16 the logs overlap
            // slightly.
            const double cx = w * (0.2 + 0.3 * i);
            RoundRect(cr, cx - w * 0.16, h * 0.15, w * 0.32, h * 0.7, h * 0.3);
            FillStroke(cr, kWood, kLine);
            Ellipse(cr, cx + w * 0.1, h * 0.5, w * 0.05, h * 0.3);
            FillStroke(cr, Hex(0xe0c08a), kLine * 0.6);
        }
        return;
    }
    if (kind == "stone") {
        for (int i = 0; i < 3; ++i) {
            const double cx = w * (0.2 + 0.3 * i);
            cairo_move_to(cr, cx - w * 0.15, h * 0.85);
            cairo_line_to(cr, cx - w * 0.12, h * 0.3);
            cairo_line_to(cr, cx + w * 0.05, h * 0.12);
            cairo_line_to(cr, cx + w * 0.15, h * 0.45);
            cairo_line_to(cr, cx + w * 0.14, h * 0.85);
            cairo_close_path(cr);
            FillStroke(cr, kStone, kLine);
        }
        return;
    }
    // Skins: a folded hide.
    RoundRect(cr, w * 0.05, h * 0.2, w * 0.9, h * 0.65, h * 0.25);
    FillStroke(cr, Hex(0xa0703c), kLine);
    Set(cr, Hex(0x6e4a22), 0.8);
    cairo_set_line_width(cr, kLine * 0.8);
    cairo_move_to(cr, w * 0.1, h * 0.5);
    cairo_curve_to(cr, w * 0.4, h * 0.35, w * 0.6, h * 0.65, w * 0.9, h * 0.5);
    cairo_stroke(cr);
}

} // namespace depotart
