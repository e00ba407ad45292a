// Animation frames hug their figure: a member's body frame is its click
// area, and empty margins cost texture memory in every layer.
#pragma once

#include "Description.h"

#include <string>
#include <vector>

// Shrinks the frames of the members' (draw=pose) and the dinosaurs'
// (draw=dino) animations to the opaque pixels of their figures and moves the
// hot spot by the cut, so the figure stands where it stood. Pictures shown in
// place of one another or drawn over one another share one rectangle, the
// union over their frames: the layers of one sex, activity and direction (a
// child's body with both sexes' hair, carrying with the walking hair), and
// the directions of one dinosaur activity. A group that draws nothing, or
// whose hot spot is no pair of numbers, keeps its frames.
bool TrimFrames(std::vector<ArtEntry>& entries, std::string& error);

// The entry as its painter draws it: the frame before the cut.
ArtEntry UncutFrame(const ArtEntry& e);
