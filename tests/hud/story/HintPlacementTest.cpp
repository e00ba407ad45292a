// The tutorial's hints about a thing on the island (the hut's site, a member,
// a tool on the ground), shown by the game's own chain over the real island
// and art: wherever the player's view puts that thing, the parchment leaves
// its drawn shape in sight and stays on the screen, off the bar and the
// island's buttons, and the hint never moves the view.
#include "frontend/ScreenStage.h"

#include "framework/entity/CAnimEntity.h"
#include "framework/entity/CSpriteEntity.h"
#include "framework/entity/CTimer.h"
#include "framework/entity/ResourceLookup.h"
#include "framework/hge/hgeAnimation.h"
#include "hud/tasks/CTaskButtonEntity.h"
#include "tribe/CProgressBuildEntity.h"
#include "tribe/body/CPartBodyEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using namespace screen_stage;

std::string Describe(const hgeRect& r) {
    std::ostringstream out;
    out << "(" << r.x1 << ", " << r.y1 << ")-(" << r.x2 << ", " << r.y2 << ")";
    return out.str();
}

bool Overlap(const hgeRect& a, const hgeRect& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

class HintKeepsItsSubjectInSightTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(stage.ok); }

    CTerrainEntity* World() const { return GetGameData()->GetTerrain(); }

    // The live panel of the hint, fully shown, or null.
    CHintGlobalScreen* Panel(int hint) const {
        for (CEntity* e : stage.Manager()->entities)
            if (auto* p = dynamic_cast<CHintGlobalScreen*>(e); p && !p->dead && p->hintId == hint) return p;
        return nullptr;
    }

    // The picture as the game draws it: the texels of an object's sprite
    // with its construction bar, a member's body frame.
    static hgeRect DrawnShape(CEntity* thing) {
        hgeRect box;
        if (auto* member = dynamic_cast<CHumanEntity*>(thing)) {
            const CAnimEntity* frame =
                member->body ? member->body->GetAnimation(member->body->state, member->body->facing) : nullptr;
            if (frame && frame->animation)
                frame->animation->GetBoundingBox(member->GetAbsoluteX(), member->GetAbsoluteY(), &box);
            return box;
        }
        auto* object = dynamic_cast<CObject*>(thing);
        if (!object || !object->sprite) return box;
        // The texels with alpha: a stage's picture keeps clear room above.
        hgeSprite* picture = object->sprite;
        float tx, ty, width, height, hotX, hotY;
        picture->GetTextureRect(&tx, &ty, &width, &height);
        picture->GetHotSpot(&hotX, &hotY);
        HGE* hge = hgeCreate(HGE_VERSION);
        int pitch = 0, textureWidth = 0, textureHeight = 0;
        const uint8_t* alpha = hge->Texture_LockAlpha(picture->GetTexture(), &pitch, &textureWidth, &textureHeight);
        for (int v = int(ty); alpha && v < int(ty + height); ++v)
            for (int u = int(tx); u < int(tx + width); ++u)
                if (alpha[v * pitch + u] > 0) {
                    box.Encapsulate(object->GetAbsoluteX() + float(u) - tx - hotX, object->GetAbsoluteY() + float(v) - ty - hotY);
                    box.Encapsulate(object->GetAbsoluteX() + float(u + 1) - tx - hotX,
                                    object->GetAbsoluteY() + float(v + 1) - ty - hotY);
                }
        hge->Release();
        if (object->progressBar && object->progressBar->empty) {
            hgeRect bar;
            object->progressBar->empty->GetBoundingBox(object->progressBar->GetAbsoluteX(),
                                                       object->progressBar->GetAbsoluteY(), &bar);
            box.Encapsulate(bar.x1, bar.y1);
            box.Encapsulate(bar.x2, bar.y2);
        }
        return box;
    }

    // The parchment as drawn.
    static hgeRect Parchment(const CHintGlobalScreen* panel) {
        hgeRect box;
        const CSpriteEntity* sheet = panel->background;
        if (sheet && sheet->sprite) sheet->sprite->GetBoundingBox(sheet->GetAbsoluteX(), sheet->GetAbsoluteY(), &box);
        return box;
    }

    Stage stage{false};
};

