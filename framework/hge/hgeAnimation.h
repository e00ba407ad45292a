// A sprite whose texture rectangle steps through frames laid side by side
// to the right of the first one, continuing on the following rows.
#pragma once

#include "framework/hge/hgeSprite.h"

enum {
    HGEANIM_FWD = 0,
    HGEANIM_REV = 1,
    HGEANIM_PINGPONG = 2,
    HGEANIM_NOPINGPONG = 0,
    HGEANIM_LOOP = 4,
    HGEANIM_NOLOOP = 0
};

class hgeAnimation : public hgeSprite {
public:
    hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h);
    hgeAnimation(const hgeAnimation& anim) = default;
    hgeAnimation& operator=(const hgeAnimation& anim) = default;

    void Play();
    void Stop() { bPlaying = false; }
    void Resume() { bPlaying = true; }
    void Update(float fDeltaTime);
    bool IsPlaying() const { return bPlaying; }

    // Sets the mode and rewinds as Play does, without starting.
    void SetMode(int mode);
    void SetSpeed(float FPS) { fSpeed = 1.0f / FPS; }
    void SetFrame(int n);
    void SetFrames(int n) { nFrames = n; }

    int GetMode() const { return Mode; }
    float GetSpeed() const { return 1.0f / fSpeed; }
    int GetFrame() const { return nCurFrame; }
    int GetFrames() const { return nFrames; }
    // The frame clock: seconds since the frame last changed (-1 before the
    // first update), so that an overlay can step in lock with another.
    float GetTimeSinceLastFrame() const { return fSinceLastFrame; }
    void SetTimeSinceLastFrame(float t) { fSinceLastFrame = t; }

private:
    // Steps whose frames repeat after this many; 0 when the mode stops at an end.
    long long CycleLength() const;
    void StepFrames(double due);
    void StepFrame();

    int orig_width;
    bool bPlaying;
    float fSpeed;
    float fSinceLastFrame;
    int Mode;
    int nDelta;
    int nFrames;
    int nCurFrame;
};
