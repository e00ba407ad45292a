#include "framework/gui/CFontRegistry.h"

#include "framework/gui/CBitmapFont.h"

namespace OrbinFramework {

CFontRegistry::CFontRegistry() = default;
CFontRegistry::~CFontRegistry() = default;

void CFontRegistry::LoadFont(const std::string& name, const std::string& file) {
    // The old font goes first so that its engine reference is given back.
    m_fonts.erase(name);
    m_fonts[name] = std::make_unique<CBitmapFont>(file.c_str(), false);
}

CBitmapFont* CFontRegistry::GetFont(const std::string& name) const {
    auto it = m_fonts.find(name);
    return it == m_fonts.end() ? nullptr : it->second.get();
}

void CFontRegistry::Clear() { m_fonts.clear(); }

CFontRegistry* GetFontRegistry() {
    static CFontRegistry registry;
    return &registry;
}

}  // namespace OrbinFramework
