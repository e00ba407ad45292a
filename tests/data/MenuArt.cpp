#include "MenuArt.h"

#include "app/ObjectType.h"

#include <cstdlib>

using namespace OrbinFramework;

namespace {

// The menu's totem places, and sea points left and right of the island and
// under the players link.
const std::pair<float, float> kTotemPlaces[] = {{615, 276}, {440, 458}, {352, 324}};
const std::pair<float, float> kSeaPoints[] = {{260, 420}, {780, 420}, {400, 570}};

}  // namespace

std::vector<std::string> CheckMenuArt(const SMenuArt& art) {
    std::vector<std::string> problems;
    const SScriptArt& s = art.script;
    auto Sprite = [&](const std::string& n, int group) -> const SScriptPicture* {
        const auto it = s.sprites.find(n);
        if (it == s.sprites.end()) {
            problems.push_back("no sprite \"" + n + "\"");
            return nullptr;
        }
        // A screen frees its group when it goes; art shared with screens
        // outside it must live in another.
        if (s.spriteGroups.at(n) != group)
            problems.push_back("sprite \"" + n + "\" is not in group " + std::to_string(group));
        return &it->second;
    };
    auto Texture = [&](const std::string& n, int group) {
        if (!s.textures.count(n)) problems.push_back("no texture \"" + n + "\"");
        else if (s.textureGroups.at(n) != group)
            problems.push_back("texture \"" + n + "\" is not in group " + std::to_string(group));
    };
    auto Image = [&](const std::string& n, int w, int h, const char* why) -> const SMenuImage* {
        const auto it = art.images.find(n);
        if (it == art.images.end() || it->second.w != w || it->second.h != h) {
            problems.push_back("\"" + n + "\" is not " + std::to_string(w) + " x " + std::to_string(h) + ": " + why);
            return nullptr;
        }
        return &it->second;
    };
    auto Geometry = [&](const std::string& n, const SScriptPicture* p, float w, float h, float hx, float hy,
                        const char* why) {
        if (p && ((w > 0 && p->w != w) || (h > 0 && p->h != h) || p->hotX != hx || p->hotY != hy))
            problems.push_back("\"" + n + "\" must be " + std::to_string(static_cast<int>(w)) + " x " +
                               std::to_string(static_cast<int>(h)) + " with its hot spot at " +
                               std::to_string(static_cast<int>(hx)) + ", " + std::to_string(static_cast<int>(hy)) +
                               ": " + why);
    };

    // Main menu (115).
    Geometry("BGMainMenu", Sprite("BGMainMenu", 115), 800, 600, 400, 300, "drawn at the screen's centre");
    if (const SScriptPicture* p = Sprite("DynamicWater", 115))
        Geometry("DynamicWater", p, 800, p->h, 400, 0,
                 "its mirrored copies meet only with the hot spot at the middle of the top edge");
    for (int n = 1; n <= 3; ++n) {
        const std::string totem = "MenuTotem_" + std::to_string(n);
        if (const SScriptPicture* p = Sprite(totem, 115))
            // The painted foot stands above the shadow's last 21 rows.
            Geometry(totem, p, p->w, p->h, p->w / 2, p->h - 21, "a totem stands on its place with its foot");
    }
    Sprite("MenuStar", 115);
    for (const char* t : {"BGMainMenu_Maska", "CircleLogo", "LogoTarveloText"}) Texture(t, 115);
    // Shared with screens outside the menu.
    Texture("Clouds", 1);
    Sprite("Clouds", 1);
    Sprite("TwigMenu", 1);
    // Options (1): they open from the pause menu too, when 115 is not loaded.
    Sprite("SliderLine", 1);
    Sprite("SliderPoint", 1);
    Texture("CheckBox", 1);
    Image("CheckBox", 50, 88, "the empty box above the ticked one, each 50 x 44");
    // Credits (201), help book (112), pause menu (205).
    Sprite("ZeltLogoMini", 201);
    Sprite("TarveloLogo", 201);
    for (int n = 1; n <= 6; ++n) {
        const std::string page = "HelpInfo_" + std::to_string(n);
        Geometry(page, Sprite(page, 112), 720, 460, 360, 230, "the page fits between the title row and the buttons");
    }
    Sprite("WindowMenuGame", 205);

    // The palms stand at a fifth to an eighth of their size: without smaller
    // levels their outlines shimmer as the crowns sway.
    for (int n = 1; n <= 3; ++n)
        for (const std::string& picture : {"Palm_" + std::to_string(n), "TwigAnim_" + std::to_string(n)}) {
            const auto it = s.spriteTextures.find(picture);
            if (it == s.spriteTextures.end()) problems.push_back("no picture \"" + picture + "\"");
            else if (!s.mipmapped.count(it->second))
                problems.push_back("the texture of \"" + picture + "\" is not mipmapped");
        }

    // Palms stand sorted by height, trunks and crowns in turn: drawn from one
    // texture they make one batch instead of one draw call each.
    const auto first = s.spriteTextures.find("TwigAnim_1");
    if (first != s.spriteTextures.end())
        for (int n = 1; n <= 3; ++n)
            for (const std::string& picture : {"Palm_" + std::to_string(n), "TwigAnim_" + std::to_string(n)}) {
                const auto it = s.spriteTextures.find(picture);
                if (it != s.spriteTextures.end() && it->second != first->second)
                    problems.push_back("\"" + picture + "\" is drawn from another texture than \"TwigAnim_1\"");
            }

    for (int type : {PALM_1_EMPTY, PALM_2_EMPTY, PALM_3_EMPTY})
        if (!art.describedTypes.count(type))
            problems.push_back("no description of palm type " + std::to_string(type) +
                               ": the menu's island loses those palms");

    // The mask lies over the moving water: the island, the bank and the post
    // opaque, the sea open, and where opaque the backdrop's very picture.
    const SMenuImage* backdrop = Image("BGMainMenu", 800, 600, "drawn at the screen's centre");
    const SMenuImage* mask = Image("BGMainMenu_Maska", 800, 600, "it covers the backdrop exactly");
    if (!backdrop || !mask) return problems;
    auto Alpha = [&](float x, float y) { return mask->At(static_cast<int>(x), static_cast<int>(y))[3]; };
    auto Point = [](const char* what, std::pair<float, float> p) {
        return std::string(what) + " (" + std::to_string(static_cast<int>(p.first)) + ", " +
               std::to_string(static_cast<int>(p.second)) + ")";
    };
    for (const auto& foot : art.palmFeet)
        if (Alpha(foot.first, foot.second) < 250)
            problems.push_back(Point("the mask is not opaque at the palm foot", foot) + ": the palm stands in water");
    for (const auto& place : kTotemPlaces)
        if (Alpha(place.first, place.second) < 250)
            problems.push_back(Point("the mask is not opaque at the totem place", place));
    for (const auto& sea : kSeaPoints)
        if (Alpha(sea.first, sea.second) > 5)
            problems.push_back(Point("the mask is not transparent at the sea point", sea) +
                               ": the water does not show there");
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint8_t *m = mask->At(x, y), *b = backdrop->At(x, y);
            if (m[3] == 255 && (std::abs(m[0] - b[0]) > 1 || std::abs(m[1] - b[1]) > 1 || std::abs(m[2] - b[2]) > 1))
                ++differing;
        }
    if (differing)
        problems.push_back("the mask differs from the backdrop at " + std::to_string(differing) +
                           " opaque pixels: the two pictures drifted apart");
    return problems;
}
