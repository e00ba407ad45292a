/*
 * Checks how sprite, animation and particle entities draw, using a null backend that records draw
 * calls. The fixture starts the HGE interface on top of the base engine and registers one texture
 * made in memory, "Stone". Tests call Update themselves, then DrawnQuads renders a single entity
 * and returns its quads, so colours and corners can be compared with worked numbers. Entities and
 * their parents live on the stack and are detached before they go out of scope.
 */
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CParticleEntity.h"
#include "framework/entity/CParticleEntityEx.h"
#include "framework/entity/CSpriteEntity.h"

#include "EntityTestSupport.h"
#include "framework/hge/ResDesc.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeParticleSystem.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace entity_test {
namespace {

using namespace OrbinFramework;

// A texture resource made in memory instead of read from a file.
class MemoryTexture : public ResDesc {
public:
    explicit MemoryTexture(HTEXTURE t) : tex(t) {}
    ResHandle Get(hgeResourceManager*) override { return handle = tex; }
    // Clears the handle but keeps tex, so a later Get returns the same texture again.
    void Free() override { handle = 0; }
    // The clone refers to the same texture; no pixels are copied.
    ResDesc* CloneDefaults() const override { return new MemoryTexture(tex); }
    HTEXTURE tex;
};

class DrawTest : public EngineTest {
protected:
    // EngineTest::SetUp creates the engine object, so it has to run before hge and resources can
    // be stored in it.
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        EngineTest::SetUp();
        engine->hge = hgeCreate(HGE_VERSION);
        ASSERT_TRUE(engine->hge->System_Initiate());
        engine->resources = new hgeResourceManager();
        // 100 x 50 pixels (padded to a larger texture by some backends).
        std::vector<uint8_t> pixels(100 * 50 * 4, 0xFF);
        // Four bytes per pixel make 20000 bytes, all 0xFF, so the texture is opaque white.
        auto* desc = new MemoryTexture(hge_test::TextureFromPixels(100, 50, pixels.data()));
        desc->SetName("Stone");
        engine->resources->AddRes(RES_TEXTURE, desc);
    }
    void TearDown() override {
        // The entities go first, while the resources and the HGE interface still exist. The
        // pointer is then cleared because EngineTest::TearDown deletes manager again, which does
        // nothing on null.
        delete manager;
        manager = nullptr;
        engine->entityManager = nullptr;
        delete engine->resources;
        engine->resources = nullptr;
        engine->hge->System_Shutdown();
        engine->hge->Release();
        engine->hge = nullptr;
        EngineTest::TearDown();
    }

    // Clears earlier records first, so the result holds what this one Render call drew. Records of
    // other kinds than quads are skipped.
    std::vector<hgeQuad> DrawnQuads(CEntity& e) {
        hge_test::ClearDraws();
        e.Render();
        std::vector<hgeQuad> quads;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind == hge_test::DrawRecord::Quad) quads.push_back(d.quad);
        }
        return quads;
    }
};

// The drawn alpha byte is the colour's own byte times the parent's alpha times the entity's alpha,
// cut to a whole number. For 0x80 that is 128 x 1 x 0.5 = 64, or 0x40. Red, green and blue stay as
// they were.
TEST_F(DrawTest, AlphaByteIsScaledByTheAbsoluteAlpha) {
    struct Case {
        DWORD colour;
        float parentAlpha, ownAlpha;
        DWORD drawn;
    } cases[] = {
        {0xFF123456, 1.0f, 0.5f, 0x7F123456},   // 127.5 truncated
        {0xFF123456, 0.5f, 0.5f, 0x3F123456},   // 63.75
        {0xFFABCDEF, 1.0f, 1.0f, 0xFFABCDEF},
        {0x80ABCDEF, 1.0f, 0.5f, 0x40ABCDEF},
        {0xFF000000, 1.0f, 0.0f, 0x00000000},
    };
    for (const Case& c : cases) {
        CEntity parent;
        parent.alpha = c.parentAlpha;
        CSpriteEntity e;
        e.AttachTo(&parent);
        e.CreateSprite("");
        e.colour = c.colour;
        e.alpha = c.ownAlpha;
        auto quads = DrawnQuads(e);
        ASSERT_EQ(quads.size(), 1u);
        for (const hgeVertex& v : quads[0].v) EXPECT_EQ(v.col, c.drawn) << std::hex << c.colour;
        // Unlinks the entity while both it and its parent are still alive; both are destroyed at
        // the end of this pass.
        e.Detach();
    }
}

