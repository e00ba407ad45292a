// The work rules of the data check on a tiny data folder: each case breaks
// one rule and expects exactly that line.
#include "DataCheck.h"
#include "RuleCaseSupport.h"

#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"
#include "support/TinyTga.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Builds one <unit> of a map file. `contents` goes in as raw XML, so a caller can give one store
// several goods or a single one; the picture and the two-row field are the same for each unit.
std::string Unit(int id, const char* type, const char* contents) {
    return "<unit><id>" + std::to_string(id) + "</id><type>" + type + "</type><texture>Pic</texture>" + contents +
           "<field w=\"1\" h=\"2\">X\nG</field></unit>";
}

// Starts from a folder in which both goals sit exactly at the capacity, so raising either by 1 is
// enough to break its rule.
TEST(DataCheckWorkTest, ReportsEachWorkRuleWhenItIsBroken) {
    hge_test::Reset();
    hge_test::UseNullBackend();
    HGE* hge = hgeCreate(HGE_VERSION);
    ScratchFolder dir;
    // The folders must exist before the first file is written into them.
    for (const char* d : {"data/Resource", "data/Map", "data/Task", "data/Particle"})
        std::filesystem::create_directories(dir.File(d));
    // Stays out of the file table because no case changes it. Its 4 x 4 pixels hold both the
    // sprite and the two 2 x 2 frames of the dust animation.
    dir.Write("data/Resource/sheet.png", TinyTga(4, 4));

    // Capacity of the island below: 80 + 60 wood, 20 + 40 bananas.
    const rule_cases::Files files = {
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
    DataCheck check(dir.Path());
    // Each case names a file, the text to replace, its replacement and a part of the expected
    // line. The replacements are chosen to disturb no second rule: turning id 24 into another 18
    // makes the wood capacity 80 + 80 = 160, so the goal of 140 still fits. The food depot turned
    // into a site still counts as a store, so bananas stay at 60.
    const std::vector<rule_cases::FileCase> cases = {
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
    // WorkFiles deletes the object descriptions and loads them again on each call, so one case's
    // map data does not leak into the next.
    rule_cases::ExpectEachFileCaseAlone(dir, files, cases, [&] { return check.WorkFiles(); });
    hge->Release();
}

}  // namespace
