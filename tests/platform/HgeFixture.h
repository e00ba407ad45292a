// An engine on the null backend, fresh for each test.
#pragma once

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <gtest/gtest.h>

class HgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset runs before the engine is made and again after its release, so no test state
        // passes to the next test.
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
    }
    void TearDown() override {
        hge->Release();
        hge_test::Reset();
    }

    // Makes an opaque white square of side 10, its corners running from (x, y) to (x + 10, y), (x
    // + 10, y + 10) and (x, y + 10).
    static hgeQuad MakeQuad(HTEXTURE tex, DWORD blend, float x = 0, float y = 0) {
        hgeQuad q;
        q.tex = tex;
        q.blend = blend;
        const float xs[4] = {x, x + 10, x + 10, x};
        const float ys[4] = {y, y, y + 10, y + 10};
        for (int i = 0; i < 4; ++i) {
            q.v[i].x = xs[i];
            q.v[i].y = ys[i];
            q.v[i].col = 0xFFFFFFFF;
        }
        return q;
    }

    HGE* hge = nullptr;
};
