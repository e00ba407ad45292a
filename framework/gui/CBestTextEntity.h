// A text string shown at the entity's position in a registry font (or, when
// none is set, an engine font), aligned, optionally wrapped in a box.
#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <optional>
#include <string>
#include <utility>

class hgeFont;

namespace OrbinFramework {

class CBitmapFont;

class CBestTextEntity : public CEntity {
public:
    CBestTextEntity();
    ~CBestTextEntity() override;

    void Render() override;
    // From now on the text is wrapped in a w x h box centred on the entity.
    void SetBox(float w, float h);
    void SetText(const std::string& value) { text = value; }

    CBitmapFont* font = nullptr;
    hgeFont* engineFont = nullptr;
    // The text itself, drawn verbatim.
    std::string text;
    std::optional<std::pair<float, float>> box;
    // Horizontal bits 1 right, 2 centre; vertical bits 4 bottom, 8 middle.
    int alignment = 2;
};

}  // namespace OrbinFramework