TEST_F(DrawTest, SpriteIsDrawnAtTheAbsoluteTransform) {
    CEntity parent;
    parent.SetPosition(100, 50);
    parent.SetScale(2);
    CSpriteEntity e;
    e.AttachTo(&parent);
    e.SetPosition(10, 0);
    e.CreateSpriteFromRect("Stone", 0, 0, 20, 10);  // hot spot at its centre
    auto quads = DrawnQuads(e);
    ASSERT_EQ(quads.size(), 1u);
    // The parent's scale applies to the offset too: 100 + 10 x 2 = 120. The 20 x 10 sprite becomes
    // 40 x 20 around its centre, so it spans 100 to 140 across and 40 to 60 down.
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 120 - 20);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 50 - 10);
    EXPECT_FLOAT_EQ(quads[0].v[2].x, 120 + 20);
    EXPECT_FLOAT_EQ(quads[0].v[2].y, 50 + 10);
    EXPECT_NE(quads[0].tex, 0u);
    EXPECT_FALSE(e.updatable);
    e.Detach();
}

TEST_F(DrawTest, CreateSpriteSizesFromTheTexture) {
    CSpriteEntity blank;
    blank.CreateSprite("");
    float hx, hy;
    blank.sprite->GetHotSpot(&hx, &hy);
    EXPECT_EQ(blank.sprite->GetTexture(), 0u);
    EXPECT_FLOAT_EQ(blank.sprite->GetWidth(), 1);
    EXPECT_FLOAT_EQ(hx, 0);

    CSpriteEntity stone;
    // The size is that of the image, 100 x 50, even if the backend pads the texture, and the hot
    // spot is its middle.
    stone.CreateSprite("Stone");
    stone.sprite->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(stone.sprite->GetWidth(), 100);
    EXPECT_FLOAT_EQ(stone.sprite->GetHeight(), 50);
    EXPECT_FLOAT_EQ(hx, 50);
    EXPECT_FLOAT_EQ(hy, 25);
    EXPECT_EQ(stone.colour, 0xFFFFFFFFu);
    EXPECT_TRUE(stone.ownsSprite);
}

TEST_F(DrawTest, OwnedSpritesAreFreedSharedOnesKept) {
    // This sprite is on the stack, so the entity must not delete it. SetSprite clears ownsSprite
    // and takes over the sprite's colour; SetSpriteCopy gives the entity a sprite of its own and
    // sets the flag.
    hgeSprite shared(0, 0, 0, 4, 4);
    shared.SetColor(0x11223344);
    CSpriteEntity e;
    e.CreateSprite("");
    e.SetSprite(&shared);  // frees the owned one
    EXPECT_FALSE(e.ownsSprite);
    EXPECT_EQ(e.colour, 0x11223344u);
    e.SetSpriteCopy(shared);  // leaves the shared one alone
    EXPECT_TRUE(e.ownsSprite);
    EXPECT_NE(e.sprite, &shared);
    EXPECT_EQ(shared.GetColor(), 0x11223344u);
    // Copying or re-setting the sprite it already owns keeps a valid sprite.
    e.SetSpriteCopy(*e.sprite);
    // The pointer passed in is the one already held. Freeing the old sprite first would leave the
    // entity with a dangling pointer, and clearing the flag would leak it.
    e.SetSprite(e.sprite);
    EXPECT_TRUE(e.ownsSprite);
    EXPECT_FLOAT_EQ(e.sprite->GetWidth(), 4);
}

TEST_F(DrawTest, EmptyEntitiesDrawNothing) {
    // None of the four has been given a sprite, animation or particle system, so every call in the
    // loop has to work without one.
    CSpriteEntity s;
    CAnimEntity a;
    CParticleEntity p;
    CParticleEntityEx px;
    for (CEntity* e : std::vector<CEntity*>{&s, &a, &p, &px}) {
        e->Update(0.1f);
        e->SetPosition(3, 4);
        e->SetScale(2);
        EXPECT_TRUE(DrawnQuads(*e).empty());
    }
    p.delay = 0.1f;
    p.Fire();
    p.Update(1.0f);
    EXPECT_FLOAT_EQ(p.delay, 0.1f);  // a delayed fire needs a system
}

TEST_F(DrawTest, AnimationAdvancesAndDraws) {
    CAnimEntity e;
    EXPECT_TRUE(e.updatable);
    // Four frames of 25 x 50 side by side fill the 100 pixel width of "Stone". The hot spot is the
    // middle of one frame, not of the texture.
    e.CreateAnimation("Stone", 4, 10.0f, 0, 0, 25, 50);
    float hx, hy;
    e.animation->GetHotSpot(&hx, &hy);
    EXPECT_FLOAT_EQ(hx, 12.5f);
    EXPECT_FLOAT_EQ(hy, 25);
    e.animation->Play();
    for (int i = 0; i < 3; ++i) e.Update(0.1f);
    EXPECT_GT(e.animation->GetFrame(), 0);
    e.alpha = 0.5f;
    auto quads = DrawnQuads(e);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].v[0].col >> 24, 127u);

    hgeAnimation shared(*e.animation);
    e.SetAnimation(&shared);
    EXPECT_FALSE(e.ownsAnimation);
    e.SetAnimationCopy(shared);
    EXPECT_TRUE(e.ownsAnimation);
    // The source is the animation the entity owns, so it must be copied before the old one is
    // freed. The four frames show that the copy survived.
    e.SetAnimationCopy(*e.animation);
    EXPECT_EQ(e.animation->GetFrames(), 4);
}

