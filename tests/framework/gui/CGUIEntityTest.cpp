/*
 * Drives an entity manager frame by frame with a made-up cursor and button edges and compares the
 * callbacks that the buttons get. Button writes its callbacks into a log shared through the
 * fixture, and Frame empties that log, runs one manager update and returns a copy, so an
 * expectation covers exactly one frame. New buttons need a frame before they react, which is why
 * the tests run one with the cursor at (0, 0) first. The last test leaves the manager out and
 * checks the static list of GUI entities, on which covering also relies.
 */
#include "framework/gui/CGUIEntity.h"

#include "framework/entity/EntityTestSupport.h"
#include "platform/hge/HgeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace entity_test {
namespace {

using OrbinFramework::CGUIEntity;

// Writes "name:event" for its callbacks. The log is borrowed, not owned, so it has to outlive the
// button.
class Button : public CGUIEntity {
public:
    Button(const std::string& n, CallLog* log) : log_(log) { name = n; }
    void OnMouseOver(bool over) override { Note(over ? "over" : "out"); }
    void OnLeftButton(bool down) override { Note(down ? "ldown" : "lup"); }
    void OnRightButton(bool down) override { Note(down ? "rdown" : "rup"); }

private:
    void Note(const char* what) { log_->push_back(name + ":" + what); }
    CallLog* log_;
};

class GuiTest : public EngineTest {
protected:
    void SetUp() override {
        hge_test::Reset();
        hge_test::UseNullBackend();
        EngineTest::SetUp();
        engine->hge = hgeCreate(HGE_VERSION);
    }
    void TearDown() override {
        // The manager goes first, so whatever its destruction runs still finds engine->hge set;
        // the interface is released only afterwards.
        delete manager;
        manager = nullptr;
        engine->entityManager = nullptr;
        engine->hge->Release();
        engine->hge = nullptr;
        EngineTest::TearDown();
    }

    // A button of w x h centred on (cx, cy), taken in by the manager.
    Button* AddButton(const std::string& n, float cx, float cy, float w, float h, CEntity* parentEntity = nullptr) {
        auto* b = new Button(n, &log);
        // Attached before it is placed: with a parent, cx and cy are relative to that parent and
        // not to the screen.
        if (parentEntity) b->AttachTo(parentEntity);
        b->SetPosition(cx, cy);
        b->SetHitSize(w, h);
        manager->Add(b);
        return b;
    }

    // One frame with the cursor at (mx, my) and the given button edges.
    CallLog Frame(float mx, float my, std::initializer_list<std::pair<int, bool>> keys = {}) {
        // The edges are queued in list order before the update, so a press and a release given
        // together reach the same frame in that order.
        for (const auto& k : keys) hge_test::PushKey(k.first, k.second);
        engine->mouseX = mx;
        engine->mouseY = my;
        log.clear();
        manager->Update(0.016f);
        hge_test::EndFrame();
        return log;
    }

    static constexpr std::pair<int, bool> kLeftDown{HGEK_LBUTTON, true};
    static constexpr std::pair<int, bool> kLeftUp{HGEK_LBUTTON, false};
};

// The low button spans x 50..150 and the high one 90..190, so x = 130 lies in both and x = 60 in
// the low one only. The low button reports first both when it gains and when it loses the hover,
// so "out" does not always come before "over".
TEST_F(GuiTest, OnlyTheTopmostOfOverlappingButtonsReacts) {
    Button* low = AddButton("low", 100, 100, 100, 100);
    Button* high = AddButton("high", 140, 100, 100, 100);
    low->order = 1;
    high->order = 2;
    Frame(0, 0);  // take them in

    EXPECT_EQ(Frame(130, 100, {kLeftDown}), (CallLog{"high:over", "high:ldown"}));
    EXPECT_EQ(Frame(130, 100, {kLeftUp}), (CallLog{"high:lup"}));
    // Onto the part of the lower button that the upper one leaves free.
    EXPECT_EQ(Frame(60, 100), (CallLog{"low:over", "high:out"}));
    // Back under the upper one: the lower loses its hover.
    EXPECT_EQ(Frame(130, 100), (CallLog{"low:out", "high:over"}));
}

// Covering takes a strictly higher layer or order. With a tie neither button blocks the other, and
// one press reaches both.
TEST_F(GuiTest, EqualLayerAndOrderBothReact) {
    AddButton("a", 100, 100, 50, 50);
    AddButton("b", 100, 100, 50, 50);
    Frame(0, 0);
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"a:over", "a:ldown", "b:over", "b:ldown"}));
}

