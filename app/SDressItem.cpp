/*
 * Compares styles field by field, so a differing modifier alone makes them different.
 */
#include "app/SDressItem.h"

namespace OrbinFramework {

bool SDressItem::Matches(const SDressItem& other) const {
    return type == other.type && colour == other.colour && correct == other.correct;
}

}  // namespace OrbinFramework
