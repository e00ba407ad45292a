#include "platform/gfx/BlendState.h"

namespace OrbinFramework {

BlendState BlendState::FromBits(DWORD blend, bool textured) {
    BlendState s;
    s.src = SrcAlpha;
    s.dst = (blend & BLEND_ALPHABLEND) ? OneMinusSrcAlpha : One;
    if (!textured)
        s.combine = VertexOnly;
    else
        s.combine = (blend & BLEND_COLORADD) ? TexelPlusVertex : TexelTimesVertex;
    // BLEND_ZWRITE is ignored: nothing is drawn with depth.
    return s;
}

}  // namespace OrbinFramework
