// The editor's short message at a place: why a click placed nothing there,
// or what became of an object an opened file put where the editor refuses
// one. Light letters on a dark plate, so it reads on sea, sand and grass
// alike; a long text is wrapped, the plate fits it and stays wholly on the
// 800 x 600 screen. Its position is the middle of a one-line plate; taller
// plates grow upward from that line's foot, so they stay above the place.
// Hung below, its position is the middle of the plate's top edge instead.
// Owned by the entity manager as a child of the editor, which shows, fades
// and hides it; the text is public because the editor and the tests set and
// read it.
#pragma once

#include "framework/entity/CEntity.h"
#include "framework/hge/hgeRect.h"

#include <string>

namespace OrbinFramework {

class CPlaceMessageEntity : public CEntity {
public:
    static constexpr float kTextScale = 0.7f;
    // The widest plate; longer texts are wrapped inside it.
    static constexpr float kMaxWidth = 360.0f;

    CPlaceMessageEntity();
    void Render() override;

    // The plate as drawn, in screen pixels; empty (all 0) without a font or text.
    hgeRect PlateBox() const;
    // The player's seconds the text is shown: long enough to read it at
    // four words a second after a second and a half to find it, at least
    // 2.5 s.
    static float SecondsToRead(const std::string& text);

    std::string text;
    // Under what it speaks of (a building stands above its cell).
    bool hangsBelow = false;
};

}  // namespace OrbinFramework
