/*
 * Checks hgeParticleSystem against small hand-built set-ups whose particle counts can be worked
 * out on paper. Systems come from a settings struct or from a 128-byte record written to the
 * scratch folder; a test then fires, steps Update with fixed time steps and reads back counts,
 * ages, positions or drawn quads. Emission is the rate times the step plus a carried residue, so
 * the step sizes are part of the expected values. A system emits nothing until Fire or FireAt has
 * been called, and its age reads -2 while it is stopped.
 */
#include "HgeHelperFixture.h"

#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

class ParticleSystemTest : public HgeHelperTest {
protected:
    // A long-lived, still system: particles stay where they are born.
    static hgeParticleSystemInfo Still(int emission) {
        // Fields not set here keep the struct's defaults. The particle life of 100 seconds is far
        // longer than the time the tests simulate with it, so a count changes through births alone
        // unless a test shortens that life. Lifetime -1 makes the emitter endless.
        hgeParticleSystemInfo info;
        info.nEmission = emission;
        info.fLifetime = -1;
        info.fParticleLifeMin = info.fParticleLifeMax = 100;
        info.fSizeStart = info.fSizeEnd = 1;
        info.colColorStart = info.colColorEnd = hgeColorRGB(1, 1, 1, 1);
        return info;
    }
    // Systems keep a plain pointer to this sprite. It belongs to the fixture, so it outlives the
    // systems declared inside a test body.
    hgeSprite sprite{0, 0, 0, 4, 4};
};

// Lowest byte first, whatever the host's byte order: 35 is stored as 23 00 00 00 in hex.
void PutU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutFloat(uint8_t* p, float f) {
    // The float's bits are copied with memcpy, since reading them through a cast pointer would
    // break the aliasing rules.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutU32(p, bits);
}

TEST_F(ParticleSystemTest, ReadsThe128ByteRecordFieldByField) {
    // Zero-filled, so the fields not set below have a known value when the record is compared
    // after the round trip.
    uint8_t rec[128] = {};
    PutU32(rec, 0xDEADBEEF);  // the file's sprite slot is not a pointer here
    PutU32(rec + 4, 35);
    PutFloat(rec + 8, 2.5f);
    PutFloat(rec + 20, 1.25f);
    rec[28] = 1;
    rec[29] = rec[30] = rec[31] = 0xAB;  // reserved bytes
    PutFloat(rec + 36, 77.0f);
    PutFloat(rec + 88, -1.0f);
    PutFloat(rec + 116, 0.75f);
    PutFloat(rec + 124, 0.5f);
    const std::string path = Write("fire.psi", std::string(reinterpret_cast<char*>(rec), sizeof(rec)));

    hgeParticleSystem ps(path.c_str(), &sprite);
    // The sprite must be the constructor's argument, not the number stored in the first four
    // bytes.
    EXPECT_EQ(ps.info.sprite, &sprite);
    EXPECT_EQ(ps.info.nEmission, 35);
    EXPECT_FLOAT_EQ(ps.info.fLifetime, 2.5f);
    EXPECT_FLOAT_EQ(ps.info.fDirection, 1.25f);
    EXPECT_TRUE(ps.info.bRelative);
    EXPECT_FLOAT_EQ(ps.info.fSpeedMax, 77.0f);
    EXPECT_FLOAT_EQ(ps.info.colColorStart.r, -1.0f);
    EXPECT_FLOAT_EQ(ps.info.colColorEnd.a, 0.75f);
    EXPECT_FLOAT_EQ(ps.info.fAlphaVar, 0.5f);
    // Loading does not start the emitter: it stays stopped, with no particles, until it is fired.
    EXPECT_FLOAT_EQ(ps.GetAge(), -2.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    EXPECT_FLOAT_EQ(ps.GetScale(), 1.0f);

    uint8_t back[128];
    ps.info.WriteRecord(back);
    // Two ranges are compared, bytes 4 to 27 and 32 to 127. That leaves out the sprite slot at 0
    // to 3, and the flag with its reserved bytes at 28 to 31, which need not survive the round
    // trip.
    EXPECT_EQ(std::memcmp(back + 4, rec + 4, 24), 0);
    EXPECT_EQ(std::memcmp(back + 32, rec + 32, 96), 0);
}

TEST_F(ParticleSystemTest, MissingOrShortFilesGiveAnEmptyStoppedSystem) {
    // 60 bytes are less than one record. Were they accepted in part, nEmission would hold a huge
    // number made of 7F bytes instead of 0.
    const std::string shortFile = Write("short.psi", std::string(60, '\x7F'));
    for (const std::string& path : {shortFile, dir + "/none.psi"}) {
        hge_test::ClearLog();
        hgeParticleSystem ps(path.c_str(), &sprite);
        EXPECT_TRUE(Logged(path)) << path;
        EXPECT_EQ(ps.info.nEmission, 0);
        // Firing is allowed after a failed load; with an emission of 0 the update has nothing to
        // create.
        ps.FireAt(10, 10);
        ps.Update(0.5f);
        ps.Render();
        EXPECT_EQ(ps.GetParticlesAlive(), 0);
        EXPECT_TRUE(Quads().empty());
    }
}

TEST_F(ParticleSystemTest, EmissionRoundsToEvenAndCarriesTheResidue) {
    hgeParticleSystemInfo info = Still(10);
    hgeParticleSystem ps(&info);
    ps.Fire();
    std::vector<int> alive;
    for (int i = 0; i < 6; ++i) {
        ps.Update(0.05f);
        alive.push_back(ps.GetParticlesAlive());
    }
    // Ten a second for 0.05 s is half a particle per step. The first 0.5 rounds to 0 and is
    // carried, the second step makes 1.0 and gives one particle, and so on. Rounding halves up
    // would give 1 at once.
    EXPECT_EQ(alive, (std::vector<int>{0, 1, 1, 2, 2, 3}));
}

TEST_F(ParticleSystemTest, At500ParticlesNewOnesAreDroppedAndTheResidueIsStillConsumed) {
    hgeParticleSystemInfo info = Still(20000);
    hgeParticleSystem ps(&info);
    ps.Fire();
    // 20000 a second for 0.1 s asks for 2000 particles, well over MAX_PARTICLES.
    ps.Update(0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
    ps.Update(0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), MAX_PARTICLES);
    // With the residue consumed, a slower rate later does not release a backlog.
    ps.info.nEmission = 0;
    // Passing true also removes the live particles. With emission now 0, a particle seen after the
    // next update could only come from a leftover residue.
    ps.Stop(true);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
    ps.Fire();
    ps.Update(0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), 0);
}

