/*
 * Checks the entity tree: each node stores local values, the absolute getters combine them up the
 * parent chain, and position and scale hooks, hiding and killing spread down through the children.
 * Nodes in the plain tests live on the stack without a manager. Nodes in the fixture tests are
 * made on the heap and added to the manager, which then owns them. Deleting a node only unlinks it
 * from its parent and children.
 */
#include "EntityTestSupport.h"

#include "framework/entity/CCountBase.h"

#include <algorithm>
#include <cmath>

namespace entity_test {
namespace {

using OrbinFramework::CCountBase;

// Searches the list itself instead of reading the inRenderList flag, so a test can notice when the
// two disagree.
bool InRenderList(const CEntityManager& m, const CEntity* e) {
    return std::find(m.renderList.begin(), m.renderList.end(), e) != m.renderList.end();
}

// The plain tests run without an engine, so their nodes stay out of any
// render list and may live on the stack.
using EntityTreeTest = EngineTest;

TEST(EntityValuesTest, RootAbsoluteValuesAreItsOwn) {
    CEntity root;
    root.SetPosition(3, 4);
    root.SetAngle(0.5f);
    root.SetAlpha(0.25f);
    root.SetScaleX(2);
    root.SetScaleY(3);
    root.order = 7;
    EXPECT_FLOAT_EQ(root.GetAbsoluteX(), 3);
    EXPECT_FLOAT_EQ(root.GetAbsoluteY(), 4);
    EXPECT_FLOAT_EQ(root.GetAbsoluteAngle(), 0.5f);
    EXPECT_FLOAT_EQ(root.GetAbsoluteAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(root.GetAbsoluteScaleX(), 2);
    EXPECT_FLOAT_EQ(root.GetAbsoluteScaleY(), 3);
    // With scales 2 and 3 the single figure is 3, not their product or mean.
    EXPECT_FLOAT_EQ(root.GetAbsoluteScale(), 3);
    EXPECT_FLOAT_EQ(root.GetAbsoluteOrder(), 7);
    EXPECT_FLOAT_EQ(root.GetAbsoluteLayer(), 0);
}

TEST(EntityValuesTest, ComposesTransformUpTheChain) {
    CEntity parent, child, grandchild;
    parent.SetPosition(100, 100);
    // A quarter turn in float does not give an exact zero cosine, so the positions below are
    // compared with a tolerance.
    parent.SetAngle(static_cast<float>(M_PI / 2));
    parent.SetScaleX(2);
    parent.SetScaleY(3);
    parent.SetAlpha(0.5f);
    child.AttachTo(&parent);
    child.SetPosition(10, 0);
    child.SetAngle(0.25f);
    child.SetScaleX(1.5f);
    child.SetAlpha(0.5f);
    grandchild.AttachTo(&child);

    // (10, 0) scaled by 2 and turned a quarter: 20 down the screen.
    EXPECT_NEAR(child.GetAbsoluteX(), 100, 1e-4);
    EXPECT_NEAR(child.GetAbsoluteY(), 120, 1e-4);
    EXPECT_FLOAT_EQ(child.GetAbsoluteScaleX(), 3);
    EXPECT_FLOAT_EQ(child.GetAbsoluteScaleY(), 3);
    EXPECT_FLOAT_EQ(child.GetAbsoluteAngle(), static_cast<float>(M_PI / 2) + 0.25f);
    // Alpha multiplies along the chain: 0.5 * 0.5 * 1 = 0.25.
    EXPECT_FLOAT_EQ(grandchild.GetAbsoluteAlpha(), 0.25f);
    // The node's own angle and scale do not move it, only its children.
    EXPECT_NEAR(grandchild.GetAbsoluteX(), child.GetAbsoluteX(), 1e-4);
    EXPECT_NEAR(grandchild.GetAbsoluteY(), child.GetAbsoluteY(), 1e-4);
}

TEST(EntityValuesTest, CombinedWalksMatchTheSingleGetters) {
    CEntity chain[4];
    // The last node has layer 0 and takes 7 from its parent, not 3 from the root, because the walk
    // stops at the nearest non-zero layer.
    const float layers[] = {3, 0, 7, 0};
    for (int i = 0; i < 4; ++i) {
        if (i > 0) chain[i].AttachTo(&chain[i - 1]);
        chain[i].SetPosition(10.0f * i + 1, -3.0f * i);
        chain[i].SetAngle(0.3f * i);
        chain[i].SetScaleX(1.0f + 0.5f * i);
        chain[i].SetScaleY(2.0f - 0.25f * i);
        chain[i].SetAlpha(0.9f - 0.2f * i);
        chain[i].layer = layers[i];
        chain[i].order = 0.1f * i + 0.05f;
    }
    for (const CEntity& e : chain) {
        // Compared exactly, without tolerance. The combined walk therefore has to apply its float
        // operations in the same order as the single getters, or the last bits could differ.
        const CEntity::SAbsTransform t = e.GetAbsoluteTransform();
        EXPECT_EQ(t.angle, e.GetAbsoluteAngle());
        EXPECT_EQ(t.sx, e.GetAbsoluteScaleX());
        EXPECT_EQ(t.sy, e.GetAbsoluteScaleY());
        EXPECT_EQ(t.alpha, e.GetAbsoluteAlpha());
        float layer, order;
        e.GetAbsoluteLayerOrder(layer, order);
        EXPECT_EQ(layer, e.GetAbsoluteLayer());
        EXPECT_EQ(order, e.GetAbsoluteOrder());
    }
    EXPECT_EQ(chain[3].GetAbsoluteLayer(), 7);
}

TEST(EntityValuesTest, LayerZeroInheritsAndOrdersAdd) {
    struct Case {
        float grand, parentLayer, own, expected;
    } cases[] = {
        {5, 0, 0, 5},  // inherited from the nearest non-zero ancestor
        {5, 2, 0, 2},
        {5, 0, 3, 3},  // a non-zero layer is kept whatever the parent has
        {0, 0, 0, 0},  // stays 0 at the root
    };
    for (const Case& c : cases) {
        // The chain is g, p, e from the root down, so p's layer is looked at before g's.
        CEntity g, p, e;
        g.layer = c.grand;
        p.layer = c.parentLayer;
        e.layer = c.own;
        p.AttachTo(&g);
        e.AttachTo(&p);
        EXPECT_FLOAT_EQ(e.GetAbsoluteLayer(), c.expected) << c.grand << " " << c.parentLayer << " " << c.own;
    }
    CEntity a, b, c;
    a.SetOrder(1);
    b.SetOrder(2);
    c.SetOrder(3);
    b.AttachTo(&a);
    c.AttachTo(&b);
    // Orders add up where layers replace each other: 1 + 2 + 3 = 6.
    EXPECT_FLOAT_EQ(c.GetAbsoluteOrder(), 6);
}

TEST(EntityValuesTest, SetAlphaClamps) {
    struct Case {
        float in, stored;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const Case& c : cases) {
        CEntity e;
        e.SetAlpha(c.in);
        // Reads the field, not a getter, to show that the clamping happens when the value is
        // stored.
        EXPECT_FLOAT_EQ(e.alpha, c.stored) << c.in;
    }
}

TEST(EntityValuesTest, SetAbsolutePositionDividesByParentScale) {
    CEntity grand, parent, e;
    grand.SetPosition(40, 30);
    parent.AttachTo(&grand);
    parent.SetPosition(10, 20);
    parent.SetScale(2);
    e.AttachTo(&parent);
    // The parent stands at 40 + 10 = 50 across and 30 + 20 = 50 down with scale 2, so the stored
    // values become (150 - 50) / 2 = 50 and (90 - 50) / 2 = 20.
    e.SetAbsolutePosition(150, 90);
    EXPECT_FLOAT_EQ(e.GetAbsoluteX(), 150);
    EXPECT_FLOAT_EQ(e.GetAbsoluteY(), 90);
    EXPECT_FLOAT_EQ(e.x, 50);
    e.SetAbsoluteX(70);
    EXPECT_FLOAT_EQ(e.GetAbsoluteX(), 70);
    CEntity root;
    root.SetAbsolutePosition(5, 6);
    EXPECT_FLOAT_EQ(root.x, 5);
    EXPECT_FLOAT_EQ(root.y, 6);
}

TEST_F(EntityTreeTest, SettersCallTheirHooksThroughTheSubtree) {
    RecordingEntity* p = Make("p");
    RecordingEntity* c = Make("c", p);
    Make("g", c);
    log.clear();

    p->SetX(1);
    p->SetPosition(1, 2);
    p->SetAbsoluteY(3);
    // Each of the three setters makes one round through the subtree, parents first. SetPosition
    // changes two coordinates but still calls the hook once per node.
    EXPECT_EQ(Calls("position"), (std::vector<std::string>{"p", "c", "g", "p", "c", "g", "p", "c", "g"}));
    log.clear();
    p->SetScale(2);
    c->SetScaleY(3);
    EXPECT_EQ(Calls("scale"), (std::vector<std::string>{"p", "c", "g", "c", "g"}));
    log.clear();
    p->SetAngle(1);
    p->SetAlpha(0.5f);
    p->SetOrder(2);
    p->SetLayer(3);
    // Angle, alpha, order and layer setters reach no recorded hook, neither on p nor on its
    // children.
    EXPECT_TRUE(log.empty());
    manager->Add(p);  // owns the tree from here
    manager->Add(c);
    // The pointer to g was not kept, so it is fetched from its parent. Every node is added by
    // itself, as adding a parent does not stand for its children.
    manager->Add(c->children[0]);
}

TEST_F(EntityTreeTest, HideShowAndVisibilityInTheRenderList) {
    RecordingEntity* p = Make("p");
    RecordingEntity* a = Make("a", p);
    RecordingEntity* b = Make("b", p);
    RecordingEntity* bb = Make("bb", b);
    for (CEntity* e : {static_cast<CEntity*>(p), static_cast<CEntity*>(a), static_cast<CEntity*>(b),
                       static_cast<CEntity*>(bb)}) {
        manager->Add(e);
    }
    manager->Update(0);
    ASSERT_EQ(manager->renderList.size(), 4u);

    // a is only invisible while b is hidden. The rest of the test depends on this difference,
    // since hiding covers the subtree and invisibility does not.
    a->SetVisible(false);
    b->Hide();
    EXPECT_FALSE(InRenderList(*manager, a));
    EXPECT_FALSE(InRenderList(*manager, bb));

    p->Hide();
    EXPECT_TRUE(manager->renderList.empty());
    EXPECT_TRUE(bb->IsHidden());
    // Only nodes that are visible, alive and have no other hidden ancestor return.
    p->Show();
    // a is still invisible, b is hidden in its own right and bb sits under b, so showing p brings
    // back p alone.
    EXPECT_EQ(manager->renderList, std::vector<CEntity*>{p});
    b->Show();
    EXPECT_TRUE(InRenderList(*manager, b));
    EXPECT_TRUE(InRenderList(*manager, bb));
    EXPECT_FALSE(InRenderList(*manager, a));

    // Invisible: only the node itself leaves; its children stay drawn.
    b->SetVisible(false);
    EXPECT_FALSE(InRenderList(*manager, b));
    EXPECT_TRUE(InRenderList(*manager, bb));
    for (CEntity* e : manager->renderList) EXPECT_TRUE(e->inRenderList);
}

TEST(EntityValuesTest, KillMarksTheSubtreeAsItIsNow) {
    CEntity p, c, g, late;
    c.AttachTo(&p);
    g.AttachTo(&c);
    p.Kill();
    EXPECT_TRUE(c.dead);
    EXPECT_TRUE(g.dead);
    // A dead node counts as not shown even though it was never hidden.
    EXPECT_FALSE(g.IsAlive());
    EXPECT_FALSE(g.IsShown());
    late.AttachTo(&p);
    EXPECT_FALSE(late.dead);
}

TEST_F(EntityTreeTest, AttachingMovesToTheEndAndCallsTheHook) {
    RecordingEntity* p = Make("p");
    RecordingEntity* a = Make("a", p);
    RecordingEntity* b = Make("b", p);
    log.clear();
    // Attaching to the present parent is not a no-op: the child goes from the front of the list to
    // the back and the hook is called again.
    a->AttachTo(p);
    EXPECT_EQ(p->children, (std::vector<CEntity*>{b, a}));
    EXPECT_EQ(Calls("attached"), std::vector<std::string>{"a"});
    // A null parent is ignored and calls no hook. Only Detach makes a node a root.
    a->AttachTo(nullptr);
    EXPECT_EQ(a->parent, p);
    EXPECT_EQ(Calls("attached").size(), 1u);

    RecordingEntity* q = Make("q");
    a->AttachTo(q);
    EXPECT_EQ(p->children, std::vector<CEntity*>{b});
    EXPECT_EQ(a->GetFullName(), "q.a");
    a->Detach();
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_TRUE(q->children.empty());
    // The nodes are on the heap and no longer form one tree, so each is handed to the manager for
    // deletion.
    for (CEntity* e : {static_cast<CEntity*>(p), static_cast<CEntity*>(a), static_cast<CEntity*>(b),
                       static_cast<CEntity*>(q)}) {
        manager->Add(e);
    }
}

TEST(EntityValuesTest, DeletingAParentLeavesRootsBehind) {
    auto* p = new CEntity;
    CEntity c;
    c.AttachTo(p);
    c.SetPosition(7, 8);
    delete p;
    // The child outlives its parent, so its parent pointer has to be cleared, or GetAbsoluteX
    // would walk into freed memory. The local position is kept as it was.
    EXPECT_EQ(c.parent, nullptr);
    EXPECT_FLOAT_EQ(c.x, 7);
    EXPECT_FLOAT_EQ(c.GetAbsoluteX(), 7);

    // And the other way round: a deleted child leaves its parent's list.
    CEntity q;
    auto* d = new CEntity;
    d->AttachTo(&q);
    delete d;
    EXPECT_TRUE(q.children.empty());
}

TEST(EntityValuesTest, FullNamesJoinTheChainWithDots) {
    CEntity a, b, c;
    a.name = "a";
    c.name = "c";
    b.AttachTo(&a);
    c.AttachTo(&b);
    // b has no name but still adds its dot, so the path shows every level.
    EXPECT_EQ(c.GetFullName(), "a..c");
    EXPECT_EQ(a.GetFullName(), "a");
}

TEST(LiveCountTest, CountsConstructedMinusDestroyed) {
    // Other objects may already be alive, so only the change against this count is checked.
    const int before = CCountBase::GetLiveCount();
    {
        CEntity a, b;
        EXPECT_EQ(CCountBase::GetLiveCount(), before + 2);
    }
    EXPECT_EQ(CCountBase::GetLiveCount(), before);
}

}  // namespace
}  // namespace entity_test
