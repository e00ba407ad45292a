// The bar over a building under construction: every stage fills one part of
// it. The object fades it in under the mouse; drawn at most 200/255 opaque.
// A child of the object, owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"

class hgeSprite;

namespace OrbinFramework {

struct SBuildState;

class CProgressBuildEntity : public CEntity {
public:
    explicit CProgressBuildEntity(const SBuildState* state);

    void Render() override;
    // The full bar's clipped width in pixels, at least 1.
    float GetFillWidth() const;

    // Owned by the building; may be null.
    const SBuildState* buildState = nullptr;
    // Shared resource sprites; may be null.
    hgeSprite* empty = nullptr;
    hgeSprite* full = nullptr;
};

}  // namespace OrbinFramework
