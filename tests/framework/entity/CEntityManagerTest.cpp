/*
 * Checks how the manager takes in, updates, draws and deletes entities. Add calls OnAdded at once
 * but keeps the entity pending, and it joins the main list after that frame's update pass. Kill
 * only marks an entity and its subtree; the next Update deletes them. Drawing follows a separate
 * list sorted by layer and order, and a stack of screens passes activation on when its top
 * changes. Most tests run one Update(0) first, just to get entities out of the pending state.
 */
#include "EntityTestSupport.h"

#include "framework/entity/CCountBase.h"

#include <algorithm>

namespace entity_test {
namespace {

using OrbinFramework::CCountBase;

// Adds a child to the manager from inside its parent's update.
class Spawner : public RecordingEntity {
public:
    using RecordingEntity::RecordingEntity;
    // The child is attached before it is added, which fixes the order of the two log entries.
    // spawn is cleared so that it is added once. victim is not cleared and is killed again on
    // every update, so a test must reset it before the victim is deleted or the pointer dangles.
    void Update(float dt) override {
        RecordingEntity::Update(dt);
        if (spawn) {
            spawn->AttachTo(this);
            engine->entityManager->Add(spawn);
            spawn = nullptr;
        }
        if (victim) victim->Kill();
    }
    CEntity* spawn = nullptr;
    CEntity* victim = nullptr;
};

using EntityManagerTest = EngineTest;

TEST_F(EntityManagerTest, EntityAddedDuringUpdateJoinsAfterThePass) {
    auto* parent = new Spawner("parent", &log);
    manager->Add(parent);
    // This update only takes the parent in. Its own Update first runs in the next one, where the
    // spawn happens.
    manager->Update(0.1f);
    RecordingEntity* child = Make("child");
    parent->spawn = child;
    log.clear();

    manager->Update(0.1f);
    // OnAdded at once, drawn from the attachment, not updated in this pass.
    EXPECT_EQ(log, (CallLog{"parent:update", "child:attached", "child:added"}));
    EXPECT_TRUE(child->inRenderList);
    EXPECT_EQ(manager->entities.back(), child);
    EXPECT_TRUE(manager->pending.empty());

    manager->Update(0.1f);
    EXPECT_EQ(child->updates, 1);
}

TEST_F(EntityManagerTest, EntityAddedBeforeTheFirstFrame) {
    RecordingEntity* root = Make("root");
    manager->Add(root);
    EXPECT_EQ(Calls("added"), std::vector<std::string>{"root"});
    // A root joins the render list when the manager takes it in.
    EXPECT_FALSE(root->inRenderList);
    // A pending entity cannot be found by name yet.
    EXPECT_EQ(manager->FindByName("root"), nullptr);
    manager->Update(0.1f);
    EXPECT_EQ(root->updates, 0);
    EXPECT_TRUE(root->inRenderList);
    manager->Render();
    EXPECT_EQ(Calls("render"), std::vector<std::string>{"root"});
}

TEST_F(EntityManagerTest, KilledEntityIsSkippedAndDeletedNextUpdate) {
    bool deleted = false;
    auto* killer = new Spawner("killer", &log);
    RecordingEntity* victim = Make("victim", nullptr, &deleted);
    // The killer comes first in the update order, so the victim is already dead when its turn
    // comes in the same pass and its count stays 0.
    manager->Add(killer);
    manager->Add(victim);
    manager->Update(0);
    killer->victim = victim;
    manager->Update(0);
    EXPECT_EQ(victim->updates, 0);
    EXPECT_FALSE(deleted);
    log.clear();
    manager->Render();  // dead entries are not drawn
    EXPECT_EQ(Calls("render"), std::vector<std::string>{"killer"});
    // The next update frees the victim, so the killer must let go of it first.
    killer->victim = nullptr;
    manager->Update(0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(manager->entities, std::vector<CEntity*>{killer});
    EXPECT_EQ(manager->renderList, std::vector<CEntity*>{killer});
}

TEST_F(EntityManagerTest, KillingAParentDeletesItsSubtreeIncludingPendingChildren) {
    bool parentGone = false, childGone = false, pendingGone = false, lateGone = false;
    auto* killer = new Spawner("killer", &log);
    RecordingEntity* parent = Make("parent", nullptr, &parentGone);
    RecordingEntity* child = Make("child", parent, &childGone);
    manager->Add(parent);
    manager->Add(child);
    // Added last, so parent and child have had their turn in the pass before the killer marks
    // them.
    manager->Add(killer);
    manager->Update(0);

    RecordingEntity* fresh = Make("fresh", parent, &pendingGone);
    manager->Add(fresh);  // still pending when the parent dies
    killer->victim = parent;
    manager->Update(0);
    killer->victim = nullptr;
    // Kill walks the children, not the manager's lists, so it reaches an entity that is still
    // pending. Such an entity is taken in dead and does not enter the render list.
    EXPECT_TRUE(fresh->dead);
    EXPECT_FALSE(fresh->inRenderList);
    // Kill does not mark children that arrive later. When the parent is deleted, late loses its
    // parent and lives on as a root. It joins after one pass and is updated in the following one,
    // hence the single update at the end.
    RecordingEntity* late = Make("late", parent, &lateGone);  // attached after the kill
    manager->Add(late);
    manager->Update(0);
    EXPECT_TRUE(parentGone);
    EXPECT_TRUE(childGone);
    EXPECT_TRUE(pendingGone);
    EXPECT_FALSE(lateGone);
    EXPECT_EQ(late->parent, nullptr);
    manager->Update(0);
    EXPECT_FALSE(lateGone);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(EntityManagerTest, ScreenStackActivation) {
    RecordingEntity* a = Make("a");
    RecordingEntity* b = Make("b");
    manager->Add(a);
    manager->Add(b);
    manager->PushScreen(a);
    manager->PushScreen(b);
    // Pushing b deactivates the old top before it activates the new one. Both entities are still
    // pending, so the screen stack does not wait for an Update.
    EXPECT_EQ(log, (CallLog{"a:added", "b:added", "a:activate", "a:deactivate", "b:activate"}));

    log.clear();
    manager->RemoveScreen(a);  // not the top: only its own deactivation
    EXPECT_EQ(log, CallLog{"a:deactivate"});
    EXPECT_EQ(manager->screens, (std::list<CEntity*>{b}));

    manager->PushScreen(a);
    log.clear();
    // Here a is the top again, so its removal also activates b, the screen uncovered below it.
    manager->RemoveScreen(a);
    EXPECT_EQ(log, (CallLog{"a:deactivate", "b:activate"}));

    manager->screens.clear();
    log.clear();
    manager->RemoveScreen(a);  // empty stack: nothing at all
    EXPECT_TRUE(log.empty());
}

TEST_F(EntityManagerTest, DeadTopScreenHandsOverAtTheNextUpdate) {
    RecordingEntity* below = Make("below");
    RecordingEntity* top = Make("top");
    RecordingEntity* middle = Make("middle");
    // The list order is below, top, middle, but the stack order is below, middle, top. The purge
    // follows the list, so it meets top first and leaves the dead middle as top for a moment.
    for (CEntity* e : {static_cast<CEntity*>(below), static_cast<CEntity*>(top), static_cast<CEntity*>(middle)}) {
        manager->Add(e);
    }
    manager->Update(0);
    manager->PushScreen(below);
    manager->PushScreen(middle);
    manager->PushScreen(top);
    middle->Kill();
    top->Kill();
    log.clear();
    manager->Update(0);
    // top is purged first: middle (still listed) is activated, then purged
    // in turn and below becomes the top. No dead screen is deactivated.
    EXPECT_EQ(Calls("deactivate"), std::vector<std::string>{});
    EXPECT_EQ(manager->screens, (std::list<CEntity*>{below}));
    // middle also appears among the activations, so only the last entry is compared.
    EXPECT_EQ(Calls("activate").back(), "below");
}

class OrderedRenderTest : public EngineTest {
protected:
    // The log is cleared first, so the result holds the names drawn by this one Render, in drawing
    // order.
    std::vector<std::string> RenderOrder() {
        log.clear();
        manager->Render();
        return Calls("render");
    }
};

// Layer is compared before order: lo has order 10 but is drawn first, because its layer 1 is the
// lowest. Within layer 5, hiChild at -1 comes before hi at 0.
TEST_F(OrderedRenderTest, DrawsByAbsoluteLayerThenOrder) {
    RecordingEntity* hi = Make("hi");
    hi->layer = 5;
    RecordingEntity* hiChild = Make("hiChild", hi);  // inherits layer 5, order 0 + -1
    hiChild->order = -1;
    RecordingEntity* lo = Make("lo");
    lo->layer = 1;
    lo->order = 10;
    RecordingEntity* mid = Make("mid");
    mid->layer = 3;
    for (CEntity* e : {static_cast<CEntity*>(hi), static_cast<CEntity*>(hiChild), static_cast<CEntity*>(lo),
                       static_cast<CEntity*>(mid)}) {
        manager->Add(e);
    }
    manager->Update(0);
    EXPECT_EQ(RenderOrder(), (std::vector<std::string>{"lo", "mid", "hiChild", "hi"}));

    // Writing fields directly does not re-sort ...
    lo->layer = 9;
    EXPECT_EQ(RenderOrder(), (std::vector<std::string>{"lo", "mid", "hiChild", "hi"}));
    // ... the setters do, also through an ancestor.
    hi->SetOrder(-5);  // hiChild now at -6
    EXPECT_EQ(RenderOrder(), (std::vector<std::string>{"mid", "hiChild", "hi", "lo"}));
    // hiChild has layer 0 and so follows its parent to 10. That puts both behind lo, whose
    // directly written 9 took effect in the sort before.
    hi->SetLayer(10);
    EXPECT_EQ(RenderOrder(), (std::vector<std::string>{"mid", "lo", "hiChild", "hi"}));
}

TEST_F(EntityManagerTest, PausedIsDrawnHiddenIsUpdated) {
    RecordingEntity* p = Make("p");
    RecordingEntity* c = Make("c", p);
    // With the higher order c is drawn after p, which makes the expected render sequence definite.
    c->order = 1;
    RecordingEntity* h = Make("h");
    manager->Add(p);
    manager->Add(c);
    manager->Add(h);
    manager->Update(0);
    p->Pause();
    h->Hide();
    log.clear();
    manager->Update(0);
    manager->Render();
    // Pausing p also stops its child c, while hiding h takes it out of the drawing only.
    EXPECT_EQ(Calls("update"), std::vector<std::string>{"h"});
    EXPECT_EQ(Calls("render"), (std::vector<std::string>{"p", "c"}));
    EXPECT_TRUE(c->IsPaused());
    p->Resume();
    log.clear();
    manager->Update(0);
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"p", "c", "h"}));

