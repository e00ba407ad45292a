// A bitmap font with its drawing settings.
#pragma once

#include "framework/hge/ResDesc.h"
#include "platform/hge/hge.h"

// The settings are applied when Get creates the font; changing a field afterwards has no effect
// until Free and another Get.
class RFont : public ResDesc {
public:
    ResHandle Get(hgeResourceManager* rm) override;
    void Free() override;
    ResDesc* CloneDefaults() const override;

    char filename[kNameSize] = "";
    bool mipmap = false;
    int blend = BLEND_DEFAULT;
    // Opaque white, with all four channels at 255.
    DWORD color = 0xFFFFFFFF;
    float z = 0.5f;
    float scale = 1.0f;
    float proportion = 1.0f;
    float tracking = 0.0f;
    float spacing = 1.0f;
    float rotation = 0.0f;
};
