// The engine started on the null backend for as long as this object lives,
// and the quads the null backend recorded.
#pragma once

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"

#include <vector>

class HeadlessHge {
public:
    HeadlessHge()
    {
        hge_test::Reset();
        hge_test::UseNullBackend();
        hge = hgeCreate(HGE_VERSION);
        hge->System_Initiate();
    }
    ~HeadlessHge()
    {
        hge->System_Shutdown();
        hge->Release();
        hge_test::Reset();
    }
    HeadlessHge(const HeadlessHge&) = delete;
    HeadlessHge& operator=(const HeadlessHge&) = delete;

    HGE* hge;
};

// The quads drawn since the draw records were last cleared, in order.
inline std::vector<hgeQuad> DrawnQuads()
{
    std::vector<hgeQuad> quads;
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d.quad);
    return quads;
}
