// The shipped art of the main menu and its dialogs keeps its rules; each rule
// fails on a small fixture.
#include "MenuArt.h"
#include "RuleCaseSupport.h"

#include "app/CGameData.h"
#include "app/ObjectType.h"
#include "frontend/CMenuBGScreen.h"
#include "platform/hge/TextureStore.h"
#include "platform/os/PathResolver.h"
#include "support/ClearCatalogues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

namespace {

using rule_cases::GamePath;
using rule_cases::Lines;

using namespace OrbinFramework;

// Decoded through the game's own texture store.
SMenuImage Decode(const std::string& gamePath) {
    const std::string bytes = ReadWholeFile(GamePath(gamePath));
    TextureStore store;
    const HTEXTURE tex = store.Load(bytes.data(), bytes.size(), false);
    SMenuImage image;
    const TextureStore::Texture* t = store.Find(tex);
    // A picture that fails to load comes back as 0 x 0, which CheckMenuArt then reports as a wrong
    // size.
    if (!t) return image;
    const TextureStore::Texels texels = store.TexelsOf(tex);
    if (!texels.data) return image;
    image.w = t->width;
    image.h = t->height;
    // The pixels are copied because the store is local to this function. Widening to size_t first
    // keeps the whole byte count, four per pixel, out of int arithmetic.
    image.rgba.assign(texels.data, texels.data + static_cast<size_t>(image.w) * image.h * 4);
    return image;
}

TEST(MenuArt, ShippedArtKeepsTheRules) {
    const std::string script = ReadWholeFile(GamePath("data/Resource/art.res")) + ReadWholeFile(GamePath("data/Resource/main.res"));
    SMenuArt art;
    art.script = ScriptArt(script);
    // The lookup is guarded because operator[] would add an empty entry for an undeclared name. A
    // texture left out here is reported by CheckMenuArt as an image of the wrong size.
    for (const char* texture : {"BGMainMenu_Maska", "CheckBox"})
        if (art.script.textures.count(texture)) art.images[texture] = Decode(art.script.textures[texture]);
    std::smatch m;
    // The backdrop is a sprite, so its texture name has to be read from the sprite's block first;
    // [^}]* keeps the search from running on into the next block. The match refers into script,
    // which must stay alive while m is used.
    static const std::regex backdropRe(R"re(Sprite\s+"BGMainMenu"\s*\{[^}]*texture\s*=\s*"([^"]+)")re");
    if (std::regex_search(script, m, backdropRe) &&
        art.script.textures.count(m[1]))
        art.images["BGMainMenu"] = Decode(art.script.textures[m[1]]);

    // The data root and the game data are shared by the whole process, so the root is put back and
    // the catalogues are emptied before the assertions that can leave the test.
    const std::string previousRoot = PathResolver::DataRoot();
    PathResolver::SetDataRoot(TARVELO_BUILD_DIR);
    CGameData& data = *GetGameData();
    // Descriptions left by an earlier test would otherwise count as described types and hide one
    // missing from the map files.
    ClearCatalogues(data);
    // EXPECT and not ASSERT: a failed load must not return before the clean-up below.
    for (const char* file : {"data\\Map\\map_hut.xml", "data\\Map\\map_tree.xml", "data\\Map\\map_totem.xml"})
        EXPECT_TRUE(data.LoadObjectDescriptions(file)) << file;
    // Only the type numbers are kept, so the descriptions can be cleared right after.
    for (const SObjectDescription* d : data.objectDescriptions) art.describedTypes.insert(d->type);
    ClearCatalogues(data);
    PathResolver::SetDataRoot(previousRoot);

    art.palmFeet = CMenuBGScreen::PalmFeet();
    // CheckMenuArt loops over the feet, so an empty or shortened list would pass without testing
    // the mask there.
    ASSERT_EQ(art.palmFeet.size(), 58u);
    const std::vector<std::string> problems = CheckMenuArt(art);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// A mask that is the backdrop (a flat island colour) made transparent on
// the left of x 300 and right of x 730 and below y 540: the sea points fall
// there and every palm foot and totem place lies on the island.
SMenuArt GoodMenuArt() {
    SMenuArt art;
    SScriptArt& s = art.script;
    // The default picture serves the sprites that are checked only for presence and group; those
    // with a geometry rule pass their own width, height and hot spot.
    auto sprite = [&](const std::string& n, int group, SScriptPicture p = {32, 32, 16, 16, 0, false}) {
        s.sprites[n] = p;
        s.spriteGroups[n] = group;
    };
    // The file name is a filler: CheckMenuArt looks at a texture's name and group here, and the
    // pixels come from art.images.
    auto texture = [&](const std::string& n, int group) {
        s.textures[n] = "f.png";
        s.textureGroups[n] = group;
    };
    sprite("BGMainMenu", 115, {800, 600, 400, 300, 0, false});
    // Only the width and the hot spot are fixed by the rule, so the height of 400 is free.
    sprite("DynamicWater", 115, {800, 400, 400, 0, 0, false});
    // The foot rule gives the hot spot: 56 / 2 = 28 across and 110 - 21 = 89 down.
    for (int n = 1; n <= 3; ++n) sprite("MenuTotem_" + std::to_string(n), 115, {56, 110, 28, 89, 0, false});
    sprite("MenuStar", 115);
    for (const char* t : {"BGMainMenu_Maska", "CircleLogo", "LogoTarveloText"}) texture(t, 115);
    texture("Clouds", 1);
    sprite("Clouds", 1);
    sprite("TwigMenu", 1);
    sprite("SliderLine", 1);
    sprite("SliderPoint", 1);
    texture("CheckBox", 1);
    sprite("ZeltLogoMini", 201);
    sprite("TarveloLogo", 201);
    for (int n = 1; n <= 6; ++n) sprite("HelpInfo_" + std::to_string(n), 112, {720, 460, 360, 230, 0, false});
    sprite("WindowMenuGame", 205);
    // Trunks and crowns share one mipmapped texture, which meets both the mipmap rule and the
    // single batch rule.
    for (int n = 1; n <= 3; ++n)
        for (const std::string& picture : {"Palm_" + std::to_string(n), "TwigAnim_" + std::to_string(n)})
            s.spriteTextures[picture] = "palms.png";
    s.mipmapped.insert("palms.png");
    art.describedTypes = {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY};
    // The feet lie close to the island's borders, for example x 713 with the sea starting beyond
    // 730.
    art.palmFeet = {{331, 254}, {713, 287}, {498, 509}};

    SMenuImage backdrop{800, 600, std::vector<uint8_t>(800 * 600 * 4)};
    SMenuImage mask = backdrop;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t* b = &backdrop.rgba[(y * 800 + x) * 4];
            b[0] = 200, b[1] = 180, b[2] = 120, b[3] = 255;
            uint8_t* m = &mask.rgba[(y * 800 + x) * 4];
            // Copying the backdrop's colour keeps the opaque pixels equal in both pictures, as the
            // drift rule demands.
            std::copy(b, b + 4, m);
            // Each sea point falls under one condition: (260, 420) under x < 300, (780, 420) under
            // x > 730 and (400, 570) under y > 540. Only the alpha changes.
            if (x < 300 || x > 730 || y > 540) m[3] = 0;
        }
    art.images["BGMainMenu"] = backdrop;
    art.images["BGMainMenu_Maska"] = mask;
    // Only the size of this image is checked, so blank pixels will do.
    art.images["CheckBox"] = SMenuImage{50, 88, std::vector<uint8_t>(50 * 88 * 4)};
    return art;
}

TEST(MenuArt, EachRuleFailsOnABrokenFixture) {
    ASSERT_TRUE(CheckMenuArt(GoodMenuArt()).empty()) << Lines(CheckMenuArt(GoodMenuArt()));
    // Changes one pixel's red and alpha and leaves green and blue. The row length of 800 is fixed,
    // so it fits the backdrop and the mask but not the check box.
    auto paint = [](SMenuArt& a, const char* image, int x, int y, uint8_t alpha, uint8_t red) {
        uint8_t* p = &a.images[image].rgba[(y * 800 + x) * 4];
        p[0] = red, p[3] = alpha;
    };
    // Passing red 200, the fixture's own value, keeps the drift rule quiet while alpha is tested.
    // The last case does the reverse: the pixel stays opaque and red goes from 200 to 90, beyond
    // the tolerance of 1, giving exactly one differing pixel.
    const struct {
        const char* what;
        std::function<void(SMenuArt&)> breakIt;
        const char* line;
    } cases[] = {
        {"water hot spot at its corner", [](SMenuArt& a) { a.script.sprites["DynamicWater"].hotX = 0; },
         "\"DynamicWater\" must be 800"},
        {"water narrower", [](SMenuArt& a) { a.script.sprites["DynamicWater"].w = 640; }, "\"DynamicWater\" must be"},
        {"backdrop hot spot at its corner", [](SMenuArt& a) { a.script.sprites["BGMainMenu"].hotX = 0; },
         "\"BGMainMenu\" must be 800 x 600"},
        {"mask of another size", [](SMenuArt& a) { a.images["BGMainMenu_Maska"].w = 640; },
         "\"BGMainMenu_Maska\" is not 800 x 600"},
        {"a help page smaller", [](SMenuArt& a) { a.script.sprites["HelpInfo_4"] = {640, 460, 320, 230, 0, false}; },
         "\"HelpInfo_4\" must be 720 x 460"},
        {"a help page missing", [](SMenuArt& a) { a.script.sprites.erase("HelpInfo_6"); }, "no sprite \"HelpInfo_6\""},
        {"a totem missing", [](SMenuArt& a) { a.script.sprites.erase("MenuTotem_2"); }, "no sprite \"MenuTotem_2\""},
        {"a totem hung by its centre", [](SMenuArt& a) { a.script.sprites["MenuTotem_3"].hotY = 55; },
         "\"MenuTotem_3\" must be"},
        {"check box one picture high", [](SMenuArt& a) { a.images["CheckBox"].h = 44; }, "\"CheckBox\" is not 50 x 88"},
        {"options art in the menu's group", [](SMenuArt& a) { a.script.spriteGroups["SliderPoint"] = 115; },
         "sprite \"SliderPoint\" is not in group 1"},
        {"clouds texture in the menu's group", [](SMenuArt& a) { a.script.textureGroups["Clouds"] = 115; },
         "texture \"Clouds\" is not in group 1"},
        {"pause window in group 1", [](SMenuArt& a) { a.script.spriteGroups["WindowMenuGame"] = 1; },
         "sprite \"WindowMenuGame\" is not in group 205"},
        {"emblem only a sprite", [](SMenuArt& a) { a.script.textures.erase("CircleLogo"); },
         "no texture \"CircleLogo\""},
        {"a crown without smaller levels", [](SMenuArt& a) { a.script.spriteTextures["TwigAnim_2"] = "crown.png"; },
         "the texture of \"TwigAnim_2\" is not mipmapped"},
        {"a trunk in a texture of its own",
         [](SMenuArt& a) {
             // The new texture is marked as mipmapped too, so this case breaks only the shared
             // texture rule.
             a.script.spriteTextures["Palm_3"] = "trunk.png";
             a.script.mipmapped.insert("trunk.png");
         },
         "\"Palm_3\" is drawn from another texture than \"TwigAnim_1\""},
        {"second palm kind undescribed", [](SMenuArt& a) { a.describedTypes.erase(PALM_2_EMPTY); },
         "no description of palm type 3"},
        {"a palm foot in the sea", [&](SMenuArt& a) { paint(a, "BGMainMenu_Maska", 713, 287, 0, 200); },
         "palm foot (713, 287)"},
        {"a totem place in the sea", [&](SMenuArt& a) { paint(a, "BGMainMenu_Maska", 440, 458, 100, 200); },
         "totem place (440, 458)"},
        {"the sea painted over", [&](SMenuArt& a) { paint(a, "BGMainMenu_Maska", 780, 420, 255, 200); },
         "sea point (780, 420)"},
        {"mask and backdrop apart", [&](SMenuArt& a) { paint(a, "BGMainMenu_Maska", 600, 300, 255, 90); },
         "differs from the backdrop at 1 opaque pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that the damage of one does not carry over into the next.
        SMenuArt art = GoodMenuArt();
        c.breakIt(art);
        const std::vector<std::string> problems = CheckMenuArt(art);
        // Other messages may come along: the crown moved to crown.png is neither mipmapped nor in
        // the shared texture, which gives two problems.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.line) != std::string::npos; }))
            << Lines(problems);
    }
}

}  // namespace
