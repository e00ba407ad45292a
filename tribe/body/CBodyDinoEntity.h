// The one body layer of a dinosaur: four activity animations (walking,
// eating at a palm, eating on the ground, laying an egg), one shown at a
// time in the dinosaur's facing. It draws nothing itself and is not updated;
// its activities' directions draw. The activities are children owned by the
// entity manager; the body is a child of the dinosaur.
#pragma once

#include "framework/entity/CEntity.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;
class CAnimStateBody;

class CBodyDinoEntity : public CEntity {
public:
    enum Slot { SLOT_WALK, SLOT_FEED_TREE, SLOT_FEED_GROUND, SLOT_LAY_EGG, SLOT_COUNT };

    CBodyDinoEntity();
    ~CBodyDinoEntity() override;

    // Builds the four activities "Dino<kind>_<activity><direction>" only for
    // the name "Dino"; each replaces and kills what its slot held.
    void LoadAnimations(const std::string& bodyName, int kind);
    // Hides all; shows the state's activity in the stored facing. False,
    // with state NONE_STATE and nothing shown, for a state without one.
    bool SetState(int state, int animationMode);
    virtual void SetDirection(int newFacing);
    virtual void HideAll();
    virtual void RemoveAll();
    bool IsPlaying(int state, int facing) const;
    CAnimEntity* GetAnimation(int state, int facing) const;
    // The slot of a state, or -1 for a state without activity.
    static int SlotOf(int state);

    int facing = 0;
    int state = 100;
    // Owned by the entity manager; null until built.
    CAnimStateBody* activities[SLOT_COUNT] = {};
    int mode = 0;
};

}  // namespace OrbinFramework
