// The tutorial hints a selected member asks for, as one table in the order
// they are tried: each row's hint, text and placement. The member decides
// which rows may show; the screen-fit tests walk the same table.
#pragma once

#include "framework/hge/hgeVector.h"

#include <array>
#include <cstddef>

namespace OrbinFramework {

struct SSelectedHintRow {
    int hint;
    const char* textKey;
    // The panel's screen position; the text's offset from the parchment.
    hgeVector position;
    hgeVector textOffset;
    // The arrow's place on the parchment, drawn upright.
    hgeVector pointer;
    bool clickToContinue;
};

constexpr std::size_t kSelectedHintRows = 7;

// Rows, in order: the member panel, the shaman's sign, the next-member
// arrow, its quick use, the needs, the details button, the illness sign.
const std::array<SSelectedHintRow, kSelectedHintRows>& SelectedMemberHintRows();

}  // namespace OrbinFramework
