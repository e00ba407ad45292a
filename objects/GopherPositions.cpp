/*
 * Holds the single shared cell list and adds to it without duplicates.
 */
#include "objects/GopherPositions.h"

#include <algorithm>

namespace OrbinFramework {

std::vector<hgeVector>& GopherPositions() {
    // Built on the first call, whatever the static initialization order.
    static std::vector<hgeVector> positions;
    return positions;
}

void AddGopherPosition(const hgeVector& cell) {
    std::vector<hgeVector>& list = GopherPositions();
    if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
}

}  // namespace OrbinFramework
