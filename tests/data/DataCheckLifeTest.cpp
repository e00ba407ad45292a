// The living tribe's art rules of the data check on a tiny data folder: each
// case breaks one rule and expects exactly that line.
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

// Builds a small data folder meant to satisfy the life art rules, then breaks it one text
// replacement at a time and matches the problem LifeArt reports. Unit and Psi produce the map
// entries and particle records, the scratch folder holds them on disk, and the shared case runner
// gets the good files, the cases and a callback into LifeArt. The engine must exist before the
// first run and is released after the last.
std::string Unit(int id, const char* type, const char* texture, int w, int h, const char* field) {
    return "<unit><id>" + std::to_string(id) + "</id><type>" + type + "</type><texture>" + texture +
           "</texture><field w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) + "\">" + field +
           "</field></unit>";
}

// A particle record with the given lifetime (seconds, -1 endless).
std::string Psi(float lifetime) {
    // LifeArt turns down any other size before it looks at the lifetime, so a good record needs
    // exactly 128 bytes.
    std::string bytes(128, '\0');
    // Offset 8 is where LifeArt copies the lifetime from; the two must move together.
    std::memcpy(&bytes[8], &lifetime, 4);
    return bytes;
}

// In the good data both curtains lie within the hut's box. Hut_1Curtain, placed at 33,37 with hot
// spot 40,40, spans x -7..3 and y -3..7; Hut_ShamanCurtain, at 22,-12 with hot spot 20,0, spans x
// 2..12 and y -12..-2.
TEST(DataCheckLifeTest, ReportsEachLifeArtRuleWhenItIsBroken) {
    hge_test::Reset();
    hge_test::UseNullBackend();
    HGE* hge = hgeCreate(HGE_VERSION);
    ScratchFolder dir;
    for (const char* d : {"data/Resource", "data/Map", "data/Particle"}) std::filesystem::create_directories(dir.File(d));
    dir.Write("data/Resource/sheet.png", TinyTga(64, 64));

    // The huts' picture spans x -50..50, y -80..20 round the anchor.
    const rule_cases::Files files = {
        {"data/Resource/main.res",
         "Texture \"Sheet\" { filename = \"data\\Resource\\sheet.png\" }\n"
         "Sprite \"Hut\" { texture = \"Sheet\" rect = 0,0,100,100 hotspot = 50,80 }\n"
         "Animation \"Hut_1Curtain\" { texture = \"Sheet\" rect = 0,0,10,10 hotspot = 40,40 frames = 2 fps = 6 }\n"
         "Animation \"Hut_ShamanCurtain\" { texture = \"Sheet\" rect = 0,0,10,10 hotspot = 20,0 frames = 2 fps = 6 }\n"
         "Animation \"Baby12SwingBodyDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8 frames = 2 fps = 6 }\n"
         "Animation \"ManBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8 frames = 2 fps = 6 }\n"
         "Animation \"WomanBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8 frames = 2 fps = 6 }\n"},
        {"data/Map/map_hut.xml",
         "<units>" + Unit(79, "CAMP", "Hut", 4, 2, "XTTT\nGGGG") + Unit(80, "CAMP_BASIS_1", "Hut", 4, 2, "XTTX\nGGGG") +
             Unit(81, "CAMP_BASIS_2", "Hut", 4, 2, "XTTT\nGGGG") + Unit(9, "HUT_1", "Hut", 1, 1, "X") +
             Unit(18, "HUT_SHAMAN", "Hut", 1, 1, "X") + Unit(49, "SWING", "Hut", 3, 2, "TXT\nGGG") +
             Unit(32, "KINDER_GARTEN", "Hut", 5, 2, "KKKKX\nKKKKG") + "</units>"},
        {"data/Map/map_tree.xml", "<units/>"},
        {"data/Map/map_totem.xml", "<units/>"},
        {"data/Particle/sleeping.psi", Psi(-1.0f)},
        {"data/Particle/fire_camp.psi", Psi(-1.0f)},
    };
    DataCheck check(dir.Path());
    // Hot spot 0,0 drops the first curtain to y 37..47, below 20; 20,80 lifts the second to -92,
    // above -80. A camp three columns wide has no column 3, so CellAt answers '-'. The swing needs
    // a 3 by 2 block of K: the hole in column 1 spoils offsets 0 and 1, and offset 2 meets the X.
    // The 120-byte record still holds -1, so only its size is wrong.
    const std::vector<rule_cases::FileCase> cases = {
        {"curtain below its hut", "data/Resource/main.res", "hotspot = 40,40", "hotspot = 0,0",
         "Hut_1Curtain hangs outside its hut's picture"},
        {"curtain above its hut", "data/Resource/main.res", "hotspot = 20,0", "hotspot = 20,80",
         "Hut_ShamanCurtain hangs outside its hut's picture"},
        {"fire on open ground", "data/Map/map_hut.xml", "XTTT\nGGGG", "XTT-\nGGGG",
         "CAMP: the fire's cell is not one of the camp's"},
        {"fire beyond the footprint", "data/Map/map_hut.xml", "<field w=\"4\" h=\"2\">XTTX", "<field w=\"3\" h=\"2\">XTT",
         "CAMP_BASIS_1: the fire's cell is not one of the camp's"},
        {"hair of another size", "data/Resource/main.res", "\"WomanBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8",
         "\"WomanBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,9",
         "WomanBaby12SwingHairDown does not line up"},
        {"hair at another hot spot", "data/Resource/main.res", "\"ManBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8",
         "\"ManBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,7",
         "ManBaby12SwingHairDown does not line up"},
        {"hair at another speed", "data/Resource/main.res",
         "\"WomanBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8 frames = 2 fps = 6",
         "\"WomanBaby12SwingHairDown\" { texture = \"Sheet\" rect = 0,0,8,8 hotspot = 4,8 frames = 2 fps = 8",
         "WomanBaby12SwingHairDown does not line up"},
        {"no room for a swing", "data/Map/map_hut.xml", "KKKKX\nKKKKG", "KKKKX\nK-KKG",
         "SWING fits nowhere on the kindergarten's play cells"},
        {"sleep particles that end", "data/Particle/sleeping.psi", Psi(-1.0f), Psi(3.0f),
         "sleeping.psi ends by itself"},
        {"a fire that goes out", "data/Particle/fire_camp.psi", Psi(-1.0f), Psi(0.0f), "fire_camp.psi ends by itself"},
        {"a short sleep record", "data/Particle/sleeping.psi", Psi(-1.0f), Psi(-1.0f).substr(0, 120),
         "sleeping.psi is not 128 bytes"},
    };
    // The callback can run repeatedly on one check because LifeArt reloads the descriptions and
    // opens a new resource manager each time. The expected texts are parts of the messages:
    // LifeArt also names the particle file's folder and the body layer.
    rule_cases::ExpectEachFileCaseAlone(dir, files, cases, [&] { return check.LifeArt(); });
    hge->Release();
}

}  // namespace
