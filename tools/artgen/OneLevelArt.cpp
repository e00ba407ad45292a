#include "OneLevelArt.h"

#include "Canvas.h"
#include "minigames/animals/AnimalsPlaces.h"
#include "minigames/compare/CompareSpots.h"
#include "minigames/tails/TailsCells.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdint>

using namespace canvas;

namespace onelevelart {
namespace {

using OrbinFramework::kAnimalPlaceCount;
using OrbinFramework::kAnimalPlaceX;
using OrbinFramework::kAnimalPlaceY;
using OrbinFramework::kCompareSpotCount;
using OrbinFramework::kCompareSpots;
using OrbinFramework::kTailsCells;

// The six animals, in home order: each one's colour marks its track too.
const uint32_t kAnimalColours[kAnimalPlaceCount] = {0x3a7ad8, 0xb0743a, 0x6b4423, 0x3aa84a, 0xe07a24, 0xd8d0c0};

// Track n (1..6) of an animal around (cx, cy), in its own shape: bird, deer,
// bear, duck, fox, rabbit.
void TrackPrint(cairo_t* cr, int n, double cx, double cy, double s, Rgb ink) {
    auto Blob = [&](double x, double y, double rx, double ry) {
        Ellipse(cr, cx + x * s, cy + y * s, rx * s, ry * s);
        Set(cr, ink);
        cairo_fill(cr);
    };
    switch (n) {
        case 1:  // three toes forward, one back
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (double a : {-0.5, 0.0, 0.5}) {
                cairo_move_to(cr, cx, cy + 4 * s);
                cairo_line_to(cr, cx + 22 * s * std::sin(a), cy + 4 * s - 22 * s * std::cos(a));
            }
            cairo_move_to(cr, cx, cy + 4 * s);
            cairo_line_to(cr, cx, cy + 18 * s);
            Set(cr, ink);
            cairo_set_line_width(cr, 5 * s);
            cairo_stroke(cr);
            break;
        case 2:  // a cloven hoof
            for (int side : {-1, 1}) {
                cairo_move_to(cr, cx + side * 3 * s, cy - 20 * s);
                cairo_curve_to(cr, cx + side * 16 * s, cy - 12 * s, cx + side * 16 * s, cy + 14 * s,
                               cx + side * 3 * s, cy + 18 * s);
                cairo_close_path(cr);
                Set(cr, ink);
                cairo_fill(cr);
            }
            break;
        case 3:  // a broad pad and five toes
            Blob(0, 8, 16, 12);
            for (int i = 0; i < 5; ++i) Blob(-16 + 8 * i, -12 - (i == 0 || i == 4 ? -3 : 2), 4, 5);
            break;
        case 4:  // a webbed foot
            cairo_move_to(cr, cx, cy + 18 * s);
            cairo_line_to(cr, cx - 20 * s, cy - 14 * s);
            cairo_curve_to(cr, cx - 8 * s, cy - 8 * s, cx + 8 * s, cy - 8 * s, cx + 20 * s, cy - 14 * s);
            cairo_close_path(cr);
            Set(cr, ink);
            cairo_fill(cr);
            break;
        case 5:  // a narrow pad and four toes
            Blob(0, 8, 9, 9);
            for (double x : {-11.0, -4.0, 4.0, 11.0}) Blob(x, (x == -4 || x == 4) ? -14 : -7, 3.5, 5);
            break;
        default:  // two long hind feet before two small fore feet
            Blob(-7, -4, 5, 16);
            Blob(7, -4, 5, 16);
            Blob(-4, 18, 4, 4);
            Blob(4, 20, 4, 4);
            break;
    }
}

// An animal standing above its place: a round body and head in its colour
// with its own ears, beak or antlers.
void Animal(cairo_t* cr, int n, double cx, double cy) {
    const Rgb c = Hex(kAnimalColours[n - 1]);
    Ellipse(cr, cx, cy + 18, 30, 20);
    FillStroke(cr, c, 2);
    Ellipse(cr, cx + 20, cy - 8, 16, 15);
    FillStroke(cr, c, 2);
    auto Ear = [&](double x, double y, double w, double h) {
        Ellipse(cr, x, y, w, h);
        FillStroke(cr, Mix(c, kOutline, 0.2), 1.5);
    };
    switch (n) {
        case 1:  // bird: a beak
            cairo_move_to(cr, cx + 34, cy - 12);
            cairo_line_to(cr, cx + 48, cy - 6);
            cairo_line_to(cr, cx + 34, cy - 2);
            cairo_close_path(cr);
            FillStroke(cr, kGold, 1.5);
            break;
        case 2:  // deer: antlers
            for (int side : {-1, 1}) {
                cairo_move_to(cr, cx + 20 + side * 6, cy - 20);
                cairo_line_to(cr, cx + 20 + side * 14, cy - 40);
                cairo_move_to(cr, cx + 20 + side * 10, cy - 30);
                cairo_line_to(cr, cx + 20 + side * 2, cy - 38);
            }
            OutlinedStroke(cr, kOutline, 5, kDarkWood, 3);
            break;
        case 3:  // bear: round ears
            Ear(cx + 9, cy - 21, 6, 6);
            Ear(cx + 31, cy - 21, 6, 6);
            break;
        case 4:  // duck: a flat bill
            Ellipse(cr, cx + 40, cy - 6, 10, 5);
            FillStroke(cr, Hex(0xf08a24), 1.5);
            break;
        case 5:  // fox: pointed ears
            for (int side : {-1, 1}) {
                cairo_move_to(cr, cx + 20 + side * 4, cy - 20);
                cairo_line_to(cr, cx + 20 + side * 14, cy - 36);
                cairo_line_to(cr, cx + 20 + side * 15, cy - 14);
                cairo_close_path(cr);
                FillStroke(cr, c, 1.5);
            }
            break;
        default:  // rabbit: long ears
            Ear(cx + 14, cy - 32, 5, 15);
            Ear(cx + 26, cy - 32, 5, 15);
            break;
    }
    Ellipse(cr, cx + 26, cy - 10, 2.5, 2.5);
    Set(cr, kOutline);
    cairo_fill(cr);
}

// The clearing: trees at the back, the animals in a row, a band of mud
// where their tracks lie.
void AnimalsBackground(cairo_t* cr, const ArtEntry& e) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, e.h);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.55, 0.78, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 0.2, 0.75, 0.88, 0.97);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_rectangle(cr, 0, 110, e.w, e.h - 110);
    Set(cr, Mix(kGrass, kLeaf, 0.2));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double x = 40 + i * 66 + 20 * Noise(i, 1, 3), r = 34 + 14 * Noise(i, 2, 3);
        Ellipse(cr, x, 100, r, r * 0.9);
        FillStroke(cr, Mix(kLeaf, kOutline, 0.15 * (i % 3)), 2);
    }
    // The mud band under the tracks.
    const double top = kAnimalPlaceY - 58, bottom = kAnimalPlaceY + 52;
    cairo_move_to(cr, 0, top);
    for (int i = 0; i <= 16; ++i) cairo_line_to(cr, e.w * i / 16, top + 10 * Noise(i, 4, 5));
    for (int i = 16; i >= 0; --i) cairo_line_to(cr, e.w * i / 16, bottom + 10 * Noise(i, 6, 5));
    cairo_close_path(cr);
    FillStroke(cr, Mix(kWood, kSand, 0.3), 2);
    for (int i = 0; i < kAnimalPlaceCount; ++i) Animal(cr, i + 1, kAnimalPlaceX[i] - 20, 190);
}

