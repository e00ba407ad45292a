// Holder of the language string table that every screen reads its texts from.
#pragma once

#include <string>

class hgeStringTable;

namespace OrbinFramework {

class CStringManager {
public:
    CStringManager() = default;
    ~CStringManager();

    CStringManager(const CStringManager&) = delete;
    CStringManager& operator=(const CStringManager&) = delete;

    // Replaces the current table by the one read from the path.
    void Load(const std::string& path);
    // Null without a table or for a key it lacks.
    const char* GetString(const std::string& key) const;

    hgeStringTable* table = nullptr;
};

}  // namespace OrbinFramework