// Each row names a hint, how the island is made ready for its step, and the
// thing its panel must leave in sight; the view then puts that thing's
// shape in the middle of the island's part of the window and against each
// of its edges and corners, and the panel has some frames to follow.
TEST_F(HintKeepsItsSubjectInSightTest, AHintLeavesWhatItPointsAtInSightWhereverTheViewPutsIt) {
    using Ready = std::function<CEntity*(CTerrainEntity&)>;
    const auto site = [](CTerrainEntity& w) -> CEntity* { return w.FindObjectOfType(HUT_SHAMAN_BASIS_2); };
    const auto siteBeingBuilt = [](CTerrainEntity& w) -> CEntity* {
        CObject* s = w.FindObjectOfType(HUT_SHAMAN_BASIS_2);
        if (s && s->buildState) s->CreateProgressBar();
        return s;
    };
    const struct {
        const char* what;
        int hint;
        Ready ready;
    } rows[] = {
        {"build the hut here: the site", HINT_FAST_SHAMAN_HUT, site},
        {"select another member: that member", HINT_FAST_SELECT_ANOTHER_HUMAN,
         [](CTerrainEntity& w) -> CEntity* { return w.FindUnselectedHuman(); }},
        {"send everyone to help: the site being built", HINT_FAST_SHAMAN_HUT_HELP, siteBeingBuilt},
        {"right-click to deselect while the tribe builds: the site", HINT_FAST_DESELECT_HUMAN, siteBeingBuilt},
        {"look around while the tribe builds: the site", HINT_FAST_LOOK_AROUND, siteBeingBuilt},
        {"select the shaman: the shaman", HINT_FAST_LEFT_BUTTON,
         [](CTerrainEntity& w) -> CEntity* { return w.FindShaman(); }},
        {"fetch the hammer: the hammer on the ground", HINT_FAST_RIGHT_BUTTON,
         [](CTerrainEntity& w) -> CEntity* {
             CToolsEntity* hammer = w.FindOrAddTool(TOOLS_MOLOT);
             hammer->ShowAt(hgeVector(82, 62));
             return hammer;
         }},
    };
    // Where the thing's shape goes: its middle, or an edge 12 px inside the
    // window's edge or the bar's top.
    constexpr float kInside = 12.0f, kMiddle = -1.0f;
    const struct {
        const char* where;
        float left, top, right, bottom;  // the shape's edge there, or kMiddle
    } places[] = {
        {"in the middle", kMiddle, kMiddle, kMiddle, kMiddle},
        {"at the top", kMiddle, kInside, kMiddle, kMiddle},
        {"at the bottom", kMiddle, kMiddle, kMiddle, CTerrainEntity::kHudTop - kInside},
        {"at the left", kInside, kMiddle, kMiddle, kMiddle},
        {"at the right", kMiddle, kMiddle, 800.0f - kInside, kMiddle},
        {"at the top left", kInside, kInside, kMiddle, kMiddle},
        {"at the top right", kMiddle, kInside, 800.0f - kInside, kMiddle},
        {"at the bottom left", kInside, kMiddle, kMiddle, CTerrainEntity::kHudTop - kInside},
        {"at the bottom right", kMiddle, kMiddle, 800.0f - kInside, CTerrainEntity::kHudTop - kInside},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        stage.Clear();
        CTerrainScreen* screen = IslandWithPendingHint(stage, row.hint);
        ASSERT_NE(screen, nullptr);
        CTerrainEntity* world = screen->world;
        // No task window may open over the island meanwhile.
        if (screen->taskTimer) screen->taskTimer->Kill();
        screen->taskTimer = nullptr;
        CEntity* thing = row.ready(*world);
        ASSERT_NE(thing, nullptr);
        // Members stand still: the test is about the panel, not the walk.
        // (Paused, they would hold the panel that follows one of them.)
        for (CHumanEntity* h : world->humans) {
            h->ClearCommands();
            h->SetUpdatable(false);
        }
        world->CenterViewOn(hgeVector(thing->GetAbsoluteX() - world->x, thing->GetAbsoluteY() - world->y));
        for (int i = 0; i < 100 && !Panel(row.hint); ++i) stage.Frame(0.05f);
        CHintGlobalScreen* panel = Panel(row.hint);
        ASSERT_NE(panel, nullptr) << "the step did not show";
        if (dynamic_cast<CObject*>(panel->anchor) || dynamic_cast<CHumanEntity*>(panel->anchor)) {
            ASSERT_EQ(panel->anchor, thing) << "the panel is about something else";
        }
        for (const auto& at : places) {
            SCOPED_TRACE(at.where);
            const hgeRect shape = DrawnShape(thing);
            ASSERT_LT(shape.x1, shape.x2);
            // The player moves the view so that the shape stands there.
            const float width = shape.x2 - shape.x1, height = shape.y2 - shape.y1;
            const float wantX = at.left != kMiddle    ? at.left
                                : at.right != kMiddle ? at.right - width
                                                      : 400.0f - width / 2.0f;
            const float wantY = at.top != kMiddle      ? at.top
                                : at.bottom != kMiddle ? at.bottom - height
                                                       : CTerrainEntity::kHudTop / 2.0f - height / 2.0f;
            world->SetViewPosition(hgeVector(world->x + wantX - shape.x1, world->y + wantY - shape.y1));
            stage.Settle();
            const hgeRect seen = DrawnShape(thing);
            ASSERT_NEAR(seen.x1, wantX, 0.5f) << "the island's edge held the view";
            ASSERT_NEAR(seen.y1, wantY, 0.5f) << "the island's edge held the view";
            const hgeVector view(world->x, world->y);
            stage.Settle();
            EXPECT_EQ(hgeVector(world->x, world->y), view) << "the view moved by itself";
            ASSERT_EQ(Panel(row.hint), panel);
            ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
            ASSERT_TRUE(panel->background->IsShown());
            const hgeRect sheet = Parchment(panel);
            EXPECT_FALSE(Overlap(sheet, seen)) << "the parchment " << Describe(sheet) << " covers "
                                               << Describe(seen);
            EXPECT_GE(sheet.x1, 0.0f);
            EXPECT_LE(sheet.x2, 800.0f);
            EXPECT_GE(sheet.y1, 0.0f);
            EXPECT_LE(sheet.y2, CTerrainEntity::kHudTop) << "under the bar";
            if (screen->taskButton->IsShown()) {
                hgeRect plate;
                LookupSprite(stage.app, "BgTaskBttn")->GetBoundingBox(CTaskButtonEntity::kPlateX, CTaskButtonEntity::kPlateY, &plate);
                EXPECT_FALSE(Overlap(sheet, plate)) << "over the Task button";
            }
            if (screen->skipButton->IsShown()) {
                EXPECT_FALSE(Overlap(sheet, screen->skipButton->hitRect)) << "under the Skip tutorial button";
            }
        }
    }
}

