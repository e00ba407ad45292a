/*
 * Gathers consecutive quads and lines with equal keys into one run and hands each run to the sink.
 * Order is kept, and the last run waits until the caller flushes.
 */
#include "platform/gfx/QuadBatcher.h"

namespace OrbinFramework {

namespace {
// A run longer than this is split, to keep the vertex buffer bounded.
const size_t kMaxVertices = 4 * 4096;
}  // namespace

void QuadBatcher::Begin(const BatchKey& key) {
    // Tested before vertices are added, so a full run goes out when the next shape arrives, not at
    // once.
    if (!m_vertices.empty() && (key != m_key || m_vertices.size() >= kMaxVertices)) Flush();
    m_key = key;
}

void QuadBatcher::AddQuad(const hgeQuad& quad, bool filter) {
    BatchKey key;
    key.primitive = BatchKey::Quads;
    key.tex = quad.tex;
    key.blend = quad.blend;
    key.filter = filter;
    Begin(key);
    m_vertices.insert(m_vertices.end(), quad.v, quad.v + 4);
}

void QuadBatcher::AddLine(float x1, float y1, float x2, float y2, DWORD color, bool filter) {
    BatchKey key;
    key.primitive = BatchKey::Lines;
    key.tex = 0;
    key.blend = BLEND_DEFAULT;
    key.filter = true;  // untextured: the filter does not matter
    Begin(key);
    hgeVertex a{};
    a.x = x1;
    a.y = y1;
    a.col = color;
    hgeVertex b = a;
    b.x = x2;
    b.y = y2;
    m_vertices.push_back(a);
    m_vertices.push_back(b);
}

void QuadBatcher::Flush() {
    if (m_vertices.empty()) return;
    ++m_flushes;
    // The sink gets a pointer that holds only during the call.
    if (m_sink) m_sink(m_key, m_vertices.data(), static_cast<int>(m_vertices.size()));
    m_vertices.clear();
}

}  // namespace OrbinFramework
