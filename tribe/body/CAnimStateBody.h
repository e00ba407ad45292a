// One activity animation of a body layer, in up to five drawn directions;
// the three right-hand facings are drawn by mirroring the left-hand ones.
// The directions are child entities owned by the entity manager; the
// activity itself draws nothing. A direction is built, and its art leased
// from the resources, when it is first shown, and given back once it has
// stayed hidden for kReleaseSeconds: a tribe shows few of its members'
// activities at a time, and their art is most of the island's textures.
#pragma once

#include "framework/entity/CEntity.h"
#include "platform/hge/hge.h"

#include <string>

namespace OrbinFramework {

class CAnimEntity;

class CAnimStateBody : public CEntity {
public:
    enum Direction { DIR_NONE = -1, DIR_LEFT = 0, DIR_UP, DIR_DOWN, DIR_LEFTUP, DIR_LEFTDOWN, DIR_COUNT };
    // Direction flags given when an activity is built.
    enum { FLAG_DOWN = 1, FLAG_LEFT = 2, FLAG_LEFTDOWN = 4, FLAG_LEFTUP = 8, FLAG_UP = 16 };
    enum { ALL_DIRECTIONS = 31, NO_DOWN = 30, LEFT_ONLY = 2 };

    // Names are sex word + activity name + direction word.
    CAnimStateBody(bool male, const std::string& activityName, int directionFlags, DWORD colour);
    // Names are the full name + direction word.
    CAnimStateBody(const std::string& fullName, int directionFlags, DWORD colour);
    ~CAnimStateBody() override;

    // Long enough that walking and standing, which take turns every few
    // seconds, keep their art.
    static constexpr float kReleaseSeconds = 10.0f;

    // Advances the built directions (in the activity's place among the
    // entities, where they were made before they were built on demand) and
    // gives back the art of those hidden for kReleaseSeconds.
    void Update(float dt) override;

    // The drawn direction of a facing 0..7 and its horizontal scale (+1, or
    // -1 when mirrored); DIR_NONE for any other value.
    static int ResolveFacing(int facing, float* hscale = nullptr);
    static const char* DirectionWord(int direction);
    static int DirectionFlag(int direction);

    // Shows the facing's direction, mirrored as needed, playing on from
    // where it stands; every other direction is stopped and hidden.
    void Play(int facing);
    void HideExcept(CAnimEntity* keep);
    // Sets the mode on every direction (which rewinds them).
    void SetMode(int newMode);
    void SetFrame(int n);
    // Takes over the source's frame and frame clock.
    void SyncFrame(const CAnimEntity* source);
    bool IsPlaying(int facing) const;
    CAnimEntity* GetAnimation(int facing) const;

    // Owned by the entity manager; null where the flags leave a direction
    // out, the resource script lacks the name, or it is not shown yet or
    // any more.
    CAnimEntity* directions[DIR_COUNT] = {};
    int mode = 0;

private:
    // The direction, built on first call; null where it cannot be.
    CAnimEntity* Direction(int direction);
    void Release(int direction);
    void ReportMissing(const std::string& name) const;

    std::string stem;
    int flags = 0;
    // Until SetMode, new directions keep their animation's own mode.
    bool modeSet = false;
    DWORD colour = 0xFFFFFFFF;
    // Seconds each built direction has been hidden.
    float hiddenFor[DIR_COUNT] = {};
    int built = 0;
};

}  // namespace OrbinFramework
