// Painters of the work effects and the depots' contents: wood chips, the
// quarry dust, the food baskets with their heaps and the stacks of goods.
#pragma once

#include "Description.h"

#include <cairo.h>

namespace depotart {

// A small splinter of pale wood.
void Chip(cairo_t* cr, const ArtEntry& e, double w, double h);
// Stone chips and dust bursting from the rock's face (on the left), spreading
// and fading over the frames.
void QuarryDust(cairo_t* cr, const ArtEntry& e, double w, double h, int frame, int frames);
// A woven basket seen from the front, open at the top.
void Basket(cairo_t* cr, const ArtEntry& e, double w, double h);
// kind=banana|coco|fish|eggs|bread: a heap that sits in the basket's mouth.
void Heap(cairo_t* cr, const ArtEntry& e, double w, double h);
// kind=wood|stone|skin: one layer of a stack; three of them 10 px apart read
// as one growing pile.
void Stack(cairo_t* cr, const ArtEntry& e, double w, double h);

} // namespace depotart
