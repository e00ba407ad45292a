// The settings file: "[Section]" headers, "key=value" lines, ';' comments.
// Names match case-insensitively. Every set rewrites the file at once and
// keeps all other lines as they were; a set the file cannot take (Set gives
// false) lasts in memory until the file changes on disk. With no path, gets return the default
// and sets do nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace OrbinFramework {

// A settings file is a few hundred bytes; one past this is not read.
const size_t kMaxIniFileBytes = 1024 * 1024;

class IniFile {
public:
    void SetPath(const std::string& path);
    const std::string& Path() const { return m_path; }

    // False when the key is missing or its value is empty.
    bool Get(const std::string& section, const std::string& key, std::string* value);
    // Writes nothing and gives false for a section, key or value with a line
    // break or a NUL, or a key with '=' or starting with '[': it would not
    // read back as this one entry.
    bool Set(const std::string& section, const std::string& key, const std::string& value);

    // The default too for a value that is no number of the type ("abc",
    // "12abc", "-inf", one beyond the type's range): the game's own rule
    // of ranges is app/SettingsNumbers.h.
    int GetInt(const std::string& section, const std::string& key, int def);
    float GetFloat(const std::string& section, const std::string& key, float def);

private:
    void Reload();

    std::string m_path;
    std::vector<std::string> m_lines;
    // What the file looked like when read, to notice outside changes.
    long long m_stamp[4] = {-1, -1, -1, -1};
};

}  // namespace OrbinFramework
