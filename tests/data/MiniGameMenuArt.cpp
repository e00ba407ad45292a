/*
 * Measures the sprites of the mini-game menu against the button layout table and returns one
 * message per broken rule, so an empty list means the art passes. One pass over the table looks up
 * each picture by name, then compares it with its hit box, the window frame and the pictures
 * measured before it. The lock icon is checked separately at the end.
 */
#include "MiniGameMenuArt.h"

#include "ScreenBox.h"
#include "frontend/MiniGameButtons.h"

using OrbinFramework::kMiniGameButtons;
using OrbinFramework::SMiniGameButton;

namespace {

// The window picture's scales in the menu.
const float kWindowScaleX = 0.65f;
const float kWindowScaleY = 0.87f;

}  // namespace

std::vector<std::string> CheckMiniGameMenuArt(const SScriptArt& art) {
    std::vector<std::string> problems;
    const auto window = art.sprites.find("WindowOptimal");
    if (window == art.sprites.end()) problems.push_back("no sprite \"WindowOptimal\"");
    // The frame is centred on 0,0, so the table's button positions count from the window's centre.
    // A 780 x 440 window gives half extents of 253.5 and 191.4.
    const float ww = window == art.sprites.end() ? 0 : window->second.w * kWindowScaleX / 2;
    const float wh = window == art.sprites.end() ? 0 : window->second.h * kWindowScaleY / 2;
    const SBox frame{-ww, -wh, ww, wh};

    std::vector<std::pair<const SMiniGameButton*, SBox>> pictures;
    for (const SMiniGameButton& b : kMiniGameButtons) {
        const std::string name = b.name;
        const auto it = art.sprites.find(name);
        if (it == art.sprites.end()) {
            problems.push_back("no sprite \"" + name + "\"");
            continue;
        }
        // The button cuts two halves; one is shown at a time.
        const float w = it->second.w, h = it->second.h / 2;
        if (w > b.hitW || h > b.hitH)
            problems.push_back("\"" + name + "\" is larger than its hit box: a click beside the picture would miss");
        const SBox box{b.x - w / 2, b.y - h / 2, b.x + w / 2, b.y + h / 2};
        // Without the window sprite the frame is empty and every button would seem to leave it, so
        // only the missing sprite is reported.
        if (window != art.sprites.end() && !box.Inside(frame))
            problems.push_back("\"" + name + "\" leaves the menu's window picture");
        // Looking only at earlier pictures reports each pair once, with the later table entry
        // named first.
        for (const auto& [other, otherBox] : pictures) {
            if (box.Overlaps(otherBox))
                problems.push_back("\"" + name + "\" overlaps \"" + other->name + "\": the two read as one");
        }
        pictures.emplace_back(&b, box);
    }
    const auto lock = art.sprites.find("IconLock");
    if (lock == art.sprites.end())
        problems.push_back("no sprite \"IconLock\"");
    else if (lock->second.w < 56 || lock->second.h < 56)
        problems.push_back("\"IconLock\" is smaller than 56 px: at 0.7 it no longer reads over a picture");
    return problems;
}
