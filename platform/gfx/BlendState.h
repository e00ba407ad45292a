// What the blend bits of a quad mean for the GPU: the framebuffer blend
// factors and how texel and vertex colour combine.
#pragma once

#include "platform/hge/hge.h"

namespace OrbinFramework {

struct BlendState {
    enum Factor { SrcAlpha, OneMinusSrcAlpha, One };
    enum Combine {
        VertexOnly,      // untextured: the vertex colour
        TexelTimesVertex,
        TexelPlusVertex  // rgb added (clamped), alpha still multiplied
    };
    Factor src = SrcAlpha;
    Factor dst = OneMinusSrcAlpha;
    Combine combine = TexelTimesVertex;

    static BlendState FromBits(DWORD blend, bool textured);
    bool operator==(const BlendState& o) const { return src == o.src && dst == o.dst && combine == o.combine; }
};

}  // namespace OrbinFramework
