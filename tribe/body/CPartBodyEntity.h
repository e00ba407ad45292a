// One body layer of a tribe member (body, dress, hair or accessory): an
// activity animation per kind of activity, built from the member's look by
// the naming rule. The layer draws nothing itself; the directions of its
// activities do. Activities are children owned by the entity manager.
#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace OrbinFramework {

class CAnimEntity;
class CAnimStateBody;

class CPartBodyEntity : public CEntity {
public:
    enum Slot {
        SLOT_NONE = -1,
        SLOT_WALK = 0,
        SLOT_CHOP,
        SLOT_EAT,
        SLOT_DRINK,
        SLOT_CARRY,
        SLOT_GATHER_FRUIT,
        SLOT_QUARRY_STONE,
        SLOT_BUILD,
        SLOT_SUCK_DUMMY,
        SLOT_STAMP,
        SLOT_CURTSEY,
        SLOT_INTERCOURSE,
        SLOT_FISH,
        SLOT_COUNT
    };

    // One activity a layer builds, by the naming rule: the name before the
    // direction word, with the sex word in front when `sexWord` is set.
    struct SActivityName {
        int slot;
        std::string name;
        bool sexWord;
        int flags;
    };

    CPartBodyEntity();

    // The plain layers keep nothing in the save file.
    virtual bool Save(TiXmlElement* node) const;
    virtual bool Load(const TiXmlElement* node);
    // Stores the facing and shows the current state again.
    virtual void SetDirection(int newFacing);
    virtual void HideAll();
    virtual void RemoveAll();

    // The activity slot that shows a HumanState; SLOT_NONE for the states
    // that show nothing.
    static int GetActivity(int state);

    // The activities a layer name ("Body", "Dress", "Hair", "Bone", "Flower")
    // builds for an age and a dress or hair number, in build order; none for
    // an unknown layer, nor below ten for layers other than body and hair.
    static std::vector<SActivityName> ActivityNames(float age, const std::string& layerName, int n);
    // Rebuilds the activities for a layer name and a dress or hair number.
    void LoadAnimations(bool isMale, float age, const std::string& layerName, int n, DWORD tint);
    // Hides everything, then shows the state's activity in the current
    // facing; false when the layer has none for it.
    bool SetActivity(int newState, int newMode);
    bool IsPlaying(int forState, int forFacing) const;
    CAnimEntity* GetAnimation(int forState, int forFacing) const;

    // Sex word + name + direction word, tinted with the layer's colour.
    CAnimStateBody* MakeActivity(int slot, const std::string& activityName, int flags);
    // Full name + direction word, tinted with the layer's colour.
    CAnimStateBody* MakeActivityPlain(int slot, const std::string& fullName, int flags);

    int facing = 0;
    // A HumanState; NONE_STATE whenever the requested one has no activity.
    int state;
    // Owned by the entity manager; null when absent.
    CAnimStateBody* slots[SLOT_COUNT] = {};
    bool male = false;
    int mode = 0;
    // -1: untinted white.
    DWORD colour = 0xFFFFFFFF;

protected:
    CAnimStateBody* Place(int slot, CAnimStateBody* activity);
};

}  // namespace OrbinFramework