TEST_F(ParticleSystemTest, LifetimeEndsEmissionButParticlesLiveOn) {
    hgeParticleSystemInfo info = Still(100);
    info.fLifetime = 0.25f;
    info.fParticleLifeMin = info.fParticleLifeMax = 0.5f;
    hgeParticleSystem ps(&info);
    ps.Fire();
    EXPECT_FLOAT_EQ(ps.GetAge(), 0.0f);
    ps.Update(0.2f);
    const int born = ps.GetParticlesAlive();
    EXPECT_EQ(born, 20);
    // The update that carries the age past 0.25 emits nothing itself, so the count stays at the 20
    // born from 100 * 0.2.
    ps.Update(0.1f);  // age 0.3: emission over
    EXPECT_FLOAT_EQ(ps.GetAge(), -2.0f);
    EXPECT_EQ(ps.GetParticlesAlive(), born);
    ps.Update(0.45f);  // all reach 0.55 and die
    EXPECT_EQ(ps.GetParticlesAlive(), 0);

    hgeParticleSystemInfo endless = Still(10);
    hgeParticleSystem forever(&endless);
    forever.Fire();
    for (int i = 0; i < 10; ++i) forever.Update(1.0f);
    // An endless system keeps its age at -1 instead of adding up the ten seconds.
    EXPECT_FLOAT_EQ(forever.GetAge(), -1.0f);
    forever.Stop();
    EXPECT_FLOAT_EQ(forever.GetAge(), -2.0f);
    // Stop without an argument ends emission but leaves the living particles in place.
    EXPECT_GT(forever.GetParticlesAlive(), 0);
}

TEST_F(ParticleSystemTest, MovingShiftsParticlesOrSpreadsNewOnesAlongThePath) {
    hgeParticleSystemInfo info = Still(1000);
    hgeParticleSystem ps(&info);
    ps.FireAt(0, 0);
    ps.Update(0.01f);
    ASSERT_EQ(ps.GetParticlesAlive(), 10);
    std::vector<float> before;
    for (int i = 0; i < 10; ++i) before.push_back(ps.GetParticle(i).vecLocation.x);
    // With true the live particles move at once, without an Update. The test compares with
    // recorded positions, so it does not depend on where exactly they were born.
    ps.MoveTo(50, 0, true);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(ps.GetParticle(i).vecLocation.x, before[i] + 50);

    ps.Stop(true);
    ps.Fire();
    // Without the flag, the move leaves a path from the old position to the new one, and the next
    // update places its births along it.
    ps.MoveTo(150, 0);  // from 50 to 150
    ps.Update(0.1f);
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < ps.GetParticlesAlive(); ++i) {
        lo = std::min(lo, ps.GetParticle(i).vecLocation.x);
        hi = std::max(hi, ps.GetParticle(i).vecLocation.x);
    }
    // The outer limits allow 2 units beyond the path's ends at 50 and 150. The inner ones ask for
    // at least one particle in the first and one in the last quarter, so births bunched at either
    // end fail.
    EXPECT_GE(lo, 48);
    EXPECT_LT(lo, 75);
    EXPECT_GT(hi, 125);
    EXPECT_LE(hi, 152);
    float x, y;
    ps.GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 150);
}

