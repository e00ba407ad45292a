/*
 * Plays mouse and key input to the slider, check box, link, list box and window, and checks the
 * reports they send, the state they keep and the quads they draw. A test builds a control with the
 * recorder as its listener, runs a frame so that the manager takes it in, and then clicks, drags
 * or presses keys. Reports pile up in the recorder across frames, so tests clear it where they
 * want to count from a fresh start. Positions are centres, so a slider 200 wide at x = 400 covers
 * 300..500.
 */
#include "GuiTestSupport.h"

#include "framework/gui/CCheckBoxEntity.h"
#include "framework/gui/CListboxEntity.h"
#include "framework/gui/CRefTextEntity.h"
#include "framework/gui/CSlCurEntity.h"
#include "framework/gui/CSliderEntity.h"
#include "framework/gui/CWindowEntity.h"
#include "framework/hge/hgeSprite.h"

#include <cmath>

namespace gui_test {
namespace {

class ControlsTest : public GuiTest {
protected:
    // A slider of the given width centred on (400, 300) with a cursor w wide.
    CSliderEntity* MakeSlider(float width, float cursorWidth) {
        auto* s = new CSliderEntity("Volume", &recorder);
        s->SetPosition(400, 300);
        s->SetHitSize(width, 20);
        s->SetCursorSize(cursorWidth, 20);
        s->SetSpriteName("Track");
        Add(s);
        // Lets the manager take the slider in while the cursor is parked outside it, so that a
        // test starts without hover.
        Frame(-100, -100);
        return s;
    }
    CListboxEntity* MakeList(float height) {
        auto* list = new CListboxEntity("Players", &recorder);
        list->SetPosition(400, 300);
        list->SetHitSize(200, height);
        Add(list);
        // The ids run from 10 in list order, so an item's id is at first its index plus 10.
        int id = 10;
        for (const char* text : {"A", "B", "AB", "BA", "AA"}) list->AddItem(text, id++);
        Frame(-100, -100);
        return list;
    }
};

TEST_F(ControlsTest, SliderPressSetsTheValueWithinTheMargins) {
    CSliderEntity* s = MakeSlider(200, 20);  // usable track 310..490
    const struct {
        float mouseX, value, cursorX;
    } cases[] = {{400, 0.5f, 400}, {305, 0, 310}, {310, 0, 310}, {490, 1, 490}, {499, 1, 490}, {355, 0.25f, 355}};
    // The margin is half the cursor, 10 at either end, which leaves 180 of track: a press at 355
    // gives (355 - 310) / 180 = 0.25. Presses in a margin clamp to 0 or 1. The press at 310 lands
    // on the cursor, left there by the case before, and still gives a single report.
    for (const auto& c : cases) {
        recorder.values.clear();
        Click(c.mouseX, 300);
        ASSERT_EQ(recorder.values.size(), 1u) << c.mouseX;
        EXPECT_FLOAT_EQ(recorder.values[0], c.value) << c.mouseX;
        EXPECT_FLOAT_EQ(s->GetValue(), c.value) << c.mouseX;
        EXPECT_FLOAT_EQ(s->cursor->GetAbsoluteX(), c.cursorX) << c.mouseX;
    }

    // SetValue clamps to 0..1 before it places the cursor: 0.75 gives 310 + 0.75 * 180 = 445,
    // while -3 and 7 end at the margins.
    for (const auto& c : std::initializer_list<std::pair<float, float>>{{-3, 310}, {0.75f, 445}, {7, 490}}) {
        s->SetValue(c.first);
        EXPECT_FLOAT_EQ(s->cursor->GetAbsoluteX(), c.second);
        // The cursor's hit rectangle follows it.
        EXPECT_FLOAT_EQ(s->cursor->hitRect.x1, c.second - 10);
    }
    EXPECT_FLOAT_EQ(s->GetValue(), 1.0f);
}

TEST_F(ControlsTest, SliderWithoutRoomForItsCursorKeepsItsValue) {
    // The usable track is 40 - 40 = 0 and then 40 - 60 = -20, so no value can be worked out from
    // the mouse position; dividing by zero there would give infinity or NaN. The press still
    // reports once, with the old value, and the cursor rests at the left margin, at 400 and at
    // 410.
    for (float cursorWidth : {40.0f, 60.0f}) {  // as wide as the track, and wider
        CSliderEntity* s = MakeSlider(40, cursorWidth);
        s->SetValue(0.7f);
        recorder.values.clear();
        Click(410, 300);
        ASSERT_EQ(recorder.values.size(), 1u);
        EXPECT_FLOAT_EQ(recorder.values[0], 0.7f);
        EXPECT_FALSE(std::isnan(s->cursor->GetAbsoluteX()));
        EXPECT_FLOAT_EQ(s->cursor->GetAbsoluteX(), 400 - 20 + cursorWidth / 2);
        // Removes the slider before the next round puts another one in the same place.
        s->Kill();
        Frame(-100, -100);
    }
}

TEST_F(ControlsTest, DraggedCursorFollowsTheMouseOnlyInsideTheSlider) {
    CSliderEntity* s = MakeSlider(200, 20);
    s->SetValue(0.5f);
    Frame(400, 300);
    Frame(400, 300, {{HGEK_LBUTTON, true}});  // on the cursor, which is above the track
    ASSERT_TRUE(s->cursor->dragging);
    // Drops what SetValue and the press reported, so that the list holds the drag alone.
    recorder.values.clear();
    Frame(445, 300);
    Frame(495, 300);  // inside the rectangle, beyond the margin
    Frame(520, 300);  // outside: nothing
    Frame(600, 250);
    EXPECT_EQ(recorder.values, (std::vector<float>{0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(s->cursor->GetAbsoluteX(), 490);
    // Leaving the rectangle did not end the drag: the cursor waited at 490, and with the button
    // still down it follows again as soon as the mouse is back inside.
    Frame(355, 300);
    EXPECT_FLOAT_EQ(recorder.values.back(), 0.25f);
    Frame(355, 300, {{HGEK_LBUTTON, false}});
    EXPECT_FALSE(s->cursor->dragging);
    recorder.values.clear();
    Frame(400, 300);
    EXPECT_TRUE(recorder.values.empty());
}

TEST_F(ControlsTest, CheckBoxTogglesByClickAndByItsKeyAndReportsEachToggle) {
    auto* box = new CCheckBoxEntity("Sound", &recorder);
    box->SetPosition(100, 100);
    box->SetHitSize(20, 20);
    box->SetSprites("button", 0, 0, 20, 20);
    box->hotKey = HGEK_S;
    Add(box);
    Frame(-100, -100);

    Click(100, 100);
    Frame(-100, -100, {{HGEK_S, true}});
    Frames(2, 0.016f);  // held: no repeat
    Frame(-100, -100, {{HGEK_S, false}});
    // Enter is not this box's key. The list below holds two toggles, the click and the S key, so
    // neither Enter nor the frames with S held added one.
    Key(HGEK_ENTER);
    EXPECT_EQ(recorder.events, (Events{"Sound ticked", "Sound clear"}));

    box->ticked = true;  // filled from settings: not reported
    float x, y, w, h;
    auto quads = Drawn(*box);
    ASSERT_EQ(quads.size(), 1u);
    // The ticked picture is the cell right below the one given to SetSprites: same x, and y moved
    // down by the height of 20.
    box->tickedSprite->GetTextureRect(&x, &y, &w, &h);
    EXPECT_EQ((std::vector<float>{x, y, w, h}), (std::vector<float>{0, 20, 20, 20}));
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 90);

    // A paused box ignores its key, so the count stays at the two earlier toggles.
    box->Pause();
    Key(HGEK_S);
    EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(ControlsTest, LinkReportsPressAndReleaseAndItsHotKey) {
    auto* link = new CRefTextEntity("Credits", &recorder);
    link->SetPosition(200, 200);
    link->SetHitSize(100, 30);
    // A key into the string table, where LINK is "A". That is one letter 10 wide, so the width of
    // the quad shows the scale directly: 0.95 while pressed and 1.1 while hovered.
    link->textKey = "LINK";
    link->hotKey = HGEK_C;
    Add(link);
    Frame(-100, -100);

    Frame(200, 200);
    Frame(200, 200, {{HGEK_LBUTTON, true}});
    EXPECT_TRUE(link->pressed);
    auto quads = Drawn(*link);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(Width(quads[0]), 10 * 0.95f);
    Frame(200, 200, {{HGEK_LBUTTON, false}});
    quads = Drawn(*link);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(Width(quads[0]), 10 * 1.1f);
    Frame(-100, -100);
    // The hot key reports a press but no release, and it leaves the link looking pressed.
    Key(HGEK_C);
    EXPECT_EQ(recorder.events,
              (Events{"enter Credits", "pressed Credits", "released Credits", "leave Credits", "pressed Credits"}));

    link->Pause();
    link->Resume();  // clears the pressed look left by the key
    EXPECT_FALSE(link->pressed);
    link->textKey = "MISSING";
    EXPECT_TRUE(Drawn(*link).empty());
}

TEST_F(ControlsTest, ListBoxSelectsTheRowUnderThePress) {
    CListboxEntity* list = MakeList(100);  // rows of 20 / 2 + 15 = 25 from y 250
    ASSERT_FLOAT_EQ(list->rowHeight, 25);
    // Row = (y - top) / 25, truncated: 260 gives 10 / 25, row 0, and 330 gives 80 / 25 = 3.2, row
    // 3. The text of the report is the same for both rows, so the row itself has to be read from
    // the list.
    Click(400, 260);
    EXPECT_EQ(list->selected, 0);
    Click(400, 330);
    EXPECT_EQ(list->selected, 3);
    EXPECT_EQ(recorder.Only("list"), (Events{"list Players 11111", "list Players 11111"}));

    // The release 10 pixels above the top keeps the selection of the press.
    Frame(400, 285, {{HGEK_LBUTTON, true}});
    Frame(400, 240, {{HGEK_LBUTTON, false}});
    EXPECT_EQ(list->selected, 1);

    // Moving the press row by the first visible row.
    list->firstVisible = 2;
    Click(400, 260);
    EXPECT_EQ(list->selected, 2);
    Click(400, 340);  // row 3 + 2 is past the end: no change
    EXPECT_EQ(list->selected, 2);
}

TEST_F(ControlsTest, ListBoxDrawsOnlyTheRowsThatFitWithTheSelectionBar) {
    const struct {
        float height;
        // A row is drawn only if its bottom stays strictly above the list's bottom edge. At height
        // 100 the fourth row would end exactly at 100 and is left out; at 110 it fits. A height of
        // 20 has no room for one row of 25.
        size_t rows;
    } cases[] = {{100, 3}, {110, 4}, {20, 0}};
    for (const auto& c : cases) {
        CListboxEntity* list = MakeList(c.height);
        list->selected = 1;
        list->SetSelectionColor(0x80102030);
        list->SetAlpha(0.5f);
        const auto quads = Drawn(*list);
        // Each text here is one or two letters; the bar adds one quad.
        size_t letters = 0;
        for (size_t i = 0; i < c.rows; ++i) letters += list->items[i]->text.size();
        // At height 100 the rows A, B and AB make 4 letters, plus the bar 5 quads. The bar belongs
        // to row 1 and is missing when that row is not drawn.
        ASSERT_EQ(quads.size(), letters + (c.rows > 1 ? 1 : 0)) << c.height;
        // The rows are white at the list's alpha.
        if (c.rows > 0) {
            EXPECT_EQ(quads[0].v[0].col, 0x7FFFFFFFu);
        }
        if (c.rows > 1) {
            // Second in drawing order, after the single letter of row 0 and before the text of row
            // 1, so the text lies on top of the bar. Its own alpha is multiplied by the list's:
            // 0x80 * 0.5 = 0x40.
            const hgeQuad& bar = quads[1];
            EXPECT_EQ(bar.v[0].col, 0x40102030u);
            EXPECT_FLOAT_EQ(bar.v[0].x, 300);
            EXPECT_FLOAT_EQ(bar.v[0].y, 300 - c.height / 2 + 25);
            EXPECT_FLOAT_EQ(bar.v[2].y, 300 - c.height / 2 + 50);
        }
        list->Kill();
        Frame(-100, -100);
    }
}

TEST_F(ControlsTest, ListBoxItemsAddFindAndRemove) {
    CListboxEntity* list = MakeList(100);  // A B AB BA AA, ids 10..14
    // An empty text is not added, so id 99 cannot be found later.
    list->AddItem("", 99);
    EXPECT_EQ(list->items.size(), 5u);
    EXPECT_EQ(list->FindItem("AB"), 2);
    EXPECT_EQ(list->FindItem(""), -1);
    EXPECT_EQ(list->FindItem("ab"), -1);
    EXPECT_EQ(list->FindItemById(14), 4);
    EXPECT_EQ(list->FindItemById(99), -1);

    EXPECT_EQ(list->GetItem(4)->text, "AA");
    for (int outside : {-1, 5}) EXPECT_EQ(list->GetItem(outside), nullptr) << outside;
    // Filling a list selects nothing; GetSelectedItem gives null until an index is set.
    EXPECT_EQ(list->GetSelectedItem(), nullptr);

    list->selected = 3;
    EXPECT_EQ(list->GetSelectedItem()->text, "BA");
    list->RemoveItem(5);
    list->RemoveItem(-1);
    // The selection is an index, not an item. After this removal index 3 means "AA" instead of
    // "BA". Only removing the selected row itself resets it to -1, and indexes out of range are
    // ignored.
    list->RemoveItem(0);  // above the selection: the index stays
    EXPECT_EQ(list->selected, 3);
    EXPECT_EQ(list->items[3]->text, "AA");
    list->RemoveItem(3);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->items.size(), 3u);
}

TEST_F(ControlsTest, WindowIsDraggedByItsGrabPointAndStopsAtTheScreenEdge) {
    auto* root = Add(new CEntity);
    auto* window = new CWindowEntity;
    window->SetPosition(400, 300);
    window->SetHitSize(100, 100);
    window->SetSpriteName("ButtonWhite");
    Add(window, root);
    Frame(-100, -100);

    // The offset to the centre is kept for the whole drag, so the mouse at (520, 410) puts the
    // window at (500, 400). At 820 the centre would reach 800 and the step is refused, while 819
    // gives 799 and is accepted.
    Frame(420, 310, {{HGEK_LBUTTON, true}});  // grabbed 20, 10 off centre
    Frame(520, 410);
    EXPECT_FLOAT_EQ(window->x, 500);
    EXPECT_FLOAT_EQ(window->y, 400);
    Frame(820, 420);  // x would reach the screen width: no move
    EXPECT_FLOAT_EQ(window->x, 500);
    Frame(819, 420);
    EXPECT_FLOAT_EQ(window->x, 799);
    Frame(819, 420, {{HGEK_LBUTTON, false}});
    Frame(600, 420);
    EXPECT_FLOAT_EQ(window->x, 799);

    // Drawn with its angle, unlike the other controls.
    window->SetAngle(0.5f);
    const auto quads = Drawn(*window);
    ASSERT_EQ(quads.size(), 1u);
    // The two top corners share one y unless the quad is rotated.
    EXPECT_NE(quads[0].v[0].y, quads[0].v[1].y);
}

}  // namespace
}  // namespace gui_test
