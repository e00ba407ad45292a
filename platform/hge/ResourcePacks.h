// Zip archives searched before the disk. Entry names match whatever their
// case and separator style ("Data\\Font\\a.fnt" finds "data/font/A.fnt").
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace OrbinFramework {

class ResourcePacks {
public:
    ResourcePacks();
    ~ResourcePacks();

    // False when the file is no readable zip archive. Encrypted entries
    // cannot be read (the system's minizip has no decryption).
    bool Attach(const std::string& path, const char* password);
    void Remove(const std::string& path);
    void RemoveAll();
    bool Empty() const { return m_packs.empty(); }

    // The whole entry in a malloc'd buffer (to be released with free), or
    // null when no attached pack has it. An entry whose claimed size is more
    // than its pack could unpack to, or above 256 MB, is refused with a log line.
    void* Load(const std::string& name, size_t* size);

    // "Data\\Font/A.fnt" -> "data/font/a.fnt"
    static std::string Key(const std::string& name);

private:
    struct Pack;
    std::vector<std::unique_ptr<Pack>> m_packs;
};

}  // namespace OrbinFramework
