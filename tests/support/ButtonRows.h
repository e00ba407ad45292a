#pragma once

#include "framework/gui/CMyButtonEntity.h"

#include <gtest/gtest.h>

#include <vector>

namespace OrbinFramework {

// A control's hit rectangle is w x h centred on (x, y).
inline void ExpectHitRectAt(const CGUIEntity* control, float x, float y, float w, float h) {
    const hgeRect& r = control->hitRect;
    EXPECT_FLOAT_EQ((r.x1 + r.x2) / 2, x);
    EXPECT_FLOAT_EQ((r.y1 + r.y2) / 2, y);
    EXPECT_FLOAT_EQ(r.x2 - r.x1, w);
    EXPECT_FLOAT_EQ(r.y2 - r.y1, h);
}

// One row of a window's button table: its hit rectangle, scales, order and
// hot keys.
struct ButtonRow {
    const char* what;
    const CMyButtonEntity* button;
    float x, y, w, h, sx, sy, order;
    std::vector<int> keys;
};

// Each button stands as its row says; with a parent, it is that entity's
// child.
inline void ExpectButtonsAt(const std::vector<ButtonRow>& rows, const CEntity* parent = nullptr) {
    for (const ButtonRow& r : rows) {
        SCOPED_TRACE(r.what);
        ExpectHitRectAt(r.button, r.x, r.y, r.w, r.h);
        EXPECT_FLOAT_EQ(r.button->hscale, r.sx);
        EXPECT_FLOAT_EQ(r.button->vscale, r.sy);
        EXPECT_FLOAT_EQ(r.button->order, r.order);
        EXPECT_EQ(r.button->hotKeys, r.keys);
        if (parent) {
            EXPECT_EQ(r.button->parent, parent);
        }
    }
}

}  // namespace OrbinFramework
