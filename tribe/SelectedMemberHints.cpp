#include "tribe/SelectedMemberHints.h"

#include "app/HintId.h"

namespace OrbinFramework {

namespace {

// The arrows end on what the texts name: the shaman's or the ill sign, the
// next-member arrow (a longer arrow, so that the panel stays above the
// member's name), the needs bars (at the food bar's left end, clear of the
// bars' labels and the name), the details button.
const std::array<SSelectedHintRow, kSelectedHintRows> kRows = {{
    {HINT_FAST_HUMAN_PANEL, "TEXT_HINT_FAST_HUMAN_PANEL", {400, 480}, {0, -65}, {0, 50}, true},
    {HINT_FAST_SHAMAN_SYMBOL, "TEXT_HINT_FAST_SHAMAN_SYMBOL", {254, 518}, {0, -45}, {0, 50}, true},
    {HINT_FAST_NEXT_HUMAN_BTTN, "TEXT_HINT_FAST_NEXT_HUMAN_BTTN", {340, 547}, {0, -40}, {0, 72}, false},
    {HINT_FAST_NEXT_HUMAN_QUICKLY, "TEXT_HINT_FAST_NEXT_HUMAN_QUICKLY", {340, 547}, {0, -66}, {0, 72}, true},
    {HINT_FAST_OWN_NEEDS, "TEXT_HINT_FAST_OWN_NEEDS", {364, 557}, {0, -90}, {0, 55}, true},
    {HINT_FAST_INFORMATION_BUTTON, "TEXT_HINT_FAST_INFORMATION_BUTTON", {543, 537}, {0, -25}, {0, 50}, false},
    {HINT_FAST_ILL_SYMBOL, "TEXT_HINT_FAST_ILL_SYMBOL", {254, 518}, {0, -81}, {0, 50}, true},
}};

}  // namespace

const std::array<SSelectedHintRow, kSelectedHintRows>& SelectedMemberHintRows() { return kRows; }

}  // namespace OrbinFramework
