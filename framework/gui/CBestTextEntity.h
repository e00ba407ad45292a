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
    // The box hangs from the entity's position (the middle of its top edge)
    // instead of centring on it, so the position stays the text's top.
    bool boxFromTop = false;
    // Horizontal bits 1 right, 2 centre; vertical bits 4 bottom, 8 middle.
    int alignment = 2;
    // The letters' tint, faded with the entity's alpha.
    DWORD ink = 0xFFFFFFFF;
    // 0 keeps the entity's scale. Else a text wrapped in its box whose lines
    // would run out of the box's height is drawn smaller, in steps, down to
    // this scale at the least.
    float leastScale = 0.0f;
    // The scale the text is drawn at: the entity's, or less to fit its box.
    float FittedScale() const;
    // How tall the text's lines stand at that scale, wrapped at its box's
    // width: from the first line's top to the last line's descenders. 0
    // without a registry font or a box.
    float InkHeight(float scale) const;
};

}  // namespace OrbinFramework
