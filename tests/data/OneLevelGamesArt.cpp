/*
 * Checks the sprites and animations of three mini-games, adding a message for each broken rule,
 * and returns the list, empty when the art passes. Names are put together from a prefix and a
 * number or cell code, then looked up in the parsed art. Size rules apply only to sprites that
 * were found. The rings found are also turned into press areas on the left and right pictures,
 * which are then tested against the screen, two fixed boxes and each other.
 */
#include "OneLevelGamesArt.h"

#include "ScreenBox.h"
#include "minigames/compare/CompareSpots.h"

#include <cmath>

using OrbinFramework::kCompareSpotCount;
using OrbinFramework::kCompareSpots;

namespace {

// Written as centre plus and minus half size: 125 x 60 around 70,45, or 7.5..132.5 by 15..75.
const SBox kSkip{70 - 62.5f, 45 - 30, 70 + 62.5f, 45 + 30};
const SBox kCounter{620, 495, 720, 545};

}  // namespace

std::vector<std::string> CheckOneLevelGamesArt(const SScriptArt& art) {
    std::vector<std::string> problems;
    // Reports a missing sprite itself and returns null, so callers only have to skip their size
    // checks. Where existence is the whole rule, the result is dropped.
    auto Sprite = [&](const std::string& n) -> const SScriptPicture* {
        const auto it = art.sprites.find(n);
        if (it != art.sprites.end()) return &it->second;
        problems.push_back("no sprite \"" + n + "\"");
        return nullptr;
    };
    Sprite("BgAnimals");
    Sprite("CompareBG");
    for (int n = 1; n <= 6; ++n) {
        const std::string track = "AnimalsBttnFoot_" + std::to_string(n);
        // The places stand 100 to 105 px apart.
        if (const SScriptPicture* p = Sprite(track); p && p->w > 94)
            problems.push_back("\"" + track + "\" is wider than 94 px");
        Sprite("AnimalsBttnFootLight_" + std::to_string(n));
    }
    const SScriptPicture* firstStone = nullptr;
    // Code 11, the centre, is left out: it has no stone here, and its gem is looked up as
    // TailsGemCenter below.
    for (const char* rc : {"00", "01", "02", "10", "12", "20", "21", "22"}) {
        const std::string stone = std::string("TailsStone_") + rc;
        // Cells stand 130 px apart.
        if (const SScriptPicture* p = Sprite(stone)) {
            if (p->w > 126 || p->h > 126) problems.push_back("\"" + stone + "\" is larger than 126 px");
            // The first stone found sets the size the others must match, so a missing 00 does not
            // stop the comparison.
            if (!firstStone) firstStone = p;
            if (p->w != firstStone->w || p->h != firstStone->h)
                problems.push_back("\"" + stone + "\" is not the size of the other stones");
        }
        if (!art.animations.count(std::string("TailsGem_") + rc))
            problems.push_back(std::string("no animation \"TailsGem_") + rc + "\"");
    }
    if (!art.animations.count("TailsGemCenter")) problems.push_back("no animation \"TailsGemCenter\"");
    Sprite("TailsBG");
    std::vector<SBox> left, right;
    for (int n = 1; n <= kCompareSpotCount; ++n) {
        const std::string ring = "Circle_" + std::to_string(n);
        const SScriptPicture* p = Sprite(ring);
        if (!p) continue;
        if (p->w > 64 || p->h > 64) problems.push_back("\"" + ring + "\" is larger than 64 px");
        // The press area is the ring less 8 px.
        const float hw = (p->w - 8) / 2, hh = (p->h - 8) / 2;
        const auto& s = kCompareSpots[n - 1];
        // A 60 px ring has half extents of 26, giving a 52 x 52 area around the spot on each side.
        left.push_back({s.leftX - hw, s.leftY - hh, s.leftX + hw, s.leftY + hh});
        right.push_back({s.rightX - hw, s.rightY - hh, s.rightX + hw, s.rightY + hh});
    }
    // Left and right areas are compared only within their own side. Going through earlier indices
    // alone reports each overlapping pair once.
    for (const auto* side : {&left, &right})
        for (size_t i = 0; i < side->size(); ++i) {
            const SBox& b = (*side)[i];
            const std::string what = std::string(side == &left ? "left" : "right") + " spot " + std::to_string(i + 1);
            if (b.x1 < 0 || b.y1 < 0 || b.x2 > 800 || b.y2 > 600) problems.push_back(what + " leaves the screen");
            if (b.Overlaps(kSkip) || b.Overlaps(kCounter)) problems.push_back(what + " lies under Skip or the counter");
            for (size_t j = 0; j < i; ++j)
                if (b.Overlaps((*side)[j])) problems.push_back(what + " overlaps spot " + std::to_string(j + 1));
        }
    return problems;
}
