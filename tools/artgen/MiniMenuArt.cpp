/*
 * Paints one picture button for the mini-game menu as two stacked halves, each a card with a small
 * scene on it. GameButton chooses the scene from the game argument and hands it the card's inner
 * rectangle; the scenes place their shapes mainly by fractions of that rectangle. Whatever sticks
 * out is cut off by the clip GameButton sets, and its save and restore also undo the drawing state
 * the scenes leave behind. Both halves show the same scene and differ in card colour and rim.
 */
#include "MiniMenuArt.h"

#include "Canvas.h"

#include <cmath>
#include <string>

using namespace canvas;

namespace minimenuart {
namespace {

const double kPi = 3.14159265358979;

void Piece(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    Ellipse(cr, cx, cy, r, r);
    FillStroke(cr, c, 1.2);
    // The highlight sits up and to the left, so the light seems to come from there.
    Ellipse(cr, cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.22);
    Set(cr, kWhite, 0.55);
    cairo_fill(cr);
}

// Pieces in rows under a tiger's head.
void Match3(cairo_t* cr, double x, double y, double w, double h) {
    const Rgb colours[] = {kRed, Hex(0x3a7ad8), kGold, Hex(0x58b840), Hex(0xa050c8)};
    // Four columns need 4.02 cells, so 4.2 leaves a little room on the right. With w = 84 a cell
    // is 20, the centres run from 12 to 72 and the last piece ends at 80.4.
    const double cell = w / 4.2;
    // Rows are counted from the bottom up. The colour index moves by 3 along a row and by 2
    // between rows, modulo 5, so no two adjoining pieces match: the bottom row takes 0, 3, 1, 4
    // and the next 2, 0, 3, 1.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            Piece(cr, x + cell * (c + 0.6), y + h - cell * (r + 0.6), cell * 0.42, colours[(r * 2 + c * 3) % 5]);
    const double hx = x + w * 0.5, hy = y + h * 0.27, hr = h * 0.2;
    // The ears come before the head, which then covers their inner parts.
    for (int side : {-1, 1}) {
        Ellipse(cr, hx + side * hr * 0.8, hy - hr * 0.8, hr * 0.32, hr * 0.32);
        FillStroke(cr, Hex(0xe88a2a), 1.2);
    }
    Ellipse(cr, hx, hy, hr, hr * 0.9);
    FillStroke(cr, Hex(0xf09a34), 1.4);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 1.6);
    for (int side : {-1, 1}) {
        // Two stripes a side, a cheek and a brow, gathered into one path and stroked together
        // after the loop.
        cairo_move_to(cr, hx + side * hr * 0.95, hy - hr * 0.2);
        cairo_line_to(cr, hx + side * hr * 0.55, hy - hr * 0.1);
        cairo_move_to(cr, hx + side * hr * 0.2, hy - hr * 0.85);
        cairo_line_to(cr, hx + side * hr * 0.15, hy - hr * 0.5);
    }
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        Ellipse(cr, hx + side * hr * 0.38, hy - hr * 0.1, hr * 0.13, hr * 0.16);
        Set(cr, kOutline);
        cairo_fill(cr);
    }
    Ellipse(cr, hx, hy + hr * 0.42, hr * 0.38, hr * 0.28);
    FillStroke(cr, kCream, 1.0);
    Ellipse(cr, hx, hy + hr * 0.3, hr * 0.12, hr * 0.08);
    Set(cr, kOutline);
    cairo_fill(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double r) {
    // The widest point lies 0.2 r above the centre, giving a short crown over a long point; the
    // facet lines below reuse these corners.
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.2);
    cairo_line_to(cr, cx, cy + r);
    cairo_line_to(cr, cx - r * 0.9, cy - r * 0.2);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x40c8e0), 1.4);
    cairo_move_to(cr, cx - r * 0.9, cy - r * 0.2);
    cairo_line_to(cr, cx + r * 0.9, cy - r * 0.2);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    Set(cr, Hex(0x1a6c90), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - r * 0.5, cy - r * 0.55);
    cairo_line_to(cr, cx - r * 0.15, cy - r * 0.75);
    Set(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// A carved stone slab with a gem.
void Tails(cairo_t* cr, double x, double y, double w, double h) {
    // The slab is a centred square sized by the shorter side. In a 60 x 40 area s is 33.6, with
    // margins of 13.2 at the sides and 3.2 above and below.
    const double s = std::fmin(w, h) * 0.84;
    const double sx = x + (w - s) / 2, sy = y + (h - s) / 2;
    RoundRect(cr, sx, sy, s, s, s * 0.14);
    FillStroke(cr, kStone, 2.0);
    RoundRect(cr, sx + s * 0.12, sy + s * 0.12, s * 0.76, s * 0.76, s * 0.1);
    Set(cr, Hex(0x7c7468), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The gem's tip comes to 0.2 s from the slab's edge, clear of the carved line at 0.12 s.
    Gem(cr, x + w / 2, y + h / 2, s * 0.3);
}

// Jigsaw piece: a square with a knob on the right and a notch on the top.
void JigsawPiece(cairo_t* cr, double x, double y, double s, Rgb c) {
    const double k = s * 0.18;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.35, y);
    // Going backwards from pi to 0 takes the arc through the point below the edge, as y grows
    // downwards, so it cuts into the piece. A plain cairo_arc would make a bump instead.
    cairo_arc_negative(cr, x + s * 0.5, y, k, kPi, 0);
    cairo_line_to(cr, x + s, y);
    cairo_line_to(cr, x + s, y + s * 0.35);
    // Three quarters of a circle, open towards the piece, which makes a neck narrower than the
    // knob. It reaches about 0.34 s beyond the square, so the piece is wider than s.
    cairo_arc(cr, x + s + k * 0.9, y + s * 0.5, k, -kPi * 0.75, kPi * 0.75);
    cairo_line_to(cr, x + s, y + s);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
    FillStroke(cr, c, 1.6);
}

void Puzzle(cairo_t* cr, double x, double y, double w, double h) {
    const double s = std::fmin(w * 0.38, h * 0.4);
    // The top stays clear: the button's row sits close to the window's edge.
    JigsawPiece(cr, x + w * 0.12, y + h * 0.22, s, Hex(0x58b840));
    // Placed exactly s lower, so the two upright pieces share an edge.
    JigsawPiece(cr, x + w * 0.12, y + h * 0.22 + s, s, Hex(0x3a7ad8));
    cairo_save(cr);
    // Moving the origin to the piece's middle and drawing from -s / 2 makes it turn about its
    // centre rather than its corner.
    cairo_translate(cr, x + w * 0.62, y + h * 0.38);
    cairo_rotate(cr, 0.35);
    JigsawPiece(cr, -s / 2, -s / 2, s, kGold);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, x + w * 0.66, y + h * 0.74);
    cairo_rotate(cr, -0.25);
    JigsawPiece(cr, -s / 2, -s / 2, s, kRed);
    cairo_restore(cr);
}

