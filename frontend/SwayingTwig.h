// A "TwigMenu" twig swaying about its start angle around a book or the
// menu's signpost: the period is drawn before the amplitude, so that seeded
// runs sway alike.
#pragma once

namespace OrbinFramework {

class CEntity;
class CTwigEntity;

// Attached to the parent with both scales, the order and the local position
// set, and added to the manager.
CTwigEntity* AddSwayingTwig(CEntity* parent, float scaleX, float scaleY, float order, float startAngle, float x,
                            float y);

}  // namespace OrbinFramework
