// Painters of the island screen's bar, its hover panels and status strip,
// the build menu's plates and the precious stones, kept apart from the
// island's painters.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace hudart {

// The bottom bar, 800 x 132 drawn with its top edge on screen row 468: the
// stock icons painted where the game's hover areas lie, plain slots where
// the numbers go, a frame for the portrait.
void ResourceBar(cairo_t* cr, const ArtEntry& e, double w, double h);
// A rounded wooden strip (the status line) or a small parchment plate
// (hover panels; counter=1 leaves a second row for "stock/capacity").
void Strip(cairo_t* cr, const ArtEntry& e, double w, double h);
void DetailPlate(cairo_t* cr, const ArtEntry& e, double w, double h);
// The build menu's plate: room for the picture at the upper left, the cost
// marks (wood, stones, skins) just left of x + 58 on rows y - 67, y - 36 and
// y - 7 from the centre, a caption strip at y + 35.
void BuildPlate(cairo_t* cr, const ArtEntry& e, double w, double h);
// The maize field's growth: stage=1 shoots, 2 half grown, 3 ripe (swaying
// with the frame), over furrows filling the frame like the bare field.
void Maize(cairo_t* cr, const ArtEntry& e, double w, double h, double t);
// The mill's moving parts over a transparent frame of the mill's size:
// part=blades (turning over the roof), wheel (the water wheel at the left),
// interior (a glow in the door).
void MillPart(cairo_t* cr, const ArtEntry& e, double w, double h, double t);
// A precious stone: totem=0..2 picks the colour, cut=1..6 the shape.
void Gem(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace hudart
