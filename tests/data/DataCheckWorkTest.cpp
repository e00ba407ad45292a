// The work rules of the data check on a tiny data folder: each case breaks
// one rule and expects exactly that line.
#include "DataCheck.h"

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

std::string Lines(const std::vector<std::string>& problems) {
    std::ostringstream ss;
    for (const std::string& p : problems) ss << "\n  " << p;
    return ss.str();
}

std::string Unit(int id, const char* type, const char* contents) {
    return "<unit><id>" + std::to_string(id) + "</id><type>" + type + "</type><texture>Pic</texture>" + contents +
           "<field w=\"1\" h=\"2\">X\nG</field></unit>";
}

TEST(DataCheckWorkTest, ReportsEachWorkRuleWhenItIsBroken) {
    hge_test::Reset();
    hge_test::UseNullBackend();
    HGE* hge = hgeCreate(HGE_VERSION);
    ScratchFolder dir;
    for (const char* d : {"data/Resource", "data/Map", "data/Task", "data/Particle"})
        std::filesystem::create_directories(dir.File(d));
    std::string tga(18 + 4 * 4 * 4, '\xff');
    std::fill(tga.begin(), tga.begin() + 18, '\0');
    tga[2] = 2, tga[12] = 4, tga[14] = 4, tga[16] = 32;
    dir.Write("data/Resource/sheet.png", tga);

    // Capacity of the island below: 80 + 60 wood, 20 + 40 bananas.
    std::map<std::string, std::string> files = {
        {"data/Resource/main.res",
         "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n"
         "Sprite \"Pic\" { texture = \"Sheet\" rect = 0,0,4,4 }\n"
         "Animation \"ManQuarryStoneEffect\" { texture = \"Sheet\" rect = 0,0,2,2 frames = 2 fps = 10 "
         "mode = FORWARD,NOLOOP }\n"},
        {"data/Map/map_hut.xml", "<units>" + Unit(18, "HUT_SHAMAN", "<wood>80</wood><bananas>20</bananas>") +
                                     Unit(21, "HUT_DEPOT_EAT", "<bananas>40</bananas>") +
                                     Unit(24, "HUT_DEPOT_WOOD", "<wood>60</wood>") + "</units>"},
        {"data/Map/island_1.xml",
         "<Base><Main><Objects><object i=\"5\" j=\"5\" id=\"18\" /><object i=\"9\" j=\"5\" id=\"21\" />"
         "<object i=\"13\" j=\"5\" id=\"24\" /></Objects></Main></Base>"},
        {"data/Task/locations_task.xml",
         "<locations><task>data\\Task\\a.xml</task><task>data\\Task\\b.xml</task></locations>"},
        {"data/Task/a.xml", "<task type=\"collection\"><types><t>woods</t></types><value>140</value></task>"},
        {"data/Task/b.xml", "<task type=\"gather_all\"><types><t type=\"banan\" value=\"60\"/></types></task>"},
        {"data/Particle/choping.psi", std::string(128, '\0')},
    };
    auto write = [&](const std::map<std::string, std::string>& set) {
        for (const auto& [path, text] : set) dir.Write(path, text);
    };
    write(files);
    DataCheck check(dir.Path());
    ASSERT_TRUE(check.WorkFiles().empty()) << Lines(check.WorkFiles());

    const struct {
        const char* what;
        const char* file;
        std::string from, to;
        const char* expected;
    } cases[] = {
        {"short chip record", "data/Particle/choping.psi", std::string(128, '\0'), std::string(100, '\0'),
         "choping.psi is not 128 bytes"},
        {"looping quarry dust", "data/Resource/main.res", "FORWARD,NOLOOP", "FORWARD,LOOP",
         "ManQuarryStoneEffect must be an animation that plays once"},
        {"no wood depot", "data/Map/island_1.xml", "id=\"24\"", "id=\"18\"", "no finished HUT_DEPOT_WOOD"},
        {"food depot still a site", "data/Map/island_1.xml", "id=\"21\" />", "id=\"21\"><build_obj/></object>",
         "no finished HUT_DEPOT_EAT"},
        {"collection above the capacity", "data/Task/a.xml", "140", "141",
         "the goal 141 does not fit the starting island's capacity of 140"},
        {"gather_all above the capacity", "data/Task/b.xml", "\"60\"", "\"61\"",
         "banan 61 does not fit the starting island's capacity of 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> broken = files;
        std::string& text = broken[c.file];
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        write(broken);
        const std::vector<std::string> problems = check.WorkFiles();
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
        write(files);
    }
    hge->Release();
}

}  // namespace
