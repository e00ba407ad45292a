// The task panel's material line, read from the null backend's draw records.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/gui/CBitmapFont.h"
#include "framework/gui/CFontRegistry.h"
#include "framework/hge/hgeResourceManager.h"
#include "hud/tasks/CPanelTaskEntity.h"
#include "hud/tasks/CTaskManager.h"
#include "support/FileText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace hud_test {
namespace {

// Lets the panel draw into the null backend and reads the recorded quads back as materials,
// positions and counts. It needs the game's built data folder, from which it takes the indicator
// sprites and the font.
class TaskPanelTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        // The indicators as the game declares them, so each drawing has its
        // picture's size and its own texture says which it was; the game's
        // font, so each count has its letters' widths.
        const std::string art = ReadWholeFile(world_test::kBuild + "/data/Resource/art.res");
        std::string script = ResourceScript();
        for (const char* n : kKinds) {
            // The closing quote is part of the search, so only the sprite with exactly this name
            // is found and not one whose name merely begins the same.
            const size_t at = art.find(std::string("Sprite \"IndicatorBuild") + n + "\"");
            ASSERT_NE(at, std::string::npos) << n;
            // Copies from the name up to and including the line end, so the sprite's declaration
            // is expected to stand on one line in art.res.
            script += art.substr(at, art.find('\n', at) - at + 1);
        }
        folder.Write("panel.res", script);
        // The engine's resource manager is swapped for one that reads the extended script, which
        // holds the fixture's own resources and the four indicators. This has to happen before the
        // panel looks up its sprites.
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("panel.res").c_str());
        GetFontRegistry()->LoadFont("Doriv_0", world_test::kBuild + "/data/Font/doriv_0.fnt");
        saved = GetTaskManager()->taskPaths;
        GetTaskManager()->taskPaths.clear();
    }
    void TearDown() override {
        GetTaskManager()->DeleteCurrentTask();
        GetTaskManager()->taskPaths = saved;
        GetFontRegistry()->Clear();
        IslandGameTest::TearDown();
    }

    static constexpr const char* kKinds[] = {"Wood", "Stone", "Skin", "Gems"};

    struct Box {
        // Starts inside out, with the lower bounds huge and the upper ones hugely negative, so the
        // first point added sets all four sides. An untouched box added to another changes
        // nothing.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        void Add(const hgeQuad& q) {
            for (const hgeVertex& v : q.v) {
                x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
                x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
            }
        }
        void Add(const Box& b) { x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1); }
    };
    // A material as drawn: its picture, then its count's letters.
    struct Drawn {
        Box icon, count;
        std::string text;
        // The first corner of the first letter, which is where the text begins.
        float textX = 0, textY = 0;
    };

    // Indicator name -> its picture and the count drawn after it.
    std::map<std::string, Drawn> DrawnMaterials() {
        // Each indicator has a texture of its own, so the texture handle of a recorded quad is
        // enough to name the material.
        std::map<HTEXTURE, std::string> names;
        for (const char* n : kKinds)
            names[engine->resources->GetSprite((std::string("IndicatorBuild") + n).c_str())->GetTexture()] = n;
        CBitmapFont* font = GetFontRegistry()->GetFont("Doriv_0");
        // A letter by where its picture starts on the font's sheet.
        std::map<std::pair<float, float>, char> letters;
        for (char c : std::string("x0123456789")) {
            float lx, ly, lw, lh;
            font->GetLetter(c)->GetTextureRect(&lx, &ly, &lw, &lh);
            letters[{lx, ly}] = c;
        }
        const HTEXTURE sheet = font->GetLetter('x')->GetTexture();
        // Recorded texture coordinates are fractions of the sheet, while the letters were stored
        // by pixel. Multiplying by the sheet's size brings them back: 0.25 on a sheet 512 wide is
        // pixel 128.
        const float sheetW = static_cast<float>(engine->hge->Texture_GetWidth(sheet));
        const float sheetH = static_cast<float>(engine->hge->Texture_GetHeight(sheet));
        std::map<std::string, Drawn> drawn;
        // The material whose count is being read. Pointing into the map is fine while more entries
        // are added, because std::map does not move its elements.
        Drawn* last = nullptr;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad) continue;
            if (names.count(d.quad.tex)) {
                last = &drawn[names[d.quad.tex]];
                last->icon.Add(d.quad);
            } else if (last && d.quad.tex == sheet) {
                if (last->text.empty()) last->textX = d.quad.v[0].x, last->textY = d.quad.v[0].y;
                // Rounding removes the float error of the division and multiplication; without it
                // the exact key lookup could miss. A letter outside x and the digits is kept as
                // '?', so the text comparison fails visibly.
                const auto at = letters.find({std::round(d.quad.v[0].tx * sheetW), std::round(d.quad.v[0].ty * sheetH)});
                last->text += at == letters.end() ? '?' : at->second;
                last->count.Add(d.quad);
            } else {
                // Some other picture ends the count, so letters drawn later, such as those of a
                // label, are not added to the last material.
                last = nullptr;
            }
        }
        return drawn;
    }

    // Sets one object's build costs; each case starts from none.
    void Costs(int type, int wood, int stones, int skins) {
        // Takes the first description of the type if there is one, and makes a new one only when
        // the type has none.
        SObjectDescription* d = nullptr;
        for (SObjectDescription* o : GetGameData()->objectDescriptions)
            if (o->type == type) {
                d = o;
                break;
            }
        if (!d) d = Describe(nextId++, type, {"X"});
        // Remembered once per description, so that every case can set the costs of the earlier
        // ones back to nothing.
        if (std::find(described.begin(), described.end(), d) == described.end()) described.push_back(d);
        d->buildCost.Wood = wood;
        d->buildCost.Stones = stones;
        d->buildCost.Skines = skins;
    }

    std::vector<std::string> saved;
    std::vector<SObjectDescription*> described;
    int nextId = 930;
};

