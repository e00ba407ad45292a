// The art generator: how its description expands, the particle record it
// writes, that it makes the same files every time, and what the build's
// generated art looks like to the game (real alpha, usable font metrics).
#include "tools/artgen/Description.cpp"
#include "tools/artgen/ParticleFile.cpp"

#include "framework/hge/hgeFont.h"
#include "platform/hge/HgeTest.h"
#include "platform/hge/hge.h"
#include "support/ScratchFolder.h"

// The system's optimised decoder, as the engine uses it.
#include <stb/stb_image.h>
// The system's PNG library: it decodes into a buffer of ours.
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const std::string& text) {
    Description d;
    std::string error;
    EXPECT_TRUE(d.Parse(text, error)) << error;
    std::vector<std::string> out;
    for (const ArtEntry& e : d.Entries())
        out.push_back(e.name + (e.args.count("v") ? "=" + e.args.at("v") : ""));
    return out;
}

TEST(ArtDescriptionTest, GroupsExpandIntoEveryCombination) {
    using V = std::vector<std::string>;
    struct Case {
        const char* line;
        V names;
    };
    const Case cases[] = {
        {"sprite A{1..3} f.png 1x1", {"A1", "A2", "A3"}},
        {"sprite {X,Y}{a,b} f.png 1x1", {"Xa", "Xb", "Ya", "Yb"}},
        {"sprite Hut{_Basis_1,} f.png 1x1", {"Hut_Basis_1", "Hut"}},
        // $n repeats a chosen value; {~...} follows the group before it.
        {"sprite Icon{Ax,Pick} f_$1.png 1x1 v={~ax,pick}", {"IconAx=ax", "IconPick=pick"}},
        // {~N:...} follows the N-th group, however many come between.
        {"sprite {Man,Woman}{Front,Back}_{1..2} f.png 1x1 v={~1:m,w}",
         {"ManFront_1=m", "ManFront_2=m", "ManBack_1=m", "ManBack_2=m", "WomanFront_1=w", "WomanFront_2=w",
          "WomanBack_1=w", "WomanBack_2=w"}},
        {"sprite Plain f.png 1x1 # comment", {"Plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Names(c.line), c.names);
    }
}

// The member body layers: sex, activity and direction families with their
// direction sets (all five, all but Down, Left only) make 43 names per sex.
TEST(ArtDescriptionTest, BodyLayerFamiliesExpandFromAFewRules) {
    const std::string rules =
        "anim {Man,Woman}{Walk,Eat,Carry,Build,Stamp,Curtsey,Intercourse}Body{Left,Up,Down,LeftUp,LeftDown} "
        "body/$1_$2_$3.png 90x100 frames=8\n"
        "anim {Man,Woman}DrinkBody{Left,Up,LeftUp,LeftDown} body/$1_drink_$2.png 90x100 frames=8\n"
        "anim {Man,Woman}{Chop,QuarryStone,GatherFruit,Fish}BodyLeft body/$1_$2.png 90x100 frames=8\n";
    std::vector<std::string> names = Names(rules);
    ASSERT_EQ(names.size(), 86u);
    auto count = [&](const std::string& prefix) {
        return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("Man"), 43);
    EXPECT_EQ(count("Woman"), 43);
    for (const char* n : {"ManWalkBodyLeftDown", "WomanDrinkBodyLeftUp", "ManFishBodyLeft"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_EQ(std::find(names.begin(), names.end(), "ManDrinkBodyDown"), names.end());
}

TEST(ArtDescriptionTest, RejectsLinesItCannotUse) {
    const char* bad[] = {
        "picture A f.png 1x1",                 // unknown kind
        "sprite A f.png 0x4",                  // no size
        "sprite A f.png",                      // too few fields
        "sprite A f.png 4x4 loose",            // not key=value
        "sprite A{1..3} f.png 4x4 v={~x,y}",   // follower shorter than its group
    };
    for (const char* line : bad) {
        Description d;
        std::string error;
        EXPECT_FALSE(d.Parse(line, error)) << line;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(ParticleFileTest, WritesTheLittleEndianRecordAtItsOffsets) {
    Description d;
    std::string error;
    ASSERT_TRUE(d.Parse("psi burst emission=150 lifetime=0.3 life=0.4,0.9 spread=6.283 relative=1 speed=40,120 "
                        "gravity=20,60 size=0.8,0.1,0.05 spin=1,2,3 color_start=1,1,0.6,1 color_end=1,0.8,0.2,0 "
                        "alpha_var=0.25",
                        error))
        << error;
    std::vector<unsigned char> b = ParticleFile::Encode(d.Entries()[0]);
    ASSERT_EQ(b.size(), 128u);
    auto f32 = [&](size_t at) {
        float v;
        std::memcpy(&v, &b[at], 4);
        return v;
    };
    EXPECT_EQ(b[4] | b[5] << 8, 150);
    EXPECT_EQ(b[28], 1);
    const std::pair<size_t, float> fields[] = {{8, 0.3f},   {12, 0.4f},  {16, 0.9f},   {24, 6.283f}, {32, 40},
                                               {36, 120},   {40, 20},    {44, 60},     {64, 0.8f},   {68, 0.1f},
                                               {72, 0.05f}, {76, 1},     {84, 3},      {96, 0.6f},   {100, 1},
                                               {108, 0.8f}, {116, 0},    {124, 0.25f}};
    for (const auto& [at, value] : fields)
        EXPECT_FLOAT_EQ(f32(at), value) << "offset " << at;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two runs over the same description give identical files.
TEST(ArtGeneratorTest, MakesTheSameFilesEveryTime) {
    ScratchFolder dir;
    dir.Write("art.txt",
              "sprite Hut_1 world/hut.png 150x170 foot=5,4,2,2 draw=building kind=hut1\n"
              "anim Wave world/wave.png 96x40 frames=4 fps=10 draw=wave\n"
              "sprite BG island/bg.png 64x64 draw=island tile=4\n"
              "font Small file=small ttf=DejaVuSans.ttf px=16 tracking=-8 spacing=-0.7 rim=1\n"
              "psi fire emission=40 lifetime=-1\n");
    const std::string tool = std::string(TARVELO_BUILD_DIR) + "/tools/artgen/artgen";
    for (const char* out : {"a", "b"}) {
        std::string cmd = tool + " " + dir.File("art.txt") + " " + dir.File(out) + " /usr/share/fonts/truetype/dejavu";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir.File("a"))) {
        if (!e.is_regular_file())
            continue;
        ++files;
        fs::path twin = fs::path(dir.File("b")) / fs::relative(e.path(), dir.File("a"));
        EXPECT_EQ(ReadFile(e.path()), ReadFile(twin)) << e.path();
    }
    EXPECT_EQ(files, 7);  // 3 images, a font and its bitmap, a particle file, the script
    std::string script = ReadFile(fs::path(dir.File("a")) / "Resource" / "art.res");
    EXPECT_NE(script.find("Sprite \"Hut_1\" { texture = \"data\\Resource\\world\\hut.png\" rect = 0,0,150,170 "
                          "hotspot = 65,120"),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("frames = 4 fps = 10 mode = FORWARD,NOLOOP"), std::string::npos) << script;
}

// A world picture that reaches further below its footprint (the water
// tower's puddle) keeps its hot spot on the anchor cell's corner.
TEST(ArtGeneratorTest, GroundBelowTheFootprintKeepsTheAnchor) {
    ScratchFolder dir;
    dir.Write("art.txt",
              "sprite Tower world/tower.png 150x200 foot=5,4,2,2 draw=building kind=tower\n"
              "sprite TowerLow world/tower_low.png 150x230 foot=5,4,2,2 ground=40 draw=building kind=tower\n");
    const std::string tool = std::string(TARVELO_BUILD_DIR) + "/tools/artgen/artgen";
    std::string cmd = tool + " " + dir.File("art.txt") + " " + dir.File("a") + " /usr/share/fonts/truetype/dejavu";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string script = ReadFile(fs::path(dir.File("a")) / "Resource" / "art.res");
    EXPECT_NE(script.find("rect = 0,0,150,200 hotspot = 65,150"), std::string::npos) << script;
    EXPECT_NE(script.find("rect = 0,0,150,230 hotspot = 65,150"), std::string::npos) << script;
}

// Packed pictures share one file (one texture, so the game batches them),
// each with a place of its own; padding leaves clear pixels round every frame
// so that smaller mipmap levels never mix a neighbour into a frame's edge.
TEST(ArtGeneratorTest, PackedPicturesShareOneFileWithClearMargins) {
    ScratchFolder dir;
    dir.Write("art.txt",
              "anim Leaf world/pack.png 40x20 frames=3 fps=5 hot=c pack=1 pad=4 draw=crown variant=1\n"
              "sprite Trunk_{1,2} world/pack.png 30x50 foot=1,1,0,0 pack=1 pad=4 draw=palm variant=$1\n");
    const std::string tool = std::string(TARVELO_BUILD_DIR) + "/tools/artgen/artgen";
    const std::string fonts = " /usr/share/fonts/truetype/dejavu";
    const std::string cmd = tool + " " + dir.File("art.txt") + " " + dir.File("out") + fonts;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const std::string script = ReadFile(fs::path(dir.File("out")) / "Resource" / "art.res");
    const struct {
        const char* what;
        std::string line;
    } expected[] = {
        {"the crown strip on the first shelf, hot spot in its padded cell",
         "Animation \"Leaf\" { texture = \"data\\Resource\\world\\pack.png\" rect = 0,0,48,28 hotspot = 24,14"},
        {"the trunks side by side on the next shelf",
         "Sprite \"Trunk_1\" { texture = \"data\\Resource\\world\\pack.png\" rect = 0,28,38,58 hotspot = 9,24"},
        {"the second trunk beside the first", "Sprite \"Trunk_2\" { texture = \"data\\Resource\\world\\pack.png\" "
                                              "rect = 38,28,38,58 hotspot = 9,24"},
    };
    for (const auto& c : expected) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(script.find(c.line), std::string::npos) << script;
    }
    size_t textures = 0;
    for (size_t at = script.find("Texture \""); at != std::string::npos; at = script.find("Texture \"", at + 1))
        ++textures;
    EXPECT_EQ(textures, 1u) << script;

    int w, h, n;
    unsigned char* px = stbi_load((fs::path(dir.File("out")) / "Resource" / "world" / "pack.png").string().c_str(),
                                  &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 144);  // three crown frames of 48
    EXPECT_EQ(h, 86);   // 28 + 58
    // Each cell: nothing within 4 px of its edge, something inside.
    const struct {
        int x, y, w, h;
    } cells[] = {{0, 0, 48, 28}, {48, 0, 48, 28}, {96, 0, 48, 28}, {0, 28, 38, 58}, {38, 28, 38, 58}};
    for (const auto& c : cells) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        bool inside = false, margin = false;
        for (int y = c.y; y < c.y + c.h; ++y)
            for (int x = c.x; x < c.x + c.w; ++x) {
                const bool edge = x < c.x + 4 || y < c.y + 4 || x >= c.x + c.w - 4 || y >= c.y + c.h - 4;
                const bool opaque = px[(y * w + x) * 4 + 3] > 0;
                (edge ? margin : inside) |= opaque;
            }
        EXPECT_TRUE(inside);
        EXPECT_FALSE(margin);
    }
    stbi_image_free(px);

    // A file is either packed by all its pictures or by none.
    dir.Write("mixed.txt", "sprite A world/m.png 30x50 pack=1 draw=palm variant=1\n"
                           "sprite B world/m.png 30x50 draw=palm variant=1\n");
    const std::string mixed = tool + " " + dir.File("mixed.txt") + " " + dir.File("out2") + fonts + " 2>/dev/null";
    EXPECT_NE(std::system(mixed.c_str()), 0);
}

// cell= and baseline= fix a font's cell height and where its letters stand
// in it (list rows draw from a cell's top and expect the letters low in it).
TEST(ArtGeneratorTest, FontCellAndBaselinePlaceTheLetters) {
    ScratchFolder dir;
    dir.Write("art.txt", "font Rows file=rows ttf=DejaVuSans-Bold.ttf px=17 tracking=0 spacing=1 rim=2 cell=31 "
                         "baseline=25\n");
    const std::string tool = std::string(TARVELO_BUILD_DIR) + "/tools/artgen/artgen";
    std::string cmd = tool + " " + dir.File("art.txt") + " " + dir.File("out") + " /usr/share/fonts/truetype/dejavu";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream fnt(dir.File("out/Font/rows.fnt"));
    std::string line;
    int x = -1, y = -1, w = 0, cells = 0;
    while (std::getline(fnt, line)) {
        int code, cx, cy, cw, ch;
        if (std::sscanf(line.c_str(), "Char=%x,%d,%d,%d,%d", &code, &cx, &cy, &cw, &ch) != 5)
            continue;
        ++cells;
        EXPECT_EQ(ch, 31) << line;
        if (code == 'H')
            x = cx, y = cy, w = cw;
    }
    EXPECT_EQ(cells, 0x7e - 0x20 + 1);
    ASSERT_GE(x, 0);
    int pw, ph, n;
    unsigned char* px = stbi_load(dir.File("out/Font/rows.png").c_str(), &pw, &ph, &n, 4);
    ASSERT_NE(px, nullptr);
    // The H's ink (letter and rim) ends on the baseline plus the rim.
    int bottom = -1, top = 1 << 30;
    for (int j = y; j < y + 31; ++j)
        for (int i = x; i < x + w; ++i)
            if (px[(static_cast<size_t>(j) * pw + i) * 4 + 3] > 128) {
                bottom = std::max(bottom, j - y);
                top = std::min(top, j - y);
            }
    stbi_image_free(px);
    EXPECT_GE(bottom, 25);
    EXPECT_LE(bottom, 27);
    EXPECT_GE(top, 11);  // a cap height of about 11 px above the baseline, less the rim
}

// The screens' fonts are one family (DejaVu Sans): the faces of art.txt.
TEST(ArtDescriptionTest, ScreenFontsAreOneFamily) {
    Description d;
    std::string error;
    ASSERT_TRUE(d.Load(std::string(TARVELO_SOURCE_DIR) + "/tools/artgen/art.txt", error)) << error;
    int fonts = 0;
    for (const ArtEntry& e : d.Entries()) {
        if (e.kind != "font" || e.name == "History")  // the story slides' own face
            continue;
        ++fonts;
        EXPECT_EQ(e.Arg("ttf").rfind("DejaVuSans", 0), 0u) << e.name << " uses " << e.Arg("ttf");
    }
    // Doriv_0, Zombi_1, Small and Main.
    EXPECT_EQ(fonts, 4);
}

// Clicks are pixel-exact, so sprites need transparent surroundings; whole
// backdrops (loading screen, match-3 board) and the island tiles are the only
// opaque images.
TEST(GeneratedArtTest, SpritesHaveRealAlpha) {
    const fs::path root = fs::path(TARVELO_BUILD_DIR) / "data" / "Resource";
    int checked = 0;
    std::vector<unsigned char> pixels;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".png")
            continue;
        const std::string rel = fs::relative(e.path(), root).string();
        // Full-screen pictures are opaque everywhere.
        if (rel.rfind("island/", 0) == 0 || rel.rfind("story/", 0) == 0 || rel == "startup/load_background.png" ||
            rel == "match3/background.png" || rel == "menu/bg_main_menu.png" || rel == "bricks/background.png" ||
            rel == "bricks/select.png" || rel == "gomoku/background.png" || rel == "animals/background.png" ||
            rel == "tails/tray.png" || rel == "compare/background.png" ||
            // Puzzle pieces are square tiles of one picture: their whole box is the piece.
            rel.rfind("puzzle/", 0) == 0)
            continue;
        // Each picture is decoded whole into one buffer kept for all: fresh
        // memory per picture costs the sanitizers' allocator more than the
        // decoding does.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, e.path().string().c_str())) << rel << ": " << image.message;
        const bool rgba = (image.format & PNG_FORMAT_FLAG_ALPHA) && (image.format & PNG_FORMAT_FLAG_COLOR);
        image.format = PNG_FORMAT_RGBA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        const bool decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        png_image_free(&image);
        ASSERT_TRUE(decoded) << rel << ": " << image.message;
        EXPECT_TRUE(rgba) << rel << " has no alpha channel";
        const unsigned char* px = pixels.data();
        const size_t count = static_cast<size_t>(image.width) * image.height;
        bool visible = false, clear = false;
        for (size_t i = 0; i < count && !(visible && clear); ++i) {
            visible = visible || px[i * 4 + 3] > 100;
            clear = clear || px[i * 4 + 3] == 0;
        }
        EXPECT_TRUE(visible) << rel << " is empty";
        EXPECT_TRUE(clear) << rel << " has no transparent pixel";
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// With the registry's tracking applied, every letter still advances, and
// wide letters more than narrow ones: the cells carry the margins.
TEST(GeneratedArtTest, FontsAdvanceWithTheirNegativeTracking) {
    hge_test::Reset();
    hge_test::UseNullBackend();
    HGE* hge = hgeCreate(HGE_VERSION);
    const std::pair<const char*, float> fonts[] = {
        {"doriv_0", -8.0f}, {"zombi_1", -8.0f}, {"small", -8.0f}, {"history", -3.0f}, {"main", 0.0f}};
    for (const auto& [stem, tracking] : fonts) {
        SCOPED_TRACE(stem);
        hgeFont font((std::string(TARVELO_BUILD_DIR) + "/data/Font/" + stem + ".fnt").c_str());
        font.SetTracking(tracking);
        ASSERT_NE(font.GetSprite('W'), nullptr);
        float i = font.GetStringWidth("i"), w = font.GetStringWidth("W"), space = font.GetStringWidth(" ");
        EXPECT_GT(i, 2.0f);
        EXPECT_GT(space, 2.0f);
        EXPECT_GT(w, i * 1.5f);
    }
    hge->Release();
}

} // namespace
