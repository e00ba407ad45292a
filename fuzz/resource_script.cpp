// The resource script as the engine loads it at start-up (all groups
// precached), then each animation it declares played for two frames, as the
// loading screen does.
#include "FuzzSupport.h"

#include "framework/hge/hgeAnimation.h"
#include "framework/hge/hgeResourceManager.h"

#include <string>
#include <vector>

namespace {

// Names in `Animation "name"` declarations.
std::vector<std::string> AnimationNames(const std::string& text) {
    std::vector<std::string> names;
    const std::string keyword = "Animation";
    for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1)) {
        size_t open = text.find_first_not_of(" \t", at + keyword.size());
        if (open == std::string::npos || text[open] != '"') continue;
        size_t close = text.find('"', open + 1);
        if (close == std::string::npos) break;
        names.push_back(text.substr(open + 1, close - open - 1));
        if (names.size() == 16) break;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::ProvidePictureNamedAfter(text, "filename");
    const std::string path = fuzz::WriteInput("main.res", data, size);
    hgeResourceManager resources(path.c_str());
    resources.FirstFaultyScript();
    resources.DeclaredFiles();
    resources.Precache(0);
    for (const std::string& name : AnimationNames(text)) {
        hgeAnimation* anim = resources.GetAnimation(name.c_str());
        if (!anim) continue;
        anim->Play();
        anim->Update(0.016f);
        anim->Update(0.016f);
        anim->Render(0, 0);
    }
    return 0;
}
