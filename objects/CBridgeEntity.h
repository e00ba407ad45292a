// The bridge and its two construction stages. Most of its footprint is
// transparent water in the picture, so the whole footprint rectangle picks
// and outlines it, not only its opaque texels.
#pragma once

#include "world/CObject.h"

namespace OrbinFramework {

class CBridgeEntity : public CObject {
public:
    CBridgeEntity(SObjectDescription* objectDescription, float objectOrder, const hgeVector& position);
    ~CBridgeEntity() override;

    void RenderHighlight(hgeSprite* s) override;
    bool IsMouseOver() override;
};

}  // namespace OrbinFramework
