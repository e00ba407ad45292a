// The task panel's material line, read from the null backend's draw records.
#include "hud/IslandGameFixture.h"

#include "app/ObjectType.h"
#include "framework/hge/hgeResourceManager.h"
#include "hud/tasks/CPanelTaskEntity.h"
#include "hud/tasks/CTaskManager.h"

#include <map>

namespace hud_test {
namespace {

class TaskPanelTest : public IslandGameTest {
protected:
    void SetUp() override {
        IslandGameTest::SetUp();
        // One texture per indicator, so each drawing says which it was.
        std::string script = ResourceScript();
        for (const char* n : {"Wood", "Stone", "Skin", "Gems"}) {
            folder.Write(std::string(n) + ".tga", TinyTga(4, 4));
            script += std::string("Texture \"T") + n + "\" { filename = \"" + folder.File(std::string(n) + ".tga") +
                      "\" }\nSprite \"IndicatorBuild" + n + "\" { texture = \"T" + n +
                      "\" rect = 0, 0, 4, 4 hotspot = 2, 2 }\n";
        }
        folder.Write("panel.res", script);
        delete engine->resources;
        engine->resources = new hgeResourceManager(folder.File("panel.res").c_str());
        saved = GetTaskManager()->taskPaths;
        GetTaskManager()->taskPaths.clear();
    }
    void TearDown() override {
        GetTaskManager()->DeleteCurrentTask();
        GetTaskManager()->taskPaths = saved;
        IslandGameTest::TearDown();
    }

    // Indicator name -> centre of its drawing.
    std::map<std::string, hgeVector> DrawnIndicators() {
        std::map<HTEXTURE, std::string> names;
        for (const char* n : {"Wood", "Stone", "Skin", "Gems"})
            names[engine->resources->GetTexture((std::string("T") + n).c_str())] = n;
        std::map<std::string, hgeVector> drawn;
        for (const auto& d : hge_test::Draws()) {
            if (d.kind != hge_test::DrawRecord::Quad || !names.count(d.quad.tex)) continue;
            drawn[names[d.quad.tex]] = hgeVector((d.quad.v[0].x + d.quad.v[2].x) / 2, (d.quad.v[0].y + d.quad.v[2].y) / 2);
        }
        return drawn;
    }

    std::vector<std::string> saved;
};

TEST_F(TaskPanelTest, MaterialLineOfABuildTask) {
    auto cost = [](int wood, int stones, int skins) {
        SCargo c;
        c.Wood = wood;
        c.Stones = stones;
        c.Skines = skins;
        return c;
    };
    Describe(930, HUT_1, {"X"})->buildCost = cost(10, 5, 0);
    Describe(931, HUT_1_BASIS_2, {"X"})->buildCost = cost(3, 0, 1);
    Describe(932, TOTEM_1, {"X"})->buildCost = cost(2, 0, 0);
    Describe(933, TOTEM_2, {"X"})->buildCost = cost(2, 4, 0);
    const struct {
        const char* what;
        const char* file;
        std::map<std::string, hgeVector> drawn;
    } cases[] = {
        {"HUT_2 shows HUT_1's costs", "<task type='build'><types><t>HUT_2</t></types></task>",
         {{"Wood", hgeVector(360, 500)}, {"Stone", hgeVector(470, 500)}, {"Skin", hgeVector(580, 500)}}},
        {"a totem's gems at the stones' place", "<task type='build'><types><t>TOTEM_1</t></types></task>",
         {{"Wood", hgeVector(360, 500)}, {"Gems", hgeVector(470, 500)}}},
        // Drawn at the stones' place too, the gems' count would cover the
        // stones' and neither could be read.
        {"a totem asking stones as well keeps both counts apart",
         "<task type='build'><types><t>TOTEM_2</t></types></task>",
         {{"Wood", hgeVector(360, 500)}, {"Stone", hgeVector(470, 500)}, {"Gems", hgeVector(580, 500)}}},
        {"zero costs: no material line", "<task type='build'><types><t>SWING</t></types></task>", {}},
        {"not a build task", "<task type='collection'><types><t>woods</t></types></task>", {}},
        {"no task", "", {}},
    };
    CPanelTaskEntity panel;
    panel.SetPosition(400, 300);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GetTaskManager()->DeleteCurrentTask();
        if (*c.file) {
            folder.Write("task.xml", c.file);
            GetTaskManager()->taskPaths = {folder.File("task.xml")};
            ASSERT_TRUE(GetTaskManager()->LoadTask(0));
        }
        hge_test::ClearDraws();
        panel.Render();
        const auto drawn = DrawnIndicators();
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (const auto& [name, at] : c.drawn) {
            ASSERT_TRUE(drawn.count(name)) << name;
            EXPECT_FLOAT_EQ(drawn.at(name).x, at.x) << name;
            EXPECT_FLOAT_EQ(drawn.at(name).y, at.y) << name;
        }
    }
}

}  // namespace
}  // namespace hud_test