// "Send everyone to help: select each tribe member and click the site": the
// panel leaves the members it names in sight, as they stand about the site
// when the step shows, whichever of them is selected.
TEST_F(HintKeepsItsSubjectInSightTest, SendEveryoneToHelpLeavesTheMembersInSight) {
    CTerrainScreen* screen = IslandWithPendingHint(stage, HINT_FAST_SHAMAN_HUT_HELP);
    ASSERT_NE(screen, nullptr);
    CTerrainEntity* world = screen->world;
    if (screen->taskTimer) screen->taskTimer->Kill();
    screen->taskTimer = nullptr;
    CObject* site = world->FindObjectOfType(HUT_SHAMAN_BASIS_2);
    ASSERT_NE(site, nullptr);
    if (site->buildState) site->CreateProgressBar();
    for (CHumanEntity* h : world->humans) {
        h->ClearCommands();
        h->SetUpdatable(false);
    }
    world->CenterViewOn(hgeVector(site->GetAbsoluteX() - world->x, site->GetAbsoluteY() - world->y));
    for (int i = 0; i < 100 && !Panel(HINT_FAST_SHAMAN_HUT_HELP); ++i) stage.Frame(0.05f);
    CHintGlobalScreen* panel = Panel(HINT_FAST_SHAMAN_HUT_HELP);
    ASSERT_NE(panel, nullptr) << "the step did not show";
    stage.Settle();
    ASSERT_FLOAT_EQ(panel->GetAbsoluteAlpha(), 1.0f);
    const hgeRect sheet = Parchment(panel);
    const hgeRect island(0.0f, 0.0f, 800.0f, CTerrainEntity::kHudTop);
    int inView = 0;
    for (CHumanEntity* member : world->humans) {
        hgeRect body;
        if (!member->GetBodyRect(body) || !Overlap(body, island)) continue;
        ++inView;
        EXPECT_FALSE(Overlap(sheet, body)) << "the parchment " << Describe(sheet) << " covers "
                                           << member->name << " at " << Describe(body);
    }
    EXPECT_GE(inView, 2) << "members stand about the site";
}

}  // namespace