TEST_F(GuiTest, HigherLayerWinsUntilItsScreenIsPausedOrGone) {
    Button* button = AddButton("button", 100, 100, 200, 200);
    button->layer = 1;
    auto* dialog = new CEntity;
    dialog->layer = 5;
    manager->Add(dialog);
    // The control sets no layer of its own; it beats the button's layer 1 through the 5 of the
    // dialog it is attached to. It spans 90..110, so the cursor at (150, 150) meets the button
    // alone.
    Button* control = AddButton("control", 100, 100, 20, 20, dialog);
    control->order = -100;  // the layer decides before the order
    Frame(0, 0);

    EXPECT_EQ(Frame(150, 150), CallLog{"button:over"});
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"button:out", "control:over", "control:ldown"}));
    Frame(100, 100, {kLeftUp});

    dialog->Pause();  // a deactivated screen hands the input down
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"button:over", "button:ldown"}));
    Frame(100, 100, {kLeftUp});
    // The control got no "out" when its dialog was paused, so it still counts as hovered. After
    // the resume the button loses its hover, but no second "control:over" comes.
    dialog->Resume();
    EXPECT_EQ(Frame(100, 100), (CallLog{"button:out"}));

    // The killed dialog and its control stop covering in the very next update, so the button
    // regains its hover there.
    dialog->Kill();
    EXPECT_EQ(Frame(100, 100), (CallLog{"button:over"}));
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"button:ldown"}));
}

// The button spans 75..125. Once pressed it remembers that, so the release arrives even with the
// cursor at (400, 400). Hover changes come before button edges within a frame, hence "b:out" ahead
// of "b:rup".
TEST_F(GuiTest, ReleaseIsReportedWhereverTheCursorIs) {
    AddButton("b", 100, 100, 50, 50);
    Frame(0, 0);
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"b:over", "b:ldown"}));
    EXPECT_EQ(Frame(400, 400), CallLog{"b:out"});
    EXPECT_EQ(Frame(400, 400, {kLeftUp}), CallLog{"b:lup"});
    // Press and release within one frame come in that order.
    EXPECT_EQ(Frame(100, 100, {kLeftDown, kLeftUp}), (CallLog{"b:over", "b:ldown", "b:lup"}));
    EXPECT_EQ(Frame(100, 100, {{HGEK_RBUTTON, true}}), CallLog{"b:rdown"});
    EXPECT_EQ(Frame(0, 0, {{HGEK_RBUTTON, false}}), (CallLog{"b:out", "b:rup"}));
}

TEST_F(GuiTest, NoReleaseWhileCoveredInsideItsOwnArea) {
    Button* under = AddButton("under", 100, 100, 100, 100);
    Frame(0, 0);
    Frame(100, 100, {kLeftDown});
    // Something appears above while the button is held.
    Button* cover = AddButton("cover", 100, 100, 20, 20);
    cover->layer = 3;
    // This frame takes the cover in. (50, 50) is the top left corner of the lower button's 50..150
    // square and still counts as inside, so that button stays hovered and its "out" comes only in
    // the next frame.
    Frame(50, 50);
    EXPECT_EQ(Frame(100, 100, {kLeftUp}), (CallLog{"under:out", "cover:over"}));
    EXPECT_TRUE(under->leftPressed);
    // Reported once the cursor leaves: the next time the button goes up.
    Frame(60, 60, {kLeftDown});
    EXPECT_EQ(Frame(60, 60, {kLeftUp}), (CallLog{"under:lup"}));
}

