/*
 * Keeps the hint table as constant data in one place and hands out a reference to it, so callers
 * share the same rows without a copy.
 */
#include "tribe/SelectedMemberHints.h"

#include "app/HintId.h"

namespace OrbinFramework {

namespace {

// A row added without raising kSelectedHintRows does not compile, while one removed without
// lowering it leaves a last row with a null textKey.
const std::array<SSelectedHintRow, kSelectedHintRows> kRows = {{
    {HINT_FAST_HUMAN_PANEL, "TEXT_HINT_FAST_HUMAN_PANEL", {400, 480}, {0, -65}, {0, 50}, true},
    {HINT_FAST_SHAMAN_SYMBOL, "TEXT_HINT_FAST_SHAMAN_SYMBOL", {240, 480}, {0, -45}, {0, 50}, true},
    {HINT_FAST_NEXT_HUMAN_BTTN, "TEXT_HINT_FAST_NEXT_HUMAN_BTTN", {340, 547}, {0, -40}, {0, 50}, false},
    {HINT_FAST_NEXT_HUMAN_QUICKLY, "TEXT_HINT_FAST_NEXT_HUMAN_QUICKLY", {400, 480}, {0, -80}, {0, 50}, true},
    {HINT_FAST_OWN_NEEDS, "TEXT_HINT_FAST_OWN_NEEDS", {400, 300}, {0, -35}, {0, 0}, true},
    {HINT_FAST_INFORMATION_BUTTON, "TEXT_HINT_FAST_INFORMATION_BUTTON", {543, 528}, {0, -25}, {0, 50}, false},
    {HINT_FAST_ILL_SYMBOL, "TEXT_HINT_FAST_ILL_SYMBOL", {240, 480}, {0, -85}, {0, 50}, true},
}};

}  // namespace

const std::array<SSelectedHintRow, kSelectedHintRows>& SelectedMemberHintRows() { return kRows; }

}  // namespace OrbinFramework
