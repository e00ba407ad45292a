/*
 * Simulates and draws an emitter whose live particles fill the first nParticlesAlive slots of a
 * fixed array. Update ages and moves them, removes the expired ones, then emits new ones between
 * the previous and current location; Render draws them all through one sprite. fAge doubles as the
 * emitter's state: -2 is stopped, -1 runs without end, and zero or more counts towards the
 * lifetime. Stopping ends emission only, so particles already alive go on until they expire unless
 * they are killed.
 */
#include "framework/hge/hgeParticleSystem.h"

#include "framework/hge/MathConstants.h"
#include "framework/hge/NearestInt.h"

#include <cmath>

HGE* hgeParticleSystem::hge = nullptr;

void hgeParticleSystem::Reset() {
    vecLocation = hgeVector(0.0f, 0.0f);
    vecPrevLocation = hgeVector(0.0f, 0.0f);
    fTx = fTy = 0.0f;
    fScale = 1.0f;
    fEmissionResidue = 0.0f;
    nParticlesAlive = 0;
    fAge = -2.0f;
    rectBoundingBox.Clear();
    bUpdateBoundingBox = false;
}

hgeParticleSystem::hgeParticleSystem(const char* filename, hgeSprite* sprite) {
    hge = hgeCreate(HGE_VERSION);
    Reset();
    // The description is cleared before the sprite is set, and ReadRecord leaves the sprite alone,
    // so the pointer survives loading.
    info = hgeParticleSystemInfo();
    info.sprite = sprite;

    DWORD size = 0;
    void* data = filename ? hge->Resource_Load(filename, &size) : nullptr;
    if (!data) {
        hge->System_Log("Particle system %s not found.", filename ? filename : "(null)");
        return;
    }
    // Only a short file is refused; bytes past the record are ignored.
    if (size < hgeParticleSystemInfo::kFileSize) {
        hge->System_Log("Particle system %s is damaged: %u bytes instead of %u.", filename,
                        static_cast<unsigned>(size), static_cast<unsigned>(hgeParticleSystemInfo::kFileSize));
    } else {
        info.ReadRecord(static_cast<const uint8_t*>(data));
    }
    hge->Resource_Free(data);
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystemInfo* psi) {
    hge = hgeCreate(HGE_VERSION);
    Reset();
    info = *psi;
}

hgeParticleSystem::hgeParticleSystem(const hgeParticleSystem& ps) {
    *this = ps;
    // Assignment does not touch the engine reference, so the copy takes its own for its destructor
    // to release.
    hge = hgeCreate(HGE_VERSION);
}

hgeParticleSystem& hgeParticleSystem::operator=(const hgeParticleSystem& ps) {
    if (this == &ps) return *this;
    info = ps.info;
    fAge = ps.fAge;
    fEmissionResidue = ps.fEmissionResidue;
    vecPrevLocation = ps.vecPrevLocation;
    vecLocation = ps.vecLocation;
    fTx = ps.fTx;
    fTy = ps.fTy;
    fScale = ps.fScale;
    nParticlesAlive = ps.nParticlesAlive;
    rectBoundingBox = ps.rectBoundingBox;
    bUpdateBoundingBox = ps.bUpdateBoundingBox;
    // Slots past the live count hold nothing of use, so they are not copied.
    for (int i = 0; i < nParticlesAlive; ++i) particles[i] = ps.particles[i];
    return *this;
}

hgeParticleSystem::~hgeParticleSystem() { hge->Release(); }