// A sprout on a broad leaf.
void Sprout(cairo_t* cr, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h * 0.72;
    cairo_move_to(cr, x + w * 0.06, cy);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.46, x + w * 0.7, y + h * 0.46, x + w * 0.94, cy);
    // The lower curve returns to the starting point, which closes the leaf for the fill.
    cairo_curve_to(cr, x + w * 0.7, y + h * 0.98, x + w * 0.3, y + h * 0.98, x + w * 0.06, cy);
    FillStroke(cr, kLeaf, 1.8);
    cairo_move_to(cr, x + w * 0.1, cy);
    cairo_line_to(cr, x + w * 0.9, cy);
    Set(cr, Hex(0x2e6a22), 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - 2);
    cairo_curve_to(cr, cx - 2, cy - h * 0.25, cx + 3, cy - h * 0.4, cx, y + h * 0.16);
    OutlinedStroke(cr, kOutline, 5.0, Hex(0x8ad860), 3.0);
    for (int side : {-1, 1}) {
        const double bx = cx, by = y + h * 0.24;
        cairo_move_to(cr, bx, by);
        // side mirrors one leaf to the left and right. Both grow from a point just below the
        // stem's tip.
        cairo_curve_to(cr, bx + side * w * 0.08, by - h * 0.16, bx + side * w * 0.2, by - h * 0.12, bx + side * w * 0.22,
                       by - h * 0.02);
        cairo_curve_to(cr, bx + side * w * 0.14, by + h * 0.06, bx + side * w * 0.05, by + h * 0.04, bx, by);
        FillStroke(cr, Hex(0x8ad860), 1.4);
    }
}