// A track on a round patch of sand, or (light) the glow round its patch.
void AnimalTrack(cairo_t* cr, const ArtEntry& e, bool light) {
    const int n = e.IntArg("animal", 1);
    const double cx = e.w / 2, cy = e.h / 2, r = std::fmin(e.w, e.h) / 2 - 5;
    if (light) {
        Ellipse(cr, cx, cy, r, r);
        Set(cr, Hex(0xfff070), 0.9);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        Set(cr, kWhite, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        return;
    }
    Ellipse(cr, cx, cy, r, r);
    FillStroke(cr, Mix(kSand, kWhite, 0.25), 2.5);
    TrackPrint(cr, n, cx, cy, r / 30.0, Mix(Hex(kAnimalColours[n - 1]), kOutline, 0.45));
}

// The left print's top-left corner and size; the right print is the same
// scene turned 18 degrees clockwise with its top-left corner at (460, 60).
constexpr double kLeftX = 40, kLeftY = 270, kPrintW = 320, kPrintH = 300;
constexpr double kRightX = 460, kRightY = 60, kTurn = 18.0 * M_PI / 180.0;

// The scene in the print's own coordinates: sky, sea, beach and a palm.
void Scene(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, kPrintW, kPrintH);
    Set(cr, kWhite);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 8, 8, kPrintW - 16, kPrintH - 16);
    cairo_clip(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 130);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.7, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.8, 0.9, 1.0);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_rectangle(cr, 0, 110, kPrintW, 70);
    Set(cr, kWater);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 170);
    cairo_curve_to(cr, 100, 155, 220, 185, kPrintW, 165);
    cairo_line_to(cr, kPrintW, kPrintH);
    cairo_line_to(cr, 0, kPrintH);
    cairo_close_path(cr);
    FillStroke(cr, kSand, 1.5);
    cairo_move_to(cr, 0, 240);
    cairo_curve_to(cr, 120, 225, 200, 255, kPrintW, 235);
    cairo_line_to(cr, kPrintW, kPrintH);
    cairo_line_to(cr, 0, kPrintH);
    cairo_close_path(cr);
    FillStroke(cr, Mix(kGrass, kSand, 0.3), 1.5);
    // A palm on the right of the beach.
    cairo_move_to(cr, 270, 230);
    cairo_curve_to(cr, 262, 180, 268, 120, 250, 80);
    OutlinedStroke(cr, kOutline, 10, kWood, 7);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI * (0.1 + 0.2 * i);
        cairo_move_to(cr, 250, 80);
        cairo_curve_to(cr, 250 + 30 * std::cos(a), 80 + 30 * std::sin(a) - 10, 250 + 55 * std::cos(a),
                       80 + 45 * std::sin(a) + 15, 250 + 60 * std::cos(a), 80 + 50 * std::sin(a) + 30);
        OutlinedStroke(cr, kOutline, 7, kLeaf, 4);
    }
    // A hill far out on the sea.
    Ellipse(cr, 70, 112, 60, 22);
    FillStroke(cr, Mix(kLeaf, kWater, 0.4), 1.0);
    cairo_restore(cr);
    cairo_rectangle(cr, 0.5, 0.5, kPrintW - 1, kPrintH - 1);
    Set(cr, kOutline, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// One object of each difference, at a screen point; `changed` draws the
// other print's version.
void Difference(cairo_t* cr, int n, double x, double y, bool changed) {
    switch (n) {
        case 1:  // a flower, red or blue
            for (int i = 0; i < 5; ++i) {
                const double a = 2 * M_PI * i / 5;
                Ellipse(cr, x + 8 * std::cos(a), y + 8 * std::sin(a), 6, 6);
                FillStroke(cr, changed ? Hex(0x3a7ad8) : kRed, 1);
            }
            Ellipse(cr, x, y, 4, 4);
            FillStroke(cr, kGold, 1);
            break;
        case 2:  // a shell, present or gone
            if (changed) break;
            cairo_move_to(cr, x - 12, y + 6);
            cairo_curve_to(cr, x - 12, y - 12, x + 12, y - 12, x + 12, y + 6);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0xf4b6a0), 1.5);
            for (int i = -1; i <= 1; ++i) {
                cairo_move_to(cr, x, y + 6);
                cairo_line_to(cr, x + 8 * i, y - 6);
            }
            Set(cr, kOutline, 0.7);
            cairo_stroke(cr);
            break;
        case 3:  // a bird, one or two wings up
            cairo_move_to(cr, x - 14, y);
            cairo_curve_to(cr, x - 8, y - 8, x - 3, y - 6, x, y);
            if (changed) {
                cairo_curve_to(cr, x + 3, y + 6, x + 8, y + 8, x + 14, y);
            } else {
                cairo_curve_to(cr, x + 3, y - 6, x + 8, y - 8, x + 14, y);
            }
            Set(cr, kOutline);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            break;
        case 4:  // a sail on the sea, white or striped
            cairo_move_to(cr, x, y - 16);
            cairo_line_to(cr, x + 12, y + 8);
            cairo_line_to(cr, x - 4, y + 8);
            cairo_close_path(cr);
            FillStroke(cr, changed ? Hex(0xe8443a) : kWhite, 1.5);
            RoundRect(cr, x - 12, y + 8, 26, 6, 2);
            FillStroke(cr, kDarkWood, 1);
            break;
        case 5:  // a crab, red or with a third claw
            Ellipse(cr, x, y, 11, 7);
            FillStroke(cr, Hex(0xd8502e), 1.5);
            for (int side : {-1, 1}) {
                Ellipse(cr, x + side * 14, y - 6, 4, 4);
                FillStroke(cr, Hex(0xd8502e), 1);
            }
            if (changed) {
                Ellipse(cr, x, y - 12, 4, 4);
                FillStroke(cr, Hex(0xd8502e), 1);
            }
            break;
        case 6:  // a coconut, brown or green
            Ellipse(cr, x, y, 10, 9);
            FillStroke(cr, changed ? Hex(0x6aa83a) : Hex(0x6b4423), 1.5);
            Ellipse(cr, x - 3, y - 3, 2, 2);
            Set(cr, kOutline, 0.8);
            cairo_fill(cr);
            break;
    }
}

