// The bottom bar: its hover areas and detail panels, the stock numbers, the
// totem's stones and its place in the island screen.
#include "hud/PanelTestSupport.h"

#include "app/SPlayerProfile.h"
#include "framework/gui/CMyButtonEntity.h"
#include "hud/CStatusHumanEntity.h"
#include "hud/panel/CPanelDetailEntity.h"
#include "hud/panel/CPanelScreen.h"
#include "hud/panel/CPanelSmileEntity.h"
#include "tribe/CHumanEntity.h"
#include "tribe/CPuzzlePartEntity.h"

#include <cmath>
#include <utility>
#include <vector>

namespace hud_test {
namespace {

// Runs the bottom bar inside a live island game and checks what it shows and where. Most tests
// make their own panel with NewPanel, so its texts come from the string table that SetUp has
// loaded; they then move the mouse through Frame, or call Render directly, and read the entities'
// fields or the recorded quads. Areas returns the hover areas in the order of the panel's
// children, and the tests index that order. Stocks and capacities live in the shared player and
// world, so the tests of the bar's drawing reset both and clear the draw record just before they
// render.
class ResourcePanelTest : public PanelTest {
protected:
    // Keeps the order of the children list, which the tests rely on: 0 is bananas, 7 wood, 8 gems.
    // Children already marked dead are skipped, since they may still stand in the list.
    std::vector<CPanelSmileEntity*> Areas(CEntity* parent) const {
        std::vector<CPanelSmileEntity*> out;
        for (CEntity* c : parent->children)
            if (auto* s = dynamic_cast<CPanelSmileEntity*>(c); s && !c->dead) out.push_back(s);
        return out;
    }
    // A panel made now, after the string table is in place.
    CPanelScreen* NewPanel() {
        auto* p = new CPanelScreen(world);
        p->AttachTo(screen);
        p->SetLayer(25.0f);
        Manager()->Add(p);
        return p;
    }
};

// The banana area is centred on (41, 510) and 16 px wide and high, so it covers x 33 to 49 and y
// 502 to 518. The left and top edges belong to it, the right and bottom ones do not.
TEST_F(ResourcePanelTest, HoverAreaReactsOnItsHalfOpenRectangle) {
    CPanelSmileEntity* bananas = Areas(NewPanel())[0];
    const struct {
        const char* what;
        float mx, my;
        bool hovered;
    } cases[] = {
        {"left edge inside", 33, 510, true},   {"right edge outside", 49, 510, false},
        {"top edge inside", 41, 502, true},    {"bottom edge outside", 41, 518, false},
        {"just inside the corner", 48.9f, 517.9f, true}, {"left of the left edge", 32.9f, 510, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A step of zero seconds moves the mouse without moving any fade, so hovering has to
        // follow the position alone.
        Frame(c.mx, c.my, {}, 0.0f);
        EXPECT_EQ(bananas->IsHovered(), c.hovered);
    }
}

// Half a second for the whole fade means alpha changes by 2 per second: 0.25 s under the mouse
// gives 0.5, and the next 0.25 s gives 1.
TEST_F(ResourcePanelTest, DetailFadesInAndOutInHalfASecondAndTheAreaKeepsItsAlpha) {
    CPanelScreen* panel = NewPanel();
    CPanelSmileEntity* bananas = Areas(panel)[0];
    // The mouse rests away from the bar first, so the detail is seen in its hidden state.
    Frame(400, 300, {}, 0.0f);
    ASSERT_NE(bananas->detail, nullptr);
    EXPECT_EQ(bananas->detail->alpha, 0.0f);
    EXPECT_EQ(bananas->detail->text, "Bananas");
    EXPECT_FALSE(bananas->detail->counter.IsEmpty());

    Frame(41, 510, {}, 0.25f);
    EXPECT_NEAR(bananas->detail->alpha, 0.5f, 1e-5f);
    Frame(41, 510, {}, 0.25f);
    EXPECT_EQ(bananas->detail->alpha, 1.0f);
    // A further 0.1 s would carry alpha to 1.2; it has to stop at 1.
    Frame(41, 510, {}, 0.1f);
    EXPECT_EQ(bananas->detail->alpha, 1.0f);
    // The fade belongs to the detail panel. The area that is hovered keeps its own alpha at 1
    // throughout.
    EXPECT_EQ(bananas->alpha, 1.0f);
    // One long frame jumps all the way.
    Frame(300, 300, {}, 0.5f);
    EXPECT_EQ(bananas->detail->alpha, 0.0f);
    // 0.7 s is worth 1.4 of alpha, so this checks the upper limit within a single step from zero.
    Frame(41, 510, {}, 0.7f);
    EXPECT_EQ(bananas->detail->alpha, 1.0f);
}

// The ten hover areas: centre, size, text and whether a counter reads the
// stock; each detail panel sits on its area's centre.
TEST_F(ResourcePanelTest, AreasFollowTheTableAndOnlyTheGemHasNoCounter) {
    const auto areas = Areas(NewPanel());
    const struct {
        const char* what;
        float cx, cy, w, h;
        bool counter;
    } rows[] = {
        {"bananas", 41, 510, 16, 16, true}, {"coconuts", 41, 538, 16, 16, true}, {"fish", 41, 565, 16, 16, true},
        {"eggs", 138, 511, 16, 16, true},   {"bread", 138, 538, 18, 16, true},   {"grass", 138, 565, 18, 16, true},
        {"stones", 605, 517, 18, 18, true}, {"wood", 605, 552, 18, 18, true},    {"gems", 702, 518, 16, 14, false},
        {"skins", 703, 551, 18, 18, true},
    };
    // The loop below indexes rows by the number of areas, so a different count must end the test
    // here.
    ASSERT_EQ(areas.size(), std::size(rows));
    for (size_t n = 0; n < areas.size(); ++n) {
        const auto& r = rows[n];
        SCOPED_TRACE(r.what);
        EXPECT_FLOAT_EQ(areas[n]->GetAbsoluteX(), r.cx);
        EXPECT_FLOAT_EQ(areas[n]->GetAbsoluteY(), r.cy);
        ASSERT_NE(areas[n]->area, nullptr);
        // The rectangle is stored in screen coordinates, half the size to each side of the centre:
        // bread at 138 with width 18 runs from 129 to 147.
        EXPECT_FLOAT_EQ(areas[n]->area->x1, r.cx - r.w / 2);
        EXPECT_FLOAT_EQ(areas[n]->area->x2, r.cx + r.w / 2);
        EXPECT_FLOAT_EQ(areas[n]->area->y1, r.cy - r.h / 2);
        EXPECT_FLOAT_EQ(areas[n]->area->y2, r.cy + r.h / 2);
        // The area itself is not shown; it serves as a place to hover, and its detail panel is
        // what appears.
        EXPECT_FALSE(areas[n]->visible);
        ASSERT_NE(areas[n]->detail, nullptr);
        EXPECT_EQ(areas[n]->detail->counter.IsEmpty(), !r.counter);
        EXPECT_FLOAT_EQ(areas[n]->detail->GetAbsoluteX(), r.cx);
        EXPECT_FLOAT_EQ(areas[n]->detail->GetAbsoluteY(), r.cy);
    }
    EXPECT_EQ(areas[8]->detail->text, "Gems");
    // Wood counts as a float; 2.9 bananas read 2.9 and draw as 2.
    Player()->Cargo.Wood = 65;
    Player()->Cargo.Banans = 2.9f;
    EXPECT_EQ(areas[7]->detail->counter(Player()->Cargo), 65.0f);
    EXPECT_FLOAT_EQ(areas[0]->detail->counter(Player()->Cargo), 2.9f);
}

// A number turns green once the stock reaches its capacity, and the comparison uses the full value
// while the drawing cuts off the fraction: 12.9 of 10 is full and prints "12", two green quads.
// 165 of 140 prints three.
TEST_F(ResourcePanelTest, FullStockDrawsGreenAtAndAboveCapacity) {
    CPanelScreen* panel = NewPanel();
    const DWORD green = 0xD74AF049;
    const struct {
        const char* what;
        float bananas, bananaCapacity;
        int wood, woodCapacity;
        int greens;  // quads: each number here draws its digits
    } cases[] = {
        {"both below", 1.5f, 10.0f, 9, 140, 0},
        {"float equal", 10.0f, 10.0f, 9, 140, 2},
        {"float above, drawn truncated", 12.9f, 10.0f, 9, 140, 2},
        {"integer equal", 0.0f, 10.0f, 140, 140, 3},
        {"integer above", 0.0f, 10.0f, 165, 140, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player()->Cargo = SCargo();
        world->storageCapacity = SCargo();
        // The other stocks are zero, and zero of zero would already count as full. A capacity of 1
        // keeps them below it, so green quads can come from bananas and wood alone.
        world->storageCapacity.Coco = world->storageCapacity.Fish = world->storageCapacity.Eggs = 1;
        world->storageCapacity.Bake = 1;
        world->storageCapacity.Grass = world->storageCapacity.Stones = world->storageCapacity.Skines = 1;
        Player()->Cargo.Banans = c.bananas;
        world->storageCapacity.Banans = c.bananaCapacity;
        Player()->Cargo.Wood = c.wood;
        world->storageCapacity.Wood = c.woodCapacity;
        // Cleared after the stocks are set and right before the render, so the count covers this
        // case and no earlier one.
        hge_test::ClearDraws();
        panel->Render();
        EXPECT_EQ(QuadsOfColour(green), c.greens);
    }
}

// Where the bar prints its numbers: each digit of the test font is a quad
// 4 px wide, so a one-digit number centred on x spans x - 2 .. x + 2, its
// top at y.
TEST_F(ResourcePanelTest, NumbersStandAtTheirPlaces) {
    CPanelScreen* panel = NewPanel();
    // Without its background the bar leaves the numbers' quads to search through.
    panel->background = nullptr;
    Player()->Cargo = SCargo();
    world->storageCapacity = SCargo();
    world->storageCapacity.Banans = world->storageCapacity.Coco = world->storageCapacity.Fish = 9;
    world->storageCapacity.Eggs = world->storageCapacity.Bake = 9;
    world->storageCapacity.Grass = world->storageCapacity.Stones = world->storageCapacity.Wood = 9;
    world->storageCapacity.Skines = 9;
    // One digit, so that the score's single quad is centred on its place. The stocks are zero for
    // the same reason.
    Player()->experience = 7;
    while (world->humans.size() > 3) world->RemoveHuman(world->humans.back()->GetId());
    // With no stones left the count reads "0/0", three glyphs or 12 px wide. Centred on 742 it
    // spans 736 to 748, so the slash in the middle stands at 742 and is the quad the table below
    // finds.
    for (int totem = 0; totem <= 3; ++totem) world->RemovePreciousStonesOfTotem(totem);
    hge_test::ClearDraws();
    panel->Render();
    std::vector<std::pair<float, float>> drawn;
    // The first two corners of a quad are its top left and top right, so their mean x is the
    // glyph's centre and the first y is its top.
    for (const auto& d : hge_test::Draws())
        if (d.kind == hge_test::DrawRecord::Quad) drawn.push_back({(d.quad.v[0].x + d.quad.v[1].x) / 2, d.quad.v[0].y});
    const struct {
        const char* what;
        float x, y;
    } rows[] = {
        {"members", 428, 562}, {"score", 530, 562},   {"bananas", 81, 501}, {"coconuts", 81, 528},
        {"fish", 81, 552},     {"eggs", 177, 501},    {"bread", 177, 528},  {"grass", 177, 552},
        {"stones", 645, 507},  {"wood", 645, 540},    {"found/total", 742, 507}, {"skins", 742, 540},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        bool found = false;
        // A place passes when some quad matches in both coordinates; the order in which the bar
        // draws its numbers does not matter.
        for (const auto& [x, y] : drawn) found = found || (std::abs(x - r.x) < 0.01f && std::abs(y - r.y) < 0.01f);
        EXPECT_TRUE(found);
    }
}

// The detail stands alone here, with no parent and no panel, so it has to find the stock and the
// capacity through the running game by itself.
TEST_F(ResourcePanelTest, DetailWithoutWorldShowsOnlyItsText) {
    CPanelDetailEntity detail("Wood");
    detail.SetCounter(StockCounter(&SCargo::GetWood));
    // Made fully opaque, so the counter is drawn in exactly the colour that is counted below.
    detail.SetAlpha(1.0f);
    Player()->Cargo.Wood = 65;
    world->storageCapacity.Wood = 140;
    const DWORD counterColour = 0xFFFF9BFF;
    hge_test::ClearDraws();
    detail.Render();
    EXPECT_EQ(QuadsOfColour(counterColour), 6);  // "65/140"
    // No island screen, no world: the counter line is left out.
    screen->world = nullptr;
    root->gameScreen = nullptr;
    hge_test::ClearDraws();
    detail.Render();
    EXPECT_EQ(QuadsOfColour(counterColour), 0);
    // Put back before the test ends, so the fixture's tear-down finds the game as SetUp left it.
    root->gameScreen = screen;
    screen->world = world;
}

TEST_F(ResourcePanelTest, CountsTheStonesOfThePlayersTotem) {
    // Without the starting island's own stones.
    for (int totem = 1; totem <= 3; ++totem) world->RemovePreciousStonesOfTotem(totem);
    CPanelScreen* panel = NewPanel();
    // Starting at -1 shows that both results are written even when there is nothing to count.
    int total = -1, found = -1;
    panel->CountTotemStones(total, found);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(found, 0);
    // The third argument marks a stone as found and the last one names its totem. Totem 1 gets one
    // missing and one found stone, totem 2 one found stone.
    world->AddPreciousStone("a", hgeVector(5, 5), false, false, 1);
    world->AddPreciousStone("b", hgeVector(5, 5), true, false, 1);
    world->AddPreciousStone("c", hgeVector(5, 5), true, false, 2);
    panel->CountTotemStones(total, found);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(found, 1);
    // The totem is read at each count, so the same panel now gives one of one instead of one of
    // two.
    Player()->totem = 2;
    panel->CountTotemStones(total, found);
    EXPECT_EQ(total, 1);
    EXPECT_EQ(found, 1);
}

TEST_F(ResourcePanelTest, IslandScreenOwnsTheBarTheTipsAndTheStatusLine) {
    CPanelScreen* panel = screen->panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteLayer(), 25.0f);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteX(), 400.0f);
    EXPECT_FLOAT_EQ(panel->GetAbsoluteY(), 535.0f);
    ASSERT_NE(panel->statusLine, nullptr);
    EXPECT_FLOAT_EQ(panel->statusLine->order, -1.0f);
    for (CMyButtonEntity* button : {screen->infoButton, screen->nextHumanButton, screen->locateButton}) {
        SCOPED_TRACE(button->name);
        // Each of these buttons carries exactly one hover area as a child, which is its tip.
        const auto tips = Areas(button);
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_FLOAT_EQ(tips[0]->GetAbsoluteLayer(), 32.1f);
        ASSERT_NE(tips[0]->area, nullptr);
    }

    screen->HideHud();
    EXPECT_TRUE(panel->IsHidden());
    screen->ShowHud();
    EXPECT_FALSE(panel->IsHidden());

    CHumanEntity* member = world->AddHuman(hgeVector(10, 10), world->NextHumanId(), 30, false, SAppearance(), "A", 2);
    // The line is not told directly: selecting the member is enough, and the running frames hand
    // it over. Deselecting takes it away in the same manner.
    member->SetSelected(true);
    Run(0.2f);
    EXPECT_EQ(panel->statusLine->human, member);
    member->SetSelected(false);
    Run(0.2f);
    EXPECT_EQ(panel->statusLine->human, nullptr);
}

}  // namespace
}  // namespace hud_test