void Frame(cairo_t* cr, double x, double y, double w, double h, double angle, bool ring) {
    cairo_save(cr);
    // Everything below is measured from the frame's centre, so the turn keeps it in place.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    RoundRect(cr, -w / 2, -h / 2, w, h, 3);
    FillStroke(cr, kWood, 1.4);
    // The picture is inset by 4 on each side, so w and h must be greater than 8.
    cairo_rectangle(cr, -w / 2 + 4, -h / 2 + 4, w - 8, h - 8);
    Set(cr, Hex(0x9ad0f0));
    cairo_fill(cr);
    // The grass ends where the picture does: with h = 40 it starts at 4 and is 12 high, down to
    // 16.
    cairo_rectangle(cr, -w / 2 + 4, h * 0.1, w - 8, h / 2 - h * 0.1 - 4);
    Set(cr, kGrass);
    cairo_fill(cr);
    Ellipse(cr, -w * 0.15, -h * 0.15, w * 0.12, w * 0.12);
    Set(cr, kGold);
    cairo_fill(cr);
    // The ring takes the place of the dot at the same spot; the framed pictures are otherwise
    // alike.
    if (ring) {
        Ellipse(cr, w * 0.12, h * 0.12, w * 0.22, w * 0.22);
        Set(cr, kRed);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    } else {
        Ellipse(cr, w * 0.12, h * 0.12, w * 0.09, w * 0.09);
        Set(cr, kRed);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Two framed pictures, one askew, with a ring on the second.
void Compare(cairo_t* cr, double x, double y, double w, double h) {
    const double fw = w * 0.5, fh = h * 0.5;
    Frame(cr, x + w * 0.04, y + h * 0.1, fw, fh, -0.08, false);
    // Drawn second, so it lies over the lower right corner of the first frame.
    Frame(cr, x + w * 0.44, y + h * 0.4, fw, fh, 0.3, true);
}

// A board corner with egg chips.
void Gomoku(cairo_t* cr, double x, double y, double w, double h) {
    const double bx = x + w * 0.08, by = y + h * 0.08, bw = w * 0.84, bh = h * 0.84;
    RoundRect(cr, bx, by, bw, bh, 4);
    FillStroke(cr, Hex(0xd8a868), 1.8);
    const int lines = 5;
    // Five lines at whole steps out of 5.5 leave half a step after the last, so the board seems to
    // go on. Scaling by bh / bw gives the rows the same share of the height: with bw = 55 and bh =
    // 44 columns are 10 apart and rows 8.
    const double step = bw / (lines + 0.5);
    Set(cr, Hex(0x6b4423), 0.9);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i <= lines; ++i) {
        cairo_move_to(cr, bx + step * i, by + 4);
        cairo_line_to(cr, bx + step * i, by + bh - 4);
        cairo_move_to(cr, bx + 4, by + step * i * bh / bw);
        cairo_line_to(cr, bx + bw - 4, by + step * i * bh / bw);
    }
    cairo_stroke(cr);
    // cx and cy count grid lines from 1 to 5, not squares, so the eggs sit on crossings.
    const struct {
        int cx, cy;
        bool white;
    } eggs[] = {{1, 1, true}, {2, 2, false}, {3, 2, true}, {2, 3, true}, {3, 3, false}, {4, 4, false}, {1, 4, true}};
    for (const auto& egg : eggs) {
        // Uses the same spacing as the grid above; a change to one needs the other.
        Ellipse(cr, bx + step * egg.cx, by + step * egg.cy * bh / bw, step * 0.36, step * 0.44);
        FillStroke(cr, egg.white ? kCream : Hex(0x8a5a30), 1.2);
    }
}

void Paw(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    Ellipse(cr, 0, s * 0.3, s * 0.45, s * 0.38);
    Set(cr, Hex(0x5e3f24));
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        // Toes fan out at -0.9, -0.3, 0.3 and 0.9 radians from straight up, filled with the colour
        // set for the pad. The inner pair sits higher, at about -0.43 s against -0.24 s.
        const double a = -0.9 + 0.6 * i;
        Ellipse(cr, std::sin(a) * s * 0.62, -std::cos(a) * s * 0.55 + s * 0.1, s * 0.16, s * 0.2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A row of footprints across a muddy path.
void Animals(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x + 2, y + h * 0.75);
    cairo_curve_to(cr, x + w * 0.3, y + h * 0.95, x + w * 0.6, y + h * 0.1, x + w - 2, y + h * 0.28);
    cairo_set_line_width(cr, h * 0.36);
    Set(cr, Hex(0xb08858), 0.8);
    cairo_stroke(cr);
    const double s = std::fmin(w, h) * 0.2;
    // The angles turn the toes clockwise from up, so the prints head right along the path.
    Paw(cr, x + w * 0.16, y + h * 0.72, s, 0.9);
    Paw(cr, x + w * 0.4, y + h * 0.62, s, 1.1);
    Paw(cr, x + w * 0.6, y + h * 0.4, s, 0.6);
    Paw(cr, x + w * 0.84, y + h * 0.3, s, 1.2);
}

// Stacked tiles, as in the bricks game.
void Brick(cairo_t* cr, double x, double y, double w, double h) {
    const Rgb colours[] = {kRed, Hex(0x3a7ad8), kGold, Hex(0x58b840)};
    const int rows = 5;
    const double th = h * 0.84 / rows, tw = w * 0.84 / 3;
    for (int r = 0; r < rows; ++r) {
        const double off = (r % 2) ? tw * 0.5 : 0.0;
        for (int c = 0; c < 3; ++c) {
            double tx = x + w * 0.08 + off + c * tw;
            double width = tw - 2;
            // Trims the last tile of a shifted row to the wall's edge. With w = 100 a tile is 28
            // wide, the third starts at 78 and its 26 is cut to 14.
            if (tx + width > x + w * 0.92) width = x + w * 0.92 - tx;
            // Drops slivers left by the trim that are too narrow to show as a tile.
            if (width < 6) continue;
            RoundRect(cr, tx, y + h * 0.08 + r * th, width, th - 2, 2.5);
            FillStroke(cr, colours[(r + c) % 4], 1.2);
        }
    }
}

} // namespace

void GameButton(cairo_t* cr, const ArtEntry& e, double w, double h) {
    // Names are matched exactly, and one that matches none of the tests below gets the brick
    // picture.
    const std::string game = e.Arg("game");
    const double hh = h / 2;
    for (int half = 0; half < 2; ++half) {
        const double y0 = half * hh;
        cairo_save(cr);
        // Each picture is a card inside its own half, with a margin so that
        // neighbouring buttons never touch.
        const double m = 2;
        RoundRect(cr, m, y0 + m, w - 2 * m, hh - 2 * m, 10);
        // Traced again afterwards because cairo_clip needs the card's outline as its path.
        FillStroke(cr, half ? Hex(0xfff4d8) : Hex(0xf0dcb0), 2.4);
        RoundRect(cr, m, y0 + m, w - 2 * m, hh - 2 * m, 10);
        cairo_clip(cr);
        // Leaves 4 between card and scene. For an 80 x 120 image each scene gets 68 x 48, at y = 6
        // and y = 66.
        const double x = m + 4, y = y0 + m + 4, iw = w - 2 * m - 8, ih = hh - 2 * m - 8;
        if (game == "match3") Match3(cr, x, y, iw, ih);
        else if (game == "tails") Tails(cr, x, y, iw, ih);
        else if (game == "puzzle") Puzzle(cr, x, y, iw, ih);
        else if (game == "sprout") Sprout(cr, x, y, iw, ih);
        else if (game == "compare") Compare(cr, x, y, iw, ih);
        else if (game == "gomoku") Gomoku(cr, x, y, iw, ih);
        else if (game == "animals") Animals(cr, x, y, iw, ih);
        else Brick(cr, x, y, iw, ih);
        // Lifts the clip. A cairo clip can only shrink until it is restored, so without this the
        // lower half would be clipped by the upper card and vanish.
        cairo_restore(cr);
        if (half) {
            // The highlighted half gets a warm rim.
            RoundRect(cr, m + 1.5, y0 + m + 1.5, w - 2 * m - 3, hh - 2 * m - 3, 9);
            // The path is inset by 1.5 and the stroke is 3 wide, so the rim's outer edge falls on
            // the card's edge and keeps the margin to the neighbours.
            Set(cr, kGold);
            cairo_set_line_width(cr, 3.0);
            cairo_stroke(cr);
        }
    }
}

} // namespace minimenuart
