/*
 * Checks that a new hgeQuad names no texture, scales tex2 by 1 and starts at zero.
 */
#include "platform/hge/hge.h"

#include <gtest/gtest.h>

TEST(HgeQuadLayout, NewQuadHasDefaultsOfTheRecord) {
    hgeQuad q;
    EXPECT_EQ(q.tex, 0u);
    EXPECT_EQ(q.tex2, 0u);
    EXPECT_FLOAT_EQ(q.tex2_scale, 1.0f);
    EXPECT_FLOAT_EQ(q.tex2_scale_v, 1.0f);
    EXPECT_FLOAT_EQ(q.v[2].x, 0.0f);
}