void hgeParticleSystem::Update(float fDeltaTime) {
    // Both negative states skip this, so an endless system never times out. When the lifetime
    // ends, fAge becomes -2 and the emission below is already skipped in this call.
    if (fAge >= 0) {
        fAge += fDeltaTime;
        if (fAge >= info.fLifetime) fAge = -2.0f;
    }

    if (bUpdateBoundingBox) rectBoundingBox.Clear();

    int i = 0;
    while (i < nParticlesAlive) {
        hgeParticle& par = particles[i];
        par.fAge += fDeltaTime;
        if (par.fAge >= par.fTerminalAge) {
            // The last live particle takes this slot and is processed in its turn.
            --nParticlesAlive;
            par = particles[nParticlesAlive];
            // The index stays put so that the particle moved into this slot is aged and tested
            // too. If the slot was the last one, the loop simply ends.
            continue;
        }

        hgeVector accel = par.vecLocation - vecLocation;
        accel.Normalize();
        hgeVector accel2 = accel;
        accel *= par.fRadialAccel;
        // Turns the outward direction by a quarter, (x, y) to (-y, x), for the tangential pull; x
        // is saved because the next line overwrites it.
        const float ang = accel2.x;
        accel2.x = -accel2.y;
        accel2.y = ang;
        accel2 *= par.fTangentialAccel;

        // Velocity changes before location, so this step's movement already includes its
        // acceleration.
        par.vecVelocity += (accel + accel2) * fDeltaTime;
        par.vecVelocity.y += par.fGravity * fDeltaTime;
        par.vecLocation += par.vecVelocity * fDeltaTime;

        par.fSpin += par.fSpinDelta * fDeltaTime;
        par.fSize += par.fSizeDelta * fDeltaTime;
        par.colColor += par.colColorDelta * fDeltaTime;

        if (bUpdateBoundingBox) rectBoundingBox.Encapsulate(par.vecLocation.x, par.vecLocation.y);
        ++i;
    }

    if (fAge != -2.0f) {
        // The fraction is carried between calls so that short steps keep the average rate. An
        // nEmission of 100 with steps of 0.012 needs 1.2: one particle is made and 0.2 is added to
        // the next step.
        const float needed = info.nEmission * fDeltaTime + fEmissionResidue;
        const int created = NearestInt(needed);
        fEmissionResidue = needed - created;

        // Particles beyond MAX_PARTICLES are dropped, not postponed, as the residue has already
        // been settled.
        for (int n = 0; n < created && nParticlesAlive < MAX_PARTICLES; ++n) {
            hgeParticle& par = particles[nParticlesAlive];

            par.fAge = 0.0f;
            par.fTerminalAge = hge->Random_Float(info.fParticleLifeMin, info.fParticleLifeMax);

            // A random point on the path since the last update keeps a fast emitter from leaving
            // clumps; the next two lines scatter it by up to 2 units per axis.
            par.vecLocation = vecPrevLocation + (vecLocation - vecPrevLocation) * hge->Random_Float(0.0f, 1.0f);
            par.vecLocation.x += hge->Random_Float(-2.0f, 2.0f);
            par.vecLocation.y += hge->Random_Float(-2.0f, 2.0f);

            // Subtracting half the spread centres the random angle on the direction. An fDirection
            // of 0 points towards negative y.
            float ang = info.fDirection - kHalfPi + hge->Random_Float(0, info.fSpread) - info.fSpread / 2.0f;
            // Adding kHalfPi cancels the one subtracted above, so fDirection is then counted from
            // the vector pointing back along the emitter's movement.
            if (info.bRelative) ang += (vecPrevLocation - vecLocation).Angle() + kHalfPi;
            par.vecVelocity.x = std::cos(ang);
            par.vecVelocity.y = std::sin(ang);
            par.vecVelocity *= hge->Random_Float(info.fSpeedMin, info.fSpeedMax);

            par.fGravity = hge->Random_Float(info.fGravityMin, info.fGravityMax);
            par.fRadialAccel = hge->Random_Float(info.fRadialAccelMin, info.fRadialAccelMax);
            par.fTangentialAccel = hge->Random_Float(info.fTangentialAccelMin, info.fTangentialAccelMax);

            // The variance sets how far towards the end value a particle may start: 10 to 30 with
            // 0.5 starts between 10 and 20.
            par.fSize = hge->Random_Float(info.fSizeStart,
                                          info.fSizeStart + (info.fSizeEnd - info.fSizeStart) * info.fSizeVar);
            // The rate makes the size arrive at fSizeEnd just as the particle expires; from 16 to
            // 30 over a life of 2 it is 7. Spin and colour work alike.
            par.fSizeDelta = (info.fSizeEnd - par.fSize) / par.fTerminalAge;

            par.fSpin = hge->Random_Float(info.fSpinStart,
                                          info.fSpinStart + (info.fSpinEnd - info.fSpinStart) * info.fSpinVar);
            par.fSpinDelta = (info.fSpinEnd - par.fSpin) / par.fTerminalAge;

            const hgeColorRGB& cs = info.colColorStart;
            const hgeColorRGB& ce = info.colColorEnd;
            par.colColor.r = hge->Random_Float(cs.r, cs.r + (ce.r - cs.r) * info.fColorVar);
            par.colColor.g = hge->Random_Float(cs.g, cs.g + (ce.g - cs.g) * info.fColorVar);
            par.colColor.b = hge->Random_Float(cs.b, cs.b + (ce.b - cs.b) * info.fColorVar);
            par.colColor.a = hge->Random_Float(cs.a, cs.a + (ce.a - cs.a) * info.fAlphaVar);

            par.colColorDelta.r = (ce.r - par.colColor.r) / par.fTerminalAge;
            par.colColorDelta.g = (ce.g - par.colColor.g) / par.fTerminalAge;
            par.colColorDelta.b = (ce.b - par.colColor.b) / par.fTerminalAge;
            par.colColorDelta.a = (ce.a - par.colColor.a) / par.fTerminalAge;

            if (bUpdateBoundingBox) rectBoundingBox.Encapsulate(par.vecLocation.x, par.vecLocation.y);
            ++nParticlesAlive;
        }
    }

    // Must follow emission, which needs the old location for the path and the relative angle.
    vecPrevLocation = vecLocation;
}

