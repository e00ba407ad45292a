// The process-wide fonts by name ("Doriv_0", "Zombi_1", "Small", "History").
#pragma once

#include <map>
#include <memory>
#include <string>

namespace OrbinFramework {

class CBitmapFont;

class CFontRegistry {
public:
    CFontRegistry();
    ~CFontRegistry();

    CFontRegistry(const CFontRegistry&) = delete;
    CFontRegistry& operator=(const CFontRegistry&) = delete;

    // Replaces a font of the same name; a file that fails to load still
    // registers an empty font, which draws nothing.
    void LoadFont(const std::string& name, const std::string& file);
    // Null for a name not registered (exact, case-sensitive).
    CBitmapFont* GetFont(const std::string& name) const;
    // Pointers handed out before become invalid.
    void Clear();

private:
    std::map<std::string, std::unique_ptr<CBitmapFont>> m_fonts;
};

CFontRegistry* GetFontRegistry();

}  // namespace OrbinFramework
