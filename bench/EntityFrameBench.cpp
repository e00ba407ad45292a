// One frame of the entity framework: manager update, render-list sort and
// drawing to the headless backend, over a tree shaped like the game's
// screens (roots, panels, widgets, decorations; depth 4, mixed layers).
#include "framework/engine/CEngine.h"
#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CAnimationEffector.h"
#include "framework/entity/CEntityManager.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeSprite.h"
#include "platform/hge/HgeTest.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace OrbinFramework;

namespace {

// Holds the engine and one sprite and one animation that all its entities draw on. The entities
// are handed to the manager as raw pointers; movers_ keeps some of those pointers, so no entity in
// it may be killed while frames still run.
class FrameRig {
public:
    explicit FrameRig(int count) {
        hge_test::Reset();
        hge_test::UseNullBackend();
        engine_ = std::make_unique<CEngine>();
        engine_->hge = hgeCreate(HGE_VERSION);
        engine_->hge->System_Initiate();
        // The manager must be in place before Build, because Add passes each entity to it.
        engine_->entityManager = new CEntityManager;
        sprite_ = std::make_unique<hgeSprite>(0, 0, 0, 16, 16);
        anim_ = std::make_unique<hgeAnimation>(0, 4, 8.0f, 0, 0, 16, 16);
        anim_->Play();
        Build(count);
        // Take everything in and sort once.
        Frame();
    }

    // The manager goes first, while HGE, the sprite and the animation still exist; those members
    // are destroyed only after this body ends. The pointers are nulled so that the engine,
    // destroyed last, finds neither object.
    ~FrameRig() {
        delete engine_->entityManager;
        engine_->entityManager = nullptr;
        engine_->hge->System_Shutdown();
        engine_->hge->Release();
        engine_->hge = nullptr;
    }

    void Frame() {
        // A few order changes per frame, as moving figures and opening
        // widgets cause.
        for (int i = 0; i < 3 && !movers_.empty(); ++i) {
            // The picks depend on tick_ alone, so every run makes the same changes. Frame 0 takes
            // indexes 0, 13 and 26, frame 1 takes 7, 20 and 33, each wrapped to the list's size.
            CEntity* e = movers_[(tick_ * 7 + i * 13) % movers_.size()];
            // Orders run from 0.0 to 4.9 in steps of 0.1: tick 2 with i = 0 gives 62 % 50 = 12, so
            // 1.2.
            e->SetOrder(static_cast<float>((tick_ * 31 + i) % 50) * 0.1f);
        }
        ++tick_;
        CEntityManager& m = *engine_->entityManager;
        m.Update(0.016f);
        HGE* hge = engine_->hge;
        hge->Gfx_BeginScene();
        hge->Gfx_Clear(0);
        m.Render();
        hge->Gfx_EndScene();
        // Runs inside the frame, so its cost is part of the measured time.
        hge_test::ClearDraws();
    }

private:
    // Attaches before adding; a null parent skips the attaching. made_ counts every entity that
    // passes here, and Build stops by it.
    CEntity* Add(CEntity* e, CEntity* parent) {
        if (parent) e->AttachTo(parent);
        engine_->entityManager->Add(e);
        ++made_;
        return e;
    }

    CEntity* Sprite(CEntity* parent, float x, float y) {
        auto* s = new CSpriteEntity;
        s->SetSprite(sprite_.get());
        s->SetPosition(x, y);
        return Add(s, parent);
    }

    // Roots carry layers 1..6; some panels and widgets set their own layer,
    // the rest inherit with 0.
    void Build(int count) {
        int root = 0;
        // A full screen is 102 entities: itself, 4 panels, 1 effector, 24 widgets and 72 leaves.
        // For 1000 that makes nine full screens (918) and a tenth cut off after 82, since each
        // inner loop checks the count too.
        while (made_ < count) {
            auto* screen = Add(new CEntity, nullptr);
            screen->layer = static_cast<float>(1 + root % 6);
            screen->SetPosition(static_cast<float>(root % 7) * 10, static_cast<float>(root % 5) * 10);
            for (int p = 0; p < 4 && made_ < count; ++p) {
                CEntity* panel = Sprite(screen, p * 40.0f, 20);
                panel->order = static_cast<float>(p);
                // Layer 8 here and 9 on the last leaf of a widget lie outside the roots' range, so
                // one tree mixes several layers.
                if (p == 3) panel->layer = 8;
                if (p == 0) {
                    auto* fx = new CAnimationEffector;
                    fx->playMode = 8;
                    fx->AttachTo(panel);
                    fx->AddKey(4, 0, 1);
                    fx->AddKey(4, 1, 0.5f);
                    fx->AddKey(5, 0, 1);
                    fx->AddKey(5, 0.5f, 1.1f);
                    fx->Start();
                    // Already attached to its panel, so it goes in without a parent, but it still
                    // counts towards made_.
                    Add(fx, nullptr);
                }
                for (int w = 0; w < 6 && made_ < count; ++w) {
                    CEntity* widget;
                    // Widgets 0 and 3 are animated, the other four are plain sprites.
                    if (w % 3 == 0) {
                        auto* a = new CAnimEntity;
                        a->SetAnimationCopy(*anim_);
                        a->SetPosition(w * 5.0f, 3);
                        widget = Add(a, panel);
                    } else {
                        widget = Sprite(panel, w * 5.0f, 3);
                    }
                    // Orders come out as 0, 1, 2, 3, 0, 1, so siblings start with ties.
                    widget->order = static_cast<float>(w % 4);
                    movers_.push_back(widget);
                    for (int d = 0; d < 3 && made_ < count; ++d) {
                        CEntity* leaf = Sprite(widget, d * 2.0f, 1);
                        if (d == 2) leaf->layer = 9;
                    }
                }
            }
            ++root;
        }
    }

    std::unique_ptr<CEngine> engine_;
    std::unique_ptr<hgeSprite> sprite_;
    std::unique_ptr<hgeAnimation> anim_;
    std::vector<CEntity*> movers_;
    int made_ = 0;
    int tick_ = 0;
};

// The rig is built before the loop, so neither the building nor the first sort is timed. Items are
// entities times frames.
void BM_EntityFrame(benchmark::State& state) {
    FrameRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) rig.Frame();
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Complexity fits the growth of the frame time over the three entity counts.
BENCHMARK(BM_EntityFrame)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity();