// Each material the task asks for in its own place under the label, the
// window's centre at (400, 300): wood, stones and skins 110 px apart from
// (360, 500), the precious stones one step before them at (250, 500),
// whatever else is asked; each count right of its picture; no two materials
// near.
TEST_F(TaskPanelTest, MaterialLineOfABuildTask) {
    struct Cost {
        int type, wood, stones, skins;
    };
    struct Material {
        const char* kind;
        float x;
        const char* count;
    };
    // Costs of a type and of its second stage are added: TOTEM_2 shows 15 + 5 wood, 20 + 10 stones
    // and 3 + 1 skins. Where a second stage is listed with zeros, only the first one's numbers
    // remain. The precious stones are not part of the costs; they follow the totem, 3 for TOTEM_1,
    // 6 for TOTEM_2 and 5 for TOTEM_3. A material with a cost of zero is not drawn, and the others
    // do not move up into its place.
    const struct {
        const char* what;
        const char* file;
        std::vector<Cost> costs;
        std::vector<Material> drawn;
    } cases[] = {
        {"wood alone", "<task type='build'><types><t>SWING</t></types></task>",
         {{SWING, 7, 0, 0}},
         {{"Wood", 360, "x7"}}},
        {"stones alone", "<task type='build'><types><t>BRIDGE</t></types></task>",
         {{BRIDGE, 0, 12, 0}},
         {{"Stone", 470, "x12"}}},
        {"skins alone", "<task type='build'><types><t>WELL</t></types></task>",
         {{WELL, 0, 0, 3}},
         {{"Skin", 580, "x3"}}},
        {"precious stones alone", "<task type='build'><types><t>TOTEM_1</t></types></task>",
         {{TOTEM_1, 0, 0, 0}, {TOTEM_1_BASIS_2, 0, 0, 0}},
         {{"Gems", 250, "x3"}}},
        {"HUT_2 shows HUT_1's costs and its second stage's",
         "<task type='build'><types><t>HUT_2</t></types></task>",
         {{HUT_1, 10, 5, 0}, {HUT_1_BASIS_2, 3, 0, 1}},
         {{"Wood", 360, "x13"}, {"Stone", 470, "x5"}, {"Skin", 580, "x1"}}},
        // Every totem of the chain asks all four.
        {"a totem's four", "<task type='build'><types><t>TOTEM_2</t></types></task>",
         {{TOTEM_2, 15, 20, 3}, {TOTEM_2_BASIS_2, 5, 10, 1}},
         {{"Wood", 360, "x20"}, {"Stone", 470, "x30"}, {"Skin", 580, "x4"}, {"Gems", 250, "x6"}}},
        {"stones, skins and precious stones", "<task type='build'><types><t>TOTEM_3</t></types></task>",
         {{TOTEM_3, 0, 25, 5}, {TOTEM_3_BASIS_2, 0, 0, 0}},
         {{"Stone", 470, "x25"}, {"Skin", 580, "x5"}, {"Gems", 250, "x5"}}},
        {"wood and precious stones", "<task type='build'><types><t>TOTEM_1</t></types></task>",
         {{TOTEM_1, 2, 0, 0}, {TOTEM_1_BASIS_2, 0, 0, 0}},
         {{"Wood", 360, "x2"}, {"Gems", 250, "x3"}}},
        {"wood, stones and precious stones", "<task type='build'><types><t>TOTEM_2</t></types></task>",
         {{TOTEM_2, 2, 4, 0}, {TOTEM_2_BASIS_2, 0, 0, 0}},
         {{"Wood", 360, "x2"}, {"Stone", 470, "x4"}, {"Gems", 250, "x6"}}},
        {"wood, skins and precious stones", "<task type='build'><types><t>TOTEM_3</t></types></task>",
         {{TOTEM_3, 8, 0, 2}, {TOTEM_3_BASIS_2, 0, 0, 0}},
         {{"Wood", 360, "x8"}, {"Skin", 580, "x2"}, {"Gems", 250, "x5"}}},
        {"zero costs: no material line", "<task type='build'><types><t>SWING</t></types></task>",
         {{SWING, 0, 0, 0}}, {}},
        {"not a build task", "<task type='collection'><types><t>woods</t></types></task>", {}, {}},
        {"no task", "", {}, {}},
    };
    // Two materials nearer than this read as one.
    constexpr float kApart = 10.0f;
    // One panel serves all cases, so it must follow the current task at each Render and show
    // nothing from an earlier one.
    CPanelTaskEntity panel;
    panel.SetPosition(400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (SObjectDescription* d : described) d->buildCost = SCargo();
        for (const Cost& cost : c.costs) Costs(cost.type, cost.wood, cost.stones, cost.skins);
        GetTaskManager()->DeleteCurrentTask();
        // An empty text stands for having no task: the old one was just deleted and none is
        // loaded.
        if (*c.file) {
            folder.Write("task.xml", c.file);
            // The list is replaced, not extended, so number 0 is this case's file each time.
            GetTaskManager()->taskPaths = {folder.File("task.xml")};
            ASSERT_TRUE(GetTaskManager()->LoadTask(0));
        }
        // Drops the records of earlier drawing, so only the quads of this Render are read.
        hge_test::ClearDraws();
        panel.Render();
        const auto drawn = DrawnMaterials();
        // Comparing the sizes catches a material drawn without being asked for, which the loop
        // over the expected ones would not notice.
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (const Material& m : c.drawn) {
            SCOPED_TRACE(m.kind);
            ASSERT_TRUE(drawn.count(m.kind));
            const Drawn& d = drawn.at(m.kind);
            EXPECT_FLOAT_EQ((d.icon.x0 + d.icon.x1) / 2, m.x);
            EXPECT_FLOAT_EQ((d.icon.y0 + d.icon.y1) / 2, 500);
            EXPECT_EQ(d.text, m.count);
            // The count begins 20 px right of the picture's centre and 10 px above it, the centre
            // line being at y 500.
            EXPECT_FLOAT_EQ(d.textX, m.x + 20);
            EXPECT_FLOAT_EQ(d.textY, 490);
        }
        for (const auto& [a, da] : drawn)
            for (const auto& [b, db] : drawn) {
                // Takes each pair once and no material with itself.
                if (a >= b) continue;
                Box ba = da.icon, bb = db.icon;
                ba.Add(da.count);
                bb.Add(db.count);
                // On each axis the later start minus the earlier end is the free space, negative
                // when the boxes overlap there. The larger of the two counts, since being apart on
                // one axis is enough: x ranges 0 to 10 and 25 to 30 in one row give 25 - 10 = 15.
                const float gap = std::max(std::max(ba.x0, bb.x0) - std::min(ba.x1, bb.x1),
                                           std::max(ba.y0, bb.y0) - std::min(ba.y1, bb.y1));
                EXPECT_GE(gap, kApart) << a << " and " << b;
            }
    }
}

}  // namespace
}  // namespace hud_test
