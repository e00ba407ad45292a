// The strip that slides out from behind the resource panel while a member is
// selected and says in one line what it does. The resource panel owns it as
// its child; the island screen sets and clears the member. Fields are public
// because the panel, the island screen and the tests read them directly.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

class hgeSprite;

namespace OrbinFramework {

class CAnimationEffector;
class CHumanEntity;

class CStatusHumanEntity : public CEntity {
public:
    // Local to the panel: hidden behind it, and 24 px higher when shown.
    static constexpr float kHiddenY = -45.0f;
    static constexpr float kShownY = -69.0f;
    static constexpr float kX = 4.0f;
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kTextScale = 0.62f;

    CStatusHumanEntity();

    // Only stores: the next update starts a slide.
    void SetHuman(CHumanEntity* member) { human = member; }
    void Update(float dt) override;
    void Render() override;
    void SlideUp();
    void SlideDown();
    // The member's line; empty without a member, for a missing key or a
    // nameless state.
    std::string GetStatusText() const;
    static std::string GetCarriedItemText(int item);

    // Not owned; the island screen clears it before the member goes.
    CHumanEntity* human = nullptr;
    // A child while it runs, else null.
    CAnimationEffector* slide = nullptr;
    // A resource sprite, not owned.
    hgeSprite* background = nullptr;

private:
    void StartSlide(float to);
    // The member while it is still among the world's members, else null.
    CHumanEntity* ShownHuman() const;
};

}  // namespace OrbinFramework
