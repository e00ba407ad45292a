// The editor's short message at the mouse: why a click placed nothing. Light
// letters on a dark plate, so it reads on sea, sand and grass alike; the
// plate fits the text and stays wholly on the 800 x 600 screen. Its position
// is the centre. Owned by the entity manager as a child of the editor, which
// shows, fades and hides it; the text is public because the editor and the
// tests set and read it.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CPlaceMessageEntity : public CEntity {
public:
    static constexpr float kTextScale = 0.7f;

    CPlaceMessageEntity();
    void Render() override;

    std::string text;
};

}  // namespace OrbinFramework
