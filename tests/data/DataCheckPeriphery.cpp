// Rules for the art of the gophers, the overview map, the tool windows and
// the story slides, which the code looks up in ways the source scan cannot
// judge (modes, sizes, hot spots, groups).
#include "DataCheck.h"

#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"
#include "framework/hge/hgeSprite.h"
#include "framework/hge/hgeStringTable.h"
#include "hud/story/StorySlides.h"
#include "hud/tools/ToolWindowTable.h"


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

std::vector<std::string> DataCheck::WindowTables() const {
    std::vector<std::string> problems;
    hgeResourceManager rm(kScript);
    hgeStringTable strings(kStrings);
    auto key = [&](const std::string& k, const std::string& where) {
        if (!strings.GetString(k.c_str())) problems.push_back("missing string key \"" + k + "\" (" + where + ")");
    };
    auto sprite = [&](const std::string& name, const std::string& where) {
        if (!rm.GetSprite(name.c_str())) problems.push_back("missing sprite \"" + name + "\" (" + where + ")");
    };
    for (const OrbinFramework::SToolWindowRow& row : OrbinFramework::ToolWindowRows()) {
        const std::string where = "tool windows, tool " + std::to_string(row.toolType);
        key(row.textKey, where);
        sprite(row.icon, where);
        // The tools window draws the whole texture.
        if (!rm.GetTexture(row.icon)) problems.push_back("missing texture \"" + std::string(row.icon) + "\" (" + where + ")");
    }
    for (const char* k : {"TOOLS_TAKE_WINDOW_HEADER", "TEXT_HINT_FAST_TOOL_SCREEN", "CONTINUE", "OK"}) key(k, "windows");
    sprite("WindowTools", "tools window");
    sprite("WindowMap", "overview map");
    for (const char* k : {"MAP", "TEXT_HINT_FAST_MAP_QUICKLY_MOVE", "TEXT_HINT_FAST_MAP_QUICKLY_GO"}) key(k, "map");
    sprite("WindowOptimal", "tool message and story");
    for (const auto* story : {&OrbinFramework::StartStorySlides(), &OrbinFramework::EndStorySlides()})
        for (const OrbinFramework::StorySlide& slide : *story) {
            sprite(slide.first, "story slide");
            key(slide.second, "story slide");
        }
    return problems;
}