TEST_F(ParticleSystemTest, AccelerationsAndGravityMoveParticles) {
    hgeParticleSystemInfo info = Still(100);
    info.fRadialAccelMin = info.fRadialAccelMax = 50;
    info.fTangentialAccelMin = info.fTangentialAccelMax = 30;
    info.fGravityMin = info.fGravityMax = 10;
    info.fSpeedMin = info.fSpeedMax = 20;
    info.fDirection = 0;  // straight up
    hgeParticleSystem ps(&info);
    ps.FireAt(0, 0);
    // Tracking is switched on before the updates, so the box can take in the particles as they
    // move.
    ps.TrackBoundingBox(true);
    for (int i = 0; i < 20; ++i) ps.Update(0.05f);
    ASSERT_GT(ps.GetParticlesAlive(), 0);
    for (int i = 0; i < ps.GetParticlesAlive(); ++i) {
        const hgeParticle& p = ps.GetParticle(i);
        // Radial and tangential pushes need a direction away from the emitter, which has no length
        // for a particle right on it. A division by zero there would show up as NaN or infinity.
        EXPECT_TRUE(std::isfinite(p.vecLocation.x) && std::isfinite(p.vecLocation.y));
        EXPECT_TRUE(std::isfinite(p.vecVelocity.x) && std::isfinite(p.vecVelocity.y));
    }
    hgeRect box;
    ps.SetScale(2);
    ps.GetBoundingBox(&box);
    // Screen y grows downwards, so upward travel gives a negative top edge.
    EXPECT_LT(box.y1, -20);  // emitted upwards, scaled by 2
}

TEST_F(ParticleSystemTest, RenderColoursAndPlacesEachParticle) {
    hgeParticleSystemInfo info = Still(10);
    // Start and end values are equal, so colour, size and spin do not depend on the particle's
    // age.
    info.colColorStart = info.colColorEnd = hgeColorRGB(1.0f, 0.3f, 0.0f, 0.5f);
    info.fSpinStart = info.fSpinEnd = 2;
    info.fSizeStart = info.fSizeEnd = 3;
    info.sprite = &sprite;
    hgeParticleSystem ps(&info);
    ps.FireAt(0, 0);
    ps.Update(0.1f);
    ASSERT_EQ(ps.GetParticlesAlive(), 1);
    // An unrelated colour is set first, so the check further down can tell whether Render puts the
    // sprite's own colour back.
    sprite.SetColor(0x12345678);
    ps.Transpose(100, 50);
    ps.SetScale(2);
    ps.Render();
    ASSERT_EQ(Quads().size(), 1u);
    // 0.3 * 255 = 76.5 goes to 76, 0.5 * 255 = 127.5 to 128: ties to even.
    EXPECT_EQ(Quads()[0].v[0].col, 0x80FF4C00u);
    const hgeParticle& p = ps.GetParticle(0);
    hgeSprite expected(sprite);
    // Rebuilds the draw by hand: the location is scaled before the offset is added, the angle is
    // spin times age, and the size is multiplied by the scale. This second quad is compared by
    // position only.
    expected.RenderEx(p.vecLocation.x * 2 + 100, p.vecLocation.y * 2 + 50, p.fSpin * p.fAge, p.fSize * 2);
    ASSERT_EQ(Quads().size(), 2u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(Quads()[0].v[k].x, Quads()[1].v[k].x);
        EXPECT_FLOAT_EQ(Quads()[0].v[k].y, Quads()[1].v[k].y);
    }
    EXPECT_EQ(sprite.GetColor(3), 0x12345678u);  // restored

    hge_test::ClearDraws();
    ps.info.colColorStart.r = -1;  // keep the sprite's colour, fade alpha only
    ps.Render();
    // Alpha 80 comes from the particle's 0.5, and 345678 is what the sprite already had.
    EXPECT_EQ(Quads()[0].v[0].col, 0x80345678u);

    ps.info.sprite = nullptr;  // no sprite: nothing to draw
    hge_test::ClearDraws();
    ps.Render();
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ParticleSystemTest, CopiesCarryTheLiveParticles) {
    hgeParticleSystemInfo info = Still(100);
    hgeParticleSystem ps(&info);
    ps.FireAt(5, 5);
    ps.Update(0.1f);
    hgeParticleSystem copy(ps);
    ASSERT_EQ(copy.GetParticlesAlive(), 10);
    EXPECT_FLOAT_EQ(copy.GetParticle(9).vecLocation.x, ps.GetParticle(9).vecLocation.x);
    copy.Update(0.1f);
    EXPECT_EQ(ps.GetParticlesAlive(), 10);
    // The copy gains ten more while the source stays at ten, so the two do not share particle
    // storage.
    EXPECT_EQ(copy.GetParticlesAlive(), 20);
}

}  // namespace
