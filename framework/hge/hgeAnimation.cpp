#include "framework/hge/hgeAnimation.h"

#include "framework/hge/NearestInt.h"

#include <algorithm>
#include <cmath>

hgeAnimation::hgeAnimation(HTEXTURE tex, int nframes, float FPS, float x, float y, float w, float h)
    : hgeSprite(tex, x, y, w, h) {
    orig_width = hge->Texture_GetWidth(tex, true);
    fSinceLastFrame = -1.0f;
    fSpeed = 1.0f / FPS;
    bPlaying = false;
    nFrames = nframes;
    Mode = HGEANIM_FWD | HGEANIM_LOOP;
    nDelta = 1;
    nCurFrame = 0;
    SetFrame(0);
}

void hgeAnimation::SetMode(int mode) {
    Mode = mode;
    if (mode & HGEANIM_REV) {
        nDelta = -1;
        SetFrame(nFrames - 1);
    } else {
        nDelta = 1;
        SetFrame(0);
    }
}

void hgeAnimation::Play() {
    bPlaying = true;
    fSinceLastFrame = -1.0f;
    SetMode(Mode);
}

void hgeAnimation::Update(float fDeltaTime) {
    if (!bPlaying) return;
    if (fSinceLastFrame == -1.0f)
        fSinceLastFrame = 0.0f;
    else
        fSinceLastFrame += fDeltaTime;
    // A speed that is not positive would never let a frame end.
    if (!(fSpeed > 0.0f) || !(fSinceLastFrame >= fSpeed)) return;

    // The frames due are counted at once: subtracting one frame time per pass
    // never ends when the frame time is below the rounding step of the time
    // gathered (a huge fps).
    const double due = std::floor(double(fSinceLastFrame) / double(fSpeed));
    if (!std::isfinite(due)) {
        fSinceLastFrame = 0.0f;
        return;
    }
    fSinceLastFrame = static_cast<float>(double(fSinceLastFrame) - due * double(fSpeed));
    if (fSinceLastFrame < 0.0f || fSinceLastFrame >= fSpeed) fSinceLastFrame = 0.0f;
    StepFrames(due);
}

long long hgeAnimation::CycleLength() const {
    switch (Mode) {
        case HGEANIM_FWD:
        case HGEANIM_REV:
        case HGEANIM_FWD | HGEANIM_PINGPONG:
        case HGEANIM_REV | HGEANIM_PINGPONG:
            return 0;  // stops at an end
        case HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP:
        case HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP:
            return nFrames > 1 ? 2LL * (nFrames - 1) : 2;  // up and down; one frame still flips
        default:
            return nFrames;  // wraps around
    }
}

void hgeAnimation::StepFrames(double due) {
    if (nFrames <= 0) return;
    // Past the first step the frames repeat with the cycle, and a mode that
    // stops does so within two passes over the frames: only the remainder is
    // stepped, a few moves whatever the frame count.
    const long long cycle = CycleLength();
    if (cycle == 0)
        due = std::min(due, 2.0 * nFrames + 2.0);
    else if (due > 1.0)
        due = 1.0 + std::fmod(due - 1.0, double(cycle));
    long long left = static_cast<long long>(due);
    while (left > 0 && bPlaying) {
        // Steps that reach no end go in one move; an end is stepped singly.
        const long long run = nDelta > 0 ? nFrames - 1LL - nCurFrame : nCurFrame;
        if (run > 0) {
            const long long k = std::min(run, left);
            SetFrame(nCurFrame + nDelta * static_cast<int>(k));
            left -= k;
        } else {
            StepFrame();
            --left;
        }
    }
}

void hgeAnimation::StepFrame() {
    if (nCurFrame + nDelta == nFrames) {
        switch (Mode) {
            case HGEANIM_FWD:
            case HGEANIM_REV | HGEANIM_PINGPONG:
                bPlaying = false;
                break;
            case HGEANIM_FWD | HGEANIM_PINGPONG:
            case HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP:
            case HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP:
                nDelta = -nDelta;
                break;
        }
    } else if (nCurFrame + nDelta < 0) {
        switch (Mode) {
            case HGEANIM_REV:
            case HGEANIM_FWD | HGEANIM_PINGPONG:
                bPlaying = false;
                break;
            case HGEANIM_REV | HGEANIM_PINGPONG:
            case HGEANIM_FWD | HGEANIM_PINGPONG | HGEANIM_LOOP:
            case HGEANIM_REV | HGEANIM_PINGPONG | HGEANIM_LOOP:
                nDelta = -nDelta;
                break;
        }
    }
    if (bPlaying) SetFrame(nCurFrame + nDelta);
}

void hgeAnimation::SetFrame(int n) {
    // No frames, or a frame wider than the image, leave nothing to step through.
    if (nFrames <= 0) return;
    n = n % nFrames;
    if (n < 0) n += nFrames;
    nCurFrame = n;

    const int frameW = NearestInt(width);
    const int ncols = frameW > 0 ? orig_width / frameW : 0;

    float tx1 = tx + n * width;
    float ty1 = ty;
    if (tx1 > orig_width - width && ncols > 0) {
        n -= NearestInt(orig_width - tx) / frameW;
        tx1 = width * (n % ncols);
        ty1 += height * (1 + n / ncols);
    }
    SetCornerTexCoords(tx1, ty1, width, height);
}