void CompareBackground(cairo_t* cr, const ArtEntry& e) {
    // A wooden table under the two prints.
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    Set(cr, Mix(kWood, kSand, 0.35));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        const double y = e.h * i / 40.0 + 6 * Noise(i, 2, 5);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, e.w / 3, y + 4 * Noise(i, 3, 7), 2 * e.w / 3, y - 4 * Noise(i, 4, 9), e.w, y);
        Set(cr, kDarkWood, 0.15);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The counter's plaque, round the digits' ink of the counter centred at
    // (670, 500).
    const auto& plaque = OrbinFramework::kCompareCounterPlaque;
    RoundRect(cr, plaque.x, plaque.y, plaque.w, plaque.h, 10);
    FillStroke(cr, Mix(kDarkWood, kWood, 0.4), 2.5);

    cairo_save(cr);
    cairo_translate(cr, kLeftX + 5, kLeftY + 6);
    Set(cr, kOutline, 0.3);
    cairo_rectangle(cr, 0, 0, kPrintW, kPrintH);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, kLeftX, kLeftY);
    Scene(cr);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, kRightX, kRightY);
    cairo_rotate(cr, kTurn);
    Set(cr, kOutline, 0.3);
    cairo_rectangle(cr, 5, 6, kPrintW, kPrintH);
    cairo_fill(cr);
    Scene(cr);
    cairo_restore(cr);

    // The differences at their exact points, over the scenes.
    for (int n = 1; n <= kCompareSpotCount; ++n) {
        const auto& s = kCompareSpots[n - 1];
        Difference(cr, n, s.leftX, s.leftY, false);
        Difference(cr, n, s.rightX, s.rightY, true);
    }
}

