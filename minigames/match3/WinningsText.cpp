#include "minigames/match3/WinningsText.h"

#include "framework/gui/CBestTextEntity.h"
#include "framework/gui/CBitmapFont.h"

namespace OrbinFramework {

std::string WinningsText(const CBestTextEntity& shown, const std::string& head, const std::string& lead,
                         const std::vector<std::string>& goods) {
    CBitmapFont* font = shown.font;
    const float keep = font ? font->scale : 1.0f;
    if (font) font->scale = shown.FittedScale();
    // The box wraps a line too long at a space, which could leave a good's
    // word alone below its count: break before the good instead.
    auto fits = [&](const std::string& line) {
        return !font || !shown.box || font->WrappedLineCount(line.c_str(), shown.box->first) <= 1;
    };
    std::string said = head + "\n";
    std::string line = lead;
    for (size_t i = 0; i < goods.size(); ++i) {
        const std::string good = goods[i] + (i + 1 < goods.size() ? "," : "");
        const std::string longer = line.empty() ? good : line + " " + good;
        if (fits(longer) || line.empty()) {
            line = longer;
        } else {
            said += line + "\n";
            line = good;
        }
    }
    if (font) font->scale = keep;
    return said + line;
}

}  // namespace OrbinFramework
