// The names the game's sources look up with literal strings: resources,
// string keys, fonts, sounds, music and particle files, plus what the
// sources register themselves (fonts, music and sounds with their files).
// Found by scanning the code, so the data check grows with it.
#pragma once

#include <map>
#include <string>
#include <vector>

struct Lookup {
    std::string name;
    std::string where;  // file:line
};

class SourceLookups {
public:
    enum Kind { Sprite, Animation, Texture, Font, String, Sound, Music, ParticleFile, ParticleSprite, KindCount };

    // Scans every .cpp and .h below the given folders.
    void ScanFolders(const std::vector<std::string>& folders);
    // Scans one source text (path is only used in messages).
    void ScanText(const std::string& text, const std::string& path);

    const std::vector<Lookup>& Of(Kind k) const { return lookups_[k]; }
    // name -> file (registry fonts, music) or path stem (sounds).
    const std::map<std::string, std::string>& RegisteredFonts() const { return fonts_; }
    const std::map<std::string, std::string>& RegisteredMusic() const { return music_; }
    const std::map<std::string, std::string>& RegisteredSounds() const { return sounds_; }

    static const char* KindName(Kind k);

private:
    std::vector<Lookup> lookups_[KindCount];
    std::map<std::string, std::string> fonts_, music_, sounds_;
};
