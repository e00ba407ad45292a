#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

// A text of a level map on a plain rimmed plate centred at the entity's
// place: the title, and each level's number. The plate is light and the
// letters dark, so they read on any sky, hill or mountain.
class CLevelMapLabel : public CEntity {
public:
    CLevelMapLabel(const std::string& text, float fontScale);

    void Render() override;

    std::string text;
    float fontScale;
    DWORD plate = 0xFFF6E8C8;
    DWORD ink = 0xFF3B2414;
};

}  // namespace OrbinFramework
