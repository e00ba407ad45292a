// The selection marker under a selected tribe member's feet, tinted from
// orange-red through yellow to green by how well the member's needs are met.
// A child of the member, owned by the entity manager; the member closes it
// when it is deselected.
#pragma once

#include "framework/gui/CScreenEntity.h"
#include "platform/hge/hge.h"

class hgeSprite;

namespace OrbinFramework {

class CHumanEntity;

class CChooseHumanEntity : public CScreenEntity {
public:
    explicit CChooseHumanEntity(CHumanEntity* member);

    void Render() override;

    // The colour of a needs fraction (0..1) with the given alpha byte.
    static DWORD NeedsColour(float fraction, int alphaByte);
    // Per channel a + t*b - t*a, truncated; the alpha byte is given.
    static DWORD LerpColour(int r1, int g1, int b1, int r2, int g2, int b2, float t, int alphaByte);

    // Not owned.
    CHumanEntity* human = nullptr;
    // Shared resource sprite; may be null.
    hgeSprite* sprite = nullptr;
};

}  // namespace OrbinFramework
