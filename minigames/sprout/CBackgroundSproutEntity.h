#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

// The sky behind both sprout screens: a vertical colour gradient over the
// whole screen and three clouds drifting in its upper part. The clouds are
// manager entities attached to it.
class CBackgroundSproutEntity : public CEntity {
public:
    // Colours as ARGB; clouds take new heights within 0 .. limit.
    CBackgroundSproutEntity(const std::string& cloudSprite, float limit, DWORD topColour, DWORD bottomColour);

    void Render() override;

    float top[4];
    float bottom[4];
};

}  // namespace OrbinFramework