void hgeParticleSystem::MoveTo(float x, float y, bool bMoveParticles) {
    if (bMoveParticles) {
        const float dx = x - vecLocation.x;
        const float dy = y - vecLocation.y;
        for (int i = 0; i < nParticlesAlive; ++i) {
            particles[i].vecLocation.x += dx;
            particles[i].vecLocation.y += dy;
        }
        // The previous location shifts along with the particles, so the jump itself does not count
        // as a path to emit along.
        vecPrevLocation.x += dx;
        vecPrevLocation.y += dy;
    } else if (fAge == -2.0f) {
        // While stopped, both locations become the new point, so a later Fire does not spread
        // particles along the move.
        vecPrevLocation.x = x;
        vecPrevLocation.y = y;
    } else {
        vecPrevLocation = vecLocation;
    }
    vecLocation.x = x;
    vecLocation.y = y;
}

void hgeParticleSystem::FireAt(float x, float y) {
    // Stopping first makes MoveTo take its stopped branch, so emission starts at the new point
    // alone.
    Stop();
    MoveTo(x, y);
    Fire();
}

void hgeParticleSystem::Fire() { fAge = info.fLifetime == -1.0f ? -1.0f : 0.0f; }

void hgeParticleSystem::Stop(bool bKillParticles) {
    fAge = -2.0f;
    if (bKillParticles) {
        nParticlesAlive = 0;
        rectBoundingBox.Clear();
    }
}

namespace {
// Maps 0 to 1 onto one byte of an ARGB colour: 1.0 with shift 16 gives 0x00FF0000.
DWORD Channel(float v, int shift) { return static_cast<DWORD>(NearestInt(v * 255.0f)) << shift; }
}  // namespace

void hgeParticleSystem::Render() {
    hgeSprite* sprite = info.sprite;
    if (!sprite) return;
    const DWORD col = sprite->GetColor();

    for (int i = 0; i < nParticlesAlive; ++i) {
        const hgeParticle& par = particles[i];
        // A negative starting red means the sprite keeps its own red, green and blue, and only
        // alpha comes from the particle.
        if (info.colColorStart.r < 0)
            sprite->SetColor((col & 0x00FFFFFF) + Channel(par.colColor.a, 24));
        else
            sprite->SetColor(Channel(par.colColor.a, 24) + Channel(par.colColor.r, 16) + Channel(par.colColor.g, 8) +
                             Channel(par.colColor.b, 0));
        // Scale applies to positions before the offset: x 100 at scale 2 with fTx 10 is drawn at
        // 210. The angle is the current spin times the age.
        sprite->RenderEx(par.vecLocation.x * fScale + fTx, par.vecLocation.y * fScale + fTy, par.fSpin * par.fAge,
                         par.fSize * fScale);
    }

    // The sprite's colour was changed for each particle, and it is put back for its other users.
    sprite->SetColor(col);
}

// The box spans particle locations, not sprite sizes, and is scaled like Render's positions but
// without the fTx and fTy offset. It is refreshed only by Update while tracking is on.
hgeRect* hgeParticleSystem::GetBoundingBox(hgeRect* rect) const {
    *rect = rectBoundingBox;
    rect->x1 *= fScale;
    rect->y1 *= fScale;
    rect->x2 *= fScale;
    rect->y2 *= fScale;
    return rect;
}
