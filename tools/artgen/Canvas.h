// Drawing helpers shared by the painters: the palette, outlined shapes and a
// small deterministic noise, all on a Cairo context.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>

namespace canvas {

struct Rgb {
    double r, g, b;
};
Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);

// Warm island palette.
extern const Rgb kOutline, kSand, kGrass, kLeaf, kWood, kDarkWood, kThatch, kStone, kWater, kDeep,
    kRed, kCream, kSkin, kGold, kWhite, kGrey;

void Set(cairo_t* cr, Rgb c, double a = 1.0);
// Fills the current path and strokes it with the outline colour.
void FillStroke(cairo_t* cr, Rgb fill, double line, double alpha = 1.0);
// Strokes the current path wide in one colour, then narrower in another on top,
// so a line keeps a rim; the path is used up.
void OutlinedStroke(cairo_t* cr, Rgb rim, double rimWidth, Rgb inner, double innerWidth);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
           bool bold = true);
// The largest size up to `size` at which Label's text, rim included, is
// no wider than `width` (measured bold, so plain text fits as well).
double FittedLabelSize(cairo_t* cr, const std::string& text, double size, double width);

uint32_t Hash(const std::string& s);
// Smooth value noise in 0..1.
double Noise(double x, double y, uint32_t seed);
double Fbm(double x, double y, uint32_t seed, int octaves);

} // namespace canvas
