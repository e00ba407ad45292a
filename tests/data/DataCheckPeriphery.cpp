// Rules for the art of the gophers, the overview map, the tool windows and
// the story slides, which the code looks up in ways the source scan cannot
// judge (modes, sizes, hot spots, groups).
#include "DataCheck.h"

#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"


std::vector<std::string> DataCheck::GopherArt() const {
    std::vector<std::string> problems;
    hgeResourceManager rm(kScript);
    float frameW = -1, frameH = -1;
    for (const char* name : {"MouseAnimSeek", "MouseAnimGetUp", "MouseAnimEat"}) {
        hgeAnimation* a = rm.GetAnimation(name);
        if (!a) {
            problems.push_back(std::string("gopher animation \"") + name + "\" is not declared");
            continue;
        }
        // A looping one would hold the gopher in its activity for ever.
        if (a->GetMode() & HGEANIM_LOOP) problems.push_back(std::string(name) + ": loops; a gopher's must play once");
        float rx = 0, ry = 0, w = 0, h = 0, hx = 0, hy = 0;
        a->GetTextureRect(&rx, &ry, &w, &h);
        a->GetHotSpot(&hx, &hy);
        if (frameW < 0) frameW = w, frameH = h;
        if (w != frameW || h != frameH)
            problems.push_back(std::string(name) + ": frame size differs from MouseAnimSeek's");
        // Mirroring keeps a centred hot spot in place.
        if (hx * 2 != w) problems.push_back(std::string(name) + ": hot spot not at the horizontal centre");
    }
    return problems;
}