// A system that runs for 10 s and emits fast, drawn with a 1 x 1 sprite.
struct ParticleRig {
    ParticleRig() : sprite(0, 0, 0, 1, 1) {
        // The info points at the rig's own sprite. A copied rig would still point at the first
        // one's sprite, and the rig must outlive the systems that draw with it, so tests declare
        // it before the entity.
        info.sprite = &sprite;
        info.nEmission = 1000;
        info.fLifetime = 10;
        info.fParticleLifeMin = info.fParticleLifeMax = 5;
        info.fSizeStart = info.fSizeEnd = 1;
        info.colColorStart = info.colColorEnd = hgeColorRGB(1, 1, 1, 1);
    }
    void Attach(CParticleEntity& e) { e.system = new hgeParticleSystem(&info); }
    hgeSprite sprite;
    hgeParticleSystemInfo info;
};

TEST_F(DrawTest, ParticleStepIsCappedAndDelayedFireWaits) {
    ParticleRig rig;
    CParticleEntity e;
    rig.Attach(e);
    e.Fire();
    e.Update(0.1f);
    // One update advances the system by 0.03 s at most, so the 0.1 s passed in is cut down.
    EXPECT_NEAR(e.system->GetAge(), 0.03f, 1e-6);

    CParticleEntity delayed;
    rig.Attach(delayed);
    delayed.delay = 0.1f;
    delayed.Fire();
    std::vector<float> ages;
    // The 0.05 s steps are cut to 0.03 as well, so the wait reaches 0.12 and passes the delay on
    // the fourth update. Uncapped, the third would already be at 0.15.
    for (int i = 0; i < 4; ++i) {
        delayed.Update(0.05f);
        ages.push_back(delayed.system->GetAge());
    }
    EXPECT_LT(ages[2], 0.0f);  // not fired after 0.03, 0.06, 0.09
    // The update that fires the system does not also advance it, so the age is still exactly 0.
    EXPECT_EQ(ages[3], 0.0f);  // fired by the 4th update
    EXPECT_EQ(delayed.delay, 0.0f);
    EXPECT_EQ(delayed.elapsed, 0.0f);
}

TEST_F(DrawTest, ParticleEmitterFollowsTheEntity) {
    ParticleRig rig;
    CEntity parent;
    CParticleEntity e;
    e.AttachTo(&parent);
    rig.Attach(e);
    CallLog childLog;
    RecordingEntity child("child", &childLog);
    child.AttachTo(&e);
    // Drops whatever attaching the child has logged, so the check at the end sees the later moves
    // and scaling alone.
    childLog.clear();
    e.SetPosition(5, 6);
    parent.SetPosition(100, 0);
    float x, y;
    e.system->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 105);
    EXPECT_FLOAT_EQ(y, 6);
    // The system has a single scale, and changing the vertical one alone is enough to set it.
    parent.SetScaleY(3);
    EXPECT_FLOAT_EQ(e.system->GetScale(), 3);
    EXPECT_TRUE(childLog.empty());  // not forwarded to the children
    child.Detach();
    e.Detach();
}

TEST_F(DrawTest, LoadReadsTheDescriptionAtTheEntityPosition) {
    CParticleEntity e;
    e.SetPosition(40, 30);
    // Load still creates a system when the file cannot be found, and places it where the entity
    // already stands.
    e.Load("no/such/file.psi", "NoSuchSprite");
    ASSERT_NE(e.system, nullptr);
    float x, y;
    e.system->GetPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 30);
    e.Load("no/such/other.psi", "");  // replaces the first system
    e.Fire();
    e.Update(0.1f);
    EXPECT_TRUE(DrawnQuads(e).empty());
}

TEST_F(DrawTest, ParticleEntityExDrawsOnlyAtNaturalWidth) {
    struct Case {
        float parentScaleX;
        bool drawn;
    } cases[] = {{1.0f, true}, {-1.0f, false}, {0.5f, false}};
    for (const Case& c : cases) {
        ParticleRig rig;
        CEntity parent;
        parent.hscale = c.parentScaleX;
        CParticleEntityEx e;
        e.AttachTo(&parent);
        rig.Attach(e);
        e.Fire();
        e.Update(0.03f);
        // At 1000 particles a second, 0.03 s gives about 30. Knowing that some are alive means an
        // empty draw comes from the width rule and not from a lack of particles.
        ASSERT_GT(e.system->GetParticlesAlive(), 0);
        EXPECT_EQ(!DrawnQuads(e).empty(), c.drawn) << c.parentScaleX;
        e.Detach();
    }
}

}  // namespace
}  // namespace entity_test
