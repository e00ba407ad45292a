// The needs window: the small HUD panel of the selected tribe member with its
// portrait, name, shaman and illness marks and four bone meters, drawn at
// fixed screen positions in the resource panel's band. Never pushed, takes no
// input. The island screen makes one for the first selected member (its
// child, layer 32) and closes it when the selection moves or ends. It keeps
// the member's id and looks the member up at each drawing, so a member
// removed while the window fades out is never read.
#pragma once

#include "framework/gui/CScreenEntity.h"

namespace OrbinFramework {

class CHumanEntity;

class CInfoHumanScreen : public CScreenEntity {
public:
    // Alpha 0.2 fading in, with the member's portrait. The caller attaches
    // it, sets the layer and adds it.
    explicit CInfoHumanScreen(const CHumanEntity& member);

    void Render() override;

    int GetHumanId() const { return humanId; }
    void CreatePortrait();

    int humanId;
};

}  // namespace OrbinFramework