void Ring(cairo_t* cr, const ArtEntry& e) {
    const double r = std::fmin(e.w, e.h) / 2 - 4;
    Ellipse(cr, e.w / 2, e.h / 2, r, r);
    Set(cr, kWhite, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    Set(cr, Hex(0xe8302a));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
}

// The gem spans the whole board: centred on the middle cell, its rim runs
// across the eight outer stones (a straight band near an edge stone's outer
// side, a slanted cut over a corner stone's inner corner), so only the solved
// board shows it whole and no stone holds a gem of its own. Its facets are
// shaded by their direction to a light at the top left and its colour drifts
// from green on the left to blue on the right, so each stone's part is unlike
// every other's and has one right place.
constexpr double kGemX = 399, kGemY = 299;
// Radius to the rim's corners; the flat sides face the axes and diagonals.
constexpr double kGemR = 178;
constexpr double kTableR = kGemR * 0.42;
// The part of a stone the gem is painted on: a rounded square round the
// stone's centre, inside its rim, so no piece reaches over the stone.
constexpr double kFace = 106, kFaceRound = 12;

struct Pt {
    double x, y;
};

Pt GemCorner(int i, double r) {
    const double a = M_PI / 8 + i * M_PI / 4;
    return {kGemX + r * std::cos(a), kGemY + r * std::sin(a)};
}

void Polygon(cairo_t* cr, std::initializer_list<Pt> points) {
    cairo_new_path(cr);
    for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

// A facet's colour from where its middle lies: light by its direction to the
// top-left light, hue by its side of the gem; `lift` sets facets of one kind
// apart.
Rgb FacetColour(double mx, double my, double lift) {
    const double dx = mx - kGemX, dy = my - kGemY, len = std::hypot(dx, dy);
    const double toLight = len > 0 ? (-0.6 * dx - 0.8 * dy) / len : 0.0;
    const Rgb hue = Mix(Hex(0x23b35a), Hex(0x1f6fc0), std::clamp((dx / kGemR + 1) / 2, 0.0, 1.0));
    const double light = std::clamp(0.45 + 0.3 * toLight + lift, 0.0, 1.0);
    return light >= 0.5 ? Mix(hue, kWhite, (light - 0.5) * 1.3) : Mix(hue, Hex(0x06241c), (0.5 - light) * 1.4);
}

// The whole gem in screen coordinates; `glint` 0..1 runs a gleam across it
// (below 0: none).
void Gem(cairo_t* cr, double glint) {
    const double lifts[3] = {-0.08, 0.1, 0.02};
    for (int i = 0; i < 8; ++i) {
        const Pt o0 = GemCorner(i, kGemR), o1 = GemCorner(i + 1, kGemR);
        const Pt t0 = GemCorner(i, kTableR), t1 = GemCorner(i + 1, kTableR);
        const Pt m = {(o0.x + o1.x) / 2, (o0.y + o1.y) / 2};
        const Pt tri[3][3] = {{t0, o0, m}, {t0, m, t1}, {t1, m, o1}};
        for (int k = 0; k < 3; ++k) {
            Polygon(cr, {tri[k][0], tri[k][1], tri[k][2]});
            const double cx = (tri[k][0].x + tri[k][1].x + tri[k][2].x) / 3;
            const double cy = (tri[k][0].y + tri[k][1].y + tri[k][2].y) / 3;
            Set(cr, FacetColour(cx, cy, lifts[k]));
            cairo_fill_preserve(cr);
            Set(cr, kWhite, 0.4);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
    // The table: a flat top, lit from the top left, with one spark on it.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const Pt t = GemCorner(i, kTableR);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_close_path(cr);
    cairo_pattern_t* table = cairo_pattern_create_linear(kGemX - kTableR, kGemY - kTableR, kGemX + kTableR,
                                                         kGemY + kTableR);
    cairo_pattern_add_color_stop_rgb(table, 0, 0.7, 0.97, 0.82);
    cairo_pattern_add_color_stop_rgb(table, 1, 0.15, 0.55, 0.6);
    cairo_set_source(cr, table);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(table);
    Set(cr, kWhite, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double sx = kGemX - 28, sy = kGemY - 24, s = 16;
    Polygon(cr, {{sx, sy - s}, {sx + s / 4, sy - s / 4}, {sx + s, sy}, {sx + s / 4, sy + s / 4},
                 {sx, sy + s}, {sx - s / 4, sy + s / 4}, {sx - s, sy}, {sx - s / 4, sy - s / 4}});
    Set(cr, kWhite, 0.9);
    cairo_fill(cr);
    // The rim.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const Pt o = GemCorner(i, kGemR);
        cairo_line_to(cr, o.x, o.y);
    }
    cairo_close_path(cr);
    Set(cr, kOutline);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    if (glint < 0) {
        cairo_new_path(cr);
        return;
    }
    cairo_clip(cr);
    const double gx = kGemX - kGemR + 2 * kGemR * glint;
    Polygon(cr, {{gx - 20, kGemY - kGemR}, {gx + 20, kGemY - kGemR}, {gx - 20, kGemY + kGemR},
                 {gx - 60, kGemY + kGemR}});
    Set(cr, kWhite, 0.35);
    cairo_fill(cr);
}

// Clips to the face of the stone whose home is cell i.
void ClipToFace(cairo_t* cr, int i) {
    RoundRect(cr, kTailsCells[i].x - kFace / 2, kTailsCells[i].y - kFace / 2, kFace, kFace, kFaceRound);
    cairo_clip(cr);
}

// A gem piece (cell=r*3+c) in its frame: the frame's centre is the piece's
// centre, the stone's centre plus its offset.
void GemPiece(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const int i = e.IntArg("cell", 4);
    const double px = kTailsCells[i].x + kTailsCells[i].gemX, py = kTailsCells[i].y + kTailsCells[i].gemY;
    cairo_translate(cr, e.w / 2 - px, e.h / 2 - py);
    ClipToFace(cr, i);
    Gem(cr, frame == 0 || frames < 2 ? -1.0 : double(frame) / (frames - 1));
}

void TailsStone(cairo_t* cr, const ArtEntry& e) {
    RoundRect(cr, 3, 3, e.w - 6, e.h - 6, 14);
    FillStroke(cr, Mix(kStone, kWhite, 0.15), 3);
    RoundRect(cr, 12, 12, e.w - 24, e.h - 24, 10);
    Set(cr, kOutline, 0.25);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {
        Ellipse(cr, 10 + (e.w - 20) * Noise(k, 1, 9), 10 + (e.h - 20) * Noise(k, 2, 9), 2, 1.5);
        Set(cr, kOutline, 0.15);
        cairo_fill(cr);
    }
}

// The board of the tray, its nine hollows, in screen coordinates.
void TrayBoard(cairo_t* cr) {
    RoundRect(cr, 190, 88, 420, 422, 30);
    FillStroke(cr, Mix(kStone, kOutline, 0.25), 4);
    for (const auto& c : kTailsCells) {
        RoundRect(cr, c.x - 62, c.y - 62, 124, 124, 14);
        FillStroke(cr, Mix(kStone, kOutline, 0.55), 2);
    }
}

void TailsTray(cairo_t* cr, const ArtEntry& e) {
    cairo_rectangle(cr, 0, 0, e.w, e.h);
    Set(cr, Mix(kLeaf, kOutline, 0.35));
    cairo_fill(cr);
    TrayBoard(cr);
}

} // namespace

bool Handles(const std::string& draw) {
    return draw == "comparebg" || draw == "comparering" || draw == "animalsbg" || draw == "animaltrack" ||
           draw == "animallight" || draw == "tailstray" || draw == "tailsstone" || draw == "tailsgem";
}

void Paint(cairo_t* cr, const ArtEntry& e, int frame, int frames) {
    const std::string draw = e.Arg("draw");
    if (draw == "comparebg") CompareBackground(cr, e);
    else if (draw == "comparering") Ring(cr, e);
    else if (draw == "animalsbg") AnimalsBackground(cr, e);
    else if (draw == "animaltrack") AnimalTrack(cr, e, false);
    else if (draw == "animallight") AnimalTrack(cr, e, true);
    else if (draw == "tailstray") TailsTray(cr, e);
    else if (draw == "tailsstone") TailsStone(cr, e);
    else if (draw == "tailsgem") GemPiece(cr, e, frame, frames);
}

} // namespace onelevelart