    // This stops updates for h without pausing it.
    h->SetUpdatable(false);
    log.clear();
    manager->Update(0);
    EXPECT_EQ(Calls("update"), (std::vector<std::string>{"p", "c"}));
}

TEST_F(EntityManagerTest, FindAndKillByFullName) {
    RecordingEntity* root = Make("root");
    RecordingEntity* child = Make("child", root);
    RecordingEntity* leaf = Make("leaf", child);
    manager->Add(root);
    manager->Add(child);
    manager->Add(leaf);
    // Made before the update but added after it, so it stays pending for the lookups and the kill
    // below.
    RecordingEntity* waiting = Make("waiting");
    manager->Update(0);
    manager->Add(waiting);

    // The name has to be the whole path from the root. A tail such as child.leaf does not match.
    EXPECT_EQ(manager->FindByName("root.child.leaf"), leaf);
    EXPECT_EQ(manager->FindByName("child.leaf"), nullptr);
    EXPECT_EQ(manager->FindByName("leaf"), nullptr);
    EXPECT_EQ(manager->FindByName("waiting"), nullptr);
    EXPECT_EQ(manager->FindByName(""), nullptr);

    manager->Kill(waiting);  // pending: untouched
    EXPECT_FALSE(waiting->dead);
    manager->KillByName("nothing");
    manager->KillByName("root.child");
    EXPECT_FALSE(root->dead);
    EXPECT_TRUE(child->dead);
    EXPECT_TRUE(leaf->dead);
    manager->Kill(root);
    EXPECT_TRUE(root->dead);
}

// Looks up and kills other entities from its destructor, as screens do.
class NoisyOnDelete : public CEntity {
public:
    // Runs while the manager is deleting entities, so the manager's lists must stay usable during
    // each delete. The pointer in other must still be valid at this point.
    ~NoisyOnDelete() override {
        CEntityManager* m = engine->entityManager;
        m->RemoveScreen(this);
        if (other) m->Kill(other);
        m->FindByName("anything");
    }
    CEntity* other = nullptr;
};

TEST(EntityManagerLifetimeTest, DestructionDeletesEverythingWithoutHooks) {
    // Compared as a difference, so objects that were alive before the test do not matter.
    const int before = CCountBase::GetLiveCount();
    {
        CEngine engine;
        engine.entityManager = new CEntityManager;
        CallLog log;
        auto* screen = new RecordingEntity("screen", &log);
        auto* noisy = new NoisyOnDelete;
        auto* child = new RecordingEntity("child", &log);
        child->AttachTo(noisy);
        noisy->other = child;
        engine.entityManager->Add(screen);
        engine.entityManager->Add(noisy);
        engine.entityManager->Add(child);
        engine.entityManager->Update(0);
        engine.entityManager->PushScreen(screen);
        // Left pending on purpose: the manager also has to delete entities it has not yet taken
        // in.
        engine.entityManager->Add(new RecordingEntity("pending", &log));
        log.clear();
        delete engine.entityManager;
        // Cleared only after the delete, because NoisyOnDelete reaches the manager through the
        // engine while it is being destroyed.
        engine.entityManager = nullptr;
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(CCountBase::GetLiveCount(), before);
}

TEST_F(EntityManagerTest, DestructorsDuringThePurgeMayTouchTheManager) {
    auto* noisy = new NoisyOnDelete;
    RecordingEntity* other = Make("other");
    noisy->other = other;
    manager->Add(other);  // earlier in the update order than its killer
    manager->Add(noisy);
    manager->Update(0);
    manager->PushScreen(noisy);
    noisy->Kill();
    // The purge has already passed other, still alive, when deleting noisy kills it. So other is
    // marked now and goes with the following update.
    manager->Update(0);
    EXPECT_TRUE(other->dead);  // killed from the destructor, purged next time
    EXPECT_TRUE(manager->screens.empty());
    manager->Update(0);
    EXPECT_TRUE(manager->entities.empty());
    EXPECT_TRUE(manager->renderList.empty());
}

}  // namespace
}  // namespace entity_test
