// Collects consecutive quads (or lines) that share texture, blend bits and
// filter, and hands each run to the backend as one draw call.
#pragma once

#include "platform/hge/hge.h"

#include <functional>
#include <vector>

namespace OrbinFramework {

struct BatchKey {
    enum Primitive { Quads, Lines };
    Primitive primitive = Quads;
    HTEXTURE tex = 0;
    DWORD blend = BLEND_DEFAULT;
    bool filter = true;

    bool operator==(const BatchKey& o) const {
        return primitive == o.primitive && tex == o.tex && blend == o.blend && filter == o.filter;
    }
    bool operator!=(const BatchKey& o) const { return !(*this == o); }
};

class QuadBatcher {
public:
    // Four vertices per quad (corners in quad order), two per line.
    using Sink = std::function<void(const BatchKey&, const hgeVertex*, int vertexCount)>;

    void SetSink(Sink sink) { m_sink = std::move(sink); }
    void AddQuad(const hgeQuad& quad, bool filter);
    void AddLine(float x1, float y1, float x2, float y2, DWORD color, bool filter);
    void Flush();
    void Discard() { m_vertices.clear(); }

    // Draw calls handed to the sink since the last ResetCount.
    int FlushCount() const { return m_flushes; }
    void ResetCount() { m_flushes = 0; }

private:
    void Begin(const BatchKey& key);

    Sink m_sink;
    BatchKey m_key;
    std::vector<hgeVertex> m_vertices;
    int m_flushes = 0;
};

}  // namespace OrbinFramework