TEST_F(GuiTest, HiddenButtonsReactButNeverCover) {
    AddButton("below", 100, 100, 50, 50);
    Button* hiddenAbove = AddButton("hidden", 100, 100, 50, 50);
    hiddenAbove->layer = 2;
    hiddenAbove->Hide();
    Frame(0, 0);
    // Both react: the hidden one is topmost, and it does not block the other.
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"below:over", "below:ldown", "hidden:over", "hidden:ldown"}));
}

TEST_F(GuiTest, PausedAncestorSilencesAndUnblocks) {
    AddButton("below", 100, 100, 50, 50);
    auto* panel = new CEntity;
    panel->layer = 4;
    manager->Add(panel);
    AddButton("above", 100, 100, 50, 50, panel);
    Frame(0, 0);
    // Only the panel is paused, not the button on it, yet the button neither reacts nor covers the
    // one below.
    panel->Pause();
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), (CallLog{"below:over", "below:ldown"}));
}

TEST_F(GuiTest, UnmanagedGuiEntityStillBlocks) {
    AddButton("managed", 100, 100, 50, 50);
    Frame(0, 0);
    Button loose("loose", &log);
    loose.layer = 9;
    // Spans 90..110 on both axes, so it covers (100, 100) but not (80, 80). It was never added to
    // the manager: it blocks merely by existing, and logs nothing because no update reaches it.
    loose.SetHitRect(90, 90, 20, 20);
    EXPECT_EQ(Frame(100, 100, {kLeftDown}), CallLog{});
    EXPECT_EQ(Frame(80, 80), CallLog{"managed:over"});
}

TEST_F(GuiTest, HitRectanglesFollowAMovedAncestor) {
    RecordingEntity* panel = Make("panel");
    manager->Add(panel);
    Button* b = AddButton("b", 10, 20, 30, 40, panel);
    EXPECT_FLOAT_EQ(b->hitRect.x1, -5);
    EXPECT_FLOAT_EQ(b->hitRect.y1, 0);
    // The child's rectangle moves at once, without a frame: 100 + 10 - 30 / 2 = 95 on the left and
    // 200 + 20 - 40 / 2 = 200 at the top.
    panel->SetPosition(100, 200);
    EXPECT_FLOAT_EQ(b->hitRect.x1, 95);
    EXPECT_FLOAT_EQ(b->hitRect.y1, 200);
    EXPECT_FLOAT_EQ(b->hitRect.x2, 125);
    EXPECT_FLOAT_EQ(b->hitRect.y2, 240);
    // Right and bottom edges lie outside.
    EXPECT_TRUE(b->HitTest(95, 200));
    EXPECT_FALSE(b->HitTest(125, 220));
    // Scale does not change the rectangle.
    panel->SetScale(2);
    EXPECT_FLOAT_EQ(b->hitRect.x2, 125);
}

TEST(GuiRegistryTest, ListsEveryGuiEntityFromConstructionToDestruction) {
    const auto& reg = CGUIEntity::s_guiEntities;
    // Entities made elsewhere may already be listed, so the checks count from here. New entries
    // are appended in order of construction, and a destructor removes its own.
    const size_t before = reg.size();
    auto* a = new CGUIEntity;
    {
        CGUIEntity b;
        ASSERT_EQ(reg.size(), before + 2);
        EXPECT_EQ(reg[before], a);
        EXPECT_EQ(reg[before + 1], &b);
    }
    EXPECT_EQ(reg.size(), before + 1);
    delete a;
    EXPECT_EQ(std::count(reg.begin(), reg.end(), a), 0);
}

}  // namespace
}  // namespace entity_test
