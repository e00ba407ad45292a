// Particle emitter: a description and one sprite drawn per live particle.
// One fixed block: emission and death never allocate. Does not own the sprite.
#pragma once

#include "framework/hge/hgeParticle.h"
#include "framework/hge/hgeParticleSystemInfo.h"
#include "framework/hge/hgeRect.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeVector.h"
#include "platform/hge/hge.h"

#define MAX_PARTICLES 500

class hgeParticleSystem {
public:
    // GetAge() of a stopped system, or one never fired.
    static constexpr float kStoppedAge = -2.0f;

    hgeParticleSystemInfo info;

    // A file that cannot be read (or is shorter than the record) leaves an
    // empty, stopped system and a log line.
    hgeParticleSystem(const char* filename, hgeSprite* sprite);
    explicit hgeParticleSystem(const hgeParticleSystemInfo* psi);
    hgeParticleSystem(const hgeParticleSystem& ps);
    hgeParticleSystem& operator=(const hgeParticleSystem& ps);
    ~hgeParticleSystem();

    void Render();
    void FireAt(float x, float y);
    void Fire();
    void Stop(bool bKillParticles = false);
    void Update(float fDeltaTime);
    void MoveTo(float x, float y, bool bMoveParticles = false);
    void Transpose(float x, float y) {
        fTx = x;
        fTy = y;
    }
    void SetScale(float scale) { fScale = scale; }
    void TrackBoundingBox(bool bTrack) { bUpdateBoundingBox = bTrack; }

    int GetParticlesAlive() const { return nParticlesAlive; }
    float GetAge() const { return fAge; }
    void GetPosition(float* x, float* y) const {
        *x = vecLocation.x;
        *y = vecLocation.y;
    }
    void GetTransposition(float* x, float* y) const {
        *x = fTx;
        *y = fTy;
    }
    float GetScale() const { return fScale; }
    hgeRect* GetBoundingBox(hgeRect* rect) const;
    const hgeParticle& GetParticle(int i) const { return particles[i]; }

private:
    void Reset();

    static HGE* hge;

    float fAge;
    float fEmissionResidue;
    hgeVector vecPrevLocation;
    hgeVector vecLocation;
    float fTx, fTy;
    float fScale;
    int nParticlesAlive;
    hgeRect rectBoundingBox;
    bool bUpdateBoundingBox;
    hgeParticle particles[MAX_PARTICLES];
};
